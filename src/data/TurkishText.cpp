#include "data/TurkishText.h"

#include "data/CodePage1254.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <utility>

namespace mirvak {

namespace {

// lower() folds the ASCII letters only and would take I to i, so I and İ become ı and i before
// it; the other Turkish capitals become their small letters one by one. In UTF-8.
constexpr std::pair<std::string_view, std::string_view> kBeforeLower[] = {
    {"I", "ı"}, {"İ", "i"}, {"Ş", "ş"}, {"Ğ", "ğ"}, {"Ü", "ü"}, {"Ö", "ö"}, {"Ç", "ç"}};

using Replacements = std::span<const std::pair<std::string_view, std::string_view>>;

QString qString(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The expression with each replacement applied by SQL's replace(), in order.
QString replaced(QString expression, Replacements replacements) {
    for (const auto& [from, to] : replacements)
        expression = QStringLiteral("replace(%1,'%2','%3')").arg(expression, qString(from), qString(to));
    return expression;
}

} // namespace

QString turkishUpper(const QString& text) {
    QString upper = text;
    for (QChar& c : upper) {
        if (c == u'i')
            c = u'İ';
        else if (c == u'ı')
            c = u'I';
        else if (const QChar capital = c.toUpper(); fitsCodePage1254(QString(capital)))
            c = capital;
    }
    return upper;
}

QString turkishFoldedSql(const QString& expression) {
    return QStringLiteral("lower(%1)").arg(replaced(expression, kBeforeLower));
}

// Walks the text once: a letter of the replacements becomes its small letter as the replace()
// calls make it, then every other ASCII capital its small letter as lower() does. Only 'I' and
// the lead bytes of the other capitals' two-byte forms need the table.
std::string turkishFolded(std::string_view utf8) {
    std::string folded;
    folded.reserve(utf8.size() + 1);
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c == 'I' || c >= 0xC3) {
            const auto replacement = std::find_if(std::begin(kBeforeLower), std::end(kBeforeLower),
                                                  [&](const auto& pair) { return utf8.substr(i).starts_with(pair.first); });
            if (replacement != std::end(kBeforeLower)) {
                folded += replacement->second;
                i += replacement->first.size() - 1;
                continue;
            }
        }
        folded += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : char(c);
    }
    return folded;
}

namespace {

// The pattern's letter at the walk's place i (see letterByLetterSql).
QString patternLetterSql(const QString& pattern) {
    return QStringLiteral("substr(%1,i+1,1)").arg(pattern);
}

// A one-row sub-select that walks `pattern` letter by letter, adding `perLetter` (an expression of
// patternLetterSql(pattern)) for each, and gives the whole.
QString letterByLetterSql(const QString& pattern, const QString& perLetter) {
    return QStringLiteral("(WITH RECURSIVE harf(i,k) AS (SELECT 0,'' UNION ALL SELECT i+1,k||%1 FROM harf WHERE "
                          "i<length(%2)) SELECT k FROM harf ORDER BY i DESC LIMIT 1)")
        .arg(perLetter, pattern);
}

} // namespace

// Built once per statement, letter by letter: the wildcards become * and ?, GLOB's own special
// characters become one-letter classes, and each letter the class of its folded form.
QString turkishGlobSql(const QString& likePattern) {
    const QString c = patternLetterSql(likePattern);
    const QString folded = turkishFoldedSql(c);
    const QString letterClass =
        QStringLiteral("CASE %1 WHEN 'ı' THEN '[Iı]' WHEN 'i' THEN '[iİ]' WHEN 'ş' THEN '[şŞ]' WHEN 'ğ' THEN "
                       "'[ğĞ]' WHEN 'ü' THEN '[üÜ]' WHEN 'ö' THEN '[öÖ]' WHEN 'ç' THEN '[çÇ]' ELSE CASE WHEN "
                       "upper(%1)<>%1 THEN '['||%1||upper(%1)||']' ELSE %1 END END")
            .arg(folded);
    return letterByLetterSql(likePattern, QStringLiteral("CASE WHEN %1='%' THEN '*' WHEN %1='_' THEN '?' WHEN %1 "
                                                         "IN ('*','?','[') THEN '['||%1||']' ELSE %2 END")
                                              .arg(c, letterClass));
}

// Letter by letter like turkishGlobSql: the wildcards and the printable ASCII characters stay (LIKE
// pairs an ASCII letter with its other case, as the GLOB class does), and every other character
// becomes '_': the I and i, whose Turkish case forms LIKE does not pair, and those beyond ASCII.
QString turkishLikeFilterSql(const QString& likePattern) {
    return letterByLetterSql(
        likePattern, QStringLiteral("CASE WHEN unicode(%1) BETWEEN 32 AND 126 AND %1 NOT IN ('I','i') THEN %1 ELSE "
                                    "'_' END")
                         .arg(patternLetterSql(likePattern)));
}

// Every Turkish capital sorts below its small letter except İ (U+0130), whose small i sorts lower
// still; İ and ı both become the ASCII I, which sorts below either, and upper() takes the ASCII
// small letters to their capitals.
QString turkishLowestSql(const QString& expression) {
    static constexpr std::pair<std::string_view, std::string_view> kBeforeUpper[] = {
        {"ı", "I"}, {"İ", "I"}, {"ş", "Ş"}, {"ğ", "Ğ"}, {"ü", "Ü"}, {"ö", "Ö"}, {"ç", "Ç"}};
    return QStringLiteral("upper(%1)").arg(replaced(expression, kBeforeUpper));
}

} // namespace mirvak
