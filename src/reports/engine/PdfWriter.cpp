/*
 * Writes a PDF to a device in one pass. The constructor writes the header and reserves the
 * catalog, the page tree and the shared resources. Between beginPage and endPage, drawing calls
 * append operators to two buffers, which endPage compresses into the page's content stream. finish
 * then writes the fonts, resources, page tree, catalog, information, cross-reference table and
 * trailer. Coordinates are the caller's dots with y growing downward. Fonts with TrueType tables
 * are embedded as subsets under one-byte codes; fonts without them are drawn as filled outlines.
 */
#include "reports/engine/PdfWriter.h"

#include "config/AppError.h"

#include <QDateTime>
#include <QGlyphRun>
#include <QIODevice>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace mirvak::report {

namespace {

// 72 points to the inch give about 2.835 points per mm, so a 210 mm wide page is 595.3 points.
constexpr double kPointsPerMm = 72.0 / 25.4;

// Numbers as short as they can be: whole dots without decimals, others to a hundredth.
void appendNumber(QByteArray& out, double value) {
    // 12.004 rounds to 12, which is within 0.005, and is written as "12". 3.5 formats as "3.50"
    // and the trailing zero is chopped to give "3.5". Each number ends in a space so an operator
    // can follow at once.
    const double whole = std::round(value);
    if (std::abs(value - whole) < 0.005) {
        out += QByteArray::number(qint64(whole));
    } else {
        QByteArray text = QByteArray::number(value, 'f', 2);
        while (text.endsWith('0'))
            text.chop(1);
        out += text;
    }
    out += ' ';
}

void appendHex4(QByteArray& out, quint32 value) {
    // Writes the low 16 bits as four upper-case hex digits; 0x011F becomes "011F".
    static const char digits[] = "0123456789ABCDEF";
    const char hex[4] = {digits[(value >> 12) & 15], digits[(value >> 8) & 15], digits[(value >> 4) & 15],
                         digits[value & 15]};
    out.append(hex, 4);
}

// A text string of the document's information: UTF-16BE with its byte-order mark.
QByteArray textString(const QString& text) {
    // QString iterates UTF-16 units, so a character outside the basic plane comes out as its two
    // surrogate units, eight hex digits in all.
    QByteArray out = "<FEFF";
    for (const QChar c : text)
        appendHex4(out, c.unicode());
    return out + '>';
}

quint16 u16(const QByteArray& table, qsizetype at) {
    // Reads big-endian. A read past the end of the table gives 0, so a short or missing table
    // reads as zeros instead of going out of bounds.
    return at + 2 <= table.size() ? quint16((quint8(table[at]) << 8) | quint8(table[at + 1])) : 0;
}

qint16 s16(const QByteArray& table, qsizetype at) {
    return qint16(u16(table, at));
}

quint32 u32(const QByteArray& table, qsizetype at) {
    return (quint32(u16(table, at)) << 16) | u16(table, at + 2);
}

void put16(QByteArray& out, quint16 value) {
    out += char(value >> 8);
    out += char(value & 0xFF);
}

void put32(QByteArray& out, quint32 value) {
    put16(out, quint16(value >> 16));
    put16(out, quint16(value & 0xFFFF));
}

// Overwrites four big-endian bytes in place; at + 4 must not exceed the size of out.
void set32(QByteArray& out, qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = char((value >> (24 - 8 * i)) & 0xFF);
}

// Adds the data up as big-endian 32-bit words, padding the last one with zero bytes, and lets the
// sum wrap. The bytes 00 00 00 01 00 00 00 02 sum to 3.
quint32 checksum(const QByteArray& data) {
    quint32 sum = 0;
    for (qsizetype at = 0; at < data.size(); at += 4) {
        quint32 word = 0;
        for (int i = 0; i < 4; ++i)
            word = (word << 8) | (at + i < data.size() ? quint8(data[at + i]) : 0);
        sum += word;
    }
    return sum;
}

// Unless every one of these tables is present, the font is not embedded and its glyphs are drawn
// as shapes.
const char* const kRequiredTables[] = {"glyf", "head", "hhea", "hmtx", "loca", "maxp"};

bool hasTrueTypeOutlines(const QRawFont& raw) {
    return std::all_of(std::begin(kRequiredTables), std::end(kRequiredTables),
                       [&](const char* tag) { return !raw.fontTable(tag).isEmpty(); });
}

// The font's glyphs from its 'glyf' table, as the 'loca' table places them.
struct GlyphTable {
    // The same 'head' field that subsetFont sets to 1 picks the 'loca' format here, and the glyph
    // count is read from 'maxp'.
    explicit GlyphTable(const QRawFont& raw)
        : glyf(raw.fontTable("glyf")), loca(raw.fontTable("loca")), longOffsets(s16(raw.fontTable("head"), 50) == 1),
          count(u16(raw.fontTable("maxp"), 4)) {}

