#pragma once

#include <QRectF>
#include <QString>

#include <vector>

namespace mirvak::report {

// The bars of data as a barcode ("ean13" or "code128") filling rect, as vector shapes so that
// they stay sharp in a PDF; none when the symbology cannot carry the data.
std::vector<QRectF> barcodeBars(const QString& symbology, const QString& data, const QRectF& rect);

// True when the symbology can carry the data.
bool barcodeEncodes(const QString& symbology, const QString& data);

} // namespace mirvak::report
