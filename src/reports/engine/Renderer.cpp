#include "reports/engine/Renderer.h"

#include "config/AppError.h"
#include "reports/engine/Barcode.h"
#include "reports/engine/DataSources.h"
#include "reports/engine/PdfWriter.h"
#include "reports/engine/UndrawableText.h"

#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextLayout>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>

#include <algorithm>
#include <cmath>
#include <optional>

namespace mirvak::report {

namespace {

// Stands for the page count in a prepared text until the last page is known.
const QChar kPageCountMark(0xE000);

QPageSize pageSizeOf(const QString& name) {
    static const std::pair<const char*, QPageSize::PageSizeId> sizes[] = {
        {"A3", QPageSize::A3}, {"A4", QPageSize::A4}, {"A5", QPageSize::A5}, {"Letter", QPageSize::Letter}};
    for (const auto& [known, id] : sizes)
        if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return QPageSize(id);
    throw AppError(QStringLiteral("Bilinmeyen sayfa boyu: %1").arg(name));
}

struct Segment {
    enum class Kind { Literal, Field, Sum, Count, Page, Pages, Date, Time, Title, Variable };
    Kind kind = Kind::Literal;
    QString text; // literal text or the variable's name
    Field field;
    QString format;
    DataSource* source = nullptr;
    int sum = -1;
};

struct CompiledObject {
    const TemplateObject* object;
    int style;
    std::vector<Segment> segments;
    bool countsPages = false;
};

// A column of the table: what its cells hold and how a number is rounded.
struct CompiledColumn {
    std::vector<Segment> segments;
    int decimals = -1;
};

struct CompiledBand {
    const Band* band = nullptr;
    DataSource* source = nullptr;
    std::vector<CompiledObject> objects;
    std::vector<CompiledColumn> columns;
    bool groupScope = false; // sums and counts of the current master row's details
};

// A running total of one column: over the details of the current master row and over the report.
struct Total {
    DataSource* source; // nullptr: whichever walked source has the column
    Field field;        // read on the master rows
    Field detailField;  // the same, read on the detail rows: each keeps its own place
    double group = 0;
    double report = 0;
};

// The decimal places a numeric format asks for ("0.00": 2); -1 when the format is not numeric.
int decimalsOf(const QString& format) {
    if (format.isEmpty() || !format.startsWith(QLatin1Char('0')))
        return -1;
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : int(std::min<qsizetype>(format.size() - point - 1, kMaxDecimals));
}

QDate dateOf(const QVariant& value) {
    QDate date = value.toDate();
    if (!date.isValid())
        date = QDate::fromString(value.toString().left(10), Qt::ISODate);
    return date;
}

QString formatted(const QVariant& value, const QString& format, const QLocale& locale) {
    if (value.isNull() || !value.isValid())
        return {};
    if (format.isEmpty()) {
        if (value.typeId() == QMetaType::Double)
            return locale.toString(value.toDouble(), 'f', 2);
        return value.toString();
    }
    if (format == QLatin1String("date")) {
        const QDate date = dateOf(value);
        return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : value.toString();
    }
    if (format == QLatin1String("time")) {
        if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QTime)
            return value.toTime().toString(QStringLiteral("HH:mm"));
        const QString text = value.toString();
        // A date-time text ("YYYY-MM-DD HH:MM:SS") carries the time after its date.
        if (text.size() >= 16 && (text.at(10) == QLatin1Char(' ') || text.at(10) == QLatin1Char('T')))
            return text.mid(11, 5);
        return text.left(5);
    }
    return locale.toString(value.toDouble(), 'f', std::max(0, decimalsOf(format)));
}

// A time of day: a time or date-time value, or the "HH:MM[:SS]" of a text (after its date in a
// date-time text).
QTime timeOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QTime)
        return value.toTime();
    QString text = value.toString();
    if (text.size() >= 16 && (text.at(10) == QLatin1Char(' ') || text.at(10) == QLatin1Char('T')))
        text = text.mid(11);
    QTime time = QTime::fromString(text.left(8), QStringLiteral("HH:mm:ss"));
    return time.isValid() ? time : QTime::fromString(text.left(5), QStringLiteral("HH:mm"));
}

// A text made of dashes alone only draws a rule on the page: a table has no use for it.
bool isDecoration(const QVariant& value) {
    if (value.typeId() != QMetaType::QString)
        return false;
    const QString text = value.toString();
    return text.size() > 1 && text.count(QLatin1Char('-')) == text.size();
}

