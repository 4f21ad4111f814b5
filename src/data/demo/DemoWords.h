#pragma once

#include "data/demo/DemoRandom.h"

#include <array>

namespace mirvak::demo {

// ------------------------------------------------------------------------------------------------
// The catalogue: names are brand, variant, product and size, as Turkish shops write them.

inline constexpr const char* kFlavours[] = {
    "",           "ÇİKOLATALI",        "FINDIKLI",     "FISTIKLI", "KAKAOLU",   "SÜTLÜ",
    "BİTTER",     "ÇİLEKLİ",           "VİŞNELİ",      "MUZLU",    "LİMONLU",   "PORTAKALLI",
    "KARAMELLİ",  "HİNDİSTAN CEVİZLİ", "BALLI",        "TARÇINLI", "VANİLYALI", "KAYISILI",
    "FRAMBUAZLI", "ŞEKERSİZ",          "TAM BUĞDAYLI", "YULAFLI"};
inline constexpr const char* kDrinkFlavours[] = {
    "",      "ŞEFTALİLİ", "KAYISILI", "VİŞNELİ",      "PORTAKALLI",   "ELMALI",     "KARIŞIK MEYVELİ",
    "NARLI", "MANGOLU",   "ÇİLEKLİ",  "KARPUZLU",     "LİMONLU",      "ŞEKERSİZ",   "ZERO",
    "LIGHT", "MİNERALLİ", "ANANASLI", "NANE LİMONLU", "YEŞİL ELMALI", "BÖĞÜRTLENLİ"};
inline constexpr const char* kScents[] = {
    "",          "LAVANTA", "LİMON",     "BAHAR",   "OKYANUS",  "DAĞ ESİNTİSİ", "BEYAZ SABUN",
    "PORTAKAL",  "ÇAM",     "GÜL",       "YASEMİN", "MANOLYA",  "PAMUK",        "SEDEF",
    "ALOE VERA", "HASSAS",  "SENSITIVE", "EKSTRA",  "PLATİNUM", "KONSANTRE"};
inline constexpr const char* kFoodKinds[] = {"",           "KLASİK",    "EKSTRA",  "ORGANİK",     "YERLİ",
                                      "GELENEKSEL", "KÖY",       "DOĞAL",   "SEÇME",       "ÖZEL SERİ",
                                      "GURME",      "EKONOMİK",  "PREMİUM", "TAM TAHILLI", "GLUTENSİZ",
                                      "LIGHT",      "PROTEİNLİ", "LİFLİ",   "KEPEKLİ",     "AZ TUZLU"};
inline constexpr const char* kDairyKinds[] = {"",        "TAM YAĞLI", "YARIM YAĞLI", "YAĞSIZ",     "LAKTOZSUZ",
                                       "KAKAOLU", "ÇİLEKLİ",   "MUZLU",       "VANİLYALI",  "SÜZME",
                                       "KREMALI", "TAZE",      "EKŞİ",        "LIGHT",      "ORGANİK",
                                       "KEÇİ",    "KOYUN",     "ÇİFTLİK",     "PROBİYOTİK", "D VİTAMİNLİ"};
inline constexpr const char* kMeatKinds[] = {"",          "DANA",   "KASAP",     "ACILI",
                                      "FERMENTE",  "PİLİÇ",  "HİNDİ",     "İNCE DİLİMLİ",
                                      "PARMAK",    "KANGAL", "BAHARATLI", "ISIL İŞLEM GÖRMÜŞ",
                                      "IZGARALIK", "ÇITIR",  "FIRINDA",   "TAM BAĞIRSAK"};
inline constexpr const char* kPaperKinds[] = {
    "",     "3 KATLI", "2 KATLI",  "EKSTRA",    "SOFT",    "ULTRA",    "GÜNLÜK",    "JUMBO",
    "MİNİ", "MAXİ",    "PARFÜMLÜ", "PARFÜMSÜZ", "BÜZGÜLÜ", "ORTA BOY", "BÜYÜK BOY", "ÇİÇEK DESENLİ"};
inline constexpr const char* kColours[] = {"",       "BEYAZ",  "SİYAH",   "KIRMIZI", "MAVİ", "YEŞİL",
                                    "SARI",   "ŞEFFAF", "DESENLİ", "ÇELİK",   "CAM",  "SERAMİK",
                                    "GRANİT", "TEFLON", "BAMBU",   "PLASTİK"};
inline constexpr const char* kBabyKinds[] = {"",         "1 NUMARA", "2 NUMARA", "3 NUMARA",     "4 NUMARA",
                                      "ELMALI",   "MUZLU",    "ARMUTLU",  "SÜTLÜ",        "TAHILLI",
                                      "PİRİNÇLİ", "ORGANİK",  "HASSAS",   "GÖZ YAKMAYAN", "YENİDOĞAN"};
inline constexpr const char* kPressKinds[] = {"", "HAFTA SONU", "PAZAR", "CUMARTESİ", "AYLIK", "HAFTALIK"};

inline constexpr const char* kGrams[] = {"30 GR",  "36 GR",  "40 GR",  "50 GR",  "80 GR",  "100 GR",
                                  "125 GR", "150 GR", "200 GR", "250 GR", "400 GR", "500 GR"};
inline constexpr const char* kBulk[] = {"250 GR", "400 GR", "500 GR", "750 GR", "1000 GR", "2 KG", "2.5 KG", "5 KG"};
inline constexpr const char* kLiquids[] = {"200 ML", "250 ML", "330 ML", "500 ML", "1 LT",
                                    "1.5 LT", "2 LT",   "2.5 LT", "5 LT"};
inline constexpr const char* kDairySizes[] = {"180 ML", "200 ML", "500 ML", "1 LT",   "2 LT",
                                       "200 GR", "250 GR", "500 GR", "600 GR", "1000 GR"};
inline constexpr const char* kOilSizes[] = {"250 ML", "500 ML", "750 ML", "1 LT",   "1.8 LT",
                                     "2 LT",   "4 LT",   "5 LT",   "250 GR", "500 GR"};
inline constexpr const char* kDeliSizes[] = {"100 GR", "120 GR", "150 GR", "200 GR", "250 GR",
                                      "300 GR", "400 GR", "500 GR", "700 GR", "1000 GR"};
inline constexpr const char* kFrozenSizes[] = {"90 ML",  "500 ML", "750 ML", "1000 ML", "300 GR",
                                        "450 GR", "500 GR", "750 GR", "1000 GR", "2500 GR"};
inline constexpr const char* kCoffeeSizes[] = {"18 GR",   "50 GR", "100 GR", "200 GR", "250 GR", "500 GR",
                                        "1000 GR", "10'LU", "20'Lİ",  "25'Lİ",  "48'Lİ",  "100'LÜ"};
inline constexpr const char* kCleaningSizes[] = {"500 ML", "750 ML", "1 LT", "1.5 LT", "2.5 LT",
                                          "4 LT",   "1 KG",   "3 KG", "4.5 KG", "6 KG"};
inline constexpr const char* kCosmeticSizes[] = {"50 ML",  "100 ML", "150 ML", "200 ML", "250 ML",
                                          "300 ML", "400 ML", "500 ML", "600 ML", "700 ML"};
inline constexpr const char* kCounts[] = {"10'LU", "12'Lİ", "16'LI", "20'Lİ",  "24'LÜ",
                                   "32'Lİ", "40'LI", "50'Lİ", "100'LÜ", "150'Lİ"};
inline constexpr const char* kHomeSizes[] = {"TEK",   "2'Lİ", "3'LÜ",  "4'LÜ",  "6'LI", "12'Lİ",
                                      "KÜÇÜK", "ORTA", "BÜYÜK", "24 CM", "28 CM"};
inline constexpr const char* kBabySizes[] = {"125 GR", "200 GR", "250 GR", "350 GR", "400 GR",
                                      "500 GR", "800 GR", "100 ML", "200 ML", "500 ML"};
inline constexpr const char* kNoSize[] = {""};

// Appended to a name once every plain combination has been used, so that a very large
// catalogue still has distinct names.
inline constexpr const char* kPacks[] = {"",          "2'Lİ PAKET", "3'LÜ PAKET", "4'LÜ PAKET",    "6'LI PAKET",
                                  "EKO PAKET", "AİLE BOYU",  "KAMPANYALI", "AVANTAJ PAKET", "SÜPER PAKET"};

inline constexpr const char* kSnackBrands[] = {"ÜLKER", "ETİ",     "TORKU",   "ŞÖLEN",  "NESTLE", "MİLKA",
                                        "KENT",  "TADIM",   "ÇİZMECİ", "PEYMAN", "LAY'S",  "DORİTOS",
                                        "PATOS", "ÇEREZZA", "KOSKA",   "HARİBO", "BİFA",   "TAYAŞ"};
inline constexpr const char* kSnacks[] = {
    "GOFRET",        "BİSKÜVİ",     "KRAKER",           "ÇİKOLATA",     "KEK",     "BAR",       "KURABİYE",
    "PATATES CİPSİ", "MISIR CİPSİ", "ÇUBUK KRAKER",     "LOKUM",        "HELVA",   "ŞEKERLEME", "SAKIZ",
    "KARAMELA",      "DRAJE",       "KAVRULMUŞ FINDIK", "AY ÇEKİRDEĞİ", "LEBLEBİ", "PRALİN"};
inline constexpr const char* kDrinkBrands[] = {"COCA-COLA", "PEPSİ",     "FANTA",   "SPRITE", "ULUDAĞ",
                                        "BEYPAZARI", "KIZILAY",   "ERİKLİ",  "HAYAT",  "LİPTON",
                                        "CAPPY",     "DİMES",     "MEYSU",   "SIRMA",  "ÇAMLICA",
                                        "FUSE TEA",  "SCHWEPPES", "SARIKIZ", "NİKSAR", "TAMEK"};
inline constexpr const char* kDrinks[] = {"GAZOZ",
                                   "KOLA",
                                   "MADEN SUYU",
                                   "MEYVE SUYU",
                                   "MEYVE NEKTARI",
                                   "SOĞUK ÇAY",
                                   "DOĞAL KAYNAK SUYU",
                                   "ENERJİ İÇECEĞİ",
                                   "LİMONATA",
                                   "TONİK",
                                   "SODA",
                                   "ŞALGAM SUYU",
                                   "SOĞUK KAHVE",
                                   "SPOR İÇECEĞİ",
                                   "MEYVELİ SODA",
                                   "GAZLI İÇECEK"};
inline constexpr const char* kDairyBrands[] = {"PINAR",  "SÜTAŞ",      "SEK",          "İÇİM",          "TORKU",
                                        "DANONE", "ALTINKILIÇ", "EKER",         "TAHSİLDAROĞLU", "TİKVEŞLİ",
                                        "MİS",    "YÖRSAN",     "KÜÇÜKÇİFTLİK", "SÜTDİYARI",     "BİRŞAH",
                                        "TEKSÜT", "DOST"};
inline constexpr const char* kDairy[] = {"SÜT",          "AYRAN",         "YOĞURT",       "KEFİR",
                                  "BEYAZ PEYNİR", "KAŞAR PEYNİRİ", "LABNE",        "KREM PEYNİR",
                                  "TEREYAĞI",     "KAYMAK",        "SÜZME PEYNİR", "TULUM PEYNİRİ",
                                  "LOR PEYNİRİ",  "SÜTLAÇ",        "PUDİNG",       "KREMA"};
inline constexpr const char* kStapleBrands[] = {
    "ÇAYKUR", "DOĞUŞ", "FİLİZ", "ANKARA",    "BARİLLA", "NUH'UN ANKARA", "PİYALE", "TAT",          "YAYLA",
    "REŞAT",  "DURU",  "BİZİM", "BALPARMAK", "SÖKE",    "BEŞLER",        "OBA",    "MARMARABİRLİK"};
inline constexpr const char* kStaples[] = {"ÇAY",
                                    "MAKARNA",
                                    "PİRİNÇ",
                                    "BULGUR",
                                    "UN",
                                    "TOZ ŞEKER",
                                    "KÜP ŞEKER",
                                    "KIRMIZI MERCİMEK",
                                    "YEŞİL MERCİMEK",
                                    "NOHUT",
                                    "KURU FASULYE",
                                    "İRMİK",
                                    "TUZ",
                                    "SALÇA",
                                    "ZEYTİN",
                                    "BAL",
                                    "REÇEL",
                                    "PEKMEZ",
                                    "TAHİN",
                                    "ERİŞTE"};
inline constexpr const char* kOilBrands[] = {"KOMİLİ", "YUDUM", "ORKİDE", "BİRLİK", "KIRLANGIÇ",
                                      "TARİŞ",  "LEZZO", "ZADE",   "BEYAZ",  "AYTAÇ",
                                      "BİZİM",  "SANA",  "BECEL",  "TEREM",  "ÇOTANAK"};
inline constexpr const char* kOils[] = {
    "AYÇİÇEK YAĞI",       "ZEYTİNYAĞI",           "SIZMA ZEYTİNYAĞI", "MISIR ÖZÜ YAĞI",
    "FINDIK YAĞI",        "KANOLA YAĞI",          "MARGARİN",         "KIZARTMA YAĞI",
    "RİVİERA ZEYTİNYAĞI", "KAHVALTILIK MARGARİN", "SPREY YAĞ",        "TEREYAĞLI MARGARİN"};
inline constexpr const char* kCannedBrands[] = {"TAT",   "TAMEK",  "DARDANEL", "SUPERFRESH", "KEMAL KÜKRER",
                                         "HEINZ", "CALVE",  "ÖNCÜ",     "BURCU",      "KNORR",
                                         "MAGGI", "BAĞDAT", "KÜHNE",    "MARMARİS"};
inline constexpr const char* kCanned[] = {
    "TON BALIĞI", "DOMATES SALÇASI",    "BİBER SALÇASI",    "KETÇAP",          "MAYONEZ",     "HARDAL",
    "TURŞU",      "BEZELYE KONSERVESİ", "MISIR KONSERVESİ", "KÖZLENMİŞ BİBER", "BARBEKÜ SOS", "ACI SOS",
    "NAR EKŞİSİ", "HAZIR ÇORBA",        "BULYON",           "SOSLU FASULYE"};
inline constexpr const char* kDeliBrands[] = {"PINAR",      "NAMET",   "CUMHURİYET", "APİKOĞLU",
                                       "AYTAÇ",      "BANVİT",  "ŞEN PİLİÇ",  "GEDİK",
                                       "MAHMUDOĞLU", "POLONEZ", "ABALIOĞLU",  "KARAKUŞ"};
inline constexpr const char* kDeli[] = {"SUCUK",       "SALAM",        "SOSİS",      "PASTIRMA", "KAVURMA",
                                 "JAMBON",      "FÜME ET",      "HİNDİ FÜME", "NUGGET",   "KÖFTE",
                                 "PİLİÇ DÖNER", "BURGER KÖFTE", "ŞİNİTZEL",   "KANAT"};
inline constexpr const char* kFrozenBrands[] = {"SUPERFRESH", "ALGIDA", "MADO",         "GOLF",       "PINAR",
                                         "BANVİT",     "TAMEK",  "BİZİM MUTFAK", "ALTINBAŞAK", "MAGNUM"};
inline constexpr const char* kFrozen[] = {"PİZZA",         "BÖREK",   "DONUK PATATES", "KARIŞIK SEBZE", "DONDURMA",
                                   "SİGARA BÖREĞİ", "MANTI",   "POĞAÇA",        "KRUVASAN",      "BEZELYE",
                                   "BAMYA",         "ISPANAK", "ÇİLEK PÜRESİ",  "GÖZLEME"};
inline constexpr const char* kCoffeeBrands[] = {"NESCAFE",       "KURUKAHVECİ MEHMET EFENDİ",
                                         "JACOBS",        "TCHIBO",
                                         "DOĞUŞ",         "ÇAYKUR",
                                         "LİPTON",        "ÖZERLAT",
                                         "KAHVE DÜNYASI", "STARBUCKS",
                                         "TWININGS",      "AHMAD TEA",
                                         "ÇAYELİ"};
inline constexpr const char* kCoffees[] = {"TÜRK KAHVESİ", "FİLTRE KAHVE",      "HAZIR KAHVE",     "3Ü1 ARADA",
                                    "KAPUÇİNO",     "SICAK ÇİKOLATA",    "BİTKİ ÇAYI",      "YEŞİL ÇAY",
                                    "SİYAH ÇAY",    "ADAÇAYI",           "IHLAMUR",         "KUŞBURNU ÇAYI",
                                    "SALEP",        "ESPRESSO ÇEKİRDEK", "DEMLİK POŞET ÇAY"};
inline constexpr const char* kCleaningBrands[] = {
    "OMO",    "ARİEL", "PERSİL",  "ALO",    "BİNGO",  "FAIRY",      "PRİL",  "ACE",    "DOMESTOS", "CİF",
    "VANİSH", "YUMOŞ", "SOFTLAN", "FİNİSH", "CALGON", "MR. MUSCLE", "PEROS", "KOROZO", "ECODAY",   "ABC"};
inline constexpr const char* kCleaning[] = {
    "TOZ DETERJAN",      "SIVI DETERJAN", "BULAŞIK DETERJANI", "BULAŞIK MAKİNESİ TABLETİ",
    "ÇAMAŞIR SUYU",      "YUMUŞATICI",    "YÜZEY TEMİZLEYİCİ", "CAM TEMİZLEYİCİ",
    "KİREÇ ÇÖZÜCÜ",      "LEKE ÇIKARICI", "KREM TEMİZLEYİCİ",  "ARAP SABUNU",
    "BANYO TEMİZLEYİCİ", "MUTFAK SPREYİ", "MATİK DETERJAN"};
inline constexpr const char* kCareBrands[] = {"DOVE",       "NİVEA",
                                       "ELİDOR",     "HEAD & SHOULDERS",
                                       "PANTENE",    "CLEAR",
                                       "REXONA",     "COLGATE",
                                       "SİGNAL",     "İPANA",
                                       "ARKO",       "GİLLETTE",
                                       "HACI ŞAKİR", "DALAN",
                                       "PROTEX",     "FA",
                                       "PALMOLİVE",  "EYÜP SABRİ TUNCER",
                                       "GARNİER",    "AXE"};
inline constexpr const char* kCare[] = {"ŞAMPUAN",         "SAÇ KREMİ",  "DUŞ JELİ",      "SIVI SABUN",
                                 "KATI SABUN",      "DİŞ MACUNU", "DEODORANT",     "TRAŞ KÖPÜĞÜ",
                                 "KOLONYA",         "EL KREMİ",   "VÜCUT LOSYONU", "YÜZ YIKAMA JELİ",
                                 "AĞIZ BAKIM SUYU", "ROLL-ON",    "DİŞ FIRÇASI"};
inline constexpr const char* kPaperBrands[] = {"SELPAK",    "SOLO",   "FAMİLİA", "LİLA",   "PAPİA",
                                        "PRİMA",     "MOLFİX", "ORKİD",   "SLEEPY", "COTTONELLA",
                                        "KOROPLAST", "PARLAK", "HAYAT",   "CANBEBE"};
inline constexpr const char* kPaper[] = {"TUVALET KAĞIDI", "KAĞIT HAVLU",     "PEÇETE",           "CEP MENDİLİ",
                                  "ISLAK MENDİL",   "BEBEK BEZİ",      "HİJYENİK PED",     "ÇÖP TORBASI",
                                  "STREÇ FİLM",     "ALÜMİNYUM FOLYO", "BUZDOLABI POŞETİ", "KÜLOT BEZ"};
inline constexpr const char* kHomeBrands[] = {"PAŞABAHÇE", "LAV",     "TEFAL", "KORKMAZ", "TİTİZ",
                                       "HOBBY",     "KARACA",  "EMSAN", "SCHAFER", "DURACELL",
                                       "ENERGIZER", "PHILIPS", "OSRAM", "BİC",     "VİLEDA"};
inline constexpr const char* kHome[] = {
    "BARDAK",    "KAVANOZ",      "TABAK",           "ÇAYDANLIK",     "TENCERE",
    "TAVA",      "SAKLAMA KABI", "BULAŞIK SÜNGERİ", "TEMİZLİK BEZİ", "BULAŞIK ELDİVENİ",
    "KALEM PİL", "İNCE PİL",     "LED AMPUL",       "ÇAKMAK",        "MUM"};
inline constexpr const char* kBabyBrands[] = {"BEBELAC",  "APTAMİL",   "HİPP",     "NESTLE",   "SMA",
                                       "BEBİVİTA", "JOHNSON'S", "UNİ BABY", "SUDOCREM", "CHİCCO"};
inline constexpr const char* kBaby[] = {"BEBEK MAMASI",   "KAŞIK MAMASI", "BEBEK BİSKÜVİSİ", "DEVAM SÜTÜ",
                                 "BEBEK ŞAMPUANI", "PİŞİK KREMİ",  "MEYVE PÜRESİ",    "BEBEK YAĞI",
                                 "BEBEK SABUNU",   "BİBERON"};
inline constexpr const char* kPressBrands[] = {"HÜRRİYET",   "SABAH",   "SÖZCÜ",           "MİLLİYET",
                                        "CUMHURİYET", "FANATİK", "POSTA",           "TÜRKİYE",
                                        "YENİ ŞAFAK", "KARAR",   "BİLİM VE TEKNİK", "ATLAS"};
inline constexpr const char* kPress[] = {"GAZETE", "DERGİ", "BULMACA EKİ", "KİTAP EKİ", "ÇOCUK EKİ", "SPOR EKİ"};

// A packaged product line: its group code (STKOZKOD1), VAT group, whether litre sizes are sold
// by the litre, the four word lists and the sales price range in lira.
struct Category {
    const char* group;
    int vatGroup;
    bool byLitre;
    Words brands;
    Words variants;
    Words products;
    Words sizes;
    double minPrice;
    double maxPrice;

