/*
 * Removes each character below U+0020, and U+FFFE and U+FFFF, from text, keeping the rest in
 * order.
 */
#include "data/EntryText.h"

namespace mirvak {

namespace {

bool isControlCharacter(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0xfffe || c.unicode() == 0xffff;
}

} // namespace

QString withoutControlCharacters(const QString& text) {
    QString kept = text;
    kept.removeIf(isControlCharacter);
    return kept;
}

} // namespace mirvak