    qsizetype offset(quint32 glyph) const {
        // Long entries take 4 bytes each and hold the offset itself. Short entries take 2 bytes
        // and hold half of it, so a short entry of 0x0010 means offset 32.
        return longOffsets ? qsizetype(u32(loca, qsizetype(glyph) * 4)) : qsizetype(u16(loca, qsizetype(glyph) * 2)) * 2;
    }
    QByteArray glyph(quint32 index) const {
        // A glyph's bytes run from its own entry to the next one. An index at or past count, an
        // entry out of order, or an end past 'glyf' gives no bytes, and so does an empty glyph.
        if (index >= count)
            return {};
        const qsizetype from = offset(index);
        const qsizetype to = offset(index + 1);
        return to > from && to <= glyf.size() ? glyf.mid(from, to - from) : QByteArray();
    }

    QByteArray glyf;
    QByteArray loca;
    bool longOffsets;
    quint32 count;
};

// The glyphs a composite glyph is built of.
std::vector<quint32> components(const QByteArray& glyph) {
    std::vector<quint32> parts;
    // Only a glyph whose first signed field is negative is read as built of parts; any other
    // glyph, or one shorter than 10 bytes, has none.
    if (glyph.size() < 10 || s16(glyph, 0) >= 0)
        return parts;
    qsizetype at = 10;
    for (;;) {
        const quint16 flags = u16(glyph, at);
        parts.push_back(u16(glyph, at + 2));
        // Each part's flags pick whether its arguments take 4 or 2 bytes and how many transform
        // bytes follow. The loop goes on only while the flags say another part follows and bytes
        // remain.
        at += 4 + ((flags & 0x1) ? 4 : 2);
        if (flags & 0x8)
            at += 2;
        else if (flags & 0x40)
            at += 4;
        else if (flags & 0x80)
            at += 8;
        if (!(flags & 0x20) || at >= glyph.size())
            return parts;
    }
}

// The font with the outlines of the used glyphs (and of the glyphs they are built of) only;
// every other glyph keeps its number and is empty, so that the pages can name glyphs by number.
QByteArray subsetFont(const QRawFont& raw, const std::set<quint32>& used) {
    const GlyphTable glyphs(raw);
    std::set<quint32> kept(used);
    // Glyph 0 is always kept. Each glyph kept for the first time is pushed so that its own parts
    // are followed too, and the set stops a glyph from being visited twice.
    kept.insert(0);
    std::vector<quint32> pending(kept.begin(), kept.end());
    while (!pending.empty()) {
        const quint32 glyph = pending.back();
        pending.pop_back();
        for (const quint32 part : components(glyphs.glyph(glyph)))
            if (kept.insert(part).second)
                pending.push_back(part);
    }
    QByteArray glyf;
    QByteArray loca;
    // An entry is written for every glyph number, and a dropped glyph gets the same offset as the
    // next one, so it has zero length but keeps its number. Padding each kept glyph to 4 bytes
    // keeps every offset aligned.
    for (quint32 glyph = 0; glyph < glyphs.count; ++glyph) {
        put32(loca, quint32(glyf.size()));
        if (kept.count(glyph)) {
            glyf += glyphs.glyph(glyph);
            while (glyf.size() % 4)
                glyf += '\0';
        }
    }
    // The closing entry gives 'loca' count + 1 entries, so the last glyph's end can be read.
    put32(loca, quint32(glyf.size()));
    QByteArray head = raw.fontTable("head");
    // The adjustment is cleared so that the checksums of 'head' and of the whole font are taken
    // without the old value in them.
    set32(head, 8, 0);              // checkSumAdjustment, set below
    head[50] = 0, head[51] = 1;     // long 'loca' offsets

    // The tables are listed in tag order, and tables the font lacks are dropped, which is why only
    // the six required ones are sure to stay.
    std::vector<std::pair<QByteArray, QByteArray>> tables = {
        {"cvt ", raw.fontTable("cvt ")}, {"fpgm", raw.fontTable("fpgm")}, {"glyf", glyf},
        {"head", head},                  {"hhea", raw.fontTable("hhea")}, {"hmtx", raw.fontTable("hmtx")},
        {"loca", loca},                  {"maxp", raw.fontTable("maxp")}, {"prep", raw.fontTable("prep")}};
    tables.erase(std::remove_if(tables.begin(), tables.end(), [](const auto& table) { return table.second.isEmpty(); }),
                 tables.end());
    const quint16 count = quint16(tables.size());
    // power is the largest power of two not above the table count. Nine tables give power 8,
    // exponent 3, a search range of 128 and a range shift of 9·16 − 128 = 16.
    quint16 power = 1;
    quint16 exponent = 0;
    while (power * 2 <= count)
        power *= 2, ++exponent;
    QByteArray font;
    put32(font, 0x00010000);
    put16(font, count);
    put16(font, quint16(power * 16));
    put16(font, exponent);
    put16(font, quint16(count * 16 - power * 16));
    // Table data starts after the 12-byte header and the 16-byte entries; nine tables start it at
    // offset 156.
    quint32 offset = quint32(12 + 16 * count);
    qsizetype headAt = 0;
    for (const auto& [tag, data] : tables) {
        font += tag;
        put32(font, checksum(data));
        put32(font, offset);
        put32(font, quint32(data.size()));
        // Where 'head' lands is kept so that its adjustment can be patched once the whole font
        // exists.
        if (tag == "head")
            headAt = offset;
        // Offsets advance by each table's length rounded up to 4, matching the padding added when
        // the data is appended.
        offset += quint32((data.size() + 3) / 4 * 4);
    }
    for (const auto& [tag, data] : tables) {
        font += data;
        while (font.size() % 4)
            font += '\0';
    }
    // The whole font's checksum is taken with the adjustment still zero and then written into
    // 'head' in the finished bytes.
    set32(font, headAt + 8, 0xB1B0AFBA - checksum(font));
    return font;
}

// The font's PostScript-like name: its family and style without spaces.
QByteArray baseName(const QRawFont& raw) {
    // Keeps ASCII letters, digits and hyphens only: family "My Font" with style "Bold" gives
    // "MyFont-Bold". If nothing is left, the name is "Font".
    QByteArray name;
    const QString style = raw.styleName();
    const QString full = style.isEmpty() ? raw.familyName() : raw.familyName() + QLatin1Char('-') + style;
    for (const QChar c : full)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            name += char(c.unicode());
        else if (c == QLatin1Char('-'))
            name += '-';
    return name.isEmpty() ? QByteArray("Font") : name;
}

// The characters of a font's one-byte codes, for copying and searching.
QByteArray toUnicodeMap(const char32_t (&characters)[256]) {
    // Codes whose character is 0 get no entry. Entries are grouped into blocks of at most 100 per
    // beginbfchar. Code 65 for U+0041 gives "<41> <0041>", and a character outside the basic plane
    // gets eight hex digits.
    QByteArray entries;
    int count = 0;
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
    const auto flush = [&] {
        if (count == 0)
            return;
        map += QByteArray::number(count) + " beginbfchar\n" + entries + "endbfchar\n";
        entries.clear();
        count = 0;
    };
    for (int code = 0; code < 256; ++code) {
        const char32_t character = characters[code];
        if (character == 0)
            continue;
        // The code as two upper-case hex digits: 10 gives "0A".
        entries += '<' + QByteArray::number(code, 16).rightJustified(2, '0').toUpper() + "> <";
        for (const QChar unit : QString::fromUcs4(&character, 1))
            appendHex4(entries, unit.unicode());
        entries += ">\n";
        if (++count == 100)
            flush();
    }
    flush();
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// One byte for each code, the code naming the character identifier of the same number.
const QByteArray kOneByteCodes = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                                 "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> def\n"
                                 "/CMapName /MIRVAK-OneByte def\n/CMapType 1 def\n"
                                 "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n"
                                 "1 begincidrange\n<00> <FF> 0\nendcidrange\n"
                                 "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";

} // namespace

// The header is written at once. Objects 1, 2 and 3 are reserved now so that pages can refer to
// the page tree and resources by number; they are written only in finish.
PdfWriter::PdfWriter(QIODevice& device, double dotsPerMm, const QString& title)
    : m_device(device), m_dotsPerMm(dotsPerMm), m_title(title) {
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    reserveObject(); // 1: the catalog
    m_pageTree = reserveObject();
    m_resources = reserveObject();
}

// Object numbers count from 1. An object's offset stays -1 until beginObject records it.
int PdfWriter::reserveObject() {
    m_offsets.push_back(-1);
    return int(m_offsets.size());
}

void PdfWriter::beginObject(int object) {
    // The offset is taken before the "N 0 obj" line is written, because the cross-reference table
    // points at that line.
    m_offsets[std::size_t(object - 1)] = m_written;
    write(QByteArray::number(object) + " 0 obj\n");
}

// A short write throws AppError. m_written counts every byte so that object offsets are exact.
void PdfWriter::write(const QByteArray& bytes) {
    if (m_device.write(bytes) != bytes.size())
        throw AppError(QStringLiteral("PDF yazılamadı: %1").arg(m_device.errorString()));
    m_written += bytes.size();
}

void PdfWriter::writeStream(int object, const QByteArray& data, const QByteArray& dictionary) {
    // qCompress puts the length before zlib's own stream.
    const QByteArray compressed = qCompress(data).mid(4);
    beginObject(object);
    // The caller's extra dictionary entries are placed before ">>" and must end with a space, as
    // "/Length1 N " does; /Length is the compressed size.
    write("<< /Length " + QByteArray::number(compressed.size()) + " /Filter /FlateDecode " + dictionary +
          ">>\nstream\n");
    write(compressed);
    write("\nendstream\nendobj\n");
}

void PdfWriter::beginPage(QSizeF sizeMm) {
    // The "cm" matrix scales the caller's dots to points and flips y about the page height, so dot
    // (0, 0) is the top left corner. At 10 dots per mm the scale is 0.2835. The opening "q" is
    // closed by the "Q" that endPage adds.
    m_pageSize = sizeMm * kPointsPerMm;
    const double scale = kPointsPerMm / m_dotsPerMm;
    m_shapes = "q ";
    appendNumber(m_shapes, scale);
    m_shapes += "0 0 ";
    appendNumber(m_shapes, -scale);
    m_shapes += "0 ";
    appendNumber(m_shapes, m_pageSize.height());
    m_shapes += "cm\n2 J 2 j\n";
    // Clearing the current font makes the first text of the page select its font again.
    m_texts.clear();
    m_inText = false;
    m_currentFont = nullptr;
}

void PdfWriter::endPage() {
    // Any open text object is closed before the stream is written.
    if (m_inText)
        m_texts += "ET\n";
    // The content stream is written first and the page object after it. Every page points at the
    // one shared resources object, and its media box is the page size in points.
    const int contents = reserveObject();
    writeStream(contents, m_shapes + m_texts + "Q\n");
    const int page = reserveObject();
    beginObject(page);
    QByteArray dictionary = "<< /Type /Page /Parent " + QByteArray::number(m_pageTree) + " 0 R /MediaBox [0 0 ";
    appendNumber(dictionary, m_pageSize.width());
    appendNumber(dictionary, m_pageSize.height());
    dictionary += "] /Resources " + QByteArray::number(m_resources) + " 0 R /Contents " + QByteArray::number(contents) +
                  " 0 R >>\nendobj\n";
    write(dictionary);
    m_pages.push_back(page);
    m_shapes.clear();
    m_texts.clear();
}

void PdfWriter::line(QPointF from, QPointF to, double width) {
    appendNumber(m_shapes, width);
    m_shapes += "w ";
    appendNumber(m_shapes, from.x());
    appendNumber(m_shapes, from.y());
    m_shapes += "m ";
    appendNumber(m_shapes, to.x());
    appendNumber(m_shapes, to.y());
    m_shapes += "l S\n";
}

void PdfWriter::rect(const QRectF& rect, double penWidth, const QColor& fill) {
    // A fill colour is set inside its own q…Q so that it does not carry over to later shapes. With
    // a fill, "B" fills and strokes; without one, the rectangle is only stroked.
    if (fill.isValid()) {
        m_shapes += "q ";
        appendNumber(m_shapes, fill.redF());
        appendNumber(m_shapes, fill.greenF());
        appendNumber(m_shapes, fill.blueF());
        m_shapes += "rg ";
    }
    appendNumber(m_shapes, penWidth);
    m_shapes += "w ";
    appendNumber(m_shapes, rect.x());
    appendNumber(m_shapes, rect.y());
    appendNumber(m_shapes, rect.width());
    appendNumber(m_shapes, rect.height());
    m_shapes += fill.isValid() ? "re B Q\n" : "re S\n";
}

void PdfWriter::fillBlack(const std::vector<QRectF>& rects) {
    // All rectangles go into one path and a single "f" fills them. In the shape buffer the fill
    // colour is changed only inside rect's saved state, so this fills with the default black.
    for (const QRectF& rect : rects) {
        appendNumber(m_shapes, rect.x());
        appendNumber(m_shapes, rect.y());
        appendNumber(m_shapes, rect.width());
        appendNumber(m_shapes, rect.height());
        m_shapes += "re\n";
    }
    if (!rects.empty())
        m_shapes += "f\n";
}

PdfWriter::Font& PdfWriter::addFont(const QRawFont& raw) {
    Font font;
    font.raw = raw;
    // Only a font with all the required tables gets a resource name and an object. Names count
    // every font added so far, embedded or not, so the third font added is F3.
    font.embedded = hasTrueTypeOutlines(raw);
    if (font.embedded) {
        font.name = "F" + QByteArray::number(m_fonts.size() + 1);
        font.object = reserveObject();
    }
    m_fonts.push_back(std::move(font));
    return m_fonts.back();
}

PdfWriter::Font& PdfWriter::fontFor(const QRawFont& raw) {
    // The exact font at its size is looked up first. Then a font with the same 'head' bytes,
    // family and style is shared across sizes. An empty 'head' never matches, so each font without
    // tables becomes a font of its own.
    for (const auto& [size, font] : m_fontOfSize)
        if (size == raw)
            return *font;
    // The same file at another size is the same font of the document. A font without tables
    // (Qt's stand-in where no font has a character) has no name to ask for either: it is drawn
    // as shapes, a font of its own.
    const QByteArray head = raw.fontTable("head");
    for (Font& font : m_fonts)
        if (!head.isEmpty() && font.raw.fontTable("head") == head && font.raw.familyName() == raw.familyName() &&
            font.raw.styleName() == raw.styleName()) {
            m_fontOfSize.emplace_back(raw, &font);
            return font;
        }
    Font& font = addFont(raw);
    m_fontOfSize.emplace_back(raw, &font);
    return font;
}

quint8 PdfWriter::codeOf(Font*& font, quint32 glyph, char32_t character) {
    // If the glyph already has a code in this font or one of its further fonts, that code is
    // returned. If a font already holds 256 codes, the search moves to its further font, creating
    // it from the same raw font when needed. font is updated so that the caller knows which font
    // holds the code.
    for (;;) {
        if (glyph < font->codeOfGlyph.size() && font->codeOfGlyph[glyph] >= 0)
            return quint8(font->codeOfGlyph[glyph]);
        if (font->codes < 256)
            break;
        if (!font->further)
            font->further = &addFont(font->raw);
        font = font->further;
    }
    // The character's own value is used as the code when it is below 256 and still free, so 'A'
    // gets 65. Otherwise the lowest free code from 0 is used, and one exists because fewer than
    // 256 are taken.
    int code = character > 0 && character < 256 && !font->codeTaken[character] ? int(character) : 0;
    while (font->codeTaken[code])
        ++code;
    font->codeTaken[code] = true;
    ++font->codes;
    font->glyphOfCode[code] = glyph;
    font->characterOfCode[code] = character;
    // Glyph numbers without a code in this font stay at -1.
    if (glyph >= font->codeOfGlyph.size())
        font->codeOfGlyph.resize(glyph + 1, -1);
    font->codeOfGlyph[glyph] = code;
    return quint8(code);
}

void PdfWriter::moveTo(QPointF origin) {
    if (!m_inText) {
        // Text space upright on the pages' downward dots.
        m_texts += "BT\n1 0 0 -1 0 0 Tm\n";
        m_inText = true;
        m_currentFont = nullptr;
        // Td moves relative to the start of the current line, and a new text object starts at (0,
        // 0).
        m_line = {};
    }
    // With y flipped, a move from (10, 20) to (15, 32) writes "5 -12 Td".
    appendNumber(m_texts, origin.x() - m_line.x());
    appendNumber(m_texts, m_line.y() - origin.y());
    m_texts += "Td ";
    m_line = origin;
}

void PdfWriter::useFont(const Font& font, double pixelSize) {
    // Skips repeating "Tf" while the font and size stay the same; the size is given in dots, the
    // unit of the page's coordinates.
    if (m_currentFont == &font && m_currentPixelSize == pixelSize)
        return;
    m_texts += '/' + font.name + ' ';
    appendNumber(m_texts, pixelSize);
    m_texts += "Tf ";
    m_currentFont = &font;
    m_currentPixelSize = pixelSize;
}

void PdfWriter::show(Font& font, double pixelSize, const QList<quint32>& glyphs, const QList<uint>& characters) {
    // Characters are matched to glyphs only when there is one character per glyph. Otherwise, and
    // for glyph 0, the character is 0, so the code gets no ToUnicode entry.
    const bool oneEach = characters.size() == glyphs.size();
    Font* shown = nullptr;
    QByteArray string;
    const auto flush = [&] {
        if (string.isEmpty())
            return;
        useFont(*shown, pixelSize);
        m_texts += '(' + string + ") Tj ";
        string.clear();
    };
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        Font* in = &font;
        const char32_t character = oneEach && glyphs[i] != 0 ? char32_t(characters[i]) : 0;
        const quint8 code = codeOf(in, glyphs[i], character);
        // A run can spread over a font and its further fonts. Each change of font writes out the
        // collected string and selects the new font.
        if (in != shown) {
            flush();
            shown = in;
        }
        // Brackets and backslashes would end or escape the literal string, and raw line ends could
        // be changed when the file is read, so these bytes are escaped.
        switch (code) {
        case '(': string += "\\("; break;
        case ')': string += "\\)"; break;
        case '\\': string += "\\\\"; break;
        case '\r': string += "\\r"; break;
        case '\n': string += "\\n"; break;
        default: string += char(code);
        }
    }
    flush();
    m_texts += '\n';
}

