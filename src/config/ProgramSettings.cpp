#include "config/ProgramSettings.h"

#include "config/IniFile.h"
#include "config/Settings.h"

#include <QCoreApplication>
#include <algorithm>

namespace mirvak {

QString programSettingsPathFor(const QString& executablePath) {
    const qsizetype nameStart = std::max(executablePath.lastIndexOf(QLatin1Char('/')),
                                         executablePath.lastIndexOf(QLatin1Char('\\'))) +
                                1;
    const qsizetype dot = executablePath.lastIndexOf(QLatin1Char('.'));
    const QString base = dot >= nameStart ? executablePath.left(dot) : executablePath;
    return base + QStringLiteral(".INI");
}

QString programSettingsPath() {
    return programSettingsPathFor(QCoreApplication::applicationFilePath());
}

ProgramSettings::ProgramSettings() {
    for (std::size_t i = 0; i < gridAlan.size(); ++i)
        gridAlan[i] = settings::gridAlan(int(i) + 1).defaultValue();
    kasaTahsil = settings::kasaTahsil.defaultValue();
    kdvDahil = settings::kdvDahil.defaultValue();
    kampanyaR = settings::kampanyaR.defaultValue();
    flag = settings::flag.defaultValue();
    kod = settings::kod.defaultValue();
    miktar = settings::miktar.defaultValue();
    ondalik = settings::ondalik.defaultValue();
    yaz = settings::yaz.defaultValue();
    sayim = settings::sayim.defaultValue();
    fiyatGir = settings::fiyatGir.defaultValue();
    cariKod = settings::cariKod.defaultValue();
    kasaAc = settings::kasaAc.defaultValue();
    satici = settings::satici.defaultValue();
    kasa = settings::kasa.defaultValue();
    depo = settings::depo.defaultValue();
    isYeri = settings::isYeri.defaultValue();
    perFisTipi = settings::perFisTipi.defaultValue();
    satFisTipi = settings::satFisTipi.defaultValue();
    proFisTipi = settings::proFisTipi.defaultValue();
    stokDetay = settings::stokDetay.defaultValue();
    yonetici = settings::yonetici.defaultValue();
    kiosk = settings::kiosk.defaultValue();
    bosEkranSn = settings::bosEkranSn.defaultValue();
    snapshotDk = settings::snapshotDk.defaultValue();
}

ProgramSettings ProgramSettings::read(const QString& path) {
    const IniFile ini(path);
    ProgramSettings s;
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
    return s;
}

} // namespace mirvak
