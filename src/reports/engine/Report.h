#pragma once

#include "reports/engine/DataSources.h"
#include "reports/engine/Renderer.h"
#include "reports/engine/Template.h"

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace mirvak::report {

// A report as a window holds it: a title, the data sources the window binds, the main one among
// them, and the template last loaded.
class Report {
public:
    explicit Report(const QString& owner, QString title = {});

    DataSources& dataSources() { return m_sources; }
    const QString& title() const { return m_title; }
    void setMainSource(const QString& name) { m_mainSource = name; }
    const QString& mainSource() const { return m_mainSource; }

    // Loads a template file named relative to the working directory. A missing file is an
    // AppError ("Rapor şablonu bulunamadı: <path>"), a mistake in it one that begins with the
    // path; the template held so far stays.
    void loadFromFile(const QString& path);
    const QString& templatePath() const { return m_path; }
    const QString& templateText() const { return m_text; }
    // Takes a template text, as the editor does for its preview; throws on a mistake in it.
    void setTemplateText(const QString& text);
    // Writes the template text back to the file it came from.
    void saveTemplate() const;
    // The field names that the template held reads (see fieldNames).
    const QStringList& fieldNames() const { return m_fieldNames; }

    // The report variables a template prints as ${Name}: what the run shows (period, depot,
    // filters). A report declares every variable it offers, so that a misspelt name in a
    // template is an error and not an empty text.
    void declareVariables(const QStringList& names);
    void setVariable(const QString& name, const QVariant& value);
    const ReportVariables& variables() const { return m_variables; }

    // Walks the data and lays the pages out; with a page limit, only the first pages.
    PreparedReport prepare(int pageLimit = 0);

private:
    DataSources m_sources;
    QString m_title;
    QString m_mainSource;
    QString m_path;
    QString m_text;
    Template m_template;
    QStringList m_fieldNames;
    ReportVariables m_variables;
};

} // namespace mirvak::report
