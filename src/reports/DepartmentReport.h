#pragma once

#include "reports/DepartmentStatements.h"
#include "reports/ReportRuns.h"
#include "reports/engine/DataSources.h"
#include "reports/engine/Report.h"

#include <QStringList>

namespace mirvak {

class Connection;

// The data of the department report: the sales of a range by VAT group (source frDepRap1 on
// qDepartman1).
class DepartmentReport {
public:
    static const QString kTemplatePath;

    explicit DepartmentReport(Connection& connection);

    report::Report& report() { return m_report; }
    SnapshotDataSource& qDepartman1() { return m_groups; }

    // Runs the statement and stands on the first group; false when no line qualifies.
    bool run(const department::Filter& filter);

    // qDepartman1 on the one sample row that the template editor shows.
    void openDesignSample();

    // The "Departman:" entries of the VAT groups, in the order the server returns them.
    QStringList groupEntries();

private:
    bool open(const SqlText& text, const SqlBindings& bindings);

    Connection& m_connection;
    SnapshotDataSource m_groups;
    report::Report m_report;
};

} // namespace mirvak