void PdfWriter::text(const QRawFont& raw, const QList<quint32>& glyphs, QPointF origin, QStringView text) {
    if (glyphs.isEmpty())
        return;
    Font& font = fontFor(raw);
    // A font without tables has no text form here, so each glyph is placed at the sum of the
    // advances before it and drawn as a shape.
    if (!font.embedded) {
        QList<QPointF> positions;
        double x = origin.x();
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            positions.push_back(QPointF(x, origin.y()));
            x += advances.value(i).x();
        }
        glyphsAsShapes(raw, glyphs, positions);
        return;
    }
    // Embedded text is moved to once and shown as one string; the viewer spaces the glyphs by the
    // /W widths.
    moveTo(origin);
    show(font, raw.pixelSize(), glyphs, text.toUcs4());
}

void PdfWriter::glyphRun(QPointF origin, const QGlyphRun& run, QStringView text) {
    const QRawFont raw = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    Font& font = fontFor(raw);
    if (!font.embedded) {
        QList<QPointF> moved;
        for (const QPointF& position : positions)
            moved.push_back(origin + position);
        glyphsAsShapes(raw, glyphs, moved);
        return;
    }
    // Which glyph stands for which character, as far as the font maps characters one to one.
    std::map<quint32, uint> characterOf;
    // A character is recorded only when it maps to exactly one glyph. When several characters map
    // to the same glyph, the first one is kept.
    for (const char32_t character : text.toUcs4()) {
        const QList<quint32> mapped = raw.glyphIndexesForString(QString::fromUcs4(&character, 1));
        if (mapped.size() == 1)
            characterOf.emplace(mapped.front(), character);
    }
    // Each glyph gets its own Td because a run's positions need not follow the glyphs' advances.
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
        moveTo(origin + positions[i]);
        const auto character = characterOf.find(glyphs[i]);
        show(font, raw.pixelSize(), {glyphs[i]},
             character == characterOf.end() ? QList<uint>() : QList<uint>{character->second});
    }
}

