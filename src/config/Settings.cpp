/*
 * Defines the Setting template and every entry of the settings table. Each Setting keeps its
 * default and a SettingInfo row built once in its constructor. read and write pick the matching
 * typed IniFile call at compile time, and only the QString, int and bool forms are instantiated
 * here for other files to link against. all() copies every row, once, into a static vector,
 * grouped by the file's sections. The readBy and writtenBy texts are only recorded in SettingInfo;
 * read and write never consult them.
 */
#include "config/Settings.h"

#include "config/IniFile.h"

#include <array>
#include <type_traits>

namespace mirvak {

namespace {

// The primary template has no definition, so building a Setting of any type other than these three
// fails.
template <typename T> constexpr SettingType typeOf();
template <> constexpr SettingType typeOf<QString>() { return SettingType::Text; }
template <> constexpr SettingType typeOf<int>() { return SettingType::Integer; }
template <> constexpr SettingType typeOf<bool>() { return SettingType::Flag; }

// Labels stored as readBy and writtenBy in SettingInfo; nothing in this file branches on them.
constexpr const char* kStart = "main window at start";
constexpr const char* kParamWindow = "parameters window";
constexpr const char* kSave = "parameters window's save";
constexpr const char* kNobody = "";

} // namespace

// m_default is declared before m_info and so is set first; QVariant::fromValue(m_default) then
// sees the moved-in value. Declaring m_info first would make it read a not-yet-built member.
template <typename T>
Setting<T>::Setting(const char* section, const char* key, T defaultValue, const char* readBy, const char* writtenBy)
    : m_default(std::move(defaultValue)),
      m_info{QString::fromUtf8(section), QString::fromUtf8(key), typeOf<T>(), QVariant::fromValue(m_default),
             QString::fromUtf8(readBy), QString::fromUtf8(writtenBy)} {}

// if constexpr compiles only the branch for T, so QString never meets readInteger; any T that is
// neither QString nor int takes the bool branch.
template <typename T> T Setting<T>::read(const IniFile& ini) const {
    if constexpr (std::is_same_v<T, QString>)
        return ini.readString(section(), key(), m_default);
    else if constexpr (std::is_same_v<T, int>)
        return ini.readInteger(section(), key(), m_default);
    else
        return ini.readBool(section(), key(), m_default);
}

template <typename T> void Setting<T>::write(IniFile& ini, const T& value) const {
    if constexpr (std::is_same_v<T, QString>)
        ini.writeString(section(), key(), value);
    else if constexpr (std::is_same_v<T, int>)
        ini.writeInteger(section(), key(), value);
    else
        ini.writeBool(section(), key(), value);
}

// These explicit instantiations, with the header's extern template lines, keep Setting's
// out-of-line members compiled in this file only, for exactly these three types.
template class Setting<QString>;
template class Setting<int>;
template class Setting<bool>;

namespace settings {

namespace {

// Reachable only through gridAlan(); its seven entries match the seven places of
// ProgramSettings::gridAlan.
const std::array<Setting<int>, 7> kGridAlan{{
    {"Grid", "Alan1", 132, kStart, kNobody},
    {"Grid", "Alan2", 290, kStart, kNobody},
    {"Grid", "Alan3", 52, kStart, kNobody},
    {"Grid", "Alan4", 50, kStart, kNobody},
    {"Grid", "Alan5", 29, kStart, kNobody},
    {"Grid", "Alan6", 88, kStart, kNobody},
    {"Grid", "Alan7", 102, kStart, kNobody},
}};

} // namespace

// Column numbers start at 1: gridAlan(1) is index 0, "Alan1". A column of 0 or 8 makes at() throw
// std::out_of_range.
const Setting<int>& gridAlan(int column) {
    return kGridAlan.at(std::size_t(column - 1));
}

const Setting<bool> kasaTahsil{"Check", " KasaTahsil", true, kStart, kNobody};
const Setting<bool> kdvDahil{"Check", "KdvDahil", true, kStart, kNobody};
// kampanyaR is kept under the section "Chek", apart from the two "Check" keys above, and is read
// there.
const Setting<int> kampanyaR{"Chek", "KampanyaR", 1, kStart, kNobody};

const Setting<QString> flag{"Param", "Flag", QStringLiteral("27"), "main window at start, parameters window", kSave};
const Setting<QString> kod{"Param", "Kod", QStringLiteral("5"), "main window at start, parameters window", kSave};
const Setting<QString> miktar{"Param", "Miktar", QStringLiteral("2"), "main window at start, parameters window",
                              kSave};
const Setting<QString> ondalik{"Param", "Ondalik", QStringLiteral("3"), "main window at start, parameters window",
                               kSave};
const Setting<QString> yaz{"Param", "Yaz", QStringLiteral("Hayır"), "main window at start, parameters window",
                           kSave};
const Setting<QString> sayim{"Param", "Sayim", QStringLiteral("Kapalı"), kStart, kNobody};
// stokBakiye, depart and paraUstu are read only by the parameters window: ProgramSettings has no
// field for them, yet all() lists them.
const Setting<QString> stokBakiye{"Param", "StokBakiye", QStringLiteral("Devam"), kParamWindow, kSave};
const Setting<QString> fiyatGir{"Param", "FiyatGir", QStringLiteral("Kapalı"),
                                "main window at start, parameters window", kSave};
const Setting<QString> cariKod{"Param", "CariKod", QString(), "main window at start, parameters window", kSave};
// The parameters window never loads this key; its field starts as "c:\".
const Setting<QString> kasaAc{"Param", "KasaAc", QStringLiteral("C:\\"), kStart, kSave};
const Setting<QString> satici{"Param", "Satici", QString(), kStart, kNobody};
const Setting<QString> kasa{"Param", "Kasa", QStringLiteral("Merkez Kasa"), "main window at start, parameters window",
                            kSave};
const Setting<QString> depo{"Param", "Depo", QStringLiteral("Merkez Depo"), "main window at start, parameters window",
                            kSave};
const Setting<QString> isYeri{"Param", "IsYeri", QStringLiteral("MERKEZ"), "main window at start, parameters window",
                              kSave};
const Setting<QString> depart{"Param", "Depart", QString(), kParamWindow, kSave};
// The parameters window never loads the three voucher types; it saves what its fields show.
const Setting<int> perFisTipi{"Param", "PERFISTIPI", 11, kStart, kSave};
const Setting<int> satFisTipi{"Param", "SATFISTIPI", 3, kStart, kSave};
const Setting<int> proFisTipi{"Param", "PROFISTIPI", 6, kStart, kSave};
const Setting<bool> stokDetay{"Param", "StokDetay", true, "main window at start, parameters window", kSave};
const Setting<bool> paraUstu{"Param", "ParaUstu", true, kParamWindow, kSave};
const Setting<bool> yonetici{"Param", "Yonetici", true, "main window at start, parameters window", kSave};
const Setting<bool> kiosk{"Param", "Kiosk", false, "main window at start, parameters window", kSave};
const Setting<int> bosEkranSn{"Param", "BosEkranSn", 30, kStart, kNobody};
const Setting<int> snapshotDk{"Param", "SnapshotDk", 60, kStart, kNobody};
// The only key the table records as having two writers: the parameters window's save and the
// command-line set-pin.
const Setting<QString> yoneticiPin{"Param", "YoneticiPin", QString(),
                                   "main window at start, parameters window",
                                   "parameters window's save, mirvak-cli set-pin"};
const Setting<int> yoneticiSureDk{"Param", "YoneticiSureDk", 5, kStart, kNobody};
const Setting<int> azamiFiyat{"Param", "AzamiFiyat", 1000000, kStart, kNobody};
// Read and written by the manager lock itself, so the parameters window's save never touches the
// wrong-PIN count or the end of a block.
const Setting<int> yanlisPin{"Param", "YanlisPin", 0, "manager lock at start", "manager lock"};
const Setting<QString> pinKilitBitis{"Param", "PinKilitBitis", QString(), "manager lock at start", "manager lock"};
const Setting<bool> sesliFiyat{"Param", "SesliFiyat", false, "main window at start, parameters window", kSave};
const Setting<int> sesDuzeyi{"Param", "SesDuzeyi", 80, "main window at start, parameters window", kSave};

namespace {
// Each report key is read and written by the same dialog or preview, so the last filters or size
// chosen come back the next time.
constexpr const char* kReportRun = "report dialog";
constexpr const char* kPreview = "report preview";
} // namespace

const Setting<QString> gunlukSatisIslemTuru{"GunlukSatis1", "IslemTuru", QStringLiteral("PERAKENDE"), kReportRun,
                                            kReportRun};
const Setting<QString> gunlukSatisAciklama{"GunlukSatis1", "Aciklama", QString(), kReportRun, kReportRun};
const Setting<QString> gunlukSatisStokGrubu{"GunlukSatis1", "StokGrubu", QString(), kReportRun, kReportRun};
const Setting<QString> gunlukSatisSatici{"GunlukSatis1", "Satici", QString(), kReportRun, kReportRun};
const Setting<QString> gunlukSatisSaat1{"GunlukSatis1", "Saat1", QStringLiteral("00:00"), kReportRun, kReportRun};
const Setting<QString> gunlukSatisSaat2{"GunlukSatis1", "Saat2", QStringLiteral("00:00"), kReportRun, kReportRun};
const Setting<QString> gunlukHesapSatici{"GunlukHesap1", "Satici", QString(), kReportRun, kReportRun};
const Setting<QString> gunlukHesapSaat1{"GunlukHesap1", "Saat1", QStringLiteral("00:00"), kReportRun, kReportRun};
const Setting<QString> gunlukHesapSaat2{"GunlukHesap1", "Saat2", QStringLiteral("00:00"), kReportRun, kReportRun};
const Setting<QString> departmanRapDepartman{"DepartmanRap1", "Departman", QString(), kReportRun, kReportRun};
const Setting<QString> departmanRapSaat1{"DepartmanRap1", "Saat1", QStringLiteral("00:00"), kReportRun, kReportRun};
const Setting<QString> departmanRapSaat2{"DepartmanRap1", "Saat2", QStringLiteral("00:00"), kReportRun, kReportRun};
const Setting<bool> kasaRaporDevir{"KasaRapor1", "Devir", false, kReportRun, kReportRun};
const Setting<int> onizlemeGenislik{"Onizleme", "Genislik", 900, kPreview, kPreview};
const Setting<int> onizlemeYukseklik{"Onizleme", "Yukseklik", 700, kPreview, kPreview};
const Setting<QString> onizlemeYakinlastirma{"Onizleme", "Yakinlastirma", QStringLiteral("%100"), kPreview, kPreview};

const std::vector<SettingInfo>& all() {
    // The lambda runs on the first call only, with static initialisation safe across threads;
    // every later call returns the same vector.
    static const std::vector<SettingInfo> table = [] {
        std::vector<SettingInfo> rows;
        // The rows come in the order Grid, Check and Chek, Param, the report sections, then
        // Onizleme: 7 + 34 + 16 = 57 rows. A new Setting shows up in all() only once it is added
        // to one of these lists.
        for (const Setting<int>& column : kGridAlan)
            rows.push_back(column.info());
        // Each row is copied from its Setting's info() into the vector.
        for (const SettingInfo* info :
             {&kasaTahsil.info(), &kdvDahil.info(), &kampanyaR.info(), &flag.info(), &kod.info(), &miktar.info(),
              &ondalik.info(), &yaz.info(), &sayim.info(), &stokBakiye.info(), &fiyatGir.info(), &cariKod.info(),
              &kasaAc.info(), &satici.info(), &kasa.info(), &depo.info(), &isYeri.info(), &depart.info(),
              &perFisTipi.info(), &satFisTipi.info(), &proFisTipi.info(), &stokDetay.info(), &paraUstu.info(),
              &yonetici.info(), &kiosk.info(), &bosEkranSn.info(), &snapshotDk.info(),
              &yoneticiPin.info(), &yoneticiSureDk.info(), &azamiFiyat.info(), &yanlisPin.info(), &pinKilitBitis.info(),
              &sesliFiyat.info(), &sesDuzeyi.info()})
            rows.push_back(*info);
        for (const SettingInfo* info :
             {&gunlukSatisIslemTuru.info(), &gunlukSatisAciklama.info(), &gunlukSatisStokGrubu.info(),
              &gunlukSatisSatici.info(), &gunlukSatisSaat1.info(), &gunlukSatisSaat2.info(), &gunlukHesapSatici.info(),
              &gunlukHesapSaat1.info(), &gunlukHesapSaat2.info(), &departmanRapDepartman.info(),
              &departmanRapSaat1.info(), &departmanRapSaat2.info(), &kasaRaporDevir.info(), &onizlemeGenislik.info(),
              &onizlemeYukseklik.info(), &onizlemeYakinlastirma.info()})
            rows.push_back(*info);
        return rows;
    }();
    return table;
}

} // namespace settings

} // namespace mirvak
