/*
 * Tests each character of a text by laying it out alone and inspecting the glyphs Qt chooses, and
 * replaces those without a real glyph by a mark. Answers are cached per character in m_known, so
 * only the first query of a character does a layout. Replaced characters are reported through
 * qWarning once per process, tracked in a mutex-guarded static set shared by all instances.
 */
#include "reports/engine/UndrawableText.h"

#include <QGlyphRun>
#include <QMutex>
#include <QRawFont>
#include <QSet>
#include <QStringList>
#include <QTextLayout>

namespace mirvak::report {

namespace {

// The stand-in font Qt falls back to when none has the character has no font tables, and its
// glyphs are empty boxes.
bool isRealGlyph(const QRawFont& raw, quint32 glyph) {
    // Glyph index 0 is a font's missing glyph, and a font without a cmap table cannot map
    // characters to glyphs.
    return raw.isValid() && glyph != 0 && !raw.fontTable("cmap").isEmpty();
}

// Each character once a process: the preview paints its pages again and again.
void nameOnStderr(const QList<char32_t>& characters) {
    static QMutex mutex;
    static QSet<char32_t> named;
    const QMutexLocker lock(&mutex);
    QStringList fresh;
    // Each character is named only the first time it is seen.
    for (const char32_t character : characters)
        if (!named.contains(character)) {
            named.insert(character);
            // toUpper runs before the character is inserted, so only the hex digits are raised:
            // 0x17a becomes "U+017A" followed by the character itself.
            fresh << QStringLiteral("U+%1 %2")
                         .arg(uint(character), 4, 16, QLatin1Char('0'))
                         .toUpper()
                         .arg(QString::fromUcs4(&character, 1));
        }
    if (!fresh.isEmpty())
        qWarning("Rapor: hiçbir yazı tipinin çizemediği karakterler yerine işaret basıldı: %s",
                 qPrintable(fresh.join(QStringLiteral(", "))));
}

} // namespace

bool UndrawableText::drawable(char32_t character, const QFont& font) {
    // The cache key is the character alone: the font of the first query decides the answer for
    // every later font.
    const auto known = m_known.constFind(character);
    if (known != m_known.constEnd())
        return *known;
    // QTextLayout takes a non-const device; laying out for m_device gives the font choice that
    // device will use.
    QTextLayout layout(QString::fromUcs4(&character, 1), font, const_cast<QPaintDevice*>(m_device));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // No glyph runs count as undrawable, and a single glyph that is not real makes the whole
    // character undrawable.
    bool drawn = !runs.isEmpty();
    for (const QGlyphRun& run : runs)
        for (const quint32 glyph : run.glyphIndexes())
            drawn = drawn && isRealGlyph(run.rawFont(), glyph);
    m_known.insert(character, drawn);
    return drawn;
}

QString UndrawableText::drawable(const QString& text, const QFont& font, QChar mark) {
    QString result;
    QList<char32_t> replaced;
    for (const char32_t character : QStringView(text).toUcs4()) {
        // Controls and blanks draw nothing in any font.
        const bool blank = QChar::isSpace(character) || QChar::category(character) == QChar::Other_Control ||
                           QChar::category(character) == QChar::Other_Format;
        if (blank || drawable(character, font)) {
            result += QString::fromUcs4(&character, 1);
        } else {
            result += mark;
            replaced << character;
        }
    }
    if (!replaced.isEmpty())
        nameOnStderr(replaced);
    return result;
}

} // namespace mirvak::report
