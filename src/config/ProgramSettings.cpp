/*
 * Finds the settings file next to the executable and fills ProgramSettings from it. Every field is
 * read through its entry in the settings table, so a missing key gives that entry's default, and
 * the default constructor gets its values from the same table by reading an IniFile built on an
 * empty path. read() and the constructor share readFrom, which overwrites each field in turn.
 */
#include "config/ProgramSettings.h"

#include "config/IniFile.h"
#include "config/Settings.h"

#include <algorithm>

namespace mirvak {

QString programSettingsPathFor(const QString& executablePath) {
    // The name starts after the last '/' or '\\'; with neither, both indexes are -1 and nameStart
    // is 0. For "C:\\POS\\mirvak.exe", nameStart is 7 and the dot is at 13, giving
    // "C:\\POS\\mirvak.INI".
    const qsizetype nameStart = std::max(executablePath.lastIndexOf(QLatin1Char('/')),
                                         executablePath.lastIndexOf(QLatin1Char('\\'))) +
                                1;
    const qsizetype dot = executablePath.lastIndexOf(QLatin1Char('.'));
    // A dot before the name belongs to a folder and is kept: "/opt/app.d/mirvak" has its dot at 8
    // and its name at 11, so the result is "/opt/app.d/mirvak.INI".
    const QString base = dot >= nameStart ? executablePath.left(dot) : executablePath;
    return base + QStringLiteral(".INI");
}

// A file that is not there reads as the table's defaults.
ProgramSettings::ProgramSettings() {
    readFrom(IniFile(QString()));
}

ProgramSettings ProgramSettings::read(const QString& path) {
    // The default constructor has already filled s with the table's defaults; readFrom then
    // overwrites every field from the file.
    ProgramSettings s;
    s.readFrom(IniFile(path));
    return s;
}

void ProgramSettings::readFrom(const IniFile& ini) {
    ProgramSettings& s = *this;
    // The table's columns are numbered from 1, hence i + 1. The array's seven places match the
    // table's seven Alan entries, and gridAlan throws for an eighth.
    for (std::size_t i = 0; i < s.gridAlan.size(); ++i)
        s.gridAlan[i] = settings::gridAlan(int(i) + 1).read(ini);
    s.kasaTahsil = settings::kasaTahsil.read(ini);
    s.kdvDahil = settings::kdvDahil.read(ini);
    s.kampanyaR = settings::kampanyaR.read(ini);
    s.flag = settings::flag.read(ini);
    s.kod = settings::kod.read(ini);
    s.miktar = settings::miktar.read(ini);
    s.ondalik = settings::ondalik.read(ini);
    s.yaz = settings::yaz.read(ini);
    s.sayim = settings::sayim.read(ini);
    s.fiyatGir = settings::fiyatGir.read(ini);
    s.cariKod = settings::cariKod.read(ini);
    s.kasaAc = settings::kasaAc.read(ini);
    s.satici = settings::satici.read(ini);
    s.kasa = settings::kasa.read(ini);
    s.depo = settings::depo.read(ini);
    s.isYeri = settings::isYeri.read(ini);
    s.perFisTipi = settings::perFisTipi.read(ini);
    s.satFisTipi = settings::satFisTipi.read(ini);
    s.proFisTipi = settings::proFisTipi.read(ini);
    s.stokDetay = settings::stokDetay.read(ini);
    s.yonetici = settings::yonetici.read(ini);
    s.kiosk = settings::kiosk.read(ini);
    s.bosEkranSn = settings::bosEkranSn.read(ini);
    s.snapshotDk = settings::snapshotDk.read(ini);
    s.yoneticiPin = settings::yoneticiPin.read(ini);
    s.yoneticiSureDk = settings::yoneticiSureDk.read(ini);
    s.azamiFiyat = settings::azamiFiyat.read(ini);
    s.sesliFiyat = settings::sesliFiyat.read(ini);
    s.sesDuzeyi = settings::sesDuzeyi.read(ini);
}

} // namespace mirvak
