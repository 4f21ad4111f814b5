/*
 * Turns a prepared report into files: pages as a PDF through writePdf, the report's table as
 * delimited text or an XLSX workbook, each page as a picture through paintPage, and the whole
 * report in its own saved form through QDataStream. Every writer passes its bytes to
 * writeFileAtomically. The workbook is first built by libxlsxwriter in a temporary folder and then
 * copied over. The table's per-column decimals decide which columns count as numbers and how many
 * places they show; any other column uses 2.
 */
#include "reports/engine/Export.h"

#include "config/AppError.h"
#include "config/FileReplace.h"
#include "reports/engine/Renderer.h"

#include <QBuffer>
#include <QDataStream>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

namespace mirvak::report {

namespace {

[[noreturn]] void failWriting(const QString& path, const QString& reason) {
    throw AppError(QStringLiteral("Dosya yazılamadı: %1: %2").arg(path, reason));
}

// A column counts as a number column only when decimals has an entry for it that is zero or more;
// a negative entry, or a column past the end of the list, is treated as text.
bool isNumberColumn(const PreparedTable& table, std::size_t column) {
    return column < table.decimals.size() && table.decimals[column] >= 0;
}

// A spreadsheet takes a text that begins with one of these for a formula: such a text gets a
// leading apostrophe, so that a product name can never run as one.
QString safeText(const QString& text) {
    static const QString formulaStarts = QStringLiteral("=+-@");
    if (!text.isEmpty() && formulaStarts.contains(text.front()))
        return QLatin1Char('\'') + text;
    return text;
}

// Quotes a field only when it has to: a field holding the delimiter, a quote or a line break is
// wrapped in quotes and its inner quotes are doubled, so a;"b becomes "a;""b".
QString csvField(const QString& text, QChar delimiter) {
    if (!text.contains(delimiter) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Null and invalid values give an empty field. A double with 2 decimals, such as 1234.5, gives
// 1234,50 with no grouping. Every other type goes through safeText.
QString csvCell(const QVariant& value, int decimals) {
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (value.typeId() == QMetaType::QTime)
        return value.toTime().toString(QStringLiteral("HH:mm"));
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'f', std::max(0, decimals)).replace(QLatin1Char('.'), QLatin1Char(','));
    return safeText(value.toString());
}

// The number format of a money or quantity column: thousands grouped, its decimal places.
QByteArray numberFormat(int decimals) {
    // Two decimals give #,##0.00; zero or fewer give #,##0.
    QByteArray format("#,##0");
    if (decimals > 0)
        format += '.' + QByteArray(decimals, '0');
    return format;
}

// Roughly how many characters wide a cell shows.
int shownWidth(const QVariant& value, int decimals) {
    // Only used to size columns. The double 1234.5 with 2 decimals prints as 1234.50, which is 7
    // characters, plus 1 makes 8. The C locale keeps grouping separators out of the count.
    if (value.typeId() == QMetaType::QDate)
        return 10;
    if (value.typeId() == QMetaType::QTime)
        return 5;
    if (value.typeId() == QMetaType::Double)
        return int(QLocale::c().toString(value.toDouble(), 'f', std::max(0, decimals)).size()) + 1;
    return int(value.toString().size());
}

// Writes the workbook to a file of its own; the library names the file, so the caller moves the
// finished bytes to the target.
void writeWorkbook(const PreparedReport& report, const QString& file) {
    const PreparedTable& table = report.table;
    lxw_workbook* workbook = workbook_new(QFile::encodeName(file).constData());
    if (!workbook)
        failWriting(file, QStringLiteral("çalışma kitabı açılamadı"));
    // Sheet names are cut to 31 characters and each listed character becomes a space. An empty
    // title passes nullptr, so the library picks its default sheet name.
    QString sheetName = report.title.left(31);
    for (const QChar forbidden : QStringLiteral("[]:*?/\\"))
        sheetName.replace(forbidden, QLatin1Char(' '));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.isEmpty() ? nullptr : sheetName.toUtf8().constData());
    lxw_format* heading = workbook_add_format(workbook);
    format_set_bold(heading);
    lxw_format* date = workbook_add_format(workbook);
    format_set_num_format(date, "dd.mm.yyyy");
    lxw_format* time = workbook_add_format(workbook);
    format_set_num_format(time, "hh:mm");
    std::vector<lxw_format*> numbers;
    std::vector<int> widths;
    // One number format is made for each heading column, text columns included, so numbers[c]
    // exists for every heading. Each width starts at the length of its heading.
    for (qsizetype column = 0; column < table.headings.size(); ++column) {
        const int decimals = isNumberColumn(table, std::size_t(column)) ? table.decimals[std::size_t(column)] : 2;
        lxw_format* number = workbook_add_format(workbook);
        format_set_num_format(number, numberFormat(decimals).constData());
        numbers.push_back(number);
        widths.push_back(int(table.headings[column].size()));
        worksheet_write_string(sheet, 0, lxw_col_t(column), table.headings[column].toUtf8().constData(), heading);
    }
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const lxw_row_t row = lxw_row_t(r + 1);
        // Cells past the last heading are skipped, because there is no format or width for them.
        for (std::size_t c = 0; c < table.rows[r].size() && c < numbers.size(); ++c) {
            const QVariant& value = table.rows[r][c];
            const lxw_col_t column = lxw_col_t(c);
            const int decimals = isNumberColumn(table, c) ? table.decimals[c] : 2;
            // Empty cells stay blank and do not widen their column.
            if (value.isNull() || !value.isValid())
                continue;
            if (value.typeId() == QMetaType::Double) {
                worksheet_write_number(sheet, row, column, value.toDouble(), numbers[c]);
            } else if (value.typeId() == QMetaType::QDate) {
                const QDate day = value.toDate();
                lxw_datetime moment{day.year(), day.month(), day.day(), 0, 0, 0};
                worksheet_write_datetime(sheet, row, column, &moment, date);
            } else if (value.typeId() == QMetaType::QTime) {
                // A time of day alone is a fraction of a day: the library takes a zero date so.
                const QTime clock = value.toTime();
                lxw_datetime moment{0, 0, 0, clock.hour(), clock.minute(), double(clock.second())};
                worksheet_write_datetime(sheet, row, column, &moment, time);
            } else {
                worksheet_write_string(sheet, row, column, value.toString().toUtf8().constData(), nullptr);
            }
            widths[c] = std::max(widths[c], shownWidth(value, decimals));
        }
    }
    // A column's width is its widest shown content plus 2, capped at 60 characters. Freezing one
    // row keeps the headings in view while the sheet scrolls.
    for (std::size_t c = 0; c < widths.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::min(60, widths[c] + 2), nullptr);
    worksheet_freeze_panes(sheet, 1, 0);
    // workbook_close is what actually writes the file. Its error code becomes an AppError carrying
    // the library's message.
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR)
        failWriting(file, QString::fromUtf8(lxw_strerror(result)));
}

} // namespace

