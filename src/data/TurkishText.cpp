#include "data/TurkishText.h"

#include <utility>

namespace mirvak {

namespace {

using Replacement = std::pair<const char16_t*, const char16_t*>;

QString replaced(QString expression, std::initializer_list<Replacement> replacements) {
    for (const auto& [from, to] : replacements)
        expression = QStringLiteral("replace(%1,'%2','%3')")
                         .arg(expression, QString::fromUtf16(from), QString::fromUtf16(to));
    return expression;
}

} // namespace

// lower() folds the ASCII letters only and would take I to i, so I and İ become ı and i before
// it; the other Turkish capitals are replaced by their small letters one by one.
QString turkishFoldedSql(const QString& expression) {
    return QStringLiteral("lower(%1)").arg(replaced(expression, {{u"I", u"ı"},
                                                                 {u"İ", u"i"},
                                                                 {u"Ş", u"ş"},
                                                                 {u"Ğ", u"ğ"},
                                                                 {u"Ü", u"ü"},
                                                                 {u"Ö", u"ö"},
                                                                 {u"Ç", u"ç"}}));
}

// Walks the text once: each of the seven Turkish capitals (two bytes in UTF-8, first byte C3, C4
// or C5) becomes its small letter as the replace() calls make it, and then every ASCII capital
// its small letter as lower() does; I became ı before, so it is not among them.
std::string turkishFolded(std::string_view utf8) {
    std::string folded;
    folded.reserve(utf8.size() + 1);
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c == 'I') {
            folded += "\xC4\xB1"; // ı
            continue;
        }
        if (c >= 'A' && c <= 'Z') {
            folded += char(c - 'A' + 'a');
            continue;
        }
        if ((c == 0xC3 || c == 0xC4 || c == 0xC5) && i + 1 < utf8.size()) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + 1]);
            const char* small = nullptr;
            if (c == 0xC4 && next == 0xB0)
                small = "i"; // İ
            else if (c == 0xC5 && next == 0x9E)
                small = "\xC5\x9F"; // Ş → ş
            else if (c == 0xC4 && next == 0x9E)
                small = "\xC4\x9F"; // Ğ → ğ
            else if (c == 0xC3 && next == 0x9C)
                small = "\xC3\xBC"; // Ü → ü
            else if (c == 0xC3 && next == 0x96)
                small = "\xC3\xB6"; // Ö → ö
            else if (c == 0xC3 && next == 0x87)
                small = "\xC3\xA7"; // Ç → ç
            if (small) {
                folded += small;
                ++i;
                continue;
            }
        }
        folded += char(c);
    }
    return folded;
}

// Built once per statement, letter by letter: the wildcards become * and ?, GLOB's own special
// characters become one-letter classes, and each letter the class of its folded form.
QString turkishGlobSql(const QString& likePattern) {
    const QString c = QStringLiteral("substr(%1,i+1,1)").arg(likePattern);
    const QString folded = turkishFoldedSql(c);
    const QString letterClass =
        QStringLiteral("CASE %1 WHEN 'ı' THEN '[Iı]' WHEN 'i' THEN '[iİ]' WHEN 'ş' THEN '[şŞ]' WHEN 'ğ' THEN "
                       "'[ğĞ]' WHEN 'ü' THEN '[üÜ]' WHEN 'ö' THEN '[öÖ]' WHEN 'ç' THEN '[çÇ]' ELSE CASE WHEN "
                       "upper(%1)<>%1 THEN '['||%1||upper(%1)||']' ELSE %1 END END")
            .arg(folded);
    return QStringLiteral("(WITH RECURSIVE harf(i,k) AS (SELECT 0,'' UNION ALL SELECT i+1,k||CASE WHEN %1='%' "
                          "THEN '*' WHEN %1='_' THEN '?' WHEN %1 IN ('*','?','[') THEN '['||%1||']' ELSE %2 END "
                          "FROM harf WHERE i<length(%3)) SELECT k FROM harf ORDER BY i DESC LIMIT 1)")
        .arg(c, letterClass, likePattern);
}

// Every Turkish capital sorts below its small letter except İ (U+0130), whose small i sorts lower
// still; İ and ı both become the ASCII I, which sorts below either, and upper() takes the ASCII
// small letters to their capitals.
QString turkishLowestSql(const QString& expression) {
    return QStringLiteral("upper(%1)").arg(replaced(expression, {{u"ı", u"I"},
                                                                 {u"İ", u"I"},
                                                                 {u"ş", u"Ş"},
                                                                 {u"ğ", u"Ğ"},
                                                                 {u"ü", u"Ü"},
                                                                 {u"ö", u"Ö"},
                                                                 {u"ç", u"Ç"}}));
}

} // namespace mirvak
