#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace mirvak {

class IniFile;

// Every key of the program settings file, with its type and default, in one table: each reader
// and writer goes through the entries below, so a key or a default is written down once.

enum class SettingType {
    Text,    // the value as stored
    Integer, // decimal (or 0x hexadecimal) text
    Flag,    // "1" or "0"; any other number reads as set
};

// One row of the table, as documentation and tests see it.
struct SettingInfo {
    QString section;
    QString key;
    SettingType type;
    QVariant defaultValue;
    QString readBy;
    QString writtenBy;
};

template <typename T> class Setting {
public:
    Setting(const char* section, const char* key, T defaultValue, const char* readBy, const char* writtenBy);

    const QString& section() const { return m_info.section; }
    const QString& key() const { return m_info.key; }
    const T& defaultValue() const { return m_default; }

    // The stored value, or the default when the key is missing (or, for numbers, not a number).
    T read(const IniFile& ini) const;
    void write(IniFile& ini, const T& value) const;

    const SettingInfo& info() const { return m_info; }

private:
    T m_default;
    SettingInfo m_info;
};

extern template class Setting<QString>;
extern template class Setting<int>;
extern template class Setting<bool>;

namespace settings {

// Section "Grid": column widths of a sales grid, read at start and kept.
const Setting<int>& gridAlan(int column); // Alan1 .. Alan7

// Sections "Check" and "Chek": till options read at start.
extern const Setting<bool> kasaTahsil; // the key has a leading blank: " KasaTahsil"
extern const Setting<bool> kdvDahil;
extern const Setting<int> kampanyaR;

// Section "Param": the terminal's settings.
extern const Setting<QString> flag;    // weighed-barcode prefix
extern const Setting<QString> kod;     // digits of the item code
extern const Setting<QString> miktar;  // digits of whole quantity
extern const Setting<QString> ondalik; // digits of the decimals
extern const Setting<QString> yaz;
extern const Setting<QString> sayim;
extern const Setting<QString> stokBakiye;
extern const Setting<QString> fiyatGir;
extern const Setting<QString> cariKod;
extern const Setting<QString> kasaAc;
extern const Setting<QString> satici;
extern const Setting<QString> kasa;
extern const Setting<QString> depo;
extern const Setting<QString> isYeri;
extern const Setting<QString> depart;
extern const Setting<int> perFisTipi;
extern const Setting<int> satFisTipi;
extern const Setting<int> proFisTipi;
extern const Setting<bool> stokDetay;
extern const Setting<bool> paraUstu;
extern const Setting<bool> yonetici; // the manager flag
// A terminal on the wall that nobody attends: not-found on the screen instead of a box, and the
// idle screen after so many seconds without a scan (0: never).
extern const Setting<bool> kiosk;
extern const Setting<int> bosEkranSn;
// Minutes between refreshes of the local price snapshot (0: never refreshed by the terminal).
extern const Setting<int> snapshotDk;
// The manager PIN as a salted, slow hash (never the PIN itself; empty: no PIN), and the minutes
// without a key press after which a PIN's unlock ends.
extern const Setting<QString> yoneticiPin;
extern const Setting<int> yoneticiSureDk;
// The ceiling of a price typed into the price change dialog, in liras: a price at or above it is
// refused as a slip (a scanned barcode, a digit too many).
extern const Setting<int> azamiFiyat;
// The wrong PINs typed in a row and, once too many, the time (UTC, "yyyy-MM-ddTHH:mm:ssZ") until
// which the prompt stays shut: kept in the file so that a restart neither opens a shut prompt nor
// starts the count again.
extern const Setting<int> yanlisPin;
extern const Setting<QString> pinKilitBitis;
// Spoken prices: the terminal says each answer of the look-up after drawing it, at this volume
// (0 to 100 % of the audio output's).
extern const Setting<bool> sesliFiyat;
extern const Setting<int> sesDuzeyi;

// Sections "GunlukSatis1", "GunlukHesap1", "DepartmanRap1" and "KasaRapor1": the filters each
// report dialog ran last, which it starts with the next time (the dates start as always).
extern const Setting<QString> gunlukSatisIslemTuru;
extern const Setting<QString> gunlukSatisAciklama;
extern const Setting<QString> gunlukSatisStokGrubu;
extern const Setting<QString> gunlukSatisSatici;
extern const Setting<QString> gunlukSatisSaat1;
extern const Setting<QString> gunlukSatisSaat2;
extern const Setting<QString> gunlukHesapSatici;
extern const Setting<QString> gunlukHesapSaat1;
extern const Setting<QString> gunlukHesapSaat2;
extern const Setting<QString> departmanRapDepartman;
extern const Setting<QString> departmanRapSaat1;
extern const Setting<QString> departmanRapSaat2;
extern const Setting<bool> kasaRaporDevir;
// Section "Onizleme": the report preview's size in pixels and its zoom as last chosen.
extern const Setting<int> onizlemeGenislik;
extern const Setting<int> onizlemeYukseklik;
extern const Setting<QString> onizlemeYakinlastirma;

// The whole table, in the order of the file's sections.
const std::vector<SettingInfo>& all();

} // namespace settings

} // namespace mirvak