void PdfWriter::glyphsAsShapes(const QRawFont& raw, const QList<quint32>& glyphs, const QList<QPointF>& positions) {
    // Paths cannot be drawn inside a text object, so the text object is closed first. The outlines
    // go into the text buffer so that they keep their drawing order among the texts.
    if (m_inText) {
        m_texts += "ET\n";
        m_inText = false;
    }
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
        const QPainterPath path = raw.pathForGlyph(glyphs[i]).translated(positions[i]);
        if (path.isEmpty())
            continue;
        for (int e = 0; e < path.elementCount(); ++e) {
            const QPainterPath::Element element = path.elementAt(e);
            appendNumber(m_texts, element.x);
            appendNumber(m_texts, element.y);
            // A cubic curve comes as one curve element followed by two data elements. Each element
            // writes its point, and "c" follows only the second data element, so three points come
            // before it.
            if (element.isMoveTo())
                m_texts += "m\n";
            else if (element.isLineTo())
                m_texts += "l\n";
            else if (element.type == QPainterPath::CurveToDataElement && e > 0 &&
                     path.elementAt(e - 1).type == QPainterPath::CurveToDataElement)
                m_texts += "c\n";
        }
        // Each glyph's outline is filled on its own.
        m_texts += "f\n";
    }
}

void PdfWriter::writeFont(const Font& font, int index) {
    const QByteArray head = font.raw.fontTable("head");
    const QByteArray hhea = font.raw.fontTable("hhea");
    const QByteArray hmtx = font.raw.fontTable("hmtx");
    // The em size is at least 1 so that scaling cannot divide by zero. An advance of 1229 at 2048
    // units per em scales to 600.
    const double unitsPerEm = std::max<quint16>(1, u16(head, 18));
    const auto scaled = [&](double units) { return QByteArray::number(std::lround(units * 1000 / unitsPerEm)); };
    // Glyphs past the last full metric entry take that last entry's advance.
    const quint16 metrics = std::max<quint16>(1, u16(hhea, 34));

    std::set<quint32> used;
    QByteArray widths = "[";
    QByteArray glyphOfCode; // the character identifiers' glyphs
    // Each of the 256 codes gets a big-endian glyph number, 0 for codes not taken. Widths are
    // listed only for taken codes; /DW 0 covers the rest.
    for (int code = 0; code < 256; ++code) {
        const quint32 glyph = font.codeTaken[code] ? font.glyphOfCode[code] : 0;
        put16(glyphOfCode, quint16(glyph));
        if (!font.codeTaken[code])
            continue;
        used.insert(glyph);
        const quint16 advance = u16(hmtx, qsizetype(std::min<quint32>(glyph, metrics - 1u)) * 4);
        widths += QByteArray::number(code) + " [" + scaled(advance) + "] ";
    }
    widths += ']';

    // The subset tag is six upper-case letters whose last two come from the embedded font's index;
    // index 27 gives "AAAABB".
    QByteArray tag(6, 'A');
    tag[4] = char('A' + index / 26 % 26);
    tag[5] = char('A' + index % 26);
    const QByteArray name = tag + '+' + baseName(font.raw);
    // The five numbers are reserved before anything is written so that the font dictionary can
    // point forward to them.
    const int descendant = reserveObject();
    const int descriptor = reserveObject();
    const int file = reserveObject();
    const int glyphs = reserveObject();
    const int toUnicode = reserveObject();

    beginObject(font.object);
    write("<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding " + QByteArray::number(m_oneByteCodes) +
          " 0 R /DescendantFonts [" + QByteArray::number(descendant) + " 0 R] /ToUnicode " +
          QByteArray::number(toUnicode) + " 0 R >>\nendobj\n");
    beginObject(descendant);
    write("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
          " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
          QByteArray::number(descriptor) + " 0 R /CIDToGIDMap " + QByteArray::number(glyphs) + " 0 R /DW 0 /W " +
          widths + " >>\nendobj\n");
    // The flags and italic angle are picked only by whether the style is normal; the ascent is
    // used for the cap height too.
    const bool italic = font.raw.style() != QFont::StyleNormal;
    beginObject(descriptor);
    write("<< /Type /FontDescriptor /FontName /" + name + " /Flags " + QByteArray(italic ? "96" : "32") +
          " /FontBBox [" + scaled(s16(head, 36)) + ' ' + scaled(s16(head, 38)) + ' ' + scaled(s16(head, 40)) + ' ' +
          scaled(s16(head, 42)) + "] /ItalicAngle " + QByteArray(italic ? "-12" : "0") + " /Ascent " +
          scaled(s16(hhea, 4)) + " /Descent " + scaled(s16(hhea, 6)) + " /CapHeight " + scaled(s16(hhea, 4)) +
          " /StemV 80 /FontFile2 " + QByteArray::number(file) + " 0 R >>\nendobj\n");
    const QByteArray subset = subsetFont(font.raw, used);
    // /Length1 is the size of the font file before compression.
    writeStream(file, subset, "/Length1 " + QByteArray::number(subset.size()) + ' ');
    writeStream(glyphs, glyphOfCode);
    writeStream(toUnicode, toUnicodeMap(font.characterOfCode));
}

