#pragma once

// Receipts held in memory for the report engine tests: a header source whose moves refill a
// line source, as a report window does with its two queries.

#include "config/AppError.h"
#include "reports/engine/DataSources.h"
#include "reports/engine/Renderer.h"
#include "reports/engine/Report.h"
#include "support/ProgramRun.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace mirvak::test {

class RowsSource : public report::DataSource {
public:
    RowsSource(QStringList columns, std::vector<QVariantList> rows)
        : m_columns(std::move(columns)), m_rows(std::move(rows)) {}
    void setRows(std::vector<QVariantList> rows) {
        m_rows = std::move(rows);
        m_at = -1;
    }
    int moves = 0;

protected:
    bool moveFirst() override {
        m_at = 0;
        ++moves;
        return !m_rows.empty();
    }
    bool moveNext() override {
        ++moves;
        return ++m_at < int(m_rows.size());
    }
    int columnIndex(const QString& field) override { return int(m_columns.indexOf(field.toUpper())); }
    QVariant columnValue(int index) const override { return m_rows[std::size_t(m_at)][index]; }

private:
    QStringList m_columns;
    std::vector<QVariantList> m_rows;
    int m_at = -1;
};

// n receipts NO 1..n named "Ad<n>"; receipt k has linesOf(k) lines "K<k>-<i>" of amount k + i/10.
class ReceiptReport {
public:
    ReceiptReport(int receipts, std::function<int(int)> linesOf)
        : heads({QStringLiteral("NO"), QStringLiteral("AD")}, {}),
          lines({QStringLiteral("KALEM"), QStringLiteral("TUTAR")}, {}),
          report(QStringLiteral("Test"), QStringLiteral("Deneme Raporu")) {
        std::vector<QVariantList> rows;
        for (int k = 1; k <= receipts; ++k)
            rows.push_back({k, QStringLiteral("Ad%1").arg(k)});
        heads.setRows(rows);
        heads.afterScroll = [this, linesOf] {
            ++headerMoves;
            const int k = heads.value(QStringLiteral("NO")).toInt();
            std::vector<QVariantList> detail;
            for (int i = 1; i <= linesOf(k); ++i)
                detail.push_back({QStringLiteral("K%1-%2").arg(k).arg(i), k + i / 10.0});
            lines.setRows(detail);
        };
        report.dataSources().add(QStringLiteral("heads"), &heads);
        report.dataSources().add(QStringLiteral("lines"), &lines);
        report.setMainSource(QStringLiteral("heads"));
    }

    RowsSource heads;
    RowsSource lines;
    report::Report report;
    int headerMoves = 0;
};

inline const char* const kReceiptTemplate = R"(# test
page size=A5 margins=10,10,10,10 fontsize=8
band Title height=6
text 0 0 100 5 "[TITLE]"
band PageHeader height=6
text 0 0 100 5 "Liste"
band Master source=Test.heads height=6
text 0 0 30 5 "Fiş [NO]"
text 30 0 40 5 "[AD]"
band Detail source=lines height=5
text 5 0 40 5 "[KALEM]"
text 50 0 20 5 align=right "[TUTAR|0.00]"
band DetailFooter height=5
text 50 0 20 5 "[SUM(TUTAR)|0.00]"
text 0 0 20 5 "[COUNT] kalem"
band Summary height=5
text 0 0 80 5 "Toplam [SUM(TUTAR)|0.00] / [COUNT] fiş"
band PageFooter height=5
text 0 0 60 5 "Sayfa [PAGE]/[PAGES]"
)";

// The text of a PDF as pdftotext reads it.
inline QString pdfText(const QString& path) {
    return runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
        .out;
}

// A spreadsheet file read back by another program (tests/reports/readback.py: Python's zipfile,
// XML and csv modules), as JSON; kind is "xlsx" or "csv". Empty when the reader failed.
inline QJsonObject readBack(const char* kind, const QString& path) {
    const ProgramRun reader =
        runProgram(QStringLiteral("python3"), {QStringLiteral(MIRVAK_SOURCE_DIR "/tests/reports/readback.py"),
                                               QString::fromLatin1(kind), path});
    if (reader.exitCode != 0)
        qWarning("%s", qPrintable(reader.err));
    return QJsonDocument::fromJson(reader.out.toUtf8()).object();
}

// The texts of one prepared page, in order.
inline QStringList pageTexts(const report::PreparedReport& prepared, int page) {
    QStringList texts;
    for (const report::PreparedItem& item : prepared.pages[std::size_t(page)].items)
        texts << item.text;
    return texts;
}

// The error a template's text is refused with, or nothing when it parses.
inline QString templateError(const QString& text) {
    try {
        report::parseTemplate(text);
    } catch (const AppError& error) {
        return error.message();
    }
    return {};
}

} // namespace mirvak::test
