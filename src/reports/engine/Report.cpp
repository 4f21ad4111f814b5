/*
 * Implements the Report holder. Loading reads a template file, parses it into the held Template
 * and its field names, and keeps the text for saving. Preparing passes the template, data sources,
 * main source, title and variables on to prepareReport. Template errors from loading or preparing
 * get the file path put in front of their message when a path is known.
 */
#include "reports/engine/Report.h"

#include "config/AppError.h"

#include <QSaveFile>

namespace mirvak::report {

Report::Report(const QString& owner, QString title) : m_sources(owner), m_title(std::move(title)) {}

// readTemplateText throws AppError before anything changes, and a parse error leaves the held
// template, text and path as they were.
void Report::loadFromFile(const QString& path) {
    const QString text = readTemplateText(path);
    try {
        setTemplateText(text);
    } catch (const TemplateError& error) {
        throw TemplateError(QStringLiteral("%1: %2").arg(path, error.message()));
    }
    // The path is set only after a successful parse, so saveTemplate writes back to the file that
    // the held text came from.
    m_path = path;
}

// A name already set keeps its value; a new one starts as an empty text.
void Report::declareVariables(const QStringList& names) {
    for (const QString& name : names)
        if (!m_variables.contains(name))
            m_variables.insert(name, QString());
}

void Report::setVariable(const QString& name, const QVariant& value) {
    m_variables.insert(name, value);
}

void Report::setTemplateText(const QString& text) {
    // parseTemplate runs before any member is assigned, so a throw here leaves the previous
    // template, field names and text intact.
    m_template = parseTemplate(text);
    m_fieldNames = report::fieldNames(m_template);
    m_text = text;
}

void Report::saveTemplate() const {
    if (m_path.isEmpty())
        throw AppError(QStringLiteral("Şablon bir dosyadan yüklenmedi"));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("Dosya yazılamadı: %1: %2").arg(m_path, file.errorString()));
    file.write(m_text.toUtf8());
    if (!file.commit())
        throw AppError(QStringLiteral("Dosya yazılamadı: %1: %2").arg(m_path, file.errorString()));
}

PreparedReport Report::prepare(int pageLimit) {
    try {
        return prepareReport(m_template, m_sources, m_mainSource, m_title, m_variables, pageLimit);
    } catch (const TemplateError& error) {
        // A mistake found while laying out (an unknown source or variable) names the file too.
        if (m_path.isEmpty())
            throw;
        throw TemplateError(QStringLiteral("%1: %2").arg(m_path, error.message()));
    }
}

} // namespace mirvak::report
