#pragma once

#include <QString>
#include <array>

namespace mirvak {

// The program settings file: the executable's full path with its extension replaced by ".INI".
QString programSettingsPath();
QString programSettingsPathFor(const QString& executablePath);

// The copy of the settings that the main window reads once at start and keeps for the run.
struct ProgramSettings {
    std::array<int, 7> gridAlan{132, 290, 52, 50, 29, 88, 102}; // Grid/Alan1..Alan7
    bool kasaTahsil = true;                                     // Check/" KasaTahsil"
    bool kdvDahil = true;                                       // Check/KdvDahil
    int kampanyaR = 1;                                          // Chek/KampanyaR
    QString flag = QStringLiteral("27");
    QString kod = QStringLiteral("5");
    QString miktar = QStringLiteral("2");
    QString ondalik = QStringLiteral("3");
    QString yaz = QStringLiteral("Hayır");
    QString sayim = QStringLiteral("Kapalı");
    QString fiyatGir = QStringLiteral("Kapalı");
    QString cariKod;
    QString kasaAc = QStringLiteral("C:\\");
    QString satici;
    QString kasa = QStringLiteral("Merkez Kasa");
    QString depo = QStringLiteral("Merkez Depo");
    QString isYeri = QStringLiteral("MERKEZ");
    int perFisTipi = 11;
    int satFisTipi = 3;
    int proFisTipi = 6;
    bool stokDetay = true;
    bool yonetici = true;

    // Reads the keys in the order the main window's constructor reads them; a missing file
    // gives the defaults and is not created.
    static ProgramSettings read(const QString& path);
};

} // namespace mirvak
