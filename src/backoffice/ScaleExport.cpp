#include "backoffice/ScaleExport.h"

#include "config/FileReplace.h"
#include "config/AppError.h"
#include "data/Connection.h"
#include "data/StoredPrice.h"

#include <QLocale>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace mirvak {

namespace {

constexpr int kListedUnfitCodes = 10;
constexpr qsizetype kRecordSize = 97;
// The record takes barcode characters 1-8 and description characters 1-55.
constexpr qsizetype kBarcodeUsed = 8;
constexpr qsizetype kDescriptionUsed = 55;
// The scale reads one byte per character, in the Turkish Windows code page.
constexpr const char* kScaleEncoding = "windows-1254";

// The price as "000000.00" formats it: rounded to two decimals, at least six integer digits.
// Kept as the number's text and its padding, so that a row costs no second copy.
class PriceText {
public:
    explicit PriceText(double price) : m_text(QByteArray::number(price, 'f', 2)), m_point(m_text.indexOf('.')) {}

    // Whether the scale's field, the hundreds, tens and units digits, holds the whole price.
    bool fits() const { return m_point >= 0 && m_point <= 3; }

    // Characters 4-6 and 8-9 of the padded text, its point as the given one.
    void writeField(char* out, char decimalPoint) const {
        const qsizetype padding = m_point < 6 ? 6 - m_point : 0;
        for (qsizetype at : {3, 4, 5, 7, 8}) {
            const qsizetype in = at - padding;
            *out++ = in < 0 ? '0' : in == m_point ? decimalPoint : m_text.at(in);
        }
    }

private:
    QByteArray m_text;
    qsizetype m_point;
};

// The byte of each 16-bit character in the scale's file: its code page 1254 byte, a space for a
// control character (TAB, CR, LF, ...) and "?" for a character the code page lacks.
const std::array<char, 0x10000>& scaleBytes() {
    static const std::array<char, 0x10000> table = [] {
        std::array<char, 0x10000> bytes;
        for (int c = 0; c < 0x10000; ++c)
            bytes[c] = QChar::category(char32_t(c)) == QChar::Other_Control ? ' ' : '?';
        QByteArray codePage;
        for (int byte = 0x20; byte < 0x100; ++byte)
            if (byte != 0x7F)
                codePage.append(char(byte));
        const QString decoded = QStringDecoder(kScaleEncoding)(codePage);
        Q_ASSERT(decoded.size() == codePage.size());
        for (qsizetype i = 0; i < decoded.size(); ++i) {
            const QChar c = decoded.at(i);
            if (c != QChar::ReplacementCharacter && c.category() != QChar::Other_Control)
                bytes[c.unicode()] = codePage.at(i);
        }
        return bytes;
    }();
    return table;
}

// The first characters of a text (at most `limit`) as the scale's bytes; a character beyond the
// 16-bit range, which takes two QChars, is one "?". Returns the count written.
qsizetype encodeForScale(QStringView text, char* out, qsizetype limit) {
    const std::array<char, 0x10000>& bytes = scaleBytes();
    qsizetype written = 0;
    for (qsizetype in = 0; in < text.size() && written < limit; ++in) {
        const QChar c = text.at(in);
        if (c.isHighSurrogate() && in + 1 < text.size() && text.at(in + 1).isLowSurrogate())
            ++in;
        out[written++] = bytes[c.unicode()];
    }
    return written;
}

// Characters from..from+count-1 (0-based) of the text followed by spaces: a short text comes
// out filled with spaces, a long one cut.
char* putCut(char* out, const char* text, qsizetype size, qsizetype from, qsizetype count) {
    const qsizetype available = qBound(qsizetype(0), size - from, count);
    out = std::copy_n(text + (available > 0 ? from : 0), available, out);
    return std::fill_n(out, count - available, ' ');
}

template <std::size_t N> char* put(char* out, const char (&literal)[N]) {
    return std::copy_n(literal, N - 1, out);
}

// One record: barcode characters 4-7, description 1-28 and 29-55, the price field (price text
// characters 4-6 and 8-9), barcode characters 3-8 and 1-2, between fixed blanks and tabs.
void appendRecord(QByteArray& out, QStringView barcodeText, QStringView descriptionText, const PriceText& price,
                  char decimalPoint) {
    char barcode[kBarcodeUsed];
    char description[kDescriptionUsed];
    const qsizetype barcodeSize = encodeForScale(barcodeText, barcode, kBarcodeUsed);
    const qsizetype descriptionSize = encodeForScale(descriptionText, description, kDescriptionUsed);
    char record[kRecordSize];
    char* at = putCut(record, barcode, barcodeSize, 3, 4);
    at = put(at, "\t");
    at = putCut(at, description, descriptionSize, 0, 28);
    at = put(at, "\t");
    at = putCut(at, description, descriptionSize, 28, 27);
    at = put(at, " \t");
    price.writeField(at, decimalPoint);
    at = put(at + 5, "   \t   \t    \t");
    at = putCut(at, barcode, barcodeSize, 2, 6);
    at = put(at, "\t");
    at = putCut(at, barcode, barcodeSize, 0, 2);
    at = put(at, "\t   \t\r\n");
    Q_ASSERT(at == record + kRecordSize);
    out.append(record, kRecordSize);
}

} // namespace

