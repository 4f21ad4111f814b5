#pragma once

#include "reports/engine/Template.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class QDataStream;
class QIODevice;
class QPagedPaintDevice;
class QPainter;

namespace mirvak::report {

class DataSources;

// How the objects of one template object look on the prepared pages.
struct ItemStyle {
    TemplateObject::Kind kind = TemplateObject::Kind::Text;
    QString fontFamily;
    double fontSize = 8; // points
    bool bold = false;
    bool italic = false;
    bool elide = false;
    bool frame = false;
    int alignment = Qt::AlignLeft;
    double penWidth = 0.2; // millimetres
    QColor fill;
    QString symbology;
};

// One object on a prepared page, in millimetres from the page's top left corner. band counts
// the printed band instances through the report, so that the export can rebuild table rows.
struct PreparedItem {
    QRectF rect;
    QString text; // text or barcode data, fields already filled in
    int style = 0;
    int band = 0;
};

struct PreparedPage {
    std::vector<PreparedItem> items;
};

// The most decimal places a number is shown or kept with: what a double holds.
inline constexpr int kMaxDecimals = 15;

// The report as a table, the form spreadsheets receive: one row per data line (a detail row
// with its master's columns, or a master row), no titles, page headers or footers. A cell
// keeps its type: a number (double), a date (QDate), a time of day (QTime) or a text.
struct PreparedTable {
    QStringList headings;
    std::vector<int> decimals; // per column: the places of a number column, -1 for others
    std::vector<std::vector<QVariant>> rows;
};

// The report after the walk through the data: finished pages, ready to paint or export.
struct PreparedReport {
    QString title;
    QSizeF pageSize; // millimetres, orientation applied
    QString pageSizeName;
    bool landscape = false;
    std::vector<ItemStyle> styles;
    std::vector<PreparedPage> pages;
    PreparedTable table;

    bool isEmpty() const { return pages.empty(); }
    // Where a text occurs, page by page: pairs of page and item index.
    std::vector<std::pair<int, int>> find(const QString& text) const;
};

// Walks the main data source row by row (and each Master row's detail source), lays the bands
// out on pages and fills in their fields and report variables. With a page limit the walk stops
// once that many pages are full (a preview of the first pages). Throws TemplateError when a band
// names a source, or a text a variable, that the report does not have.
PreparedReport prepareReport(const Template& definition, DataSources& sources, const QString& mainSource,
                             const QString& title, const ReportVariables& variables, int pageLimit = 0);

// Paints one page at the given resolution (device pixels per millimetre), its top left corner
// at origin.
void paintPage(QPainter& painter, const PreparedReport& report, int page, double dotsPerMm,
               QPointF origin = {});

// Paints the pages from first to last (0-based, -1: to the end) on a printer or PDF writer, one
// device page each.
void paintReport(QPagedPaintDevice& device, const PreparedReport& report, int firstPage = 0, int lastPage = -1);

// Writes the pages as a PDF file of their own, at 600 dots an inch, with the fonts embedded.
void writePdf(QIODevice& device, const PreparedReport& report);

// The page size of the report as the paint devices take it.
void applyPageLayout(QPagedPaintDevice& device, const PreparedReport& report);

QDataStream& operator<<(QDataStream& stream, const PreparedReport& report);
QDataStream& operator>>(QDataStream& stream, PreparedReport& report);

} // namespace mirvak::report
