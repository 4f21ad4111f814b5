#include "backoffice/ScaleExport.h"

#include "config/FileReplace.h"
#include "data/Connection.h"

#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringEncoder>

#include <algorithm>
#include <optional>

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

// Encodes into a buffer kept from row to row, so that a row costs no allocation. ASCII text,
// which the code page keeps as it is (every barcode, many descriptions), is copied without the
// converter, whose every call costs more than the rest of a record.
class Cp1254 {
public:
    QByteArrayView operator()(QByteArray& buffer, const QString& text) {
        buffer.resize(std::max(m_encoder.requiredSpace(text.size()), text.size()));
        char* out = buffer.data();
        for (const QChar c : text) {
            if (c.unicode() >= 0x80) {
                char* end = m_encoder.appendToBuffer(buffer.data(), text);
                return QByteArrayView(buffer.constData(), end - buffer.constData());
            }
            *out++ = char(c.unicode());
        }
        return QByteArrayView(buffer.constData(), text.size());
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
    // The rows of one card (one per barcode) come together: its description is encoded once.
    std::optional<QString> lastDescription;
    QByteArrayView encodedDescription;
    while (query.next()) {
        const QByteArray price = priceText(query.value(fiyat).toDouble());
        const QString descriptionText = query.value(cinsi).toString();
        if (descriptionText != lastDescription) {
            encodedDescription = encode(description, descriptionText);
            lastDescription = descriptionText;
        }
        appendRecord(bytes, encode(barcode, query.value(barkod).toString()), encodedDescription, price,
                     decimalPoint);
        ++result.records;
        if (fits(price))
            continue;
        const QString code = query.value(kod).toString();
        if (unfit.contains(code))
            continue;
        unfit.insert(code);
        if (result.unfitCodes.size() < kListedUnfitCodes)
            result.unfitCodes << code;
    }
    result.unfitProducts = int(unfit.size());
    result.written = replaceFileContent(path, bytes);
    return result;
}

char localeDecimalPoint() {
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point.front().unicode() < 0x80 ? char(point.front().unicode()) : '.';
}

QString scaleExportMessage(const ScaleExportResult& result) {
    return result.written ? QStringLiteral("Dosya Oluşturuldu") : QStringLiteral("Dosya açılamıyor");
}

std::optional<QString> scalePriceWarning(const ScaleExportResult& result) {
    if (!result.written || result.unfitProducts == 0)
        return std::nullopt;
    QString text = QStringLiteral("%1 ürünün fiyatı 999,99 üstünde: terazi dosyası bu fiyatları tutamaz, "
                                  "bu ürünlerin fiyatını terazide elle girin.\n")
                       .arg(result.unfitProducts);
    text += result.unfitCodes.join(QStringLiteral(", "));
    if (result.unfitProducts > result.unfitCodes.size())
        text += QStringLiteral(", …");
    return text;
}

} // namespace mirvak
