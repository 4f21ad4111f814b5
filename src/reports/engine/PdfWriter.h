#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <deque>
#include <vector>

class QGlyphRun;
class QIODevice;

namespace mirvak::report {

// Writes report pages straight into a PDF file, page by page, in device dots from the page's
// top left corner. A text goes out as one string that the viewer sets at the font's own
// advances, one byte a letter, where Qt's PDF writer moves to every glyph on its own: a long
// report is mostly text, and its pages take a quarter of the bytes to write and to compress. The
// fonts are embedded as TrueType subsets with the glyphs the pages use and their characters for
// copying and searching; a font without TrueType outlines draws its glyphs as shapes.
class PdfWriter {
public:
    PdfWriter(QIODevice& device, double dotsPerMm, const QString& title);

    void beginPage(QSizeF sizeMm);
    void endPage();
    // Writes the fonts, the page tree and the cross-reference table: the file is complete.
    void finish();

    void line(QPointF from, QPointF to, double width);
    // A rectangle's outline, filled first when fill is valid.
    void rect(const QRectF& rect, double penWidth, const QColor& fill);
    void fillBlack(const std::vector<QRectF>& rects);
    // A text's glyphs set from origin (on the baseline) at the font's advances; text holds the
    // characters the glyphs stand for, one each.
    void text(const QRawFont& font, const QList<quint32>& glyphs, QPointF origin, QStringView text);
    // Glyphs at the run's own positions, moved by origin; text is what they were laid out from.
    void glyphRun(QPointF origin, const QGlyphRun& run, QStringView text);

private:
    // A font of the document: one font file, whatever the sizes it is drawn at, with up to 256
    // of its glyphs, each named on the pages by one byte. A glyph takes its character's own code
    // where it can, so that the pages' strings read and compress like the texts they show; a
    // file that needs more glyphs goes on in a further font.
    struct Font {
        QRawFont raw; // at one of its sizes
        QByteArray name; // resource name on the pages
        int object = 0;  // its Type0 font object
        bool embedded = false;
        std::vector<int> codeOfGlyph; // -1: not yet used
        quint32 glyphOfCode[256] = {};
        char32_t characterOfCode[256] = {}; // 0: none known
        bool codeTaken[256] = {};
        int codes = 0;
        Font* further = nullptr;
    };

    int reserveObject();
    void beginObject(int object);
    void write(const QByteArray& bytes);
    void writeStream(int object, const QByteArray& data, const QByteArray& dictionary = {});
    Font& fontFor(const QRawFont& raw);
    Font& addFont(const QRawFont& raw);
    // The code of the glyph, in font or the further font it moves on to.
    quint8 codeOf(Font*& font, quint32 glyph, char32_t character);
    void moveTo(QPointF origin);
    void useFont(const Font& font, double pixelSize);
    // Shows the glyphs (with the characters they stand for, when known, one each) from the
    // current point at their advances.
    void show(Font& font, double pixelSize, const QList<quint32>& glyphs, const QList<uint>& characters);
    void glyphsAsShapes(const QRawFont& raw, const QList<quint32>& glyphs, const QList<QPointF>& positions);
    void writeFont(const Font& font, int index);

    QIODevice& m_device;
    double m_dotsPerMm;
    QString m_title;
    qint64 m_written = 0;
    std::vector<qint64> m_offsets; // per object, from 1
    std::vector<int> m_pages;
    std::deque<Font> m_fonts; // stays in place as fonts are added
    std::vector<std::pair<QRawFont, Font*>> m_fontOfSize;
    int m_pageTree = 0;
    int m_resources = 0;
    QSizeF m_pageSize; // points
    QByteArray m_shapes; // the page's shapes, under its texts
    QByteArray m_texts;
    bool m_inText = false;
    QPointF m_line; // where the current text line starts
    const Font* m_currentFont = nullptr;
    double m_currentPixelSize = 0;
    int m_oneByteCodes = 0; // the encoding every font shares
};

} // namespace mirvak::report
