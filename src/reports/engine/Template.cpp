/*
 * Parses the line-based template language into a Template. Each non-blank line not starting with #
 * is split into words, and its first word picks what it is: page settings, a band, a table column,
 * or an object of the last band. The readers check every number, option key and flag, and report
 * mistakes as TemplateError naming the 1-based line. A final pass checks that the margins, bands
 * and objects fit the chosen paper. Helpers split content into literal, [field] and ${variable}
 * parts, parse field references, collect field names and read template files.
 */
#include "reports/engine/Template.h"

#include "config/AppError.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPageSize>
#include <QSizeF>

#include <cmath>

namespace mirvak::report {

// Returns the first band of that kind; later bands of the same kind are never found here, and null
// means none.
const Band* Template::band(Band::Kind kind) const {
    for (const Band& candidate : bands)
        if (candidate.kind == kind)
            return &candidate;
    return nullptr;
}

namespace {

// A word of a template line. key=value is an option when the "=" stands outside quotes.
struct Word {
    // Holds the word with its quote marks removed and each doubled quote reduced to one.
    QString text;
    qsizetype equals = -1; // position of the option's "=" in text
};

// Splits a template line into words; a word in double quotes may hold blanks, and two double
// quotes inside it stand for one.
std::vector<Word> words(const QString& line, int lineNumber) {
    // Words are separated by whitespace; a quote can open mid-word, so size="A 4" gives the text
    // size=A 4 with equals at 4.
    std::vector<Word> result;
    qsizetype i = 0;
    while (i < line.size()) {
        if (line[i].isSpace()) {
            ++i;
            continue;
        }
        Word word;
        bool quoted = false;
        while (i < line.size() && (quoted || !line[i].isSpace())) {
            const QChar c = line[i];
            if (c == QLatin1Char('"')) {
                // Inside quotes, "" adds one quote mark and skips the second; any other quote
                // toggles quoting.
                if (quoted && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                    word.text += c;
                    ++i;
                } else {
                    quoted = !quoted;
                }
            } else {
                // Only the first unquoted "=" after some text counts. So "=x" stays a plain word,
                // and a word can never have equals at 0.
                if (c == QLatin1Char('=') && !quoted && word.equals < 0 && !word.text.isEmpty())
                    word.equals = word.text.size();
                word.text += c;
            }
            ++i;
        }
        // The line ended inside quotes.
        if (quoted)
            throw TemplateError(templateLineError(lineNumber, QStringLiteral("kapanmayan tırnak")));
        // A bare "" still yields a word, with empty text.
        result.push_back(word);
    }
    return result;
}

// Carries one line's words and its 1-based number, so every failure names that line.
struct LineReader {
    std::vector<Word> words;
    int lineNumber;

    [[noreturn]] void fail(const QString& what) const { throw TemplateError(templateLineError(lineNumber, what)); }

    // Sizes and positions are lengths: a negative, infinite or not-a-number value has no place.
    double length(const QString& text, const QString& what) const {
        bool ok = false;
        const double value = text.toDouble(&ok);
        // Texts such as inf or nan parse but are rejected here.
        if (!ok || !std::isfinite(value))
            fail(what);
        if (value < 0)
            fail(QStringLiteral("eksi değer olamaz: %1").arg(text));
        return value;
    }

    double number(std::size_t index) const {
        // An object line with fewer than five words ends here, since readObject asks for words 1
        // to 4.
        if (index >= words.size())
            fail(QStringLiteral("eksik sayı"));
        return length(words[index].text, QStringLiteral("sayı bekleniyor: %1").arg(words[index].text));
    }

    // key=value options after the given index, and the words without "=" (flags or content). A
    // key outside the allowed ones is a mistake, so that a misspelt key does not pass unnoticed.
    QHash<QString, QString> options(std::size_t from, QStringList* plain, const QStringList& allowed) const {
        QHash<QString, QString> result;
        for (std::size_t i = from; i < words.size(); ++i) {
            const Word& word = words[i];
            // Keys are lowercased but values keep their case. A repeated key keeps its last value,
            // because QHash::insert replaces.
            if (word.equals > 0) {
                const QString key = word.text.left(word.equals).toLower();
                if (!allowed.contains(key))
                    fail(QStringLiteral("bilinmeyen ayar: %1").arg(word.text.left(word.equals)));
                result.insert(key, word.text.mid(word.equals + 1));
            } else {
                // The plain pointer must not be null; each caller passes a list.
                plain->append(word.text);
            }
        }
        return result;
    }