    quint64 combinations() const {
        return quint64(brands.size()) * variants.size() * products.size() * sizes.size();
    }
};

inline const std::array<Category, 15> kCategories = {{
    {"ATST", 2, false, kSnackBrands, kFlavours, kSnacks, kGrams, 8, 120},
    {"ICEC", 3, false, kDrinkBrands, kDrinkFlavours, kDrinks, kLiquids, 10, 120},
    {"SUTU", 2, true, kDairyBrands, kDairyKinds, kDairy, kDairySizes, 15, 450},
    {"TEMG", 1, false, kStapleBrands, kFoodKinds, kStaples, kBulk, 15, 400},
    {"YAGL", 2, true, kOilBrands, kFoodKinds, kOils, kOilSizes, 60, 1200},
    {"KONS", 2, false, kCannedBrands, kFoodKinds, kCanned, kGrams, 20, 250},
    {"SARK", 2, false, kDeliBrands, kMeatKinds, kDeli, kDeliSizes, 40, 600},
    {"DOND", 2, false, kFrozenBrands, kFlavours, kFrozen, kFrozenSizes, 30, 350},
    {"KAHV", 2, false, kCoffeeBrands, kFlavours, kCoffees, kCoffeeSizes, 20, 900},
    {"TEMZ", 3, false, kCleaningBrands, kScents, kCleaning, kCleaningSizes, 40, 900},
    {"KOZM", 3, false, kCareBrands, kScents, kCare, kCosmeticSizes, 30, 500},
    {"KAGT", 3, false, kPaperBrands, kPaperKinds, kPaper, kCounts, 30, 700},
    {"EVGR", 3, false, kHomeBrands, kColours, kHome, kHomeSizes, 15, 1500},
    {"BEBK", 2, false, kBabyBrands, kBabyKinds, kBaby, kBabySizes, 60, 1200},
    {"YAYN", 4, false, kPressBrands, kPressKinds, kPress, kNoSize, 10, 150},
}};

inline constexpr const char* kProduce[] = {
    "DOMATES",   "SALKIM DOMATES", "SALATALIK", "BİBER",      "SİVRİ BİBER", "KAPYA BİBER", "PATLICAN",
    "PATATES",   "KURU SOĞAN",     "SARIMSAK",  "HAVUÇ",      "KABAK",       "LİMON",       "PORTAKAL",
    "MANDALİNA", "ELMA",           "ARMUT",     "MUZ",        "ÜZÜM",        "ÇİLEK",       "KİRAZ",
    "KARPUZ",    "KAVUN",          "ŞEFTALİ",   "KAYISI",     "ERİK",        "NAR",         "AYVA",
    "KİVİ",      "İNCİR",          "BROKOLİ",   "KARNABAHAR", "PIRASA",      "ISPANAK",     "LAHANA",
    "MANTAR",    "TAZE FASULYE"};
inline constexpr const char* kProduceKinds[] = {
    "",     "YERLİ", "İTHAL",  "ORGANİK",  "ANTALYA", "MERSİN",  "AMASYA", "ANAMUR",  "BURSA", "KÖY",
    "SERA", "TARLA", "EKSTRA", "1. SINIF", "İRİ",     "KOKTEYL", "BEYAZ",  "KIRMIZI", "YEŞİL", "SARI"};
inline constexpr const char* kOpenDeli[] = {
    "BEYAZ PEYNİR", "KAŞAR PEYNİRİ", "TULUM PEYNİRİ", "EZİNE PEYNİRİ", "ÇEÇİL PEYNİRİ", "OTLU PEYNİR",
    "LOR",          "SİYAH ZEYTİN",  "YEŞİL ZEYTİN",  "KIRMA ZEYTİN",  "ÇİZİK ZEYTİN",  "SUCUK",
    "PASTIRMA",     "KAVURMA",       "TAHİN HELVASI", "LOKUM",         "KURU KAYISI",   "KURU İNCİR",
    "FINDIK İÇİ",   "CEVİZ İÇİ",     "ANTEP FISTIĞI", "LEBLEBİ",       "AY ÇEKİRDEĞİ",  "BADEM"};
inline constexpr const char* kOpenDeliKinds[] = {"",          "TAM YAĞLI", "YARIM YAĞLI", "EZİNE",   "TRAKYA",
                                          "KARS",      "ERZİNCAN",  "GEMLİK",      "AKHİSAR", "MARMARA",
                                          "KAVRULMUŞ", "ÇİĞ",       "TUZLU",       "TUZSUZ",  "DİLİMLİ",
                                          "TAZE",      "ESKİ",      "DANA",        "KASAP"};
inline constexpr const char* kButcher[] = {
    "DANA KIYMA",   "KUZU KIYMA",   "DANA KUŞBAŞI",  "KUZU KUŞBAŞI", "DANA BONFİLE", "DANA ANTRİKOT",
    "KUZU PİRZOLA", "DANA KABURGA", "KUZU İNCİK",    "DANA BİFTEK",  "TAVUK BAGET",  "TAVUK KANAT",
    "TAVUK GÖĞÜS",  "TAVUK BUT",    "TAVUK PİRZOLA", "BÜTÜN TAVUK",  "HİNDİ ETİ",    "KASAP KÖFTE",
    "DANA CİĞER",   "LEVREK",       "ÇUPRA",         "HAMSİ",        "SOMON",        "İSTAVRİT",
    "ALABALIK",     "KUZU ŞİŞ"};
inline constexpr const char* kButcherKinds[] = {
    "",          "YAĞLI",   "YAĞSIZ", "AZ YAĞLI", "DERİSİZ", "KEMİKSİZ",   "KEMİKLİ", "MARİNE",
    "TERBİYELİ", "ÇİFTLİK", "KÖY",    "TAZE",     "DONUK",   "İNCE KIYIM", "ŞİŞLİK",  "KAVURMALIK"};

// A counter of products sold by weight: its barcodes begin with the scale prefix.
struct WeighedCategory {
    const char* prefix;
    const char* group;
    int vatGroup;
    Words products;
    Words variants;
    double minPrice;
    double maxPrice;

