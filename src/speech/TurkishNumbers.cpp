/*
 * Spells integers, lira amounts, weights and ordinals as spoken Turkish words. numberInWords
 * splits a number into milyar, milyon and bin groups and spells each group of up to three digits
 * with hundredsInWords. The money and weight functions split their input into two units and call
 * numberInWords for each part. ordinalInWords adds a suffix to numberInWords' result, with the
 * suffix vowel chosen by vowel harmony.
 */
#include "speech/TurkishNumbers.h"

#include <QStringList>
#include <cmath>

namespace mirvak {

namespace {

// Indexed by digit value. The empty entry at zero is never spoken, because hundredsInWords indexes
// only nonzero digits and digitsOneByOne spells zero itself.
const char* const kOnes[] = {"", "bir", "iki", "üç", "dört", "beş", "altı", "yedi", "sekiz", "dokuz"};
const char* const kTens[] = {"", "on", "yirmi", "otuz", "kırk", "elli", "altmış", "yetmiş", "seksen", "doksan"};

struct Scale {
    qint64 size;
    const char* name;
};
const Scale kScales[] = {{1000000000, "milyar"}, {1000000, "milyon"}, {1000, "bin"}};
// Beyond this bound the milyar count would exceed 999, and hundredsInWords could not spell it,
// since its hundreds digit indexes the ten-entry kOnes.
constexpr qint64 kLargestInWords = 999999999999;

// 1 to 999. "yüz", never "bir yüz".
QStringList hundredsInWords(int number) {
    QStringList words;
    // Example 345: the hundreds digit 3 gives "üç yüz", 45 / 10 = 4 gives "kırk", and 5 gives
    // "beş". An input of 0 gives an empty list.
    const int hundreds = number / 100;
    if (hundreds > 1)
        words << QString::fromUtf8(kOnes[hundreds]);
    if (hundreds > 0)
        words << QStringLiteral("yüz");
    if (number % 100 / 10 > 0)
        words << QString::fromUtf8(kTens[number % 100 / 10]);
    if (number % 10 > 0)
        words << QString::fromUtf8(kOnes[number % 10]);
    return words;
}

QString digitsOneByOne(qint64 number) {
    QStringList words;
    for (const QChar digit : QString::number(number))
        words << (digit == QLatin1Char('0') ? QStringLiteral("sıfır") : QString::fromUtf8(kOnes[digit.digitValue()]));
    return words.join(QLatin1Char(' '));
}

bool isTurkishVowel(QChar c) {
    return QStringLiteral("aeıioöuü").contains(c);
}

} // namespace

QString numberInWords(qint64 number) {
    if (number < 0)
        return QStringLiteral("eksi ") + numberInWords(-number);
    if (number == 0)
        return QStringLiteral("sıfır");
    if (number > kLargestInWords)
        return digitsOneByOne(number);
    QStringList words;
    qint64 rest = number;
    for (const Scale& scale : kScales) {
        // Example 1 234 567: the milyar count is 0 and is skipped; milyon gives "bir milyon" and
        // leaves 234 567; bin gives "iki yüz otuz dört bin" and leaves 567, which is spelled "beş
        // yüz altmış yedi".
        const int count = int(rest / scale.size);
        rest %= scale.size;
        if (count == 0)
            continue;
        // "bin", never "bir bin"; but "bir milyon".
        if (!(count == 1 && scale.size == 1000))
            words << hundredsInWords(count);
        words << QString::fromUtf8(scale.name);
    }
    if (rest > 0)
        words << hundredsInWords(int(rest));
    return words.join(QLatin1Char(' '));
}

qint64 kurusOf(double liras) {
    return std::llround(liras * 100.0);
}

QString moneyInWords(qint64 kurus) {
    const qint64 liras = kurus / 100;
    const qint64 rest = kurus % 100;
    // Below one lira only the kuruş is said. Zero kuruş falls through to the lira branch and gives
    // "sıfır lira".
    if (liras == 0 && rest != 0)
        return numberInWords(rest) + QStringLiteral(" kuruş");
    const QString lira = numberInWords(liras) + QStringLiteral(" lira");
    return rest == 0 ? lira : QString(lira + QLatin1Char(' ') + numberInWords(rest) + QStringLiteral(" kuruş"));
}

QString weightInWords(qint64 grams) {
    const qint64 kilos = grams / 1000;
    const qint64 rest = grams % 1000;
    // Under one kilo only grams are said, so zero grams gives "sıfır gram".
    if (kilos == 0)
        return numberInWords(rest) + QStringLiteral(" gram");
    const QString kilo = numberInWords(kilos) + QStringLiteral(" kilo");
    return rest == 0 ? kilo : QString(kilo + QLatin1Char(' ') + numberInWords(rest) + QStringLiteral(" gram"));
}

// The suffix follows the last vowel of the word (four-way harmony); after a vowel it is -nci, after
// a consonant -inci, and the t of "dört" softens to d.
QString ordinalInWords(qint64 number) {
    QString word = numberInWords(number);
    // If no vowel were found, e would stand in and give the -inci form.
    QChar lastVowel = QLatin1Char('e');
    for (qsizetype i = word.size() - 1; i >= 0; --i)
        if (isTurkishVowel(word.at(i))) {
            lastVowel = word.at(i);
            break;
        }
    QChar harmonic = QLatin1Char('i');
    // Example 4: the last vowel of "dört" is ö, so the suffix vowel is ü. After softening, "dörd"
    // ends in a consonant and takes "ü" + "ncü", giving "dördüncü". "iki" ends in a vowel and
    // takes only "nci", giving "ikinci".
    if (lastVowel == QLatin1Char('a') || lastVowel == QChar(0x0131))
        harmonic = QChar(0x0131); // ı
    else if (lastVowel == QLatin1Char('o') || lastVowel == QLatin1Char('u'))
        harmonic = QLatin1Char('u');
    else if (lastVowel == QChar(0x00f6) || lastVowel == QChar(0x00fc))
        harmonic = QChar(0x00fc); // ü
    // Only the last letter is replaced, and a word ending in "dört" ends in t.
    if (word.endsWith(QStringLiteral("dört")))
        word.replace(word.size() - 1, 1, QLatin1Char('d'));
    const bool endsInVowel = isTurkishVowel(word.back());
    const QString suffix = QStringLiteral("nc") + harmonic;
    return endsInVowel ? QString(word + suffix) : QString(word + harmonic + suffix);
}

} // namespace mirvak
