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
#include <QStringEncoder>
#include <vector>

namespace mirvak {

namespace {

constexpr int kListedUnfitCodes = 10;
constexpr qsizetype kRecordSize = 97;
// The scale reads one byte per character, in the Turkish Windows code page.
constexpr const char* kScaleEncoding = "windows-1254";

// The price as "000000.00" formats it: rounded to two decimals, at least six integer digits.
QByteArray priceText(double price) {
    QByteArray text = QByteArray::number(price, 'f', 2);
    const qsizetype point = text.indexOf('.');
    if (point < 6)
        text.prepend(QByteArray(6 - point, '0'));
    return text;
}

bool fits(const QByteArray& text) {
    return text.indexOf('.') == 6 && text.startsWith("000");
}

// Characters from..from+count-1 (0-based) of the text followed by spaces: a short text comes
// out filled with spaces, a long one cut.
void appendCut(QByteArray& out, QByteArrayView text, qsizetype from, qsizetype count) {
    const qsizetype available = qBound(qsizetype(0), text.size() - from, count);
    out.append(text.sliced(from < text.size() ? from : text.size(), available));
    out.append(count - available, ' ');
}

// One record: barcode characters 4-7, description 1-28 and 29-55, the price field (price text
// characters 4-6 and 8-9), barcode characters 3-8 and 1-2, between fixed blanks and tabs.
void appendRecord(QByteArray& out, QByteArrayView barcode, QByteArrayView description, QByteArray price,
                  char decimalPoint) {
    price[price.indexOf('.')] = decimalPoint;
    appendCut(out, barcode, 3, 4);
    out.append('\t');
    appendCut(out, description, 0, 28);
    out.append('\t');
    appendCut(out, description, 28, 27);
    out.append(" \t");
    out.append(price.sliced(3, 3));
    out.append(price.sliced(7, 2));
    out.append("   \t   \t    \t");
    appendCut(out, barcode, 2, 6);
    out.append('\t');
    appendCut(out, barcode, 0, 2);
    out.append("\t   \t\r\n");
}

// The characters code page 1254 has a byte for, control characters aside.
const std::vector<bool>& printableInCodePage() {
    static const std::vector<bool> printable = [] {
        std::vector<bool> set(0x10000, false);
        QByteArray bytes;
        for (int byte = 0x20; byte < 0x100; ++byte)
            if (byte != 0x7F)
                bytes.append(char(byte));
        const QString decoded = QStringDecoder(kScaleEncoding)(bytes);
        for (QChar c : decoded)
            if (c != QChar::ReplacementCharacter && c.category() != QChar::Other_Control)
                set[c.unicode()] = true;
        return set;
    }();
    return printable;
}

// Control characters become spaces, characters the code page lacks (one "?" for a character
// beyond the 16-bit range, which takes two QChars) a question mark.
void cleanForScale(QString& text) {
    const std::vector<bool>& printable = printableInCodePage();
    qsizetype out = 0;
    for (qsizetype in = 0; in < text.size(); ++in) {
        const QChar c = text.at(in);
        if (printable[c.unicode()])
            text[out++] = c;
        else if (c.category() == QChar::Other_Control)
            text[out++] = QLatin1Char(' ');
        else {
            if (c.isHighSurrogate() && in + 1 < text.size() && text.at(in + 1).isLowSurrogate())
                ++in;
            text[out++] = QLatin1Char('?');
        }
    }
    text.truncate(out);
}

// Encodes into a buffer kept from row to row, so that a row costs no allocation.
class Cp1254 {
public:
    QByteArrayView operator()(QByteArray& buffer, QString text) {
        cleanForScale(text);
        buffer.resize(m_encoder.requiredSpace(text.size()));
        char* end = m_encoder.appendToBuffer(buffer.data(), text);
        return QByteArrayView(buffer.constData(), end - buffer.constData());
    }

private:
    QStringEncoder m_encoder{kScaleEncoding};
};

} // namespace

QString scaleFileName() {
    return QStringLiteral("CASTerazi.PLU");
}

QByteArray scaleRecord(const ScaleRow& row, char decimalPoint) {
    Cp1254 encode;
    QByteArray barcode, description, record;
    record.reserve(kRecordSize);
    appendRecord(record, encode(barcode, row.barkod), encode(description, row.cinsi), priceText(row.fiyat),
                 decimalPoint);
    return record;
}

bool priceFitsScale(double price) {
    return fits(priceText(price));
}

ScaleExportResult exportScaleFile(Connection& connection, const QString& path, char decimalPoint) {
    QSqlQuery query = connection.exec(scaleExportSql());
    const QSqlRecord fields = query.record();
    const int kod = fields.indexOf(QStringLiteral("STKKOD"));
    const int barkod = fields.indexOf(QStringLiteral("STKBARKOD"));
    const int cinsi = fields.indexOf(QStringLiteral("STKCINSI"));
    const int fiyat = fields.indexOf(QStringLiteral("STKFIYTUTAR"));

    ScaleExportResult result;
    QSet<QString> unfit;
    Cp1254 encode;
    QByteArray barcode, description, bytes;
    while (query.next()) {
        const std::optional<double> stored = storedPrice(query.value(fiyat));
        if (!stored)
            continue;
        const QByteArray price = priceText(*stored);
        if (!fits(price)) {
            const QString code = query.value(kod).toString();
            if (unfit.contains(code))
                continue;
            unfit.insert(code);
            if (int(result.unfit.size()) < kListedUnfitCodes)
                result.unfit.push_back({code, query.value(cinsi).toString(), *stored});
            continue;
        }
        appendRecord(bytes, encode(barcode, query.value(barkod).toString()),
                     encode(description, query.value(cinsi).toString()), price, decimalPoint);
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
    const QLocale locale;
    QString text = QStringLiteral("%1 ürün terazi dosyasına yazılmadı: fiyatı 999,99 üstünde, terazi bu fiyatı "
                                  "tutamaz. Bu ürünleri terazide elle tanımlayın.")
                       .arg(result.unfitProducts);
    for (const LeftOutProduct& product : result.unfit)
        text += QStringLiteral("\n%1  %2  %3").arg(product.kod, product.cinsi, locale.toCurrencyString(product.fiyat));
    if (result.unfitProducts > int(result.unfit.size()))
        text += QStringLiteral("\n…");
    return text;
}

} // namespace mirvak
