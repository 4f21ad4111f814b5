#pragma once

#include <QString>

namespace mirvak {

class Connection;
class IniFile;
struct SqlText;

// What the stored controls of the parameters window hold: the values its constructor loads from
// section "Param" of the program settings file and its save command writes back. A fresh value
// carries the settings table's defaults and, for "Para Kasası:", the window's design value.
struct ParamFormSettings {
    ParamFormSettings();

    QString flag;        // Edit1 "Flag Tanımı:"
    QString kod;         // Edit2 "Kod:"
    QString miktar;      // Edit3 "Miktar:"
    QString ondalik;     // Edit4 "Ondalık:"
    QString yaz;         // ComboBox1 "Yazdır :"
    QString stokBakiye;  // cxComboBox6 "Stok Bakiye:"
    QString fiyatGir;    // ComboBox3 "Fiyat Gir :"
    QString kasa;        // cxComboBox2 "Kasa :"
    QString depo;        // cxComboBox1 "Depo :"
    QString cariKod;     // cxComboBox3 "Cari Kod:"
    QString isYeri;      // cxComboBox5 "İş Yeri :"
    QString depart;      // cxComboBox7 "Departman:"
    bool stokDetay;      // CheckBox1 "Stok Detayı:"
    bool paraUstu;       // CheckBox3 "Para Üstü:"
    bool yonetici;       // CheckBox2 "Yönetici:"
    int perFisTipi;      // cxSpinEdit1, never loaded
    int satFisTipi;      // cxSpinEdit2, never loaded
    int proFisTipi;      // cxSpinEdit3, never loaded
    QString kasaAc;      // cxButtonEdit1 "Para Kasası:", never loaded
    bool kiosk;          // CheckBox4 "Kiosk modu"
    QString yoneticiPin; // the manager PIN's hash; YeniPin1 "Yönetici PIN:" replaces it
    bool sesliFiyat;     // CheckBox5 "Sesli fiyat"
    int sesDuzeyi;       // SesDuzeyi1 "Ses düzeyi:", percent

    // Overwrites the fourteen loaded keys, the manager and kiosk flags and the speech settings with the file's values
    // (a missing key or a flag that is no number gives the default); the other fields stay as
    // they are.
    // The manager flag is loaded so that a save keeps the access right that was stored.
    void loadFrom(const IniFile& ini);
    // Writes the nineteen keys in their fixed order, then the kiosk flag, the speech settings and the PIN's hash.
    void writeTo(IniFile& ini) const;
    // Writes the keys into the file at path in one atomic replacement: all or none.
    // Throws AppError "Unable to write to <path>" when the file cannot be written.
    void save(const QString& path) const;
};

} // namespace mirvak
