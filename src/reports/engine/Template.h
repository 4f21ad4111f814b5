#pragma once

#include "config/AppError.h"

#include <QColor>
#include <QHash>
#include <QVariant>
#include <QString>
#include <QStringList>

#include <vector>

namespace mirvak::report {

// A mistake in a template: what a store's administrator mends in the file.
class TemplateError : public AppError {
public:
    using AppError::AppError;
};

// Report variables by name, as the program sets them for a run.
using ReportVariables = QHash<QString, QVariant>;

// The largest text a template or a saved report may ask for, in points: a line of a few letters
// across a landscape A3 page. Font engines fail on sizes tens of times larger.
inline constexpr double kMaxFontSize = 200;
// The thickest line or outline, in millimetres.
inline constexpr double kMaxPenWidth = 10;

// Page settings of a template; lengths in millimetres.
struct PageSetup {
    QString size = QStringLiteral("A4"); // A4, A5, A3, Letter
    bool landscape = false;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 8; // points
    int line = 0;        // the template line it was read from, for messages (0: none)
};

// One object placed inside a band; coordinates in millimetres from the band's top left corner.
struct TemplateObject {
    enum class Kind { Text, Line, Box, Barcode };
    Kind kind = Kind::Text;
    double x = 0, y = 0, width = 0, height = 0; // a line runs from (x, y) to (x + width, y + height)
    QString content;                            // text or barcode data with [field] expressions
    // Text: font and placement.
    double fontSize = 0; // 0: the page's size
    bool bold = false;
    bool italic = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool elide = false; // shortens a text that does not fit its width with "…"
    bool frame = false;
    // Lines and boxes.
    double penWidth = 0.2;
    QColor fill; // invalid: no fill
    // Barcodes: "ean13" or "code128".
    QString symbology;
    int line = 0; // the template line it was read from, for messages
};

// A column of the report's table, the form a spreadsheet receives: its heading and what each
// row of the band holds. Columns print nothing on the pages.
struct TableColumn {
    QString heading;
    QString content; // [field] expressions, as in a text object
    int line = 0;
};

// A horizontal strip of the page printed at one point of the walk through the data.
struct Band {
    // DetailHeader stands between a master row and its first detail row; at the top of a page
    // that the details continue on, ContinuedHeader stands in its place (DetailHeader again
    // when the template has none). BroughtForward opens every page but the first, under the
    // page header, with the totals carried from the pages before; LastPageFooter stands in the
    // PageFooter's place on the last page (the PageFooter again when the template has none).
    enum class Kind {
        Title, PageHeader, BroughtForward, Master, DetailHeader, ContinuedHeader, Detail, DetailFooter, Summary,
        PageFooter, LastPageFooter
    };
    Kind kind = Kind::Master;
    QString source; // Master and Detail: the data source it walks ("Window.source" or "source")
    double height = 5;
    // The band prints only while the report variable named by when is set (not empty), or by
    // unless is empty; several bands of one kind may so stand for different runs of a report.
    QString when;
    QString unless;
    std::vector<TemplateObject> objects;
    std::vector<TableColumn> columns;
    int line = 0;
};

// A report definition: page settings and bands, read from the engine's small text format.
struct Template {
    PageSetup page;
    std::vector<Band> bands;

    const Band* band(Band::Kind kind) const;
    bool isEmpty() const { return bands.empty(); }
};

// Reads a template from its text; throws TemplateError naming the line of a mistake. A template
// without a band is a mistake too.
Template parseTemplate(const QString& text);

// One piece of what a text object or a column shows: a literal text, a "[...]" expression or a
// "${...}" report variable, the brackets taken off.
struct ContentPart {
    enum class Kind { Literal, Expression, Variable };
    Kind kind = Kind::Literal;
    QString text;
};
std::vector<ContentPart> contentParts(const QString& content);

// The parts of a "[...]" expression: "SUM(frSatisDet.FATHARTUTAR)|0.00" totals the field
// FATHARTUTAR of the source frSatisDet and shows it as "0.00". A built-in word ("PAGE") reads as a
// field name here.
struct FieldReference {
    QString name;   // what stands before the bar
    QString format; // what follows it
    bool total = false;
    QString source; // empty: none named
    QString field;
};
FieldReference fieldReference(const QString& expression);

// The field names that the template's expressions read, of any source, each once (letter case
// ignored): a statement can read just these columns of its table.
QStringList fieldNames(const Template& definition);

// The message of a template mistake: "Şablon satır <line>: <what>".
QString templateLineError(int line, const QString& what);

// Reads a template file (UTF-8). A missing or unreadable file is an AppError that names the path.
QString readTemplateText(const QString& path);

} // namespace mirvak::report
