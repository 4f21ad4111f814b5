#pragma once

#include <QString>
#include <array>

namespace mirvak {

class IniFile;

// The program settings file: the executable's full path with its extension replaced by ".INI"
// (where an installed terminal keeps it instead: InstallPaths).
QString programSettingsPathFor(const QString& executablePath);

// The copy of the settings that the main window reads once at start and keeps for the run.
struct ProgramSettings {
    // The defaults of the settings table.
    ProgramSettings();

    std::array<int, 7> gridAlan{};
    bool kasaTahsil = false;
    bool kdvDahil = false;
    int kampanyaR = 0;
    QString flag;
    QString kod;
    QString miktar;
    QString ondalik;
    QString yaz;
    QString sayim;
    QString fiyatGir;
    QString cariKod;
    QString kasaAc;
    QString satici;
    QString kasa;
    QString depo;
    QString isYeri;
    int perFisTipi = 0;
    int satFisTipi = 0;
    int proFisTipi = 0;
    bool stokDetay = false;
    bool yonetici = false;
    bool kiosk = false;
    int bosEkranSn = 0;
    int snapshotDk = 0;
    QString yoneticiPin; // the PIN's hash
    int yoneticiSureDk = 0;
    int azamiFiyat = 0;
    bool sesliFiyat = false;
    int sesDuzeyi = 0;

    // Reads the keys in the order the main window's constructor reads them; a missing file or
    // key gives the defaults of the settings table, and the file is not created.
    static ProgramSettings read(const QString& path);

private:
    void readFrom(const IniFile& ini);
};

} // namespace mirvak