// A cell of the table: a number column's value as a number rounded to its places, a date as a
// date, a time of day as a time, anything else as the text the page shows; a decoration empty.
QVariant typedCell(const QVariant& value, const QString& format, int decimals, const QLocale& locale) {
    if (value.isNull() || !value.isValid() || isDecoration(value))
        return {};
    if (decimals >= 0) {
        static constexpr double kPowersOfTen[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
        const double scale =
            decimals < int(std::size(kPowersOfTen)) ? kPowersOfTen[decimals] : std::pow(10.0, decimals);
        return std::round(value.toDouble() * scale) / scale;
    }
    if (format == QLatin1String("date")) {
        const QDate date = dateOf(value);
        if (date.isValid())
            return date;
    }
    if (format == QLatin1String("time")) {
        // The minutes the page shows, as the spreadsheet's time of day.
        const QTime time = timeOf(value);
        if (time.isValid())
            return QTime(time.hour(), time.minute());
    }
    return formatted(value, format, locale);
}

class Layout {
public:
    Layout(const Template& definition, DataSources& sources, const QString& mainSource, const QString& title,
           const ReportVariables& variables, int pageLimit)
        : m_definition(definition), m_sources(sources), m_title(title), m_variables(variables),
          m_pageLimit(pageLimit) {
        const PageSetup& page = definition.page;
        QSizeF size = pageSizeOf(page.size).size(QPageSize::Millimeter);
        if (page.landscape)
            size.transpose();
        m_report.title = title;
        m_report.pageSize = size;
        m_report.pageSizeName = page.size;
        m_report.landscape = page.landscape;
        m_contentHeight = size.height() - page.marginTop - page.marginBottom;
        m_main = sources.resolve(mainSource);
        m_now = QDateTime::currentDateTime();
        for (const Band& band : definition.bands)
            if (printsInThisRun(band))
                m_bands.push_back(compile(band));
        compileTable();
    }

    PreparedReport run() {
        const CompiledBand* master = find(Band::Kind::Master);
        const CompiledBand* detailHeader = find(Band::Kind::DetailHeader);
        const CompiledBand* detail = find(Band::Kind::Detail);
        // The title opens the first page, above its page header.
        m_report.pages.emplace_back();
        put(find(Band::Kind::Title));
        putPageHeader();
        DataSource* walked = master ? master->source : nullptr;
        for (bool onRow = walked && walked->first(); onRow && !pageLimitReached(); onRow = walked->next()) {
            ++m_masterRows;
            m_detailRows = 0;
            for (Total& total : m_totals)
                total.group = 0;
            // A receipt header does not stay alone at the foot of a page: its headings and first
            // line must fit too. The page breaks before the row counts, so that a page's foot
            // carries the totals of the rows printed on it.
            breakPageFor(master, heightOf(detailHeader) + heightOf(detail));
            addToTotals(walked, false);
            put(master);
            bool masterRowInTable = false;
            if (detail) {
                put(detailHeader);
                const CompiledBand* continued = find(Band::Kind::ContinuedHeader);
                m_repeatedHeader = continued ? continued : detailHeader;
                for (bool onLine = detail->source->first(); onLine; onLine = detail->source->next()) {
                    ++m_detailRows;
                    breakPageFor(detail);
                    addToTotals(detail->source, true);
                    put(detail);
                    // A row per line when the lines have columns of their own.
                    if (!detail->columns.empty()) {
                        addTableRow(master, detail);
                        masterRowInTable = true;
                    }
                }
                m_repeatedHeader = nullptr;
            }
            if (!masterRowInTable)
                addTableRow(master, nullptr);
            place(find(Band::Kind::DetailFooter));
        }
        const bool complete = !pageLimitReached();
        if (complete)
            place(find(Band::Kind::Summary));
        finishPage(complete ? lastPageFooter() : find(Band::Kind::PageFooter));
        fillPageCounts();
        return std::move(m_report);
    }

private:
    bool pageLimitReached() const { return m_pageLimit > 0 && int(m_report.pages.size()) > m_pageLimit; }

    static double heightOf(const CompiledBand* band) { return band ? band->band->height : 0; }

    [[noreturn]] void unknownVariable(int line, const QString& name) const {
        throw TemplateError(templateLineError(line, QStringLiteral("bilinmeyen değişken: %1").arg(name)));
    }

    bool variableSet(int line, const QString& name) const {
        const auto found = m_variables.constFind(name);
        if (found == m_variables.constEnd())
            unknownVariable(line, name);
        return !found->toString().isEmpty();
    }

    // The variables are fixed for the run: a band with a condition prints in every place or in none.
    bool printsInThisRun(const Band& band) const {
        if (!band.when.isEmpty() && !variableSet(band.line, band.when))
            return false;
        if (!band.unless.isEmpty() && variableSet(band.line, band.unless))
            return false;
        return true;
    }

    const CompiledBand* find(Band::Kind kind) const {
        for (const CompiledBand& band : m_bands)
            if (band.band->kind == kind)
                return &band;
        return nullptr;
    }

    DataSource* sourceNamed(const QString& reference) const {
        DataSource* source = m_sources.resolve(reference);
        if (!source)
            throw TemplateError(QStringLiteral("Rapor veri kaynağı bulunamadı: %1").arg(reference));
        return source;
    }

    CompiledBand compile(const Band& band) {
        CompiledBand result;
        result.band = &band;
        result.groupScope = band.kind == Band::Kind::DetailFooter;
        if (band.kind == Band::Kind::Master) {
            if (band.source.isEmpty() && !m_main)
                throw TemplateError(QStringLiteral("Raporun ana veri kaynağı yok"));
            result.source = band.source.isEmpty() ? m_main : sourceNamed(band.source);
        } else if (band.kind == Band::Kind::Detail) {
            result.source = sourceNamed(band.source);
        }
        for (const TemplateObject& object : band.objects) {
            CompiledObject compiled{&object, addStyle(object), segments(object.content, result.source, object.line),
                                    false};
            for (const Segment& segment : compiled.segments)
                compiled.countsPages |= segment.kind == Segment::Kind::Pages;
            result.objects.push_back(std::move(compiled));
        }
        for (const TableColumn& column : band.columns) {
            CompiledColumn compiled{segments(column.content, result.source, column.line), -1};
            if (compiled.segments.size() == 1)
                compiled.decimals = decimalsOf(compiled.segments.front().format);
            result.columns.push_back(std::move(compiled));
        }
        return result;
    }

    // The table's columns, master's before detail's: those the two bands declare, or, in a
    // template that declares none, each text of the two bands under the expression it shows.
    void compileTable() {
        bool declared = false;
        for (CompiledBand& band : m_bands) {
            if (band.band->kind != Band::Kind::Master && band.band->kind != Band::Kind::Detail)
                band.columns.clear();
            declared |= !band.columns.empty();
        }
        for (Band::Kind kind : {Band::Kind::Master, Band::Kind::Detail}) {
            const auto found = std::find_if(m_bands.begin(), m_bands.end(),
                                            [kind](const CompiledBand& band) { return band.band->kind == kind; });
            if (found == m_bands.end())
                continue;
            CompiledBand* band = &*found;
            if (declared) {
                for (const TableColumn& column : band->band->columns)
                    m_report.table.headings << column.heading;
            } else {
                for (const CompiledObject& object : band->objects) {
                    if (object.object->kind != TemplateObject::Kind::Text)
                        continue;
                    CompiledColumn column{object.segments, -1};
                    if (column.segments.size() == 1)
                        column.decimals = decimalsOf(column.segments.front().format);
                    band->columns.push_back(std::move(column));
                    // "Fiş [NO|0]" is headed "Fiş NO".
                    static const QRegularExpression expression(QStringLiteral("\\[([^|\\]]*)(\\|[^\\]]*)?\\]"));
                    m_report.table.headings << QString(object.object->content).replace(expression, QStringLiteral("\\1"));
                }
            }
            for (const CompiledColumn& column : band->columns)
                m_report.table.decimals.push_back(column.decimals);
        }
    }

    std::vector<Segment> segments(const QString& content, DataSource* bandSource, int line) {
        std::vector<Segment> result;
        for (const ContentPart& part : contentParts(content)) {
            switch (part.kind) {
            case ContentPart::Kind::Literal: result.push_back({Segment::Kind::Literal, part.text, Field{}, {}, nullptr, -1}); break;
            case ContentPart::Kind::Variable: result.push_back(variableSegment(part.text, line)); break;
            case ContentPart::Kind::Expression: result.push_back(expression(part.text, bandSource)); break;
            }
        }
        return result;
    }

    // One ${Name|format}: a report variable.
    Segment variableSegment(const QString& text, int line) const {
        Segment segment;
        segment.kind = Segment::Kind::Variable;
        const qsizetype bar = text.indexOf(QLatin1Char('|'));
        segment.text = (bar < 0 ? text : text.left(bar)).trimmed();
        segment.format = bar < 0 ? QString() : text.mid(bar + 1).trimmed();
        if (!m_variables.contains(segment.text))
            unknownVariable(line, segment.text);
        return segment;
    }

    // One [name|format] expression: a field, a built-in value or a total.
    Segment expression(const QString& text, DataSource* bandSource) {
        const FieldReference reference = fieldReference(text);
        Segment segment;
        segment.format = reference.format;
        const QString upper = reference.name.toUpper();
        static const std::pair<const char*, Segment::Kind> builtIns[] = {
            {"PAGE", Segment::Kind::Page},   {"PAGES", Segment::Kind::Pages}, {"DATE", Segment::Kind::Date},
            {"TIME", Segment::Kind::Time},   {"TITLE", Segment::Kind::Title}, {"COUNT", Segment::Kind::Count}};
        for (const auto& [word, kind] : builtIns)
            if (upper == QLatin1String(word)) {
                segment.kind = kind;
                return segment;
            }
        DataSource* named = reference.source.isEmpty() ? nullptr : sourceNamed(reference.source);
        if (reference.total) {
            segment.kind = Segment::Kind::Sum;
            segment.sum = totalFor(named, reference.field);
            if (segment.format.isEmpty())
                segment.format = QStringLiteral("0.00");
            return segment;
        }
        segment.kind = Segment::Kind::Field;
        segment.field = Field(reference.field);
        segment.source = named ? named : bandSource ? bandSource : m_main;
        return segment;
    }

    int totalFor(DataSource* source, const QString& field) {
        for (std::size_t i = 0; i < m_totals.size(); ++i)
            if (m_totals[i].source == source && m_totals[i].field.name().compare(field, Qt::CaseInsensitive) == 0)
                return int(i);
        m_totals.push_back({source, Field(field), Field(field)});
        return int(m_totals.size() - 1);
    }

    void addToTotals(DataSource* source, bool isDetail) {
        for (Total& total : m_totals) {
            if (total.source && total.source != source)
                continue;
            const QVariant value = source->value(isDetail ? total.detailField : total.field);
            if (!value.isValid())
                continue;
            const double amount = value.toDouble();
            total.report += amount;
            if (isDetail)
                total.group += amount;
        }
    }

    int addStyle(const TemplateObject& object) {
        ItemStyle style;
        style.kind = object.kind;
        style.fontFamily = m_definition.page.fontFamily;
        style.fontSize = object.fontSize > 0 ? object.fontSize : m_definition.page.fontSize;
        style.bold = object.bold;
        style.italic = object.italic;
        style.elide = object.elide;
        style.frame = object.frame;
        style.alignment = int(object.alignment);
        style.penWidth = object.penWidth;
        style.fill = object.fill;
        style.symbology = object.symbology;
        m_report.styles.push_back(style);
        return int(m_report.styles.size() - 1);
    }

    // The value of a one-expression text, as the table keeps it.
    QVariant rawValue(const Segment& segment, bool groupScope) const {
        switch (segment.kind) {
        case Segment::Kind::Field: return segment.source->value(segment.field);
        case Segment::Kind::Variable: return m_variables.value(segment.text);
        case Segment::Kind::Sum: {
            const Total& total = m_totals[std::size_t(segment.sum)];
            return groupScope ? total.group : total.report;
        }
        default: return {};
        }
    }

    QString evaluate(const std::vector<Segment>& segments, bool groupScope) const {
        QString text;
        for (const Segment& segment : segments) {
            switch (segment.kind) {
            case Segment::Kind::Literal: text += segment.text; break;
            case Segment::Kind::Field:
            case Segment::Kind::Variable:
            case Segment::Kind::Sum: text += formatted(rawValue(segment, groupScope), segment.format, m_locale); break;
            case Segment::Kind::Count: text += QString::number(groupScope ? m_detailRows : m_masterRows); break;
            case Segment::Kind::Page: text += QString::number(m_report.pages.size()); break;
            case Segment::Kind::Pages: text += kPageCountMark; break;
            case Segment::Kind::Date: text += m_now.date().toString(QStringLiteral("dd.MM.yyyy")); break;
            case Segment::Kind::Time: text += m_now.time().toString(QStringLiteral("HH:mm")); break;
            case Segment::Kind::Title: text += m_title; break;
            }
        }
        return text;
    }

    QVariant cell(const CompiledColumn& column) const {
        if (column.segments.size() == 1 && column.segments.front().kind != Segment::Kind::Literal)
            return typedCell(rawValue(column.segments.front(), false), column.segments.front().format, column.decimals,
                             m_locale);
        return evaluate(column.segments, false);
    }

    void addTableRow(const CompiledBand* master, const CompiledBand* detail) {
        if (m_report.table.headings.isEmpty())
            return;
        std::vector<QVariant> row;
        row.reserve(std::size_t(m_report.table.headings.size()));
        for (const CompiledColumn& column : master->columns)
            row.push_back(cell(column));
        if (const CompiledBand* lines = find(Band::Kind::Detail))
            for (const CompiledColumn& column : lines->columns)
                row.push_back(detail ? cell(column) : QVariant());
        m_report.table.rows.push_back(std::move(row));
    }

    // The room kept at a page's foot: the taller of the two footers, since whether a page is the
    // last is known only once the walk ends.
    double footerHeight() const {
        return std::max(heightOf(find(Band::Kind::PageFooter)), heightOf(find(Band::Kind::LastPageFooter)));
    }

    const CompiledBand* lastPageFooter() const {
        const CompiledBand* last = find(Band::Kind::LastPageFooter);
        return last ? last : find(Band::Kind::PageFooter);
    }

    void startPage() {
        // Pages of a long report hold about as many items as the one before: room for them is
        // made once, instead of growing by doubling, which would leave a third of it unused.
        const std::size_t likelyItems = m_report.pages.back().items.size();
        m_report.pages.emplace_back();
        m_report.pages.back().items.reserve(likelyItems);
        m_y = 0;
        putPageHeader();
        // The totals so far: nothing of this page is counted yet, since a page breaks before the
        // band that moved to it counts.
        put(find(Band::Kind::BroughtForward));
        m_bodyTop = m_y;
        // Details that go on over the page break repeat their headings under the page header.
        put(m_repeatedHeader);
    }

    void putPageHeader() {
        put(find(Band::Kind::PageHeader));
        m_bodyTop = m_y;
    }

    void finishPage(const CompiledBand* footer) {
        m_y = m_contentHeight - footerHeight();
        put(footer);
        m_report.pages.back().items.shrink_to_fit();
    }

    // A band that does not fit above the page footer, with the room that must follow it on the
    // same page, goes to a new page.
    void breakPageFor(const CompiledBand* band, double keepWith = 0) {
        if (!band)
            return;
        // A band taller than an empty page is printed all the same, cut off at the page's end.
        if (m_y + band->band->height + keepWith > m_contentHeight - footerHeight() && m_y > m_bodyTop) {
            finishPage(find(Band::Kind::PageFooter));
            startPage();
        }
    }

    void place(const CompiledBand* band) {
        breakPageFor(band);
        put(band);
    }

    void put(const CompiledBand* band) {
        if (!band)
            return;
        const PageSetup& page = m_definition.page;
        PreparedPage& target = m_report.pages.back();
        for (const CompiledObject& compiled : band->objects) {
            const TemplateObject& object = *compiled.object;
            const QRectF rect(page.marginLeft + object.x, page.marginTop + m_y + object.y, object.width,
                              object.height);
            target.items.push_back({rect, evaluate(compiled.segments, band->groupScope), compiled.style, m_bandCount});
            if (compiled.countsPages)
                m_pageCountItems.emplace_back(int(m_report.pages.size() - 1), int(target.items.size() - 1));
        }
        m_y += band->band->height;
        ++m_bandCount;
    }

    void fillPageCounts() {
        const QString count = QString::number(m_report.pages.size());
        for (const auto& [page, item] : m_pageCountItems)
            m_report.pages[std::size_t(page)].items[std::size_t(item)].text.replace(kPageCountMark, count);
    }

    const Template& m_definition;
    DataSources& m_sources;
    QString m_title;
    const ReportVariables& m_variables;
    int m_pageLimit;
    DataSource* m_main = nullptr;
    QDateTime m_now;
    QLocale m_locale; // numbers as the system writes them, read once for the whole run
    std::vector<CompiledBand> m_bands;
    std::vector<Total> m_totals;
    std::vector<std::pair<int, int>> m_pageCountItems;
    PreparedReport m_report;
    const CompiledBand* m_repeatedHeader = nullptr; // while walking the details of a master row
    double m_contentHeight = 0;
    double m_y = 0;
    double m_bodyTop = 0;
    int m_bandCount = 0;
    int m_masterRows = 0;
    int m_detailRows = 0;
};

QFont fontOf(const ItemStyle& style, double dotsPerMm) {
    QFont font(style.fontFamily);
    font.setPixelSize(std::max(1, qRound(style.fontSize * 25.4 / 72.0 * dotsPerMm)));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Where the shapes and texts of a page go, in device dots: a QPainter (screen, picture,
// printer) or the report's own PDF writer.
class PageCanvas {
public:
    virtual ~PageCanvas() = default;
    virtual void line(QPointF from, QPointF to, double width) = 0;
    // An outline, filled first when fill is valid.
    virtual void rect(const QRectF& rect, double penWidth, const QColor& fill) = 0;
    virtual void bars(const std::vector<QRectF>& bars) = 0;
    // One text in one font: each glyph's x from origin, which stands on the baseline; text holds
    // the characters the glyphs stand for, one each.
    virtual void glyphs(int font, const QRawFont& raw, const QList<quint32>& indexes, const QList<double>& x,
                        QPointF origin, QStringView text) = 0;
    // A text that Qt laid out, from the top left corner of its line.
    virtual void glyphRun(QPointF origin, const QGlyphRun& run, QStringView text) = 0;
    virtual void endPage() = 0;
};

// Paints through a QPainter. The glyphs of a page are gathered per font and drawn as one run
// each when the page is done, above its shapes. On a printer each glyph stands on a whole dot of
// the device (at 600 dots an inch, less than 0.05 mm from where it would stand); a screen or an
// image keeps the fractions, which its antialiasing shows.
class PainterCanvas final : public PageCanvas {
public:
    PainterCanvas(QPainter& painter, bool wholeDots) : m_painter(painter), m_wholeDots(wholeDots) {
        m_painter.setPen(Qt::black);
        m_painter.setBrush(Qt::NoBrush);
    }

    void line(QPointF from, QPointF to, double width) override {
        m_painter.setPen(QPen(Qt::black, width));
        m_painter.drawLine(from, to);
        m_painter.setPen(Qt::black);
    }

    void rect(const QRectF& rect, double penWidth, const QColor& fill) override {
        m_painter.setPen(QPen(Qt::black, penWidth));
        if (fill.isValid())
            m_painter.setBrush(fill);
        m_painter.drawRect(rect);
        m_painter.setBrush(Qt::NoBrush);
        m_painter.setPen(Qt::black);
    }

    void bars(const std::vector<QRectF>& bars) override {
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(Qt::black);
        m_painter.drawRects(bars.data(), int(bars.size()));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.setPen(Qt::black);
    }

    void glyphs(int font, const QRawFont& raw, const QList<quint32>& indexes, const QList<double>& x, QPointF origin,
                QStringView) override {
        if (std::size_t(font) >= m_gathered.size())
            m_gathered.resize(std::size_t(font) + 1);
        Gathered& gathered = m_gathered[std::size_t(font)];
        gathered.raw = raw;
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            gathered.indexes.push_back(indexes[i]);
            const double at = origin.x() + x[i];
            gathered.positions.push_back(QPointF(m_wholeDots ? std::round(at) : at, origin.y()));
        }
    }

    void glyphRun(QPointF origin, const QGlyphRun& run, QStringView) override {
        m_laidOutRuns.emplace_back(origin, run);
    }

    void endPage() override {
        for (Gathered& gathered : m_gathered) {
            if (gathered.indexes.isEmpty())
                continue;
            QGlyphRun run;
            run.setRawFont(gathered.raw);
            run.setGlyphIndexes(gathered.indexes);
            run.setPositions(gathered.positions);
            m_painter.drawGlyphRun(QPointF(0, 0), run);
            gathered.indexes.clear();
            gathered.positions.clear();
        }
        for (const auto& [origin, run] : m_laidOutRuns)
            m_painter.drawGlyphRun(origin, run);
        m_laidOutRuns.clear();
    }

private:
    struct Gathered {
        QRawFont raw;
        QList<quint32> indexes;
        QList<QPointF> positions;
    };

    QPainter& m_painter;
    bool m_wholeDots;
    std::vector<Gathered> m_gathered; // per font
    std::vector<std::pair<QPointF, QGlyphRun>> m_laidOutRuns;
};

// Writes into the report's own PDF writer: each text as one string of glyphs from its start,
// which stands on a whole dot.
class PdfCanvas final : public PageCanvas {
public:
    explicit PdfCanvas(PdfWriter& writer) : m_writer(writer) {}

    void line(QPointF from, QPointF to, double width) override { m_writer.line(from, to, width); }
    void rect(const QRectF& rect, double penWidth, const QColor& fill) override { m_writer.rect(rect, penWidth, fill); }
    void bars(const std::vector<QRectF>& bars) override { m_writer.fillBlack(bars); }
    void glyphs(int, const QRawFont& raw, const QList<quint32>& indexes, const QList<double>&, QPointF origin,
                QStringView text) override {
        m_writer.text(raw, indexes, QPointF(std::round(origin.x()), origin.y()), text);
    }
    void glyphRun(QPointF origin, const QGlyphRun& run, QStringView text) override {
        m_writer.glyphRun(origin, run, text);
    }
    void endPage() override {}

private:
    PdfWriter& m_writer;
};

// Lays the items of a page out in device dots for a canvas, with fonts made once for all pages.
// Texts are set as glyphs looked up character by character on their baselines: report texts are
// single lines of Turkish or Latin letters, digits and signs, which need no shaping or line
// breaking, and long reports are mostly such texts. A text with a character that the font lacks
// is laid out by Qt instead, which takes the character from a font that has it; such layouts
// are kept for the texts that come again. On a printer or in a PDF file the baselines stand on
// whole dots of the device.
class PagePainter {
public:
    enum class Placement { Exact, WholeDots };

    // device: what the fonts are measured for.
    PagePainter(PageCanvas& canvas, const QPaintDevice* device, const PreparedReport& report, double dotsPerMm,
                Placement placement = Placement::Exact)
        : m_canvas(canvas), m_device(device), m_report(report), m_dotsPerMm(dotsPerMm),
          m_wholeDots(placement == Placement::WholeDots), m_undrawable(device) {
        for (const ItemStyle& style : report.styles) {
            const QFont font = fontOf(style, dotsPerMm);
            m_metrics.emplace_back(font, device);
            m_fontOfStyle.push_back(fontGroup(font));
        }
    }

    void paint(int page, QPointF origin) {
        for (const PreparedItem& item : m_report.pages[std::size_t(page)].items) {
            const ItemStyle& style = m_report.styles[std::size_t(item.style)];
            const QRectF rect(origin + item.rect.topLeft() * m_dotsPerMm, item.rect.size() * m_dotsPerMm);
            switch (style.kind) {
            case TemplateObject::Kind::Text:
                if (style.frame)
                    m_canvas.rect(rect, penWidth(style), {});
                text(item, style, rect, style.alignment);
                break;
            case TemplateObject::Kind::Line:
                m_canvas.line(rect.topLeft(), rect.bottomRight(), penWidth(style));
                break;
            case TemplateObject::Kind::Box:
                m_canvas.rect(rect, penWidth(style), style.fill);
                break;
            case TemplateObject::Kind::Barcode:
                barcode(item, style, rect);
                break;
            }
        }
        m_canvas.endPage();
    }

private:
    double penWidth(const ItemStyle& style) const { return std::max(1.0, style.penWidth * m_dotsPerMm); }

    // Data the symbology cannot carry is printed as plain text in the barcode's place.
    void barcode(const PreparedItem& item, const ItemStyle& style, const QRectF& rect) {
        const std::vector<QRectF> bars = barcodeBars(style.symbology, item.text, rect);
        if (bars.empty())
            text(item, style, rect, Qt::AlignCenter);
        else
            m_canvas.bars(bars);
    }

    struct Glyph {
        quint32 index;
        double advance;
    };

    // A text as Qt lays it out with font fallback: its glyph runs from the line's top left.
    struct LaidOutText {
        QList<QGlyphRun> runs;
        double width = 0;
        double ascent = 0;
    };

    // One font: its character cache and the texts Qt laid out in it.
    struct FontGroup {
        QFont font;
        QRawFont raw;
        QHash<char32_t, Glyph> glyphs;
        QHash<QString, LaidOutText> laidOut;
    };

    int fontGroup(const QFont& font) {
        for (std::size_t i = 0; i < m_groups.size(); ++i)
            if (m_groups[i].font == font)
                return int(i);
        m_groups.push_back({font, QRawFont::fromFont(font), {}, {}});
        return int(m_groups.size() - 1);
    }

    // The glyphs of a text from the cache, into the scratch lists with x from 0; the text's
    // width, or nothing when the font lacks one of its characters.
    std::optional<double> shape(FontGroup& group, const QString& text) {
        m_scratchIndexes.clear();
        m_scratchX.clear();
        double x = 0;
        for (const char32_t c : QStringView(text).toUcs4()) {
            auto known = group.glyphs.constFind(c);
            if (known == group.glyphs.constEnd()) {
                const QList<quint32> found = group.raw.glyphIndexesForString(QString::fromUcs4(&c, 1));
                const quint32 index = found.isEmpty() ? 0 : found.front();
                const QList<QPointF> advance = group.raw.advancesForGlyphIndexes({index});
                known = group.glyphs.insert(c, {index, advance.isEmpty() ? 0.0 : advance.front().x()});
            }
            if (known->index == 0) // the font's "missing" box
                return std::nullopt;
            m_scratchIndexes.push_back(known->index);
            m_scratchX.push_back(x);
            x += known->advance;
        }
        return x;
    }

    const LaidOutText& layOut(FontGroup& group, const QString& text) {
        auto known = group.laidOut.constFind(text);
        if (known != group.laidOut.constEnd())
            return *known;
        QTextLayout layout(text, group.font, const_cast<QPaintDevice*>(m_device));
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setNumColumns(int(text.size()));
        layout.endLayout();
        return *group.laidOut.insert(text, {layout.glyphRuns(), line.naturalTextWidth(), line.ascent()});
    }

    // What stands for a character that no font can draw: the font's replacement character, or a
    // question mark in a font without one.
    static QChar undrawableMark(const FontGroup& group) {
        const QChar replacement(QChar::ReplacementCharacter);
        const QList<quint32> glyph = group.raw.glyphIndexesForString(QString(replacement));
        return !glyph.isEmpty() && glyph.front() != 0 ? replacement : QLatin1Char('?');
    }

    // The width of the text as it will be drawn: from the glyph cache, or laid out by Qt. A
    // character that no font can draw is replaced in text by a visible mark first.
    double measure(FontGroup& group, QString& text, const LaidOutText** laidOut) {
        *laidOut = nullptr;
        if (const std::optional<double> width = shape(group, text))
            return *width;
        text = m_undrawable.drawable(text, group.font, undrawableMark(group));
        if (const std::optional<double> width = shape(group, text))
            return *width;
        *laidOut = &layOut(group, text);
        return (*laidOut)->width;
    }

    void text(const PreparedItem& item, const ItemStyle& style, const QRectF& rect, int alignment) {
        if (item.text.isEmpty())
            return;
        const int font = m_fontOfStyle[std::size_t(item.style)];
        FontGroup& group = m_groups[std::size_t(font)];
        const QFontMetricsF& metrics = m_metrics[std::size_t(item.style)];
        const LaidOutText* laidOut = nullptr;
        QString shown = item.text;
        double textWidth = measure(group, shown, &laidOut);
        // The metrics' elision measures with hinting that the glyphs drawn here do not have: the
        // room shrinks until the drawn text fits, so that it never runs into the next column.
        double room = rect.width();
        for (int tries = 0; style.elide && textWidth > rect.width() && tries < 8; ++tries) {
            shown = metrics.elidedText(item.text, Qt::ElideRight, room);
            textWidth = measure(group, shown, &laidOut);
            room -= std::max(0.5, textWidth - rect.width());
        }
        double x = rect.left();
        if (alignment & Qt::AlignRight)
            x = rect.right() - textWidth;
        else if (alignment & Qt::AlignHCenter)
            x = rect.left() + (rect.width() - textWidth) / 2;
        double baseline = rect.center().y() + (metrics.ascent() - metrics.descent()) / 2;
        if (m_wholeDots)
            baseline = std::round(baseline);
        if (laidOut) {
            for (const QGlyphRun& run : laidOut->runs)
                m_canvas.glyphRun(QPointF(x, baseline - laidOut->ascent), run, shown);
            return;
        }
        m_canvas.glyphs(font, group.raw, m_scratchIndexes, m_scratchX, QPointF(x, baseline), shown);
    }

    PageCanvas& m_canvas;
    const QPaintDevice* m_device;
    const PreparedReport& m_report;
    double m_dotsPerMm;
    bool m_wholeDots;
    std::vector<QFontMetricsF> m_metrics;
    std::vector<int> m_fontOfStyle; // style -> font group
    std::vector<FontGroup> m_groups;
    UndrawableText m_undrawable;
    QList<quint32> m_scratchIndexes;
    QList<double> m_scratchX;
};

} // namespace

std::vector<std::pair<int, int>> PreparedReport::find(const QString& text) const {
    std::vector<std::pair<int, int>> hits;
    if (text.isEmpty())
        return hits;
    for (std::size_t page = 0; page < pages.size(); ++page)
        for (std::size_t item = 0; item < pages[page].items.size(); ++item) {
            const PreparedItem& candidate = pages[page].items[item];
            if (styles[std::size_t(candidate.style)].kind == TemplateObject::Kind::Text &&
                candidate.text.contains(text, Qt::CaseInsensitive))
                hits.emplace_back(int(page), int(item));
        }
    return hits;
}

PreparedReport prepareReport(const Template& definition, DataSources& sources, const QString& mainSource,
                             const QString& title, const ReportVariables& variables, int pageLimit) {
    return Layout(definition, sources, mainSource, title, variables, pageLimit).run();
}

void paintPage(QPainter& painter, const PreparedReport& report, int page, double dotsPerMm, QPointF origin) {
    PainterCanvas canvas(painter, false);
    PagePainter(canvas, painter.device(), report, dotsPerMm).paint(page, origin);
}

void applyPageLayout(QPagedPaintDevice& device, const PreparedReport& report) {
    device.setPageLayout(QPageLayout(pageSizeOf(report.pageSizeName),
                                     report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

void paintReport(QPagedPaintDevice& device, const PreparedReport& report, int firstPage, int lastPage) {
    applyPageLayout(device, report);
    QPainter painter;
    if (!painter.begin(&device))
        throw AppError(QStringLiteral("Rapor yazdırılamadı: çıktı aygıtı açılamadı"));
    // The painter starts at the device's printable area; the pages are laid out from the
    // paper's corner.
    const QRect paper = device.pageLayout().fullRectPixels(device.logicalDpiX());
    const QRect printable = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QPointF origin = paper.topLeft() - printable.topLeft();
    PainterCanvas canvas(painter, true);
    PagePainter pages(canvas, &device, report, device.logicalDpiX() / 25.4, PagePainter::Placement::WholeDots);
    const int last = lastPage < 0 ? int(report.pages.size()) - 1 : std::min(lastPage, int(report.pages.size()) - 1);
    for (int page = std::max(0, firstPage); page <= last; ++page) {
        if (page > std::max(0, firstPage))
            device.newPage();
        pages.paint(page, origin);
    }
    painter.end();
}

void writePdf(QIODevice& device, const PreparedReport& report) {
    constexpr int kDotsPerInch = 600;
    constexpr double kDotsPerMm = kDotsPerInch / 25.4;
    // The fonts are measured as for a device of that resolution.
    QImage resolution(1, 1, QImage::Format_Mono);
    resolution.setDotsPerMeterX(qRound(kDotsPerMm * 1000));
    resolution.setDotsPerMeterY(qRound(kDotsPerMm * 1000));
    PdfWriter writer(device, kDotsPerMm, report.title);
    PdfCanvas canvas(writer);
    PagePainter pages(canvas, &resolution, report, kDotsPerMm, PagePainter::Placement::WholeDots);
    for (std::size_t page = 0; page < report.pages.size(); ++page) {
        writer.beginPage(report.pageSize);
        pages.paint(int(page), {});
        writer.endPage();
    }
    writer.finish();
}

namespace {

const QString kSavedReportMagic = QStringLiteral("MIRVAK-RAPOR-2");
const QString kSavedReportMagicWithoutTable = QStringLiteral("MIRVAK-RAPOR-1");

// A count read from a saved report is believed only when that many elements, each at least
// minBytes long on disk, fit into what is left of the file: a damaged or made-up count must not
// make the reader reserve gigabytes.
bool countFits(QDataStream& stream, qint32 count, qint64 minBytes) {
    if (count < 0) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    const QIODevice* device = stream.device();
    if (device && qint64(count) * minBytes > device->bytesAvailable()) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    return stream.status() == QDataStream::Ok;
}

// A saved page is at most a metre on a side, and what stands on it no further off than that: a
// made-up size or position must not reach the painters and writers, whose integer dots it would
// overflow.
constexpr double kMaxSavedLength = 1000;

bool isSavedLength(double value, double least) {
    return std::isfinite(value) && value >= least && value <= kMaxSavedLength;
}

bool isSavedRect(const QRectF& rect) {
    return isSavedLength(rect.x(), -kMaxSavedLength) && isSavedLength(rect.y(), -kMaxSavedLength) &&
           isSavedLength(rect.width(), -kMaxSavedLength) && isSavedLength(rect.height(), -kMaxSavedLength);
}

bool isSavedStyle(const ItemStyle& style) {
    return std::isfinite(style.fontSize) && style.fontSize > 0 && style.fontSize <= kMaxFontSize &&
           std::isfinite(style.penWidth) && style.penWidth >= 0 && style.penWidth <= kMaxPenWidth;
}

// The least bytes an element takes in the stream: counts and string lengths are 4 bytes each.
constexpr qint64 kStyleBytes = 4 + 4 + 8 + 4 + 4 + 8 + 4 + 4; // kind, font, size, 4 flags, alignment, pen, colour, symbology
constexpr qint64 kItemBytes = 32 + 4 + 4 + 4;
constexpr qint64 kCountBytes = 4;
constexpr qint64 kCellBytes = 5;

} // namespace

QDataStream& operator<<(QDataStream& stream, const PreparedReport& report) {
    stream << kSavedReportMagic << report.title << report.pageSize << report.pageSizeName << report.landscape
           << qint32(report.styles.size());
    for (const ItemStyle& style : report.styles)
        stream << qint32(style.kind) << style.fontFamily << style.fontSize << style.bold << style.italic
               << style.elide << style.frame << qint32(style.alignment) << style.penWidth << style.fill
               << style.symbology;
    stream << qint32(report.pages.size());
    for (const PreparedPage& page : report.pages) {
        stream << qint32(page.items.size());
        for (const PreparedItem& item : page.items)
            stream << item.rect << item.text << qint32(item.style) << qint32(item.band);
    }
    stream << report.table.headings << qint32(report.table.decimals.size());
    for (int decimals : report.table.decimals)
        stream << qint32(decimals);
    stream << qint32(report.table.rows.size());
    for (const std::vector<QVariant>& row : report.table.rows) {
        stream << qint32(row.size());
        for (const QVariant& cell : row)
            stream << cell;
    }
    return stream;
}

namespace {

void readTable(QDataStream& stream, PreparedTable& table) {
    qint32 columns = 0;
    stream >> table.headings >> columns;
    if (!countFits(stream, columns, kCountBytes))
        return;
    table.decimals.assign(std::size_t(columns), -1);
    for (int& decimals : table.decimals) {
        qint32 value = -1;
        stream >> value;
        if (value < -1 || value > kMaxDecimals)
            stream.setStatus(QDataStream::ReadCorruptData);
        decimals = value;
    }
    if (stream.status() != QDataStream::Ok)
        return;
    qint32 rows = 0;
    stream >> rows;
    if (!countFits(stream, rows, kCountBytes))
        return;
    table.rows.assign(std::size_t(rows), {});
    for (std::vector<QVariant>& row : table.rows) {
        qint32 cells = 0;
        stream >> cells;
        if (!countFits(stream, cells, kCellBytes))
            return;
        row.resize(std::size_t(cells));
        for (QVariant& cell : row)
            stream >> cell;
    }
}

} // namespace

QDataStream& operator>>(QDataStream& stream, PreparedReport& report) {
    QString magic;
    stream >> magic;
    if (magic != kSavedReportMagic && magic != kSavedReportMagicWithoutTable) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    qint32 styleCount = 0;
    stream >> report.title >> report.pageSize >> report.pageSizeName >> report.landscape >> styleCount;
    if (!isSavedLength(report.pageSize.width(), 1) || !isSavedLength(report.pageSize.height(), 1))
        stream.setStatus(QDataStream::ReadCorruptData);
    if (!countFits(stream, styleCount, kStyleBytes))
        return stream;
    report.styles.assign(std::size_t(styleCount), {});
    for (ItemStyle& style : report.styles) {
        qint32 kind = 0;
        qint32 alignment = 0;
        stream >> kind >> style.fontFamily >> style.fontSize >> style.bold >> style.italic >> style.elide >>
            style.frame >> alignment >> style.penWidth >> style.fill >> style.symbology;
        if (kind < 0 || kind > qint32(TemplateObject::Kind::Barcode) || !isSavedStyle(style))
            stream.setStatus(QDataStream::ReadCorruptData);
        style.kind = TemplateObject::Kind(kind);
        style.alignment = alignment;
    }
    qint32 pageCount = 0;
    stream >> pageCount;
    if (!countFits(stream, pageCount, kCountBytes))
        return stream;
    report.pages.assign(std::size_t(pageCount), {});
    for (PreparedPage& page : report.pages) {
        qint32 itemCount = 0;
        stream >> itemCount;
        if (!countFits(stream, itemCount, kItemBytes))
            return stream;
        page.items.resize(std::size_t(itemCount));
        for (PreparedItem& item : page.items) {
            qint32 style = 0;
            qint32 band = 0;
            stream >> item.rect >> item.text >> style >> band;
            item.style = style;
            item.band = band;
            if (style < 0 || std::size_t(style) >= report.styles.size() || !isSavedRect(item.rect))
                stream.setStatus(QDataStream::ReadCorruptData);
        }
        if (stream.status() != QDataStream::Ok)
            return stream;
    }
    if (magic == kSavedReportMagic)
        readTable(stream, report.table);
    return stream;
}

} // namespace mirvak::report