    double optionNumber(const QHash<QString, QString>& options, const QString& key, double fallback) const {
        // Without the key the fallback is returned as is; a given value must pass length, so it
        // cannot be negative.
        if (!options.contains(key))
            return fallback;
        return length(options.value(key), QStringLiteral("%1 için sayı bekleniyor").arg(key));
    }

    double fontSize(const QHash<QString, QString>& options, const QString& key, double fallback) const {
        const double size = optionNumber(options, key, fallback);
        // Zero passes this check; only the upper bound is tested here.
        if (size > kMaxFontSize)
            fail(QStringLiteral("yazı boyu en çok %1 punto olabilir: %2").arg(kMaxFontSize).arg(options.value(key)));
        return size;
    }
};

Band::Kind bandKind(const LineReader& reader, const QString& name) {
    static const QHash<QString, Band::Kind> kinds = {
        {QStringLiteral("title"), Band::Kind::Title},
        {QStringLiteral("pageheader"), Band::Kind::PageHeader},
        {QStringLiteral("master"), Band::Kind::Master},
        {QStringLiteral("detailheader"), Band::Kind::DetailHeader},
        {QStringLiteral("continuedheader"), Band::Kind::ContinuedHeader},
        {QStringLiteral("detail"), Band::Kind::Detail},
        {QStringLiteral("detailfooter"), Band::Kind::DetailFooter},
        {QStringLiteral("summary"), Band::Kind::Summary},
        {QStringLiteral("pagefooter"), Band::Kind::PageFooter},
        {QStringLiteral("broughtforward"), Band::Kind::BroughtForward},
        {QStringLiteral("lastpagefooter"), Band::Kind::LastPageFooter}};
    // Band kind names match in any case, e.g. PageHeader or pageheader.
    const auto found = kinds.constFind(name.toLower());
    if (found == kinds.constEnd())
        reader.fail(QStringLiteral("bilinmeyen bant türü: %1").arg(name));
    return *found;
}

void readPage(const LineReader& reader, PageSetup& page) {
    QStringList plain;
    const auto options = reader.options(1, &plain,
                                        {QStringLiteral("size"), QStringLiteral("orientation"), QStringLiteral("margins"),
                                         QStringLiteral("font"), QStringLiteral("fontsize")});
    // Page lines take only options; any plain word is an error.
    if (!plain.isEmpty())
        reader.fail(QStringLiteral("anlaşılmayan sözcük: %1").arg(plain.front()));
    // A later page line starts from the earlier one's size, margins, font and font size, but
    // orientation falls back to portrait each time.
    page.size = options.value(QStringLiteral("size"), page.size);
    static const QStringList sizes{QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A5"),
                                   QStringLiteral("Letter")};
    // The size name matches in any case but is stored as written.
    if (!sizes.contains(page.size, Qt::CaseInsensitive))
        reader.fail(QStringLiteral("sayfa boyu A3, A4, A5 ya da Letter olmalı: %1").arg(page.size));
    const QString orientation = options.value(QStringLiteral("orientation"), QStringLiteral("portrait"));
    // Unlike size, orientation is case-sensitive: Landscape fails.
    if (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
        reader.fail(QStringLiteral("yön portrait ya da landscape olmalı"));
    page.landscape = orientation == QLatin1String("landscape");
    if (options.contains(QStringLiteral("margins"))) {
        const QStringList parts = options.value(QStringLiteral("margins")).split(QLatin1Char(','));
        if (parts.size() != 4)
            reader.fail(QStringLiteral("margins=sol,üst,sağ,alt bekleniyor"));
        // Order is left, top, right, bottom; margins=10,15,10,20 sets left 10 and bottom 20.
        double* targets[] = {&page.marginLeft, &page.marginTop, &page.marginRight, &page.marginBottom};
        for (int i = 0; i < 4; ++i)
            *targets[i] = reader.length(parts[i], QStringLiteral("kenar boşluğu sayı olmalı"));
    }
    page.fontFamily = options.value(QStringLiteral("font"), page.fontFamily);
    page.fontSize = reader.fontSize(options, QStringLiteral("fontsize"), page.fontSize);
    // Records the last page line, which checkOnThePaper names in a margin error.
    page.line = reader.lineNumber;
    // fontsize=0 passes fontSize(), so zero is rejected here.
    if (page.fontSize <= 0)
        reader.fail(QStringLiteral("fontsize sıfırdan büyük olmalı"));
}

Band readBand(const LineReader& reader) {
    if (reader.words.size() < 2)
        reader.fail(QStringLiteral("bant türü eksik"));
    Band band;
    band.kind = bandKind(reader, reader.words[1].text);
    band.line = reader.lineNumber;
    QStringList plain;
    const auto options = reader.options(2, &plain,
                                        {QStringLiteral("height"), QStringLiteral("source"), QStringLiteral("when"),
                                         QStringLiteral("unless")});
    if (!plain.isEmpty())
        reader.fail(QStringLiteral("anlaşılmayan sözcük: %1").arg(plain.front()));
    // Without height= the band keeps its default; source, when and unless become empty texts.
    band.height = reader.optionNumber(options, QStringLiteral("height"), band.height);
    band.source = options.value(QStringLiteral("source"));
    band.when = options.value(QStringLiteral("when"));
    band.unless = options.value(QStringLiteral("unless"));
    // Only Detail bands require a source; other kinds may leave it empty.
    if (band.kind == Band::Kind::Detail && band.source.isEmpty())
        reader.fail(QStringLiteral("detail bandı bir source= ister"));
    return band;
}

Qt::Alignment alignment(const LineReader& reader, const QString& name) {
    // Matching is case-sensitive; a missing align means left.
    if (name.isEmpty() || name == QLatin1String("left"))
        return Qt::AlignLeft;
    if (name == QLatin1String("right"))
        return Qt::AlignRight;
    if (name == QLatin1String("center"))
        return Qt::AlignHCenter;
    reader.fail(QStringLiteral("align left, right ya da center olmalı"));
}

TemplateObject readObject(const LineReader& reader) {
    static const QHash<QString, TemplateObject::Kind> kinds = {
        {QStringLiteral("text"), TemplateObject::Kind::Text},
        {QStringLiteral("line"), TemplateObject::Kind::Line},
        {QStringLiteral("box"), TemplateObject::Kind::Box},
        {QStringLiteral("barcode"), TemplateObject::Kind::Barcode}};
    // The first word picks the object kind in any case; the next four words are x, y, width and
    // height in millimetres.
    const auto kind = kinds.constFind(reader.words.front().text.toLower());
    if (kind == kinds.constEnd())
        reader.fail(QStringLiteral("bilinmeyen nesne: %1").arg(reader.words.front().text));
    TemplateObject object;
    object.kind = *kind;
    object.line = reader.lineNumber;
    object.x = reader.number(1);
    object.y = reader.number(2);
    object.width = reader.number(3);
    object.height = reader.number(4);
    QStringList plain;
    QStringList allowed{QStringLiteral("size"), QStringLiteral("align"), QStringLiteral("width"),
                        QStringLiteral("fill")};
    // type= is accepted only on barcodes, so on any other object it is an unknown key.
    if (object.kind == TemplateObject::Kind::Barcode)
        allowed << QStringLiteral("type");
    const auto options = reader.options(5, &plain, allowed);
    // Known flags may come in any order. The first other word becomes the content and a second is
    // an error, so content with blanks must be quoted, e.g. text 0 0 60 5 "Toplam: [TUTAR]" bold.
    for (const QString& flag : std::as_const(plain)) {
        if (flag == QLatin1String("bold"))
            object.bold = true;
        else if (flag == QLatin1String("italic"))
            object.italic = true;
        else if (flag == QLatin1String("elide"))
            object.elide = true;
        else if (flag == QLatin1String("frame"))
            object.frame = true;
        else if (object.content.isEmpty())
            object.content = flag;
        else
            reader.fail(QStringLiteral("anlaşılmayan sözcük: %1").arg(flag));
    }
    // An object without size= gets 0 here.
    object.fontSize = reader.fontSize(options, QStringLiteral("size"), 0);
    object.alignment = alignment(reader, options.value(QStringLiteral("align")));
    object.penWidth = reader.optionNumber(options, QStringLiteral("width"), object.penWidth);
    if (object.penWidth > kMaxPenWidth)
        reader.fail(QStringLiteral("çizgi kalınlığı en çok %1 mm olabilir: %2")
                        .arg(kMaxPenWidth)
                        .arg(options.value(QStringLiteral("width"))));
    if (options.contains(QStringLiteral("fill"))) {
        // QColor takes colour names and #rrggbb forms; anything it cannot parse is rejected.
        object.fill = QColor(options.value(QStringLiteral("fill")));
        if (!object.fill.isValid())
            reader.fail(QStringLiteral("geçersiz renk: %1").arg(options.value(QStringLiteral("fill"))));
    }
    if (object.kind == TemplateObject::Kind::Barcode) {
        // Defaults to code128; the type matches in any case because it is lowercased first.
        object.symbology = options.value(QStringLiteral("type"), QStringLiteral("code128")).toLower();
        if (object.symbology != QLatin1String("ean13") && object.symbology != QLatin1String("code128"))
            reader.fail(QStringLiteral("barkod türü ean13 ya da code128 olmalı"));
    }
    return object;
}

// column "Heading" "[FIELD]": a column of the report's table.
TableColumn readColumn(const LineReader& reader) {
    QStringList plain;
    // With no allowed keys, any key=value word fails; only the plain words are kept.
    reader.options(1, &plain, {});
    if (plain.size() != 2)
        reader.fail(QStringLiteral("column \"başlık\" \"[ALAN]\" bekleniyor"));
    // Exactly two words: the heading first, then the content with its fields.
    return {plain[0], plain[1], reader.lineNumber};
}

// The paper of the page settings, in millimetres, orientation applied.
QSizeF paperOf(const PageSetup& page) {
    static const std::pair<const char*, QPageSize::PageSizeId> sizes[] = {
        {"A3", QPageSize::A3}, {"A4", QPageSize::A4}, {"A5", QPageSize::A5}, {"Letter", QPageSize::Letter}};
    QSizeF paper;
    // readPage has already limited the size to these four names, matched case-insensitively.
    for (const auto& [name, id] : sizes)
        if (page.size.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            paper = QPageSize(id).size(QPageSize::Millimeter);
    // Landscape swaps the sides, e.g. A4 at 210 × 297 becomes 297 × 210.
    return page.landscape ? paper.transposed() : paper;
}

// Every band and object stays on the paper, whatever line the page settings stand on: a
// position or size far off the page is a typing mistake, never a layout.
void checkOnThePaper(const Template& result) {
    const PageSetup& page = result.page;
    const QSizeF paper = paperOf(page);
    const QString paperText = QStringLiteral("%1 × %2 mm").arg(paper.width()).arg(paper.height());
    // The margins on each axis must leave some paper between them.
    if (page.marginLeft + page.marginRight >= paper.width() || page.marginTop + page.marginBottom >= paper.height())
        throw TemplateError(templateLineError(
            page.line, QStringLiteral("kenar boşlukları sayfadan geniş (sayfa %1)").arg(paperText)));
    // Room is measured from the left and top margins to the paper edge. On A4 portrait with a left
    // margin of 10 the width is 200, so an object at x=150 with width 60 fails (210 > 200).
    const double width = paper.width() - page.marginLeft;
    const double height = paper.height() - page.marginTop;
    for (const Band& band : result.bands) {
        if (band.height > height)
            throw TemplateError(templateLineError(
                band.line, QStringLiteral("bant sayfadan uzun: %1 mm (sayfa %2)").arg(band.height).arg(paperText)));
        for (const TemplateObject& object : band.objects)
            if (object.x + object.width > width || object.y + object.height > height)
                throw TemplateError(templateLineError(
                    object.line, QStringLiteral("nesne sayfanın dışına taşıyor (sayfa %1)").arg(paperText)));
    }
}

} // namespace

QString templateLineError(int line, const QString& what) {
    return QStringLiteral("Şablon satır %1: %2").arg(line).arg(what);
}

Template parseTemplate(const QString& text) {
    Template result;
    // Splitting on \n and trimming each line also drops a trailing \r, so CRLF files read the
    // same.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The trimmed line is not empty, so words holds at least one word and front() is valid.
        const LineReader reader{words(line, int(i + 1)), int(i + 1)};
        const QString keyword = reader.words.front().text.toLower();
        // Keywords match in any case, and page lines may stand anywhere, even before the first
        // band.
        if (keyword == QLatin1String("page"))
            readPage(reader, result.page);
        else if (keyword == QLatin1String("band"))
            result.bands.push_back(readBand(reader));
        else if (result.bands.empty())
            reader.fail(QStringLiteral("nesne bir banttan önce geldi"));
        else if (keyword == QLatin1String("column"))
            result.bands.back().columns.push_back(readColumn(reader));
        else
            result.bands.back().objects.push_back(readObject(reader));
    }
    if (result.bands.empty())
        throw TemplateError(QStringLiteral("Şablonda hiç bant yok"));
    // Runs once all lines are read, so the page line's position does not change the check.
    checkOnThePaper(result);
    return result;
}

std::vector<ContentPart> contentParts(const QString& content) {
    std::vector<ContentPart> parts;
    qsizetype at = 0;
    while (at < content.size()) {
        // Whichever opening comes first wins, a [ or a ${.
        const qsizetype field = content.indexOf(QLatin1Char('['), at);
        const qsizetype variable = content.indexOf(QLatin1String("${"), at);
        const bool isVariable = variable >= 0 && (field < 0 || variable < field);
        const qsizetype open = isVariable ? variable : field;
        // The closing mark is searched from the opening, so "[a[b]c]" gives the expression a[b and
        // then the literal c]. An unclosed opening makes the rest one literal.
        const qsizetype close = open < 0 ? -1 : content.indexOf(isVariable ? QLatin1Char('}') : QLatin1Char(']'), open);
        if (close < 0) {
            parts.push_back({ContentPart::Kind::Literal, content.mid(at)});
            break;
        }
        if (open > at)
            parts.push_back({ContentPart::Kind::Literal, content.mid(at, open - at)});
        const qsizetype begin = open + (isVariable ? 2 : 1);
        // E.g. "Toplam: [TUTAR|0.00] ${Donem}" gives the literal "Toplam: ", the expression
        // TUTAR|0.00, the literal " " and the variable Donem. Empty content gives no parts.
        parts.push_back({isVariable ? ContentPart::Kind::Variable : ContentPart::Kind::Expression,
                         content.mid(begin, close - begin)});
        at = close + 1;
    }
    return parts;
}

FieldReference fieldReference(const QString& expression) {
    FieldReference reference;
    // The format is everything after the first bar.
    const qsizetype bar = expression.indexOf(QLatin1Char('|'));
    reference.name = (bar < 0 ? expression : expression.left(bar)).trimmed();
    reference.format = bar < 0 ? QString() : expression.mid(bar + 1).trimmed();
    QString field = reference.name;
    // SUM( is matched in any case and must wrap the whole name.
    reference.total = field.startsWith(QLatin1String("SUM("), Qt::CaseInsensitive) && field.endsWith(QLatin1Char(')'));
    if (reference.total)
        field = field.mid(4, field.size() - 5).trimmed();
    // "Window.source.FIELD", "source.FIELD" or "FIELD".
    const qsizetype point = field.lastIndexOf(QLatin1Char('.'));
    // The source is everything before the last point, so Window.source stays whole.
    reference.source = point < 0 ? QString() : field.left(point);
    reference.field = point < 0 ? field : field.mid(point + 1);
    return reference;
}

QStringList fieldNames(const Template& definition) {
    QStringList names;
    // Only [field] parts count; ${variables} are not field names. Duplicates are dropped ignoring
    // case, keeping the first spelling.
    const auto add = [&names](const QString& content) {
        for (const ContentPart& part : contentParts(content))
            if (part.kind == ContentPart::Kind::Expression)
                if (const QString field = fieldReference(part.text).field; !names.contains(field, Qt::CaseInsensitive))
                    names << field;
    };
    // Names are listed in band order, with each band's objects before its columns.
    for (const Band& band : definition.bands) {
        for (const TemplateObject& object : band.objects)
            add(object.content);
        for (const TableColumn& column : band.columns)
            add(column.content);
    }
    return names;
}

QString readTemplateText(const QString& path) {
    QFile file(path);
    // A directory or missing path counts as not found, with a message separate from a read
    // failure.
    if (!QFileInfo(path).isFile())
        throw AppError(QStringLiteral("Rapor şablonu bulunamadı: %1").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Rapor şablonu okunamadı: %1: %2").arg(path, file.errorString()));
    // The file is decoded as UTF-8.
    return QString::fromUtf8(file.readAll());
}

} // namespace mirvak::report