QString scaleFileName() {
    return QStringLiteral("CASTerazi.PLU");
}

QByteArray scaleRecord(const ScaleRow& row, char decimalPoint) {
    QByteArray record;
    appendRecord(record, row.barkod, row.cinsi, PriceText(row.fiyat), decimalPoint);
    return record;
}

bool priceFitsScale(double price) {
    return PriceText(price).fits();
}

ScaleExportResult exportScaleFile(Connection& connection, const QString& path, char decimalPoint,
                                  double ceiling) {
    QSqlQuery query = connection.exec(scaleExportSql());
    const QSqlRecord fields = query.record();
    const int kod = fields.indexOf(QStringLiteral("STKKOD"));
    const int barkod = fields.indexOf(QStringLiteral("STKBARKOD"));
    const int cinsi = fields.indexOf(QStringLiteral("STKCINSI"));
    const int fiyat = fields.indexOf(QStringLiteral("STKFIYTUTAR"));

    ScaleExportResult result;
    QSet<QString> unfit;
    QByteArray bytes;
    while (query.next()) {
        const std::optional<double> shown = priceToShow(query.value(fiyat), ceiling);
        if (!shown || !PriceText(*shown).fits()) {
            const QString code = query.value(kod).toString();
            if (unfit.contains(code))
                continue;
            unfit.insert(code);
            if (int(result.unfit.size()) < kListedUnfitCodes)
                result.unfit.push_back({code, query.value(cinsi).toString(), shown});
            continue;
        }
        appendRecord(bytes, query.value(barkod).toString(), query.value(cinsi).toString(), PriceText(*shown),
                     decimalPoint);
        ++result.records;
    }
    // A read that stopped half way (a server lost mid-read) is no complete file.
    if (query.lastError().isValid())
        throw AppError(QStringLiteral("Terazi dosyası için ürünler okunurken hata: %1").arg(query.lastError().text()));
    result.unfitProducts = int(unfit.size());
    const FileWrite write = replaceOrRewriteFile(path, bytes);
    result.written = write.done;
    result.failure = write.failure;
    return result;
}

char localeDecimalPoint() {
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point.front().unicode() < 0x80 ? char(point.front().unicode()) : '.';
}

QString scaleExportMessage(const ScaleExportResult& result) {
    if (result.written)
        return QStringLiteral("Dosya Oluşturuldu");
    return result.failure.isEmpty() ? QStringLiteral("Dosya açılamıyor")
                                    : QStringLiteral("Dosya açılamıyor: ") + result.failure;
}

std::optional<QString> scalePriceWarning(const ScaleExportResult& result) {
    if (!result.written || result.unfitProducts == 0)
        return std::nullopt;
    QString text = QStringLiteral("%1 ürün terazi dosyasına yazılmadı: fiyatı yok ya da 999,99 üstünde, terazi "
                                  "bu fiyatı tutamaz. Fiyatı olmayanlara fiyat verin, ötekileri terazide elle "
                                  "tanımlayın.")
                       .arg(result.unfitProducts);
    for (const LeftOutProduct& product : result.unfit)
        text += QStringLiteral("\n%1  %2  %3").arg(product.kod, product.cinsi, priceOrMissingText(product.fiyat));
    if (result.unfitProducts > int(result.unfit.size()))
        text += QStringLiteral("\n…");
    return text;
}

} // namespace mirvak
