#include "reports/engine/Renderer.h"

#include "config/AppError.h"
#include "reports/engine/Barcode.h"
#include "reports/engine/DataSources.h"

#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>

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
    enum class Kind { Literal, Field, Sum, Count, Page, Pages, Date, Time, Title };
    Kind kind = Kind::Literal;
    QString text; // literal text, or the field name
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

struct CompiledBand {
    const Band* band = nullptr;
    DataSource* source = nullptr;
    std::vector<CompiledObject> objects;
    bool groupScope = false; // sums and counts of the current master row's details
};

// A running total of one column: over the details of the current master row and over the report.
struct Total {
    DataSource* source; // nullptr: whichever walked source has the column
    QString field;
    double group = 0;
    double report = 0;
};

QString formatted(const QVariant& value, const QString& format, const QLocale& locale) {
    if (value.isNull() || !value.isValid())
        return {};
    if (format.isEmpty()) {
        if (value.typeId() == QMetaType::Double)
            return locale.toString(value.toDouble(), 'f', 2);
        return value.toString();
    }
    if (format == QLatin1String("date")) {
        QDate date = value.toDate();
        if (!date.isValid())
            date = QDate::fromString(value.toString().left(10), Qt::ISODate);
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
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(format.size() - point - 1);
    return locale.toString(value.toDouble(), 'f', decimals);
}

class Layout {
public:
    Layout(const Template& definition, DataSources& sources, const QString& mainSource, const QString& title,
           int pageLimit)
        : m_definition(definition), m_sources(sources), m_title(title), m_pageLimit(pageLimit) {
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
            m_bands.push_back(compile(band));
    }

    PreparedReport run() {
        const CompiledBand* master = find(Band::Kind::Master);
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
            addToTotals(walked, false);
            // A receipt header does not stay alone at the foot of a page: its first line must fit too.
            place(master, detail ? detail->band->height : 0);
            if (detail)
                for (bool onLine = detail->source->first(); onLine; onLine = detail->source->next()) {
                    ++m_detailRows;
                    addToTotals(detail->source, true);
                    place(detail);
                }
            place(find(Band::Kind::DetailFooter));
        }
        if (!pageLimitReached())
            place(find(Band::Kind::Summary));
        finishPage();
        fillPageCounts();
        return std::move(m_report);
    }

private:
    bool pageLimitReached() const { return m_pageLimit > 0 && int(m_report.pages.size()) > m_pageLimit; }

    const CompiledBand* find(Band::Kind kind) const {
        for (const CompiledBand& band : m_bands)
            if (band.band->kind == kind)
                return &band;
        return nullptr;
    }

    DataSource* sourceNamed(const QString& reference) const {
        DataSource* source = m_sources.resolve(reference);
        if (!source)
            throw AppError(QStringLiteral("Rapor veri kaynağı bulunamadı: %1").arg(reference));
        return source;
    }

    CompiledBand compile(const Band& band) {
        CompiledBand result;
        result.band = &band;
        result.groupScope = band.kind == Band::Kind::DetailFooter;
        if (band.kind == Band::Kind::Master) {
            if (band.source.isEmpty() && !m_main)
                throw AppError(QStringLiteral("Raporun ana veri kaynağı yok"));
            result.source = band.source.isEmpty() ? m_main : sourceNamed(band.source);
        } else if (band.kind == Band::Kind::Detail) {
            result.source = sourceNamed(band.source);
        }
        for (const TemplateObject& object : band.objects)
            result.objects.push_back(compile(object, result.source));
        return result;
    }

    CompiledObject compile(const TemplateObject& object, DataSource* bandSource) {
        CompiledObject result{&object, addStyle(object), {}, false};
        const QString& content = object.content;
        qsizetype at = 0;
        while (at < content.size()) {
            const qsizetype open = content.indexOf(QLatin1Char('['), at);
            const qsizetype close = open < 0 ? -1 : content.indexOf(QLatin1Char(']'), open);
            if (close < 0) {
                result.segments.push_back({Segment::Kind::Literal, content.mid(at), {}, nullptr, -1});
                break;
            }
            if (open > at)
                result.segments.push_back({Segment::Kind::Literal, content.mid(at, open - at), {}, nullptr, -1});
            result.segments.push_back(expression(content.mid(open + 1, close - open - 1), bandSource));
            result.countsPages |= result.segments.back().kind == Segment::Kind::Pages;
            at = close + 1;
        }
        return result;
    }

    // One [name|format] expression: a field, a built-in value or a total.
    Segment expression(const QString& text, DataSource* bandSource) {
        Segment segment;
        const qsizetype bar = text.indexOf(QLatin1Char('|'));
        const QString name = (bar < 0 ? text : text.left(bar)).trimmed();
        segment.format = bar < 0 ? QString() : text.mid(bar + 1).trimmed();
        const QString upper = name.toUpper();
        static const std::pair<const char*, Segment::Kind> builtIns[] = {
            {"PAGE", Segment::Kind::Page}, {"PAGES", Segment::Kind::Pages}, {"DATE", Segment::Kind::Date},
            {"TIME", Segment::Kind::Time}, {"TITLE", Segment::Kind::Title}, {"COUNT", Segment::Kind::Count}};
        for (const auto& [word, kind] : builtIns)
            if (upper == QLatin1String(word)) {
                segment.kind = kind;
                return segment;
            }
        if (upper.startsWith(QLatin1String("SUM(")) && upper.endsWith(QLatin1Char(')'))) {
            segment.kind = Segment::Kind::Sum;
            const QString reference = name.mid(4, name.size() - 5).trimmed();
            DataSource* source = nullptr;
            const QString field = splitField(reference, &source);
            segment.sum = totalFor(source, field);
            return segment;
        }
        segment.kind = Segment::Kind::Field;
        segment.text = splitField(name, &segment.source);
        if (!segment.source)
            segment.source = bandSource ? bandSource : m_main;
        return segment;
    }

    // "Window.source.FIELD", "source.FIELD" or "FIELD": the field, and the named source if any.
    QString splitField(const QString& reference, DataSource** source) const {
        const qsizetype point = reference.lastIndexOf(QLatin1Char('.'));
        if (point < 0)
            return reference;
        *source = sourceNamed(reference.left(point));
        return reference.mid(point + 1);
    }

    int totalFor(DataSource* source, const QString& field) {
        for (std::size_t i = 0; i < m_totals.size(); ++i)
            if (m_totals[i].source == source && m_totals[i].field.compare(field, Qt::CaseInsensitive) == 0)
                return int(i);
        m_totals.push_back({source, field});
        return int(m_totals.size() - 1);
    }

    void addToTotals(DataSource* source, bool isDetail) {
        for (Total& total : m_totals) {
            if (total.source && total.source != source)
                continue;
            const QVariant value = source->value(total.field);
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

    QString evaluate(const CompiledObject& object, bool groupScope) const {
        QString text;
        for (const Segment& segment : object.segments) {
            switch (segment.kind) {
            case Segment::Kind::Literal: text += segment.text; break;
            case Segment::Kind::Field: text += formatted(segment.source->value(segment.text), segment.format, m_locale); break;
            case Segment::Kind::Sum: {
                const Total& total = m_totals[std::size_t(segment.sum)];
                text += formatted(groupScope ? total.group : total.report,
                                  segment.format.isEmpty() ? QStringLiteral("0.00") : segment.format, m_locale);
                break;
            }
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

    double footerHeight() const {
        const CompiledBand* footer = find(Band::Kind::PageFooter);
        return footer ? footer->band->height : 0;
    }

    void startPage() {
        m_report.pages.emplace_back();
        m_y = 0;
        putPageHeader();
    }

    void putPageHeader() {
        put(find(Band::Kind::PageHeader));
        m_bodyTop = m_y;
    }

    void finishPage() {
        m_y = m_contentHeight - footerHeight();
        put(find(Band::Kind::PageFooter));
    }

    // A band that does not fit above the page footer, with the room that must follow it on the
    // same page, goes to a new page.
    void place(const CompiledBand* band, double keepWith = 0) {
        if (!band)
            return;
        // A band taller than an empty page is printed all the same, cut off at the page's end.
        if (m_y + band->band->height + keepWith > m_contentHeight - footerHeight() && m_y > m_bodyTop) {
            finishPage();
            startPage();
        }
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
            target.items.push_back({rect, evaluate(compiled, band->groupScope), compiled.style, m_bandCount});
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
    int m_pageLimit;
    DataSource* m_main = nullptr;
    QDateTime m_now;
    QLocale m_locale; // numbers as the system writes them, read once for the whole run
    std::vector<CompiledBand> m_bands;
    std::vector<Total> m_totals;
    std::vector<std::pair<int, int>> m_pageCountItems;
    PreparedReport m_report;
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

// Paints the pages of one report on one device at one resolution. Fonts are made once for all
// pages, and texts go out as glyphs looked up character by character and set on their
// baselines: report texts are single lines of Turkish or Latin letters, digits and signs, which
// need no shaping or line breaking, and long reports are mostly such texts. The glyphs of a
// page are gathered per font and drawn as one run each when the page is done, above its shapes.
class PagePainter {
public:
    PagePainter(QPainter& painter, const PreparedReport& report, double dotsPerMm)
        : m_painter(painter), m_report(report), m_dotsPerMm(dotsPerMm) {
        for (const ItemStyle& style : report.styles) {
            const QFont font = fontOf(style, dotsPerMm);
            m_metrics.emplace_back(font, painter.device());
            m_fontOfStyle.push_back(fontGroup(font));
        }
    }

    void paint(int page, QPointF origin) {
        m_painter.setPen(Qt::black);
        m_painter.setBrush(Qt::NoBrush);
        for (const PreparedItem& item : m_report.pages[std::size_t(page)].items) {
            const ItemStyle& style = m_report.styles[std::size_t(item.style)];
            const QRectF rect(origin + item.rect.topLeft() * m_dotsPerMm, item.rect.size() * m_dotsPerMm);
            switch (style.kind) {
            case TemplateObject::Kind::Text:
                if (style.frame)
                    outline(style, rect, false);
                text(item, style, rect);
                break;
            case TemplateObject::Kind::Line:
                line(style, rect);
                break;
            case TemplateObject::Kind::Box:
                outline(style, rect, true);
                break;
            case TemplateObject::Kind::Barcode:
                paintBarcode(m_painter, rect, style.symbology, item.text);
                break;
            }
        }
        drawGathered();
    }

private:
    QPen pen(const ItemStyle& style) const { return QPen(Qt::black, std::max(1.0, style.penWidth * m_dotsPerMm)); }

    void line(const ItemStyle& style, const QRectF& rect) {
        m_painter.setPen(pen(style));
        m_painter.drawLine(rect.topLeft(), rect.bottomRight());
        m_painter.setPen(Qt::black);
    }

    void outline(const ItemStyle& style, const QRectF& rect, bool filled) {
        m_painter.setPen(pen(style));
        if (filled && style.fill.isValid())
            m_painter.setBrush(style.fill);
        m_painter.drawRect(rect);
        m_painter.setBrush(Qt::NoBrush);
        m_painter.setPen(Qt::black);
    }

    struct Glyph {
        quint32 index;
        double advance;
    };

    // The glyphs of one font: the character cache, and those gathered for the page so far.
    struct FontGroup {
        QFont font;
        QRawFont raw;
        QHash<char32_t, Glyph> glyphs;
        QList<quint32> indexes;
        QList<QPointF> positions;
    };

    int fontGroup(const QFont& font) {
        for (std::size_t i = 0; i < m_groups.size(); ++i)
            if (m_groups[i].font == font)
                return int(i);
        m_groups.push_back({font, QRawFont::fromFont(font), {}, {}, {}});
        return int(m_groups.size() - 1);
    }

    // The glyphs of a text from the cache, appended to the scratch lists with x from 0; the
    // text's width.
    double shape(FontGroup& group, const QString& text) {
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
            m_scratchIndexes.push_back(known->index);
            m_scratchX.push_back(x);
            x += known->advance;
        }
        return x;
    }

    void text(const PreparedItem& item, const ItemStyle& style, const QRectF& rect) {
        if (item.text.isEmpty())
            return;
        FontGroup& group = m_groups[std::size_t(m_fontOfStyle[std::size_t(item.style)])];
        const QFontMetricsF& metrics = m_metrics[std::size_t(item.style)];
        double textWidth = shape(group, item.text);
        if (style.elide && textWidth > rect.width())
            textWidth = shape(group, metrics.elidedText(item.text, Qt::ElideRight, rect.width()));
        double x = rect.left();
        if (style.alignment & Qt::AlignRight)
            x = rect.right() - textWidth;
        else if (style.alignment & Qt::AlignHCenter)
            x = rect.left() + (rect.width() - textWidth) / 2;
        const double baseline = rect.center().y() + (metrics.ascent() - metrics.descent()) / 2;
        for (qsizetype i = 0; i < m_scratchIndexes.size(); ++i) {
            group.indexes.push_back(m_scratchIndexes[i]);
            group.positions.push_back(QPointF(x + m_scratchX[i], baseline));
        }
    }

    void drawGathered() {
        for (FontGroup& group : m_groups) {
            if (group.indexes.isEmpty())
                continue;
            QGlyphRun run;
            run.setRawFont(group.raw);
            run.setGlyphIndexes(group.indexes);
            run.setPositions(group.positions);
            m_painter.drawGlyphRun(QPointF(0, 0), run);
            group.indexes.clear();
            group.positions.clear();
        }
    }

    QPainter& m_painter;
    const PreparedReport& m_report;
    double m_dotsPerMm;
    std::vector<QFontMetricsF> m_metrics;
    std::vector<int> m_fontOfStyle; // style -> font group
    std::vector<FontGroup> m_groups;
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
                             const QString& title, int pageLimit) {
    return Layout(definition, sources, mainSource, title, pageLimit).run();
}

void paintPage(QPainter& painter, const PreparedReport& report, int page, double dotsPerMm, QPointF origin) {
    PagePainter(painter, report, dotsPerMm).paint(page, origin);
}

void applyPageLayout(QPagedPaintDevice& device, const PreparedReport& report) {
    device.setPageLayout(QPageLayout(pageSizeOf(report.pageSizeName),
                                     report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

void paintReport(QPagedPaintDevice& device, const PreparedReport& report) {
    applyPageLayout(device, report);
    QPainter painter;
    if (!painter.begin(&device))
        throw AppError(QStringLiteral("Rapor yazdırılamadı: çıktı aygıtı açılamadı"));
    // The painter starts at the device's printable area; the pages are laid out from the
    // paper's corner.
    const QRect paper = device.pageLayout().fullRectPixels(device.logicalDpiX());
    const QRect printable = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QPointF origin = paper.topLeft() - printable.topLeft();
    PagePainter pages(painter, report, device.logicalDpiX() / 25.4);
    for (std::size_t page = 0; page < report.pages.size(); ++page) {
        if (page > 0)
            device.newPage();
        pages.paint(int(page), origin);
    }
    painter.end();
}

QDataStream& operator<<(QDataStream& stream, const PreparedReport& report) {
    stream << QStringLiteral("MIRVAK-RAPOR-1") << report.title << report.pageSize << report.pageSizeName
           << report.landscape << qint32(report.styles.size());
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
    return stream;
}

QDataStream& operator>>(QDataStream& stream, PreparedReport& report) {
    QString magic;
    stream >> magic;
    if (magic != QLatin1String("MIRVAK-RAPOR-1")) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    qint32 styleCount = 0;
    stream >> report.title >> report.pageSize >> report.pageSizeName >> report.landscape >> styleCount;
    report.styles.assign(std::size_t(std::max(0, styleCount)), {});
    for (ItemStyle& style : report.styles) {
        qint32 kind = 0;
        qint32 alignment = 0;
        stream >> kind >> style.fontFamily >> style.fontSize >> style.bold >> style.italic >> style.elide >>
            style.frame >> alignment >> style.penWidth >> style.fill >> style.symbology;
        style.kind = TemplateObject::Kind(kind);
        style.alignment = alignment;
    }
    qint32 pageCount = 0;
    stream >> pageCount;
    report.pages.assign(std::size_t(std::max(0, pageCount)), {});
    for (PreparedPage& page : report.pages) {
        qint32 itemCount = 0;
        stream >> itemCount;
        page.items.resize(std::size_t(std::max(0, itemCount)));
        for (PreparedItem& item : page.items) {
            qint32 style = 0;
            qint32 band = 0;
            stream >> item.rect >> item.text >> style >> band;
            item.style = style;
            item.band = band;
            if (style < 0 || std::size_t(style) >= report.styles.size())
                stream.setStatus(QDataStream::ReadCorruptData);
        }
        if (stream.status() != QDataStream::Ok)
            break;
    }
    return stream;
}

} // namespace mirvak::report
