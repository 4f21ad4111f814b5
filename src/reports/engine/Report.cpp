#include "reports/engine/Report.h"

#include "config/AppError.h"

#include <QSaveFile>

namespace mirvak::report {

Report::Report(const QString& owner, QString title) : m_sources(owner), m_title(std::move(title)) {}

void Report::loadFromFile(const QString& path) {
    const QString text = readTemplateText(path);
    setTemplateText(text);
    m_path = path;
}

void Report::setTemplateText(const QString& text) {
    m_template = parseTemplate(text);
    m_text = text;
}

void Report::saveTemplate() const {
    if (m_path.isEmpty())
        throw AppError(QStringLiteral("Şablon bir dosyadan yüklenmedi"));
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("Dosya yazılamadı: %1: %2").arg(m_path, file.errorString()));
    file.write(m_text.toUtf8());
    if (!file.commit())
        throw AppError(QStringLiteral("Dosya yazılamadı: %1: %2").arg(m_path, file.errorString()));
}

PreparedReport Report::prepare(int pageLimit) {
    return prepareReport(m_template, m_sources, m_mainSource, m_title, pageLimit);
}

} // namespace mirvak::report
