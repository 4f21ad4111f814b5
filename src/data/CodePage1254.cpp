#include "data/CodePage1254.h"

#include <algorithm>

namespace mirvak {

namespace {

// The signs of 0x80-0x9f and the six Turkish letters that take Latin-1 places.
constexpr char16_t kBeyondLatin1[] = {u'€', u'‚', u'ƒ', u'„', u'…', u'†', u'‡', u'ˆ', u'‰', u'Š', u'‹', u'Œ',
                                      u'‘', u'’', u'“', u'”', u'•', u'–', u'—', u'˜', u'™', u'š', u'›', u'œ',
                                      u'Ÿ', u'Ğ', u'İ', u'Ş', u'ğ', u'ı', u'ş'};
// The Latin-1 letters whose places those six hold.
constexpr char16_t kReplacedLatin1[] = {u'Ð', u'Ý', u'Þ', u'ð', u'ý', u'þ'};

bool fits(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80)
        return true;
    if (u >= 0xa0 && u <= 0xff)
        return std::find(std::begin(kReplacedLatin1), std::end(kReplacedLatin1), u) == std::end(kReplacedLatin1);
    return std::find(std::begin(kBeyondLatin1), std::end(kBeyondLatin1), u) != std::end(kBeyondLatin1);
}

} // namespace

bool fitsCodePage1254(const QString& text) {
    return std::all_of(text.begin(), text.end(), fits);
}

} // namespace mirvak