    quint64 combinations() const { return quint64(products.size()) * variants.size(); }
};

inline const std::array<WeighedCategory, 3> kWeighedCategories = {{
    {"27", "MANV", 1, kProduce, kProduceKinds, 15, 180},
    {"28", "SARK", 2, kOpenDeli, kOpenDeliKinds, 150, 1500},
    {"29", "KASP", 1, kButcher, kButcherKinds, 120, 1100},
}};

// Well-known products at the head of the list, so that a demo always finds them.
struct Signature {
    const char* name;
    const char* group;
    int vatGroup;
    const char* unit;
    double price;
};

inline constexpr Signature kSignatures[] = {
    {"ÇAYKUR RİZE TURİST ÇAY 1000 GR", "TEMG", 1, "ADET", 189.50},
    {"ÜLKER ÇİKOLATALI GOFRET 36 GR", "ATST", 2, "ADET", 12.50},
    {"PINAR SÜT 1 LT", "SUTU", 2, "LT", 38.90},
    {"ETİ TUTKU BİSKÜVİ 100 GR", "ATST", 2, "ADET", 17.50},
    {"SÜTAŞ AYRAN 200 ML", "SUTU", 2, "ADET", 9.95},
    {"ERİKLİ DOĞAL KAYNAK SUYU 5 LT", "ICEC", 3, "ADET", 32.50},
    {"BEYPAZARI MADEN SUYU 200 ML", "ICEC", 3, "ADET", 8.50},
    {"FİLİZ BURGU MAKARNA 500 GR", "TEMG", 1, "ADET", 21.90},
    {"YUDUM AYÇİÇEK YAĞI 5 LT", "YAGL", 2, "LT", 289.90},
    {"OMO MATİK TOZ DETERJAN 6 KG", "TEMZ", 3, "ADET", 429.00},
    {"SELPAK TUVALET KAĞIDI 32'Lİ", "KAGT", 3, "PAKET", 259.90},
    {"COCA-COLA KOLA 1 LT", "ICEC", 3, "ADET", 42.50},
};

struct Group {
    const char* code;
    const char* name;
    const char* parent;
};

inline constexpr Group kGroups[] = {
    {"ATST", "ATIŞTIRMALIK", "GIDA"},
    {"ICEC", "İÇECEK", "GIDA"},
    {"SUTU", "SÜT ÜRÜNLERİ", "GIDA"},
    {"TEMG", "TEMEL GIDA", "GIDA"},
    {"YAGL", "YAĞLAR", "GIDA"},
    {"KONS", "KONSERVE VE SOS", "GIDA"},
    {"SARK", "ŞARKÜTERİ", "TAZE"},
    {"DOND", "DONDURULMUŞ ÜRÜNLER", "GIDA"},
    {"KAHV", "KAHVE VE ÇAY", "GIDA"},
    {"TEMZ", "TEMİZLİK", "GIDA DIŞI"},
    {"KOZM", "KİŞİSEL BAKIM", "GIDA DIŞI"},
    {"KAGT", "KAĞIT ÜRÜNLERİ", "GIDA DIŞI"},
    {"EVGR", "EV GEREÇLERİ", "GIDA DIŞI"},
    {"BEBK", "BEBEK ÜRÜNLERİ", "GIDA DIŞI"},
    {"YAYN", "GAZETE VE DERGİ", "GIDA DIŞI"},
    {"MANV", "MANAV", "TAZE"},
    {"KASP", "KASAP", "TAZE"},
};

struct VatGroup {
    int number;
    double rate;
    const char* name;
};

inline constexpr VatGroup kVatGroups[] = {
    {1, 1, "TEMEL GIDA"}, {2, 10, "GIDA"}, {3, 20, "GENEL"}, {4, 0, "KDV İSTİSNA"}};

inline double vatRate(int vatGroup) {
    for (const VatGroup& group : kVatGroups)
        if (group.number == vatGroup)
            return group.rate;
    return 0;
}

inline constexpr const char* kDepots[] = {"Merkez Depo", "Şube Depo", "Ambar"};
inline constexpr const char* kCashRegisters[] = {"Merkez Kasa", "Kasa 2"};
inline constexpr const char* kBranches[] = {"MERKEZ", "ŞUBE"};

struct Person {
    const char* code;
    const char* name;
    const char* phone;
};

inline constexpr Person kSalespeople[] = {{"AHMET", "AHMET YILMAZ", "0532 411 20 31"},
                                   {"AYŞE", "AYŞE KAYA", "0533 512 44 90"},
                                   {"MEHMET", "MEHMET DEMİR", "0542 318 77 12"},
                                   {"ZEYNEP", "ZEYNEP ÇELİK", "0505 227 63 48"},
                                   {"MURAT", "MURAT ŞAHİN", "0544 903 15 26"}};

struct Unit {
    const char* code;
    const char* name;
    double multiplier;
    double divisor;
};

inline constexpr Unit kUnits[] = {{"ADET", "ADET", 1, 1},   {"KG", "KİLOGRAM", 1, 1}, {"LT", "LİTRE", 1, 1},
                           {"PAKET", "PAKET", 1, 1}, {"KOLİ", "KOLİ", 12, 1},  {"GR", "GRAM", 1, 1000}};

inline constexpr const char* kFirstNames[] = {"AHMET",  "MEHMET", "MUSTAFA", "ALİ",    "HÜSEYİN", "HASAN", "İBRAHİM",
                                       "İSMAİL", "OSMAN",  "YUSUF",   "ÖMER",   "EMRE",    "BURAK", "MURAT",
                                       "AYŞE",   "FATMA",  "EMİNE",   "HATİCE", "ZEYNEP",  "ELİF",  "MERVE",
                                       "ŞEYMA",  "ÖZLEM",  "GÜLŞEN",  "SEVGİ",  "ÇİĞDEM",  "DİLEK", "NURAY"};
inline constexpr const char* kLastNames[] = {"YILMAZ",  "KAYA",  "DEMİR",   "ŞAHİN",   "ÇELİK", "YILDIZ", "YILDIRIM",
                                      "ÖZTÜRK",  "AYDIN", "ÖZDEMİR", "ARSLAN",  "DOĞAN", "KILIÇ",  "ASLAN",
                                      "ÇETİN",   "KARA",  "KOÇ",     "KURT",    "ÖZKAN", "ŞİMŞEK", "POLAT",
                                      "ERDOĞAN", "GÜNEŞ", "AKSOY",   "TÜRKMEN", "BULUT", "ÇAKIR",  "KORKMAZ"};
inline constexpr const char* kTrades[] = {
    "GIDA",      "TEMİZLİK ÜRÜNLERİ", "İNŞAAT",   "TEKSTİL", "OTOMOTİV", "LOKANTACILIK",
    "KIRTASİYE", "TARIM ÜRÜNLERİ",    "NAKLİYAT", "TURİZM",  "ELEKTRİK", "MOBİLYA"};
inline constexpr const char* kCompanyForms[] = {"LTD. ŞTİ.", "A.Ş.", "TİC. LTD. ŞTİ.", "SAN. VE TİC. A.Ş.",
                                         "GIDA PAZ. LTD. ŞTİ."};
inline constexpr const char* kWholesalers[] = {"ANADOLU", "MARMARA", "EGE",    "KARADENİZ", "AKDENİZ", "BOĞAZİÇİ",
                                        "TOROS",   "ERCİYES", "ULUDAĞ", "KAÇKAR",    "GÜNEY",   "YENİ"};
inline constexpr const char* kTaxOffices[] = {"KADIKÖY",   "ÜSKÜDAR", "BEŞİKTAŞ",  "ÇANKAYA", "KIZILBEY", "KONAK",
                                       "KARŞIYAKA", "NİLÜFER", "OSMANGAZİ", "SELÇUK",  "RİZE",     "TRABZON"};
struct City {
    const char* name;
    const char* areaCode;
    Words districts;
};
inline constexpr const char* kIstanbul[] = {"KADIKÖY",  "ÜSKÜDAR",  "BEŞİKTAŞ", "ŞİŞLİ",
                                     "BAKIRKÖY", "ÜMRANİYE", "ATAŞEHİR"};
inline constexpr const char* kAnkara[] = {"ÇANKAYA", "KEÇİÖREN", "YENİMAHALLE", "ETİMESGUT", "MAMAK"};
inline constexpr const char* kIzmir[] = {"KONAK", "KARŞIYAKA", "BORNOVA", "BUCA", "ÇİĞLİ"};
inline constexpr const char* kBursa[] = {"NİLÜFER", "OSMANGAZİ", "YILDIRIM", "MUDANYA"};
inline constexpr const char* kRize[] = {"MERKEZ", "ARDEŞEN", "PAZAR", "ÇAYELİ"};
inline constexpr const char* kTrabzon[] = {"ORTAHİSAR", "AKÇAABAT", "YOMRA", "OF"};
inline const std::array<City, 6> kCities = {{{"İSTANBUL", "0216", kIstanbul},
                                      {"ANKARA", "0312", kAnkara},
                                      {"İZMİR", "0232", kIzmir},
                                      {"BURSA", "0224", kBursa},
                                      {"RİZE", "0464", kRize},
                                      {"TRABZON", "0462", kTrabzon}}};
inline constexpr const char* kNeighbourhoods[] = {"CUMHURİYET",   "ATATÜRK",   "YENİ",     "FATİH",
                                           "BAHÇELİEVLER", "GÜZELYALI", "İSTİKLAL", "MERKEZ",
                                           "HÜRRİYET",     "ZAFER",     "GAZİ",     "ÇAMLIK"};
inline constexpr const char* kStreets[] = {"İNÖNÜ CAD.",      "GAZİ CAD.",  "ÇİÇEK SK.",        "LALE SK.",
                                    "ORHAN GAZİ CAD.", "KIBRIS SK.", "MİMAR SİNAN CAD.", "BARIŞ SK.",
                                    "SAKARYA CAD.",    "GÜL SK."};
inline constexpr const char* kExpenses[] = {"ELEKTRİK FATURASI", "SU FATURASI",       "DOĞALGAZ FATURASI",
                                     "PERSONEL YEMEK",    "KIRTASİYE",         "TEMİZLİK MALZEMESİ",
                                     "KARGO ÜCRETİ",      "İNTERNET FATURASI", "BAKIM ONARIM"};
} // namespace mirvak::demo