void PdfWriter::finish() {
    // The one-byte code map is written first because every font dictionary refers to it. Fonts are
    // written only here because their codes are complete once no more pages follow, so finish
    // comes after the last endPage.
    m_oneByteCodes = reserveObject();
    writeStream(m_oneByteCodes, kOneByteCodes, "/Type /CMap /CMapName /MIRVAK-OneByte "
                                               "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> ");
    QByteArray fonts;
    int index = 0;
    // index counts only embedded fonts, which gives each of them a distinct tag.
    for (const Font& font : m_fonts) {
        if (!font.embedded)
            continue;
        writeFont(font, index++);
        fonts += '/' + font.name + ' ' + QByteArray::number(font.object) + " 0 R ";
    }
    beginObject(m_resources);
    write("<< /Font << " + fonts + ">> /ProcSet [/PDF /Text] >>\nendobj\n");
    QByteArray kids;
    for (const int page : m_pages)
        kids += QByteArray::number(page) + " 0 R ";
    beginObject(m_pageTree);
    write("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(m_pages.size()) + " >>\nendobj\n");
    // Object 1 is the catalog reserved in the constructor.
    beginObject(1);
    write("<< /Type /Catalog /Pages " + QByteArray::number(m_pageTree) + " 0 R >>\nendobj\n");
    const int info = reserveObject();
    beginObject(info);
    write("<< /Title " + textString(m_title) + " /Creator " + textString(QStringLiteral("MIRVAK")) +
          " /Producer " + textString(QStringLiteral("MIRVAK")) + " /CreationDate (D:" +
          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ") >>\nendobj\n");

    const qint64 table = m_written;
    // Entry 0 is the head of the free list. Each object follows in number order with its offset
    // padded to 10 digits. /Size is one more than the object count, and startxref holds the
    // table's byte offset.
    QByteArray xref = "xref\n0 " + QByteArray::number(m_offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const qint64 offset : m_offsets)
        xref += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    write(xref);
    write("trailer\n<< /Size " + QByteArray::number(m_offsets.size() + 1) + " /Root 1 0 R /Info " +
          QByteArray::number(info) + " 0 R >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n");
}

} // namespace mirvak::report