void exportPdf(const PreparedReport& report, const QString& path) {
    writeFileAtomically(path, [&](QIODevice& file) { writePdf(file, report); });
}

void exportCsv(const PreparedReport& report, const QString& path, QChar delimiter) {
    const PreparedTable& table = report.table;
    // Headings and cells both pass through safeText before csvField, and every line ends in CRLF.
    // A row's cells are not limited to the number of headings.
    writeFileAtomically(path, [&](QIODevice& file) {
        file.write("\xEF\xBB\xBF"); // a spreadsheet reads UTF-8 only after a byte-order mark
        QStringList fields;
        for (const QString& heading : table.headings)
            fields << csvField(safeText(heading), delimiter);
        file.write(fields.join(delimiter).toUtf8() + "\r\n");
        for (const std::vector<QVariant>& row : table.rows) {
            fields.clear();
            for (std::size_t c = 0; c < row.size(); ++c)
                fields << csvField(csvCell(row[c], isNumberColumn(table, c) ? table.decimals[c] : 2), delimiter);
            file.write(fields.join(delimiter).toUtf8() + "\r\n");
        }
    });
}

void exportXlsx(const PreparedReport& report, const QString& path) {
    // scratch removes its folder, with the workbook in it, when it goes out of scope, which is
    // after the bytes have been read. The whole workbook is held in memory for the atomic write.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        failWriting(path, scratch.errorString());
    const QString workbook = scratch.filePath(QStringLiteral("rapor.xlsx"));
    writeWorkbook(report, workbook);
    QFile finished(workbook);
    if (!finished.open(QIODevice::ReadOnly))
        failWriting(path, finished.errorString());
    const QByteArray bytes = finished.readAll();
    writeFileAtomically(path, [&](QIODevice& file) { file.write(bytes); });
}

