#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

namespace mirvak::report {

// Page settings of a template; lengths in millimetres.
struct PageSetup {
    QString size = QStringLiteral("A4"); // A4, A5, A3, Letter
    bool landscape = false;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 8; // points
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
};

// A horizontal strip of the page printed at one point of the walk through the data.
struct Band {
    enum class Kind { Title, PageHeader, Master, Detail, DetailFooter, Summary, PageFooter };
    Kind kind = Kind::Master;
    QString source; // Master and Detail: the data source it walks ("Window.source" or "source")
    double height = 5;
    std::vector<TemplateObject> objects;
};

// A report definition: page settings and bands, read from the engine's small text format.
struct Template {
    PageSetup page;
    std::vector<Band> bands;

    const Band* band(Band::Kind kind) const;
    bool isEmpty() const { return bands.empty(); }
};

// Reads a template from its text; throws AppError naming the line of a mistake.
Template parseTemplate(const QString& text);

// Reads a template file (UTF-8). A missing or unreadable file is an AppError that names the path.
QString readTemplateText(const QString& path);

} // namespace mirvak::report
