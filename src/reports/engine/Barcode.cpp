/*
 * Encodes text as EAN-13 or Code 128 with the zint library and turns the symbol's bars into
 * rectangles scaled to a target area. Both public functions go through encoded, which returns an
 * owned symbol that is deleted on every return path.
 */
#include "reports/engine/Barcode.h"


#include <memory>
#include <zint.h>

namespace mirvak::report {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

// The encoded symbol with its bars laid out, or nullptr when the data does not fit the symbology.
Symbol encoded(const QString& symbology, const QString& data) {
    if (data.isEmpty())
        return nullptr;
    Symbol symbol(ZBarcode_Create());
    // "ean13" selects zint's EAN family; any other symbology name gives Code 128.
    symbol->symbology = symbology == QLatin1String("ean13") ? BARCODE_EANX : BARCODE_CODE128;
    symbol->input_mode = UNICODE_MODE;
    // Only the bars are wanted; no human-readable text is drawn under them.
    symbol->show_hrt = 0;
    const QByteArray bytes = data.toUtf8();
    const int result = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()), 0);
    // Results below ZINT_ERROR are warnings and still count as encoded.
    if (result >= ZINT_ERROR || !symbol->vector)
        return nullptr;
    return symbol;
}

} // namespace

bool barcodeEncodes(const QString& symbology, const QString& data) {
    // The symbol is built and dropped, only to learn whether the data fits.
    return encoded(symbology, data) != nullptr;
}

std::vector<QRectF> barcodeBars(const QString& symbology, const QString& data, const QRectF& rect) {
    std::vector<QRectF> bars;
    const Symbol symbol = encoded(symbology, data);
    if (!symbol)
        return bars;
    const zint_vector& vector = *symbol->vector;
    // Scales zint's layout units to the rectangle: a symbol 100 units wide drawn 50 units wide
    // gives sx = 0.5.
    const double sx = rect.width() / double(vector.width);
    const double sy = rect.height() / double(vector.height);
    for (const zint_vector_rect* bar = vector.rectangles; bar; bar = bar->next)
        bars.emplace_back(rect.left() + double(bar->x) * sx, rect.top() + double(bar->y) * sy, double(bar->width) * sx,
                          double(bar->height) * sy);
    return bars;
}

} // namespace mirvak::report