QImage pageImage(const PreparedReport& report, int page, int dotsPerInch) {
    // At 150 dots per inch there are about 5.906 dots per mm, so a 210 × 297 mm page gives a 1240
    // × 1754 image with 5906 dots per metre recorded.
    const double dotsPerMm = dotsPerInch / 25.4;
    QImage image((report.pageSize * dotsPerMm).toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPage(painter, report, page, dotsPerMm);
    return image;
}

QStringList exportImages(const PreparedReport& report, const QString& path, int dotsPerInch) {
    const QFileInfo target(path);
    const QString suffix = target.suffix().toLower();
    // Any suffix other than png, jpg and jpeg included, is saved as JPEG.
    const char* format = suffix == QLatin1String("png") ? "PNG" : "JPEG";
    QStringList written;
    for (std::size_t page = 0; page < report.pages.size(); ++page) {
        // A three-page report written to out.PNG gives out-1.PNG, out-2.PNG and out-3.PNG in the
        // same folder, keeping the suffix's letter case. With no pages nothing is written and the
        // list comes back empty.
        const QString file = report.pages.size() == 1
                                 ? path
                                 : target.dir().filePath(QStringLiteral("%1-%2.%3")
                                                             .arg(target.completeBaseName())
                                                             .arg(page + 1)
                                                             .arg(target.suffix()));
        const QImage image = pageImage(report, int(page), dotsPerInch);
        writeFileAtomically(file, [&](QIODevice& device) {
            if (!image.save(&device, format))
                failWriting(file, QStringLiteral("resim kaydedilemedi"));
        });
        written << file;
    }
    return written;
}

void saveReport(const PreparedReport& report, const QString& path) {
    writeFileAtomically(path, [&](QIODevice& file) {
        QDataStream stream(&file);
        stream << report;
    });
}

PreparedReport loadReport(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Dosya okunamadı: %1: %2").arg(path, file.errorString()));
    QDataStream stream(&file);
    PreparedReport report;
    stream >> report;
    // The status is checked once, after the whole report has been read; a short or malformed file
    // leaves it not Ok.
    if (stream.status() != QDataStream::Ok)
        throw AppError(QStringLiteral("Hazır rapor dosyası bozuk: %1").arg(path));
    return report;
}

void exportBySuffix(const PreparedReport& report, const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix is compared lower-cased, so REPORT.PDF is written as a PDF. CSV always uses a
    // semicolon, and pictures use the default 150 dots per inch.
    if (suffix == QLatin1String("pdf"))
        exportPdf(report, path);
    else if (suffix == QLatin1String("csv"))
        exportCsv(report, path, QLatin1Char(';'));
    else if (suffix == QLatin1String("xlsx"))
        exportXlsx(report, path);
    else if (suffix == QLatin1String("png") || suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        exportImages(report, path);
    else if (suffix == QLatin1String("frp"))
        saveReport(report, path);
    else
        throw AppError(QStringLiteral("Bilinmeyen dosya türü: %1").arg(path));
}

} // namespace mirvak::report
