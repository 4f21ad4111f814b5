#pragma once

// A few days of retail receipts on SQLite for the daily sales tests, in a working directory
// that also holds the shipped template under FRF/.

#include "support/ShopFixture.h"

#include <QDir>
#include <QFile>

namespace mirvak::test {

// Headers (number, date, time, type, in/out flag, return flag, cancelled, salesperson):
//   1  2026-03-01 09:30:00  11  2  0  0  AHMET    lines SÜT 1L (GIDA), Ekmek (FIRIN)
//   2  2026-03-01 19:00:00  11  2  0  0  AYSE     lines Süt Tozu (GIDA), SÜTLAÇ (TATLI)
//   3  2026-03-02 18:00:30  11  2  1  0  MEHMET   line Çay (ICECEK); return flag on a sale
//   4  2026-03-02 10:00:00   4  1  1  0  AHMET    line SÜT 1L (GIDA); a return
//   5  2026-03-03 11:00:00  11  2  0  1  AHMET    cancelled
//   6  2026-03-03 12:00:00   3  2  0  0  AHMET    a sales invoice, not a receipt
//   7  2026-03-04 08:00:00  11  2  0  0  O'BRIEN  line Kız'ın Çayı (O'GRUP)
//   8  2026-02-28 12:00:00  11  2  0  0  AHMET    before the range the tests use
inline QStringList receiptRows() {
    return {
        QStringLiteral(
            "INSERT INTO FATFIS (FATFISREFNO, FATFISTAR, FATFISSAAT, FATFISTIPI, FATFISGCFLAG, FATFISIADEFLAG, "
            "FATFISIPTALFLAG, FATFISSATKOD, FATFISEVRAKNO1, FATFISCARKOD, FATFISCARUNVAN, FATFISGENTOPLAM, "
            "FATFISKDVTUTARI, FATFISARATOPLAM, FATFISGENINDTOP) VALUES "
            "(1, '2026-03-01', '09:30:00', 11, 2, 0, 0, 'AHMET', 'F001', '', '', 30, 2, 28, 0),"
            "(2, '2026-03-01', '19:00:00', 11, 2, 0, 0, 'AYSE', 'F002', 'C1', 'Yılmaz Market', 50, 4, 46, 1),"
            "(3, '2026-03-02', '18:00:30', 11, 2, 1, 0, 'MEHMET', 'F003', '', '', 12, 1, 11, 0),"
            "(4, '2026-03-02', '10:00:00', 4, 1, 1, 0, 'AHMET', 'F004', '', '', 20, 1, 19, 0),"
            "(5, '2026-03-03', '11:00:00', 11, 2, 0, 1, 'AHMET', 'F005', '', '', 9, 0, 9, 0),"
            "(6, '2026-03-03', '12:00:00', 3, 2, 0, 0, 'AHMET', 'F006', '', '', 9, 0, 9, 0),"
            "(7, '2026-03-04', '08:00:00', 11, 2, 0, 0, 'O''BRIEN', 'F007', '', '', 5, 0, 5, 0),"
            "(8, '2026-02-28', '12:00:00', 11, 2, 0, 0, 'AHMET', 'F008', '', '', 7, 0, 7, 0)"),
        QStringLiteral(
            "INSERT INTO FATHAR (FATHARREFNO, FATHARSIRANO, FATHARSTKKOD, FATHARSTKCINS, FATHAROZKOD1, "
            "FATHARMIKTAR, FATHARSTKBRM, FATHARFIYAT, FATHARTUTAR, FATHARKDVYUZ, FATHARKDVTUTAR) VALUES "
            "(1, 1, 'S1', 'SÜT 1L', 'GIDA', 2, 'ADET', 10, 20, 8, 1.6),"
            "(1, 2, 'E1', 'Ekmek', 'FIRIN', 1, 'ADET', 10, 10, 1, 0.1),"
            "(2, 1, 'S2', 'Süt Tozu', 'GIDA', 1, 'PAKET', 30, 30, 8, 2.4),"
            "(2, 2, 'S3', 'SÜTLAÇ', 'TATLI', 2, 'ADET', 10, 20, 8, 1.6),"
            "(3, 1, 'C1', 'Çay', 'ICECEK', 1, 'PAKET', 12, 12, 8, 0.96),"
            "(4, 1, 'S1', 'SÜT 1L', 'GIDA', 2, 'ADET', 10, 20, 8, 1.6),"
            "(5, 1, 'S1', 'SÜT 1L', 'GIDA', 1, 'ADET', 9, 9, 8, 0.7),"
            "(6, 1, 'S1', 'SÜT 1L', 'GIDA', 1, 'ADET', 9, 9, 8, 0.7),"
            "(7, 1, 'K1', 'Kız''ın Çayı', 'O''GRUP', 1, 'ADET', 5, 5, 8, 0.4),"
            "(8, 1, 'S1', 'SÜT 1L', 'GIDA', 1, 'ADET', 7, 7, 8, 0.5)"),
        QStringLiteral("INSERT INTO SATPLSKART (SATPLSKOD, SATPLSADI) VALUES ('AHMET', 'Ahmet'), ('AYSE', 'Ayşe'),"
                       " ('MEHMET', 'Mehmet')"),
        QStringLiteral("INSERT INTO STKGRUP (STKGRPKOD) VALUES ('FIRIN'), ('GIDA'), ('TATLI')"),
    };
}

// The receipts shop with the shipped template under FRF/ of its working directory.
class DailySalesFixture : public ShopFixture {
public:
    DailySalesFixture() : ShopFixture(Shop{receiptRows(), {}}) {
        copyTemplates(dir, {QStringLiteral("FRF/SatisRap.frf")});
    }
};

} // namespace mirvak::test
