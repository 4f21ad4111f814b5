#include "backoffice/ScaleExport.h"

#include "config/FileReplace.h"
#include "data/Connection.h"

#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringEncoder>

namespace mirvak {

namespace {

constexpr int kListedUnfitCodes = 10;
constexpr qsizetype kRecordSize = 97;
// The scale reads one byte per character, in the Turkish Windows code page.
constexpr const char* kScaleEncoding = "windows-1254";

QByteArray padded(QByteArray bytes, qsizetype spaces) {
    bytes.append(spaces, ' ');
    return bytes;
}

// The price as "000000.00" formats it: rounded to two decimals, at least six integer digits.
QByteArray priceText(double price) {
    QByteArray text = QByteArray::number(price, 'f', 2);
    const qsizetype point = text.indexOf('.');
    if (point < 6)
        text.prepend(QByteArray(6 - point, '0'));
    return text;
}

QByteArray priceField(double price, char decimalPoint) {
    QByteArray text = priceText(price);
    text[text.indexOf('.')] = decimalPoint;
    return text.mid(3, 3) + text.mid(7, 2);
}

QByteArray record(const QByteArray& barcode, const QByteArray& description, double price, char decimalPoint) {
    const QByteArray bar = padded(barcode, 20);
    const QByteArray text = padded(description, 66);
    QByteArray line;
    line.reserve(kRecordSize);
    line += bar.mid(3, 4);
    line += '\t';
    line += text.mid(0, 28);
    line += '\t';
    line += text.mid(28, 27);
    line += " \t";
    line += priceField(price, decimalPoint);
    line += "   \t   \t    \t";
    line += bar.mid(2, 6);
    line += '\t';
    line += bar.mid(0, 2);
    line += "\t   \t\r\n";
    return line;
}

} // namespace

QString scaleFileName() {
    return QStringLiteral("CASTerazi.PLU");
}

QByteArray scaleRecord(const ScaleRow& row, char decimalPoint) {
    QStringEncoder encoder(kScaleEncoding);
    return record(encoder.encode(row.barkod), encoder.encode(row.cinsi), row.fiyat, decimalPoint);
}

bool priceFitsScale(double price) {
    const QByteArray text = priceText(price);
    return text.indexOf('.') == 6 && text.startsWith("000");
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
    QStringEncoder encoder(kScaleEncoding);
    QByteArray bytes;
    while (query.next()) {
        const double price = query.value(fiyat).toDouble();
        bytes += record(encoder.encode(query.value(barkod).toString()),
                        encoder.encode(query.value(cinsi).toString()), price, decimalPoint);
        ++result.records;
        if (priceFitsScale(price))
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
