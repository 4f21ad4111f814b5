#include "params/ParamSettings.h"

#include "config/AppError.h"
#include "config/IniFile.h"
#include "data/Connection.h"

#include <QSqlRecord>
#include <QStringList>

namespace mirvak {

namespace {

const QString kSection = QStringLiteral("Param");

} // namespace

void ParamFormSettings::loadFrom(const IniFile& ini) {
    flag = ini.readString(kSection, QStringLiteral("Flag"), QStringLiteral("27"));
    kod = ini.readString(kSection, QStringLiteral("Kod"), QStringLiteral("5"));
    miktar = ini.readString(kSection, QStringLiteral("Miktar"), QStringLiteral("2"));
    ondalik = ini.readString(kSection, QStringLiteral("Ondalik"), QStringLiteral("3"));
    yaz = ini.readString(kSection, QStringLiteral("Yaz"), QStringLiteral("Hayır"));
    stokBakiye = ini.readString(kSection, QStringLiteral("StokBakiye"), QStringLiteral("Devam"));
    fiyatGir = ini.readString(kSection, QStringLiteral("FiyatGir"), QStringLiteral("Kapalı"));
    kasa = ini.readString(kSection, QStringLiteral("Kasa"), QStringLiteral("Merkez Kasa"));
    depo = ini.readString(kSection, QStringLiteral("Depo"), QStringLiteral("Merkez Depo"));
    cariKod = ini.readString(kSection, QStringLiteral("CariKod"), QString());
    isYeri = ini.readString(kSection, QStringLiteral("IsYeri"), QStringLiteral("MERKEZ"));
    depart = ini.readString(kSection, QStringLiteral("Depart"), QString());
    stokDetay = ini.readBool(kSection, QStringLiteral("StokDetay"), true);
    paraUstu = ini.readBool(kSection, QStringLiteral("ParaUstu"), true);
    yonetici = ini.readBool(kSection, QStringLiteral("Yonetici"), true);
}

void ParamFormSettings::writeTo(IniFile& ini) const {
    ini.writeString(kSection, QStringLiteral("Flag"), flag);
    ini.writeString(kSection, QStringLiteral("Kod"), kod);
    ini.writeString(kSection, QStringLiteral("Miktar"), miktar);
    ini.writeString(kSection, QStringLiteral("Ondalik"), ondalik);
    ini.writeString(kSection, QStringLiteral("Yaz"), yaz);
    ini.writeString(kSection, QStringLiteral("StokBakiye"), stokBakiye);
    ini.writeString(kSection, QStringLiteral("FiyatGir"), fiyatGir);
    ini.writeString(kSection, QStringLiteral("Kasa"), kasa);
    ini.writeString(kSection, QStringLiteral("Depo"), depo);
    ini.writeString(kSection, QStringLiteral("CariKod"), cariKod);
    ini.writeString(kSection, QStringLiteral("IsYeri"), isYeri);
    ini.writeString(kSection, QStringLiteral("Depart"), depart);
    ini.writeBool(kSection, QStringLiteral("StokDetay"), stokDetay);
    ini.writeBool(kSection, QStringLiteral("ParaUstu"), paraUstu);
    ini.writeBool(kSection, QStringLiteral("Yonetici"), yonetici);
    ini.writeInteger(kSection, QStringLiteral("PERFISTIPI"), perFisTipi);
    ini.writeInteger(kSection, QStringLiteral("SATFISTIPI"), satFisTipi);
    ini.writeInteger(kSection, QStringLiteral("PROFISTIPI"), proFisTipi);
    ini.writeString(kSection, QStringLiteral("KasaAc"), kasaAc);
}

void ParamFormSettings::save(const QString& path) const {
    IniFile ini(path);
    writeTo(ini);
    ini.save();
}

QStringList columnTexts(Connection& connection, const SqlText& statement, const QString& column) {
    QSqlQuery query = connection.exec(statement);
    const int field = query.record().indexOf(column);
    if (field < 0)
        throw AppError(QStringLiteral("Field '%1' not found").arg(column));
    QStringList texts;
    while (query.next())
        texts << query.value(field).toString();
    return texts;
}

} // namespace mirvak
