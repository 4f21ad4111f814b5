#pragma once

#include <QRectF>
#include <QString>

class QPainter;

namespace mirvak::report {

// Paints data as a barcode ("ean13" or "code128") filling rect, bars as vector shapes so that
// they stay sharp in a PDF. Data the symbology cannot carry is printed as plain text instead.
void paintBarcode(QPainter& painter, const QRectF& rect, const QString& symbology, const QString& data);

// True when the symbology can carry the data.
bool barcodeEncodes(const QString& symbology, const QString& data);

} // namespace mirvak::report
