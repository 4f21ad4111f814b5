#include "config/ProgramSettings.h"

#include "config/IniFile.h"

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

ProgramSettings ProgramSettings::read(const QString& path) {
    const IniFile ini(path);
    ProgramSettings s;

    const QString grid = QStringLiteral("Grid");
    for (std::size_t i = 0; i < s.gridAlan.size(); ++i)
        s.gridAlan[i] = ini.readInteger(grid, QStringLiteral("Alan%1").arg(i + 1), s.gridAlan[i]);

    const QString check = QStringLiteral("Check");
    s.kasaTahsil = ini.readBool(check, QStringLiteral(" KasaTahsil"), s.kasaTahsil);
    s.kdvDahil = ini.readBool(check, QStringLiteral("KdvDahil"), s.kdvDahil);
    s.kampanyaR = ini.readInteger(QStringLiteral("Chek"), QStringLiteral("KampanyaR"), s.kampanyaR);

    const QString param = QStringLiteral("Param");
    const auto text = [&](const char* key, QString& value) {
        value = ini.readString(param, QLatin1String(key), value);
    };
    text("Flag", s.flag);
    text("Kod", s.kod);
    text("Miktar", s.miktar);
    text("Ondalik", s.ondalik);
    text("Yaz", s.yaz);
    text("Sayim", s.sayim);
    text("FiyatGir", s.fiyatGir);
    text("CariKod", s.cariKod);
    text("KasaAc", s.kasaAc);
    text("Satici", s.satici);
    text("Kasa", s.kasa);
    text("Depo", s.depo);
    text("IsYeri", s.isYeri);
    s.perFisTipi = ini.readInteger(param, QStringLiteral("PERFISTIPI"), s.perFisTipi);
    s.satFisTipi = ini.readInteger(param, QStringLiteral("SATFISTIPI"), s.satFisTipi);
    s.proFisTipi = ini.readInteger(param, QStringLiteral("PROFISTIPI"), s.proFisTipi);
    s.stokDetay = ini.readBool(param, QStringLiteral("StokDetay"), s.stokDetay);
    s.yonetici = ini.readBool(param, QStringLiteral("Yonetici"), s.yonetici);
    return s;
}

} // namespace mirvak
