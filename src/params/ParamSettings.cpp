#include "params/ParamSettings.h"

#include "config/AppError.h"
#include "config/IniFile.h"
#include "config/Settings.h"
#include "data/Connection.h"

#include <QSqlRecord>
#include <QStringList>

namespace mirvak {

namespace {

// The field's design value differs from the key's default in the case of the drive letter only.
const QString kKasaAcDesignValue = QStringLiteral("c:\\");

} // namespace

// The loaded keys start as the table's defaults (a file that is not there reads so); the keys
// the window never loads start as the defaults too, but "Para Kasası:" as its design value.
ParamFormSettings::ParamFormSettings()
    : perFisTipi(settings::perFisTipi.defaultValue()), satFisTipi(settings::satFisTipi.defaultValue()),
      proFisTipi(settings::proFisTipi.defaultValue()), kasaAc(kKasaAcDesignValue) {
    loadFrom(IniFile(QString()));
}

void ParamFormSettings::loadFrom(const IniFile& ini) {
    flag = settings::flag.read(ini);
    kod = settings::kod.read(ini);
    miktar = settings::miktar.read(ini);
    ondalik = settings::ondalik.read(ini);
    yaz = settings::yaz.read(ini);
    stokBakiye = settings::stokBakiye.read(ini);
    fiyatGir = settings::fiyatGir.read(ini);
    kasa = settings::kasa.read(ini);
    depo = settings::depo.read(ini);
    cariKod = settings::cariKod.read(ini);
    isYeri = settings::isYeri.read(ini);
    depart = settings::depart.read(ini);
    stokDetay = settings::stokDetay.read(ini);
    paraUstu = settings::paraUstu.read(ini);
    yonetici = settings::yonetici.read(ini);
    kiosk = settings::kiosk.read(ini);
    yoneticiPin = settings::yoneticiPin.read(ini);
    sesliFiyat = settings::sesliFiyat.read(ini);
    sesDuzeyi = settings::sesDuzeyi.read(ini);
}

void ParamFormSettings::writeTo(IniFile& ini) const {
    settings::flag.write(ini, flag);
    settings::kod.write(ini, kod);
    settings::miktar.write(ini, miktar);
    settings::ondalik.write(ini, ondalik);
    settings::yaz.write(ini, yaz);
    settings::stokBakiye.write(ini, stokBakiye);
    settings::fiyatGir.write(ini, fiyatGir);
    settings::kasa.write(ini, kasa);
    settings::depo.write(ini, depo);
    settings::cariKod.write(ini, cariKod);
    settings::isYeri.write(ini, isYeri);
    settings::depart.write(ini, depart);
    settings::stokDetay.write(ini, stokDetay);
    settings::paraUstu.write(ini, paraUstu);
    settings::yonetici.write(ini, yonetici);
    settings::perFisTipi.write(ini, perFisTipi);
    settings::satFisTipi.write(ini, satFisTipi);
    settings::proFisTipi.write(ini, proFisTipi);
    settings::kasaAc.write(ini, kasaAc);
    settings::kiosk.write(ini, kiosk);
    settings::sesliFiyat.write(ini, sesliFiyat);
    settings::sesDuzeyi.write(ini, sesDuzeyi);
    // A terminal without a PIN keeps its file as it was; only the command line removes a PIN.
    if (!yoneticiPin.isEmpty())
        settings::yoneticiPin.write(ini, yoneticiPin);
}

void ParamFormSettings::save(const QString& path) const {
    IniFile ini(path);
    writeTo(ini);
    ini.save();
}

} // namespace mirvak
