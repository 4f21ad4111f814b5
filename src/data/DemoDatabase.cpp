/*
 * Builds a demo shop as two SQLite files and a connection file: a master database with the VAT
 * groups, and a company database with stock cards, barcodes, prices, movements, accounts,
 * receipts, a cash book and stock documents. Everything is drawn from one seed through a
 * splitmix64 generator split into streams, so the same seed and card count give the same shop on
 * every system. Catalogue works out any card from its number alone, and DemoWriter asks it again
 * for the cards that receipts and vouchers name, so no list of cards is kept in memory. Each file
 * is written under a ".part" name through raw prepared SQLite statements and renamed into place
 * only once complete. createDemoDatabase runs the steps in order: master, company, then the
 * DBConfig.INI that points the program at them.
 */
#include "data/DemoDatabase.h"

#include "config/AppError.h"
#include "config/ConnectionSettings.h"
#include "data/HostSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace mirvak {

// Shared by the writer and by writeConnectionFile, so the settings written name exactly the file
// just produced.
QString demoCompanyFileName() {
    return QStringLiteral("ZEO_DEMO_2020.sqlite");
}
QString demoMasterFileName() {
    return QStringLiteral("ZEO_MASTERV8.sqlite");
}

namespace {

using Words = std::span<const char* const>;

// ------------------------------------------------------------------------------------------------
// Randomness. A counter-based splitmix64 of our own: std distributions differ between library
// versions, and the same seed must give the same shop everywhere.

constexpr quint64 kGolden = 0x9E3779B97F4A7C15ull;

// The splitmix64 finaliser: xor-shifts and multiplications that spread each input bit over the
// whole 64-bit result. Used by the generator, by the stream seeds and as the Feistel round
// function.
quint64 mix64(quint64 z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Independent streams per purpose (and per stock card), so that one part of the shop does not
// change when another part draws more numbers.
enum class Stream : quint64 {
    // Values start at 1 and each stream's number enters streamSeed, so renumbering or reordering
    // these entries changes every shop made from a given seed.
    Cards = 1,
    Positions,
    PackagedNames,
    WeighedNames,
    Barcodes,
    Movements,
    Accounts,
    Receipts,
    CashBook,
    StockDocs
};

// The seed and the stream are mixed first, then the index is added and mixed again, so the card n
// of Stream::Cards and card n of Stream::Movements get unrelated generators, and drawing more for
// one card leaves every other card unchanged.
quint64 streamSeed(quint64 seed, Stream stream, quint64 index = 0) {
    return mix64(mix64(seed * kGolden + quint64(stream)) + index * kGolden);
}

// Each call to next() moves the state by the golden-ratio step and returns its mix, so any given
// state always gives the same sequence of draws.
class Random {
public:
    explicit Random(quint64 seed) : m_state(seed) {}

    quint64 next() {
        m_state += kGolden;
        return mix64(m_state);
    }
    // A bound of zero gives 0 instead of dividing by zero; other results come from the remainder
    // of next().
    quint64 below(quint64 n) { return n == 0 ? 0 : next() % n; }
    // Both ends are included: between(10, 30) asks below(21) and adds 10, giving 10 to 30.
    int between(int low, int high) { return low + int(below(quint64(high - low + 1))); }
    // The top 53 bits divided by 2^53, so the result lies in [0, 1) and fits a double exactly.
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    bool chance(double probability) { return unit() < probability; }
    // Uniform over the list; the list must not be empty, since below(0) gives 0 and index 0 would
    // then be read.
    const char* pick(Words words) { return words[below(words.size())]; }

private:
    quint64 m_state;
};

// A pseudo-random order of 0..size-1: a small Feistel network on the next power of four, walked
// until it lands inside the range. Lets card n take the n-th name of a shuffled list of all
// names without holding the list.
class Permutation {
public:
    // bits grows from 2 until 2^bits covers size (at most 62), then is rounded up to even, so the
    // domain 2^bits is a power of four that splits into two equal halves. Example: size 1000 gives
    // bits 10, halves of 5 bits, mask 31 and a domain of 1024. The four round keys come from a
    // Random seeded with the key.
    Permutation(quint64 size, quint64 key) : m_size(size) {
        int bits = 2;
        while (bits < 62 && (quint64(1) << bits) < size)
            ++bits;
        bits += bits % 2;
        m_half = bits / 2;
        m_mask = (quint64(1) << m_half) - 1;
        Random random(key);
        for (quint64& roundKey : m_keys)
            roundKey = random.next();
    }

    quint64 operator()(quint64 index) const {
        // With fewer than two items there is nothing to shuffle, and encrypting would walk a
        // domain of four for a range of one or none.
        if (m_size < 2)
            return index;
        quint64 x = index;
        // Cycle walking: a value that falls outside the range is encrypted again until it lands
        // inside. Because encrypt is a bijection on the power-of-four domain, the result is still
        // a permutation of 0..size-1. For size 1000, only values 1000 to 1023 need another step.
        do
            x = encrypt(x);
        while (x >= m_size);
        return x;
    }

private:
    // Four Feistel rounds over the two halves: the new right half is the left half xored with a
    // masked mix of the old right half and the round key, and the halves swap. Each round can be
    // undone, so the whole is one-to-one on the domain whatever mix64 gives.
    quint64 encrypt(quint64 x) const {
        quint64 left = x >> m_half;
        quint64 right = x & m_mask;
        for (const quint64 roundKey : m_keys) {
            const quint64 mixed = left ^ (mix64(right ^ roundKey) & m_mask);
            left = right;
            right = mixed;
        }
        return (left << m_half) | right;
    }

    quint64 m_size;
    int m_half = 1;
    quint64 m_mask = 1;
    std::array<quint64, 4> m_keys{};
};

// ------------------------------------------------------------------------------------------------
// The catalogue: names are brand, variant, product and size, as Turkish shops write them.

constexpr const char* kFlavours[] = {
    "",           "ÇİKOLATALI",        "FINDIKLI",     "FISTIKLI", "KAKAOLU",   "SÜTLÜ",
    "BİTTER",     "ÇİLEKLİ",           "VİŞNELİ",      "MUZLU",    "LİMONLU",   "PORTAKALLI",
    "KARAMELLİ",  "HİNDİSTAN CEVİZLİ", "BALLI",        "TARÇINLI", "VANİLYALI", "KAYISILI",
    "FRAMBUAZLI", "ŞEKERSİZ",          "TAM BUĞDAYLI", "YULAFLI"};
constexpr const char* kDrinkFlavours[] = {
    "",      "ŞEFTALİLİ", "KAYISILI", "VİŞNELİ",      "PORTAKALLI",   "ELMALI",     "KARIŞIK MEYVELİ",
    "NARLI", "MANGOLU",   "ÇİLEKLİ",  "KARPUZLU",     "LİMONLU",      "ŞEKERSİZ",   "ZERO",
    "LIGHT", "MİNERALLİ", "ANANASLI", "NANE LİMONLU", "YEŞİL ELMALI", "BÖĞÜRTLENLİ"};
constexpr const char* kScents[] = {
    "",          "LAVANTA", "LİMON",     "BAHAR",   "OKYANUS",  "DAĞ ESİNTİSİ", "BEYAZ SABUN",
    "PORTAKAL",  "ÇAM",     "GÜL",       "YASEMİN", "MANOLYA",  "PAMUK",        "SEDEF",
    "ALOE VERA", "HASSAS",  "SENSITIVE", "EKSTRA",  "PLATİNUM", "KONSANTRE"};
constexpr const char* kFoodKinds[] = {"",           "KLASİK",    "EKSTRA",  "ORGANİK",     "YERLİ",
                                      "GELENEKSEL", "KÖY",       "DOĞAL",   "SEÇME",       "ÖZEL SERİ",
                                      "GURME",      "EKONOMİK",  "PREMİUM", "TAM TAHILLI", "GLUTENSİZ",
                                      "LIGHT",      "PROTEİNLİ", "LİFLİ",   "KEPEKLİ",     "AZ TUZLU"};
constexpr const char* kDairyKinds[] = {"",        "TAM YAĞLI", "YARIM YAĞLI", "YAĞSIZ",     "LAKTOZSUZ",
                                       "KAKAOLU", "ÇİLEKLİ",   "MUZLU",       "VANİLYALI",  "SÜZME",
                                       "KREMALI", "TAZE",      "EKŞİ",        "LIGHT",      "ORGANİK",
                                       "KEÇİ",    "KOYUN",     "ÇİFTLİK",     "PROBİYOTİK", "D VİTAMİNLİ"};
constexpr const char* kMeatKinds[] = {"",          "DANA",   "KASAP",     "ACILI",
                                      "FERMENTE",  "PİLİÇ",  "HİNDİ",     "İNCE DİLİMLİ",
                                      "PARMAK",    "KANGAL", "BAHARATLI", "ISIL İŞLEM GÖRMÜŞ",
                                      "IZGARALIK", "ÇITIR",  "FIRINDA",   "TAM BAĞIRSAK"};
constexpr const char* kPaperKinds[] = {
    "",     "3 KATLI", "2 KATLI",  "EKSTRA",    "SOFT",    "ULTRA",    "GÜNLÜK",    "JUMBO",
    "MİNİ", "MAXİ",    "PARFÜMLÜ", "PARFÜMSÜZ", "BÜZGÜLÜ", "ORTA BOY", "BÜYÜK BOY", "ÇİÇEK DESENLİ"};
constexpr const char* kColours[] = {"",       "BEYAZ",  "SİYAH",   "KIRMIZI", "MAVİ", "YEŞİL",
                                    "SARI",   "ŞEFFAF", "DESENLİ", "ÇELİK",   "CAM",  "SERAMİK",
                                    "GRANİT", "TEFLON", "BAMBU",   "PLASTİK"};
constexpr const char* kBabyKinds[] = {"",         "1 NUMARA", "2 NUMARA", "3 NUMARA",     "4 NUMARA",
                                      "ELMALI",   "MUZLU",    "ARMUTLU",  "SÜTLÜ",        "TAHILLI",
                                      "PİRİNÇLİ", "ORGANİK",  "HASSAS",   "GÖZ YAKMAYAN", "YENİDOĞAN"};
constexpr const char* kPressKinds[] = {"", "HAFTA SONU", "PAZAR", "CUMARTESİ", "AYLIK", "HAFTALIK"};

constexpr const char* kGrams[] = {"30 GR",  "36 GR",  "40 GR",  "50 GR",  "80 GR",  "100 GR",
                                  "125 GR", "150 GR", "200 GR", "250 GR", "400 GR", "500 GR"};
constexpr const char* kBulk[] = {"250 GR", "400 GR", "500 GR", "750 GR", "1000 GR", "2 KG", "2.5 KG", "5 KG"};
constexpr const char* kLiquids[] = {"200 ML", "250 ML", "330 ML", "500 ML", "1 LT",
                                    "1.5 LT", "2 LT",   "2.5 LT", "5 LT"};
constexpr const char* kDairySizes[] = {"180 ML", "200 ML", "500 ML", "1 LT",   "2 LT",
                                       "200 GR", "250 GR", "500 GR", "600 GR", "1000 GR"};
constexpr const char* kOilSizes[] = {"250 ML", "500 ML", "750 ML", "1 LT",   "1.8 LT",
                                     "2 LT",   "4 LT",   "5 LT",   "250 GR", "500 GR"};
constexpr const char* kDeliSizes[] = {"100 GR", "120 GR", "150 GR", "200 GR", "250 GR",
                                      "300 GR", "400 GR", "500 GR", "700 GR", "1000 GR"};
constexpr const char* kFrozenSizes[] = {"90 ML",  "500 ML", "750 ML", "1000 ML", "300 GR",
                                        "450 GR", "500 GR", "750 GR", "1000 GR", "2500 GR"};
constexpr const char* kCoffeeSizes[] = {"18 GR",   "50 GR", "100 GR", "200 GR", "250 GR", "500 GR",
                                        "1000 GR", "10'LU", "20'Lİ",  "25'Lİ",  "48'Lİ",  "100'LÜ"};
constexpr const char* kCleaningSizes[] = {"500 ML", "750 ML", "1 LT", "1.5 LT", "2.5 LT",
                                          "4 LT",   "1 KG",   "3 KG", "4.5 KG", "6 KG"};
constexpr const char* kCosmeticSizes[] = {"50 ML",  "100 ML", "150 ML", "200 ML", "250 ML",
                                          "300 ML", "400 ML", "500 ML", "600 ML", "700 ML"};
constexpr const char* kCounts[] = {"10'LU", "12'Lİ", "16'LI", "20'Lİ",  "24'LÜ",
                                   "32'Lİ", "40'LI", "50'Lİ", "100'LÜ", "150'Lİ"};
constexpr const char* kHomeSizes[] = {"TEK",   "2'Lİ", "3'LÜ",  "4'LÜ",  "6'LI", "12'Lİ",
                                      "KÜÇÜK", "ORTA", "BÜYÜK", "24 CM", "28 CM"};
constexpr const char* kBabySizes[] = {"125 GR", "200 GR", "250 GR", "350 GR", "400 GR",
                                      "500 GR", "800 GR", "100 ML", "200 ML", "500 ML"};
constexpr const char* kNoSize[] = {""};

// Appended to a name once every plain combination has been used, so that a very large
// catalogue still has distinct names.
constexpr const char* kPacks[] = {"",          "2'Lİ PAKET", "3'LÜ PAKET", "4'LÜ PAKET",    "6'LI PAKET",
                                  "EKO PAKET", "AİLE BOYU",  "KAMPANYALI", "AVANTAJ PAKET", "SÜPER PAKET"};

constexpr const char* kSnackBrands[] = {"ÜLKER", "ETİ",     "TORKU",   "ŞÖLEN",  "NESTLE", "MİLKA",
                                        "KENT",  "TADIM",   "ÇİZMECİ", "PEYMAN", "LAY'S",  "DORİTOS",
                                        "PATOS", "ÇEREZZA", "KOSKA",   "HARİBO", "BİFA",   "TAYAŞ"};
constexpr const char* kSnacks[] = {
    "GOFRET",        "BİSKÜVİ",     "KRAKER",           "ÇİKOLATA",     "KEK",     "BAR",       "KURABİYE",
    "PATATES CİPSİ", "MISIR CİPSİ", "ÇUBUK KRAKER",     "LOKUM",        "HELVA",   "ŞEKERLEME", "SAKIZ",
    "KARAMELA",      "DRAJE",       "KAVRULMUŞ FINDIK", "AY ÇEKİRDEĞİ", "LEBLEBİ", "PRALİN"};
constexpr const char* kDrinkBrands[] = {"COCA-COLA", "PEPSİ",     "FANTA",   "SPRITE", "ULUDAĞ",
                                        "BEYPAZARI", "KIZILAY",   "ERİKLİ",  "HAYAT",  "LİPTON",
                                        "CAPPY",     "DİMES",     "MEYSU",   "SIRMA",  "ÇAMLICA",
                                        "FUSE TEA",  "SCHWEPPES", "SARIKIZ", "NİKSAR", "TAMEK"};
constexpr const char* kDrinks[] = {"GAZOZ",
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
constexpr const char* kDairyBrands[] = {"PINAR",  "SÜTAŞ",      "SEK",          "İÇİM",          "TORKU",
                                        "DANONE", "ALTINKILIÇ", "EKER",         "TAHSİLDAROĞLU", "TİKVEŞLİ",
                                        "MİS",    "YÖRSAN",     "KÜÇÜKÇİFTLİK", "SÜTDİYARI",     "BİRŞAH",
                                        "TEKSÜT", "DOST"};
constexpr const char* kDairy[] = {"SÜT",          "AYRAN",         "YOĞURT",       "KEFİR",
                                  "BEYAZ PEYNİR", "KAŞAR PEYNİRİ", "LABNE",        "KREM PEYNİR",
                                  "TEREYAĞI",     "KAYMAK",        "SÜZME PEYNİR", "TULUM PEYNİRİ",
                                  "LOR PEYNİRİ",  "SÜTLAÇ",        "PUDİNG",       "KREMA"};
constexpr const char* kStapleBrands[] = {
    "ÇAYKUR", "DOĞUŞ", "FİLİZ", "ANKARA",    "BARİLLA", "NUH'UN ANKARA", "PİYALE", "TAT",          "YAYLA",
    "REŞAT",  "DURU",  "BİZİM", "BALPARMAK", "SÖKE",    "BEŞLER",        "OBA",    "MARMARABİRLİK"};
constexpr const char* kStaples[] = {"ÇAY",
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
constexpr const char* kOilBrands[] = {"KOMİLİ", "YUDUM", "ORKİDE", "BİRLİK", "KIRLANGIÇ",
                                      "TARİŞ",  "LEZZO", "ZADE",   "BEYAZ",  "AYTAÇ",
                                      "BİZİM",  "SANA",  "BECEL",  "TEREM",  "ÇOTANAK"};
constexpr const char* kOils[] = {
    "AYÇİÇEK YAĞI",       "ZEYTİNYAĞI",           "SIZMA ZEYTİNYAĞI", "MISIR ÖZÜ YAĞI",
    "FINDIK YAĞI",        "KANOLA YAĞI",          "MARGARİN",         "KIZARTMA YAĞI",
    "RİVİERA ZEYTİNYAĞI", "KAHVALTILIK MARGARİN", "SPREY YAĞ",        "TEREYAĞLI MARGARİN"};
constexpr const char* kCannedBrands[] = {"TAT",   "TAMEK",  "DARDANEL", "SUPERFRESH", "KEMAL KÜKRER",
                                         "HEINZ", "CALVE",  "ÖNCÜ",     "BURCU",      "KNORR",
                                         "MAGGI", "BAĞDAT", "KÜHNE",    "MARMARİS"};
constexpr const char* kCanned[] = {
    "TON BALIĞI", "DOMATES SALÇASI",    "BİBER SALÇASI",    "KETÇAP",          "MAYONEZ",     "HARDAL",
    "TURŞU",      "BEZELYE KONSERVESİ", "MISIR KONSERVESİ", "KÖZLENMİŞ BİBER", "BARBEKÜ SOS", "ACI SOS",
    "NAR EKŞİSİ", "HAZIR ÇORBA",        "BULYON",           "SOSLU FASULYE"};
constexpr const char* kDeliBrands[] = {"PINAR",      "NAMET",   "CUMHURİYET", "APİKOĞLU",
                                       "AYTAÇ",      "BANVİT",  "ŞEN PİLİÇ",  "GEDİK",
                                       "MAHMUDOĞLU", "POLONEZ", "ABALIOĞLU",  "KARAKUŞ"};
constexpr const char* kDeli[] = {"SUCUK",       "SALAM",        "SOSİS",      "PASTIRMA", "KAVURMA",
                                 "JAMBON",      "FÜME ET",      "HİNDİ FÜME", "NUGGET",   "KÖFTE",
                                 "PİLİÇ DÖNER", "BURGER KÖFTE", "ŞİNİTZEL",   "KANAT"};
constexpr const char* kFrozenBrands[] = {"SUPERFRESH", "ALGIDA", "MADO",         "GOLF",       "PINAR",
                                         "BANVİT",     "TAMEK",  "BİZİM MUTFAK", "ALTINBAŞAK", "MAGNUM"};
constexpr const char* kFrozen[] = {"PİZZA",         "BÖREK",   "DONUK PATATES", "KARIŞIK SEBZE", "DONDURMA",
                                   "SİGARA BÖREĞİ", "MANTI",   "POĞAÇA",        "KRUVASAN",      "BEZELYE",
                                   "BAMYA",         "ISPANAK", "ÇİLEK PÜRESİ",  "GÖZLEME"};
constexpr const char* kCoffeeBrands[] = {"NESCAFE",       "KURUKAHVECİ MEHMET EFENDİ",
                                         "JACOBS",        "TCHIBO",
                                         "DOĞUŞ",         "ÇAYKUR",
                                         "LİPTON",        "ÖZERLAT",
                                         "KAHVE DÜNYASI", "STARBUCKS",
                                         "TWININGS",      "AHMAD TEA",
                                         "ÇAYELİ"};
constexpr const char* kCoffees[] = {"TÜRK KAHVESİ", "FİLTRE KAHVE",      "HAZIR KAHVE",     "3Ü1 ARADA",
                                    "KAPUÇİNO",     "SICAK ÇİKOLATA",    "BİTKİ ÇAYI",      "YEŞİL ÇAY",
                                    "SİYAH ÇAY",    "ADAÇAYI",           "IHLAMUR",         "KUŞBURNU ÇAYI",
                                    "SALEP",        "ESPRESSO ÇEKİRDEK", "DEMLİK POŞET ÇAY"};
constexpr const char* kCleaningBrands[] = {
    "OMO",    "ARİEL", "PERSİL",  "ALO",    "BİNGO",  "FAIRY",      "PRİL",  "ACE",    "DOMESTOS", "CİF",
    "VANİSH", "YUMOŞ", "SOFTLAN", "FİNİSH", "CALGON", "MR. MUSCLE", "PEROS", "KOROZO", "ECODAY",   "ABC"};
constexpr const char* kCleaning[] = {
    "TOZ DETERJAN",      "SIVI DETERJAN", "BULAŞIK DETERJANI", "BULAŞIK MAKİNESİ TABLETİ",
    "ÇAMAŞIR SUYU",      "YUMUŞATICI",    "YÜZEY TEMİZLEYİCİ", "CAM TEMİZLEYİCİ",
    "KİREÇ ÇÖZÜCÜ",      "LEKE ÇIKARICI", "KREM TEMİZLEYİCİ",  "ARAP SABUNU",
    "BANYO TEMİZLEYİCİ", "MUTFAK SPREYİ", "MATİK DETERJAN"};
constexpr const char* kCareBrands[] = {"DOVE",       "NİVEA",
                                       "ELİDOR",     "HEAD & SHOULDERS",
                                       "PANTENE",    "CLEAR",
                                       "REXONA",     "COLGATE",
                                       "SİGNAL",     "İPANA",
                                       "ARKO",       "GİLLETTE",
                                       "HACI ŞAKİR", "DALAN",
                                       "PROTEX",     "FA",
                                       "PALMOLİVE",  "EYÜP SABRİ TUNCER",
                                       "GARNİER",    "AXE"};
constexpr const char* kCare[] = {"ŞAMPUAN",         "SAÇ KREMİ",  "DUŞ JELİ",      "SIVI SABUN",
                                 "KATI SABUN",      "DİŞ MACUNU", "DEODORANT",     "TRAŞ KÖPÜĞÜ",
                                 "KOLONYA",         "EL KREMİ",   "VÜCUT LOSYONU", "YÜZ YIKAMA JELİ",
                                 "AĞIZ BAKIM SUYU", "ROLL-ON",    "DİŞ FIRÇASI"};
constexpr const char* kPaperBrands[] = {"SELPAK",    "SOLO",   "FAMİLİA", "LİLA",   "PAPİA",
                                        "PRİMA",     "MOLFİX", "ORKİD",   "SLEEPY", "COTTONELLA",
                                        "KOROPLAST", "PARLAK", "HAYAT",   "CANBEBE"};
constexpr const char* kPaper[] = {"TUVALET KAĞIDI", "KAĞIT HAVLU",     "PEÇETE",           "CEP MENDİLİ",
                                  "ISLAK MENDİL",   "BEBEK BEZİ",      "HİJYENİK PED",     "ÇÖP TORBASI",
                                  "STREÇ FİLM",     "ALÜMİNYUM FOLYO", "BUZDOLABI POŞETİ", "KÜLOT BEZ"};
constexpr const char* kHomeBrands[] = {"PAŞABAHÇE", "LAV",     "TEFAL", "KORKMAZ", "TİTİZ",
                                       "HOBBY",     "KARACA",  "EMSAN", "SCHAFER", "DURACELL",
                                       "ENERGIZER", "PHILIPS", "OSRAM", "BİC",     "VİLEDA"};
constexpr const char* kHome[] = {
    "BARDAK",    "KAVANOZ",      "TABAK",           "ÇAYDANLIK",     "TENCERE",
    "TAVA",      "SAKLAMA KABI", "BULAŞIK SÜNGERİ", "TEMİZLİK BEZİ", "BULAŞIK ELDİVENİ",
    "KALEM PİL", "İNCE PİL",     "LED AMPUL",       "ÇAKMAK",        "MUM"};
constexpr const char* kBabyBrands[] = {"BEBELAC",  "APTAMİL",   "HİPP",     "NESTLE",   "SMA",
                                       "BEBİVİTA", "JOHNSON'S", "UNİ BABY", "SUDOCREM", "CHİCCO"};
constexpr const char* kBaby[] = {"BEBEK MAMASI",   "KAŞIK MAMASI", "BEBEK BİSKÜVİSİ", "DEVAM SÜTÜ",
                                 "BEBEK ŞAMPUANI", "PİŞİK KREMİ",  "MEYVE PÜRESİ",    "BEBEK YAĞI",
                                 "BEBEK SABUNU",   "BİBERON"};
constexpr const char* kPressBrands[] = {"HÜRRİYET",   "SABAH",   "SÖZCÜ",           "MİLLİYET",
                                        "CUMHURİYET", "FANATİK", "POSTA",           "TÜRKİYE",
                                        "YENİ ŞAFAK", "KARAR",   "BİLİM VE TEKNİK", "ATLAS"};
constexpr const char* kPress[] = {"GAZETE", "DERGİ", "BULMACA EKİ", "KİTAP EKİ", "ÇOCUK EKİ", "SPOR EKİ"};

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

    // How many distinct plain names the category can give: brands times variants times products
    // times sizes. A list holding one empty string (kNoSize) counts as one choice.
    quint64 combinations() const {
        return quint64(brands.size()) * variants.size() * products.size() * sizes.size();
    }
};

// The order of the entries matters: describePackaged walks them in this order to turn a name
// number into a category, so reordering or adding an entry renames most packaged cards of a seed.
const std::array<Category, 15> kCategories = {{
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

constexpr const char* kProduce[] = {
    "DOMATES",   "SALKIM DOMATES", "SALATALIK", "BİBER",      "SİVRİ BİBER", "KAPYA BİBER", "PATLICAN",
    "PATATES",   "KURU SOĞAN",     "SARIMSAK",  "HAVUÇ",      "KABAK",       "LİMON",       "PORTAKAL",
    "MANDALİNA", "ELMA",           "ARMUT",     "MUZ",        "ÜZÜM",        "ÇİLEK",       "KİRAZ",
    "KARPUZ",    "KAVUN",          "ŞEFTALİ",   "KAYISI",     "ERİK",        "NAR",         "AYVA",
    "KİVİ",      "İNCİR",          "BROKOLİ",   "KARNABAHAR", "PIRASA",      "ISPANAK",     "LAHANA",
    "MANTAR",    "TAZE FASULYE"};
constexpr const char* kProduceKinds[] = {
    "",     "YERLİ", "İTHAL",  "ORGANİK",  "ANTALYA", "MERSİN",  "AMASYA", "ANAMUR",  "BURSA", "KÖY",
    "SERA", "TARLA", "EKSTRA", "1. SINIF", "İRİ",     "KOKTEYL", "BEYAZ",  "KIRMIZI", "YEŞİL", "SARI"};
constexpr const char* kOpenDeli[] = {
    "BEYAZ PEYNİR", "KAŞAR PEYNİRİ", "TULUM PEYNİRİ", "EZİNE PEYNİRİ", "ÇEÇİL PEYNİRİ", "OTLU PEYNİR",
    "LOR",          "SİYAH ZEYTİN",  "YEŞİL ZEYTİN",  "KIRMA ZEYTİN",  "ÇİZİK ZEYTİN",  "SUCUK",
    "PASTIRMA",     "KAVURMA",       "TAHİN HELVASI", "LOKUM",         "KURU KAYISI",   "KURU İNCİR",
    "FINDIK İÇİ",   "CEVİZ İÇİ",     "ANTEP FISTIĞI", "LEBLEBİ",       "AY ÇEKİRDEĞİ",  "BADEM"};
constexpr const char* kOpenDeliKinds[] = {"",          "TAM YAĞLI", "YARIM YAĞLI", "EZİNE",   "TRAKYA",
                                          "KARS",      "ERZİNCAN",  "GEMLİK",      "AKHİSAR", "MARMARA",
                                          "KAVRULMUŞ", "ÇİĞ",       "TUZLU",       "TUZSUZ",  "DİLİMLİ",
                                          "TAZE",      "ESKİ",      "DANA",        "KASAP"};
constexpr const char* kButcher[] = {
    "DANA KIYMA",   "KUZU KIYMA",   "DANA KUŞBAŞI",  "KUZU KUŞBAŞI", "DANA BONFİLE", "DANA ANTRİKOT",
    "KUZU PİRZOLA", "DANA KABURGA", "KUZU İNCİK",    "DANA BİFTEK",  "TAVUK BAGET",  "TAVUK KANAT",
    "TAVUK GÖĞÜS",  "TAVUK BUT",    "TAVUK PİRZOLA", "BÜTÜN TAVUK",  "HİNDİ ETİ",    "KASAP KÖFTE",
    "DANA CİĞER",   "LEVREK",       "ÇUPRA",         "HAMSİ",        "SOMON",        "İSTAVRİT",
    "ALABALIK",     "KUZU ŞİŞ"};
constexpr const char* kButcherKinds[] = {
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

// The order matters here too: describeWeighed walks it to turn a name number into a counter and a
// product. The prefixes begin the scale labels that addWeighedBarcode writes.
const std::array<WeighedCategory, 3> kWeighedCategories = {{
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

// Card numbers 0 to 11 take these in order, whatever the permutations say, so every demo of at
// least twelve cards starts with the same twelve names and prices.
constexpr Signature kSignatures[] = {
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

// Written both as stock groups and as special codes (OzelGrup1), with the parent as the second
// name; every group code the categories use appears here.
constexpr Group kGroups[] = {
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

constexpr VatGroup kVatGroups[] = {
    {1, 1, "TEMEL GIDA"}, {2, 10, "GIDA"}, {3, 20, "GENEL"}, {4, 0, "KDV İSTİSNA"}};

// Linear search over the four groups; a number that is not listed gives a rate of 0, which the
// receipt lines then record as no VAT.
double vatRate(int vatGroup) {
    for (const VatGroup& group : kVatGroups)
        if (group.number == vatGroup)
            return group.rate;
    return 0;
}

// The first depot is the main one: the opening receipt of every card, most movements, most
// receipts and every stock document use kDepots[0].
constexpr const char* kDepots[] = {"Merkez Depo", "Şube Depo", "Ambar"};
constexpr const char* kCashRegisters[] = {"Merkez Kasa", "Kasa 2"};
constexpr const char* kBranches[] = {"MERKEZ", "ŞUBE"};

struct Person {
    const char* code;
    const char* name;
    const char* phone;
};

constexpr Person kSalespeople[] = {{"AHMET", "AHMET YILMAZ", "0532 411 20 31"},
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

// KOLİ counts twelve of the base unit and GR divides by 1000; the other units are 1 to 1.
constexpr Unit kUnits[] = {{"ADET", "ADET", 1, 1},   {"KG", "KİLOGRAM", 1, 1}, {"LT", "LİTRE", 1, 1},
                           {"PAKET", "PAKET", 1, 1}, {"KOLİ", "KOLİ", 12, 1},  {"GR", "GRAM", 1, 1000}};

constexpr const char* kFirstNames[] = {"AHMET",  "MEHMET", "MUSTAFA", "ALİ",    "HÜSEYİN", "HASAN", "İBRAHİM",
                                       "İSMAİL", "OSMAN",  "YUSUF",   "ÖMER",   "EMRE",    "BURAK", "MURAT",
                                       "AYŞE",   "FATMA",  "EMİNE",   "HATİCE", "ZEYNEP",  "ELİF",  "MERVE",
                                       "ŞEYMA",  "ÖZLEM",  "GÜLŞEN",  "SEVGİ",  "ÇİĞDEM",  "DİLEK", "NURAY"};
constexpr const char* kLastNames[] = {"YILMAZ",  "KAYA",  "DEMİR",   "ŞAHİN",   "ÇELİK", "YILDIZ", "YILDIRIM",
                                      "ÖZTÜRK",  "AYDIN", "ÖZDEMİR", "ARSLAN",  "DOĞAN", "KILIÇ",  "ASLAN",
                                      "ÇETİN",   "KARA",  "KOÇ",     "KURT",    "ÖZKAN", "ŞİMŞEK", "POLAT",
                                      "ERDOĞAN", "GÜNEŞ", "AKSOY",   "TÜRKMEN", "BULUT", "ÇAKIR",  "KORKMAZ"};
constexpr const char* kTrades[] = {
    "GIDA",      "TEMİZLİK ÜRÜNLERİ", "İNŞAAT",   "TEKSTİL", "OTOMOTİV", "LOKANTACILIK",
    "KIRTASİYE", "TARIM ÜRÜNLERİ",    "NAKLİYAT", "TURİZM",  "ELEKTRİK", "MOBİLYA"};
constexpr const char* kCompanyForms[] = {"LTD. ŞTİ.", "A.Ş.", "TİC. LTD. ŞTİ.", "SAN. VE TİC. A.Ş.",
                                         "GIDA PAZ. LTD. ŞTİ."};
constexpr const char* kWholesalers[] = {"ANADOLU", "MARMARA", "EGE",    "KARADENİZ", "AKDENİZ", "BOĞAZİÇİ",
                                        "TOROS",   "ERCİYES", "ULUDAĞ", "KAÇKAR",    "GÜNEY",   "YENİ"};
constexpr const char* kTaxOffices[] = {"KADIKÖY",   "ÜSKÜDAR", "BEŞİKTAŞ",  "ÇANKAYA", "KIZILBEY", "KONAK",
                                       "KARŞIYAKA", "NİLÜFER", "OSMANGAZİ", "SELÇUK",  "RİZE",     "TRABZON"};
// Gives each generated address a district that belongs to its city, and an area code for the
// land-line number.
struct City {
    const char* name;
    const char* areaCode;
    Words districts;
};
constexpr const char* kIstanbul[] = {"KADIKÖY",  "ÜSKÜDAR",  "BEŞİKTAŞ", "ŞİŞLİ",
                                     "BAKIRKÖY", "ÜMRANİYE", "ATAŞEHİR"};
constexpr const char* kAnkara[] = {"ÇANKAYA", "KEÇİÖREN", "YENİMAHALLE", "ETİMESGUT", "MAMAK"};
constexpr const char* kIzmir[] = {"KONAK", "KARŞIYAKA", "BORNOVA", "BUCA", "ÇİĞLİ"};
constexpr const char* kBursa[] = {"NİLÜFER", "OSMANGAZİ", "YILDIRIM", "MUDANYA"};
constexpr const char* kRize[] = {"MERKEZ", "ARDEŞEN", "PAZAR", "ÇAYELİ"};
constexpr const char* kTrabzon[] = {"ORTAHİSAR", "AKÇAABAT", "YOMRA", "OF"};
const std::array<City, 6> kCities = {{{"İSTANBUL", "0216", kIstanbul},
                                      {"ANKARA", "0312", kAnkara},
                                      {"İZMİR", "0232", kIzmir},
                                      {"BURSA", "0224", kBursa},
                                      {"RİZE", "0464", kRize},
                                      {"TRABZON", "0462", kTrabzon}}};
constexpr const char* kNeighbourhoods[] = {"CUMHURİYET",   "ATATÜRK",   "YENİ",     "FATİH",
                                           "BAHÇELİEVLER", "GÜZELYALI", "İSTİKLAL", "MERKEZ",
                                           "HÜRRİYET",     "ZAFER",     "GAZİ",     "ÇAMLIK"};
constexpr const char* kStreets[] = {"İNÖNÜ CAD.",      "GAZİ CAD.",  "ÇİÇEK SK.",        "LALE SK.",
                                    "ORHAN GAZİ CAD.", "KIBRIS SK.", "MİMAR SİNAN CAD.", "BARIŞ SK.",
                                    "SAKARYA CAD.",    "GÜL SK."};
constexpr const char* kExpenses[] = {"ELEKTRİK FATURASI", "SU FATURASI",       "DOĞALGAZ FATURASI",
                                     "PERSONEL YEMEK",    "KIRTASİYE",         "TEMİZLİK MALZEMESİ",
                                     "KARGO ÜCRETİ",      "İNTERNET FATURASI", "BAKIM ONARIM"};

// ------------------------------------------------------------------------------------------------
// Stock cards, each computed from the seed and its number alone, so that the receipts can name
// any card again without the catalogue being held in memory.

struct BarcodeSpec {
    // priceNo names the STKFIYAT price the barcode sells at; 2 is the sales price. multiplier is
    // how many base units one scan counts, 1 for a single item.
    std::string code;
    int priceNo = 2;
    double multiplier = 1;
};

struct PriceSpec {
    int slot;   // STKFIYITEMNO
    int number; // STKFIYNO
    double amount;
};

// One stock card with everything written for it: the STKKART row, its prices and its barcodes.
// unit, group, department and scalePrefix point into the static tables, so a Card can be copied
// freely.
struct Card {
    std::string code;
    std::string name;
    const char* unit = "ADET";
    const char* group = "";
    const char* department = "";
    const char* scalePrefix = ""; // weighed products only
    int vatGroup = 3;
    bool weighed = false;
    double salesPrice = 0;
    std::vector<PriceSpec> prices;
    std::vector<BarcodeSpec> barcodes;
};

// Rounds to the nearest cent: 12.345 becomes 12.35 unless the binary value lies just below it.
double round2(double value) {
    return std::round(value * 100.0) / 100.0;
}

// Shelf prices end in ,00 ,50 ,90 or ,95.
double shelfPrice(double value, Random& random) {
    // The whole lira part is kept and one of the four endings is added at random. Example: 37.42
    // becomes 37.00, 37.50, 37.90 or 37.95. The floor of 0.50 keeps values below one lira from
    // giving a zero price.
    static constexpr double kEndings[] = {0.00, 0.50, 0.90, 0.95};
    const double whole = std::floor(value);
    return std::max(0.5, whole + kEndings[random.below(4)]);
}

// Log-uniform between the two bounds, so cheap items are as common per decade as dear ones.
// Example: 8 to 120 with unit() = 0.5 gives 8 × √15 ≈ 30.98. low must be positive.
double priceBetween(double low, double high, Random& random) {
    return low * std::pow(high / low, random.unit());
}

// The EAN-13 check digit: the first twelve digits are weighted 1, 3, 1, 3 from the left and the
// digit brings the sum up to a multiple of ten. Example: 123456789012 sums to 92, so the check
// digit is 8. The string must hold at least twelve digits.
int ean13CheckDigit(const std::string& first12) {
    int sum = 0;
    for (size_t i = 0; i < 12; ++i)
        sum += (first12[i] - '0') * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10;
}

std::string withCheckDigit(std::string first12) {
    first12 += char('0' + ean13CheckDigit(first12));
    return first12;
}

// Empty words are skipped and so add no double spaces, which is how the empty first entry of each
// variant list gives a name without a variant, and an empty pack gives a name without a pack.
std::string joinWords(std::initializer_list<const char*> words) {
    std::string text;
    for (const char* word : words) {
        if (*word == '\0')
            continue;
        if (!text.empty())
            text += ' ';
        text += word;
    }
    return text;
}

bool endsWith(const char* text, const char* suffix) {
    const std::string_view t(text), s(suffix);
    return t.size() >= s.size() && t.substr(t.size() - s.size()) == s;
}

// Works out any stock card from the seed and its number. A permutation turns card numbers into
// positions: the lowest positions are weighed products and the rest are packaged ones, each
// position then taking a name from a shuffled list of names. Nothing depends on the cards worked
// out before, so asking for a card again gives the same card.
class Catalogue {
public:
    // About three in a hundred cards are weighed, rounded up, but never more than there are
    // weighed names. Example: 1000 cards give (3000 + 99) / 100 = 30 weighed positions. The
    // packaged permutation spans at least the plain name space; when the card count goes beyond
    // it, the names reach into the pack suffixes. The barcode offset is nine digits long. The
    // members are initialised in declaration order, which this list follows.
    Catalogue(qint64 cards, quint64 seed)
        : m_cards(quint64(cards)), m_seed(seed), m_positions(m_cards, streamSeed(seed, Stream::Positions)),
          m_weighedSpace(weighedSpace()),
          m_weighedCount(std::min<quint64>((m_cards * 3 + 99) / 100, m_weighedSpace)),
          m_packagedSpace(packagedSpace()),
          m_packagedNames(std::max(m_packagedSpace, m_cards - m_weighedCount),
                          streamSeed(seed, Stream::PackagedNames)),
          m_weighedNames(m_weighedSpace, streamSeed(seed, Stream::WeighedNames)),
          m_eanOffset(streamSeed(seed, Stream::Barcodes) % 1000000000ull) {
        // The stock code is as wide as the card count has digits, at least six. Example: 1,000,000
        // cards give width 7, and card number 0 is STK0000001.
        int digits = 1;
        for (quint64 n = m_cards; n >= 10; n /= 10)
            ++digits;
        m_codeWidth = std::max(6, digits);
    }

    std::string stockCode(quint64 index) const {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "STK%0*llu", m_codeWidth,
                      static_cast<unsigned long long>(index + 1));
        return buffer;
    }

    // The order of the random draws is fixed: the description first, then the department, the
    // prices and the barcodes. Changing it, or drawing more in one step, changes the following
    // values of every card of a seed. The twelve signature cards draw nothing for the description
    // or the department. Their positions are still taken, so the names those positions would give
    // go unused.
    Card card(quint64 index) const {
        Random random(streamSeed(m_seed, Stream::Cards, index));
        Card card;
        card.code = stockCode(index);
        // Position decides the kind of product: below m_weighedCount it is a weighed product at
        // that position, otherwise a packaged one ranked from zero past the weighed ones.
        const quint64 position = m_positions(index);
        if (index < std::size(kSignatures))
            describeSignature(card, kSignatures[index]);
        else if (position < m_weighedCount)
            describeWeighed(card, position, random);
        else
            describePackaged(card, position - m_weighedCount, random);
        card.department = index < std::size(kSignatures) ? "" : department(random);
        addPrices(card, random);
        if (card.weighed)
            addWeighedBarcode(card, position);
        else
            addBarcodes(card, index, random, index < std::size(kSignatures));
        return card;
    }

private:
    // Sum of the weighed counters' combinations: 37 × 20 produce, 24 × 19 open deli and 26 × 16
    // butcher names, 1612 in all. It bounds how many cards can be weighed.
    static quint64 weighedSpace() {
        quint64 total = 0;
        for (const WeighedCategory& category : kWeighedCategories)
            total += category.combinations();
        return total;
    }

    static quint64 packagedSpace() {
        quint64 total = 0;
        for (const Category& category : kCategories)
            total += category.combinations();
        return total;
    }

    static void describeSignature(Card& card, const Signature& signature) {
        card.name = signature.name;
        card.group = signature.group;
        card.vatGroup = signature.vatGroup;
        card.unit = signature.unit;
        card.salesPrice = signature.price;
    }

    // The name number is walked through the counters, each taking its own count of combinations,
    // until it falls inside one. Inside it, the remainder by the variant count chooses the variant
    // and the quotient chooses the product. Example: in the produce counter, 45 gives variant 45 %
    // 20 = 5 and product 45 / 20 = 2. The shuffled name number keeps neighbouring cards from
    // getting neighbouring names.
    void describeWeighed(Card& card, quint64 position, Random& random) const {
        quint64 n = m_weighedNames(position);
        const WeighedCategory* category = &kWeighedCategories.front();
        for (const WeighedCategory& candidate : kWeighedCategories) {
            category = &candidate;
            if (n < candidate.combinations())
                break;
            n -= candidate.combinations();
        }
        const char* variant = category->variants[n % category->variants.size()];
        const char* product = category->products[n / category->variants.size()];
        card.name = joinWords({product, variant});
        card.group = category->group;
        card.vatGroup = category->vatGroup;
        card.unit = "KG";
        card.weighed = true;
        card.scalePrefix = category->prefix;
        card.salesPrice = shelfPrice(priceBetween(category->minPrice, category->maxPrice, random), random);
    }

    void describePackaged(Card& card, quint64 rank, Random& random) const {
        const quint64 packs = std::size(kPacks);
        // The packaged name number is reduced to the plain space times the ten packs. The quotient
        // by the plain space chooses the pack, so pack "" covers the first plain space and the
        // suffixes are used only once a card count reaches beyond it.
        quint64 n = m_packagedNames(rank) % (m_packagedSpace * packs);
        const char* pack = kPacks[n / m_packagedSpace];
        n %= m_packagedSpace;
        // The loop stops at the category that holds n. If n passed the last one, that category
        // would stay selected, but the remainder taken above keeps n inside the plain space.
        const Category* category = &kCategories.front();
        for (const Category& candidate : kCategories) {
            category = &candidate;
            if (n < candidate.combinations())
                break;
            n -= candidate.combinations();
        }
        // Mixed-radix decoding, the smallest digit first: the size is the remainder by the size
        // count, then the variant, the product and the brand each take the next digit. Every plain
        // number therefore gives a different brand, variant, product and size.
        const char* size = category->sizes[n % category->sizes.size()];
        n /= category->sizes.size();
        const char* variant = category->variants[n % category->variants.size()];
        n /= category->variants.size();
        const char* product = category->products[n % category->products.size()];
        n /= category->products.size();
        const char* brand = category->brands[n % category->brands.size()];
        card.name = joinWords({brand, variant, product, size, pack});
        card.group = category->group;
        card.vatGroup = category->vatGroup;
        // A pack suffix or a counted size such as "10'LU" sells as PAKET. Litre sizes of a
        // by-litre category ("1 LT", "1.5 LT") sell as LT. Everything else, including "500 ML", is
        // ADET.
        if (*pack != '\0' || std::string_view(size).find('\'') != std::string_view::npos)
            card.unit = "PAKET";
        else if (category->byLitre && endsWith(size, " LT"))
            card.unit = "LT";
        else
            card.unit = "ADET";
        card.salesPrice = shelfPrice(priceBetween(category->minPrice, category->maxPrice, random), random);
    }

    // Most cards belong to no department (the terminal's default); a few to one of the depots,
    // which the parameters window offers as departments.
    static const char* department(Random& random) {
        // One roll of 100: 0–83 give no department (84%), 84–91 give kDepots[1] (8%), 92–95
        // kDepots[2] (4%) and 96–99 kDepots[0] (4%).
        const quint64 roll = random.below(100);
        if (roll < 84)
            return "";
        if (roll < 92)
            return kDepots[1];
        if (roll < 96)
            return kDepots[2];
        return kDepots[0];
    }

    // Slots 1 to 4 (purchase, sales, wholesale, previous sales) under the same price numbers.
    static void addPrices(Card& card, Random& random) {
        // The purchase price is 62% to 82% of the sales price, the wholesale price 90% and the
        // previous sales price 95%. Example: a sales price of 100 gives a purchase price between
        // 62 and 82, and prices of 90 and 95. The purchase price is first, which writeVoucher
        // relies on.
        const double sales = card.salesPrice;
        card.prices = {{1, 1, round2(sales * (0.62 + 0.2 * random.unit()))},
                       {2, 2, sales},
                       {3, 3, round2(sales * 0.9)},
                       {4, 4, round2(sales * 0.95)}};
    }

    // The serial is multiplied by 3^18 and shifted by the seed's offset, modulo 10^9. Because the
    // multiplier has no factor 2 or 5, serials below 10^9 give distinct bodies, and so distinct
    // barcodes across all cards. The body is padded to nine digits behind the fixed three-digit
    // lead and given its check digit, thirteen digits in all.
    std::string eanCode(quint64 serial) const {
        // 3^18 is prime to 10^9, so the serials map one to one onto nine-digit numbers.
        const quint64 body = (serial * 387420489ull + m_eanOffset) % 1000000000ull;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "869%09llu", static_cast<unsigned long long>(body));
        return withCheckDigit(buffer);
    }

    // A scale label barcode: prefix, five-digit product code, five digits of weight left zero.
    static void addWeighedBarcode(Card& card, quint64 position) {
        // Two prefix digits, five product digits and five zeros make twelve, and the check digit
        // makes thirteen. The position stays below the 1612 weighed names, so 10001 + position
        // keeps to five digits and two weighed cards never share a label.
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%s%05llu00000", card.scalePrefix,
                      static_cast<unsigned long long>(10001 + position));
        card.barcodes.push_back({withCheckDigit(buffer), 2, 1});
    }

    // Most cards have one barcode, some none, some a second or third one for another pack or a
    // campaign, each with a price number of its own.
    void addBarcodes(Card& card, quint64 index, Random& random, bool atLeastOne) const {
        // One roll of 100 sets the count: 0–7 give no barcode (8%), 8–67 one (60%), 68–93 two
        // (26%) and 94–99 three (6%). Signature cards get at least one, so the demo can always
        // scan them.
        const quint64 roll = random.below(100);
        int count = roll < 8 ? 0 : roll < 68 ? 1 : roll < 94 ? 2 : 3;
        if (atLeastOne)
            count = std::max(count, 1);
        for (int k = 0; k < count; ++k) {
            // Each card owns serials index × 3 to index × 3 + 2, so at most three barcodes never
            // collide with another card's.
            const std::string code = eanCode(index * 3 + quint64(k));
            if (k == 0) {
                card.barcodes.push_back({code, 2, 1});
                continue;
            }
            // The second and third barcodes sell at price numbers 5 and 6, and each adds a price
            // row under the same number in slot and number.
            const int priceNo = 4 + k;
            double multiplier = 1;
            double amount = 0;
            if (random.chance(0.5)) {
                static constexpr double kPackSizes[] = {6, 12, 24};
                // Half of the extra barcodes are multi-packs: 6 or 12 items, or 24 as well for
                // drinks, priced at 93% of the single price times the count. Example: a sales
                // price of 10 and a pack of 12 give 111.60, shelved as 111.00 to 111.95.
                multiplier = kPackSizes[random.below(card.group == std::string_view("ICEC") ? 3 : 2)];
                amount = shelfPrice(card.salesPrice * multiplier * 0.93, random);
            } else {
                // Otherwise a campaign barcode for one item, at 85% to 95% of the sales price,
                // rounded to a shelf price.
                amount = shelfPrice(card.salesPrice * (0.85 + 0.1 * random.unit()), random);
            }
            card.barcodes.push_back({code, priceNo, multiplier});
            card.prices.push_back({priceNo, priceNo, amount});
        }
    }

    quint64 m_cards;
    quint64 m_seed;
    // Card number to position; the start of the weighed part and the packaged part depends on it,
    // as do the weighed barcodes.
    Permutation m_positions;
    quint64 m_weighedSpace;
    quint64 m_weighedCount;
    quint64 m_packagedSpace;
    Permutation m_packagedNames;
    Permutation m_weighedNames;
    quint64 m_eanOffset;
    int m_codeWidth = 6;
};

// ------------------------------------------------------------------------------------------------
// Writing: the raw SQLite interface with prepared statements, one transaction and no journal,
// which loads a million cards in a few minutes where the Qt layer would take far longer.

[[noreturn]] void failWith(sqlite3* db, const char* what) {
    // The SQLite message of the handle, or a fixed text when there is no handle (an open that
    // could not allocate one). what names the failing statement or step.
    throw AppError(
        QStringLiteral("Demo veritabanı yazılamadı (%1): %2")
            .arg(QString::fromUtf8(what), QString::fromUtf8(db ? sqlite3_errmsg(db) : "bellek yetersiz")));
}

// A prepared statement reused for every row of a table: bind, run, and run resets it for the next
// row. Bindings stay in place over the reset, so a column not bound again keeps its last value.
// The destructor finalises it, so each Statement must end before its database closes.
class Statement {
public:
    // A statement that cannot be prepared throws, with the SQL text in the message.
    Statement(sqlite3* db, const char* sql) : m_db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            failWith(db, sql);
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_TRANSIENT has SQLite copy the text at once, so a temporary string may be passed.
    Statement& text(int column, std::string_view value) {
        sqlite3_bind_text(m_statement, column, value.data(), int(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // For texts that outlive the step: no copy.
    Statement& staticText(int column, std::string_view value) {
        sqlite3_bind_text(m_statement, column, value.data(), int(value.size()), SQLITE_STATIC);
        return *this;
    }
    Statement& integer(int column, qint64 value) {
        sqlite3_bind_int64(m_statement, column, value);
        return *this;
    }
    Statement& real(int column, double value) {
        sqlite3_bind_double(m_statement, column, value);
        return *this;
    }
    Statement& null(int column) {
        sqlite3_bind_null(m_statement, column);
        return *this;
    }
    // Inserts must step to SQLITE_DONE; any other result throws, naming the statement's SQL.
    void run() {
        if (sqlite3_step(m_statement) != SQLITE_DONE)
            failWith(m_db, sqlite3_sql(m_statement));
        sqlite3_reset(m_statement);
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

// A database file written under a temporary name and put in place only when complete, so that
// a failure never leaves half a shop behind.
class DatabaseFile {
public:
    // Any ".part" file left by an earlier failed run is removed first, so the new database starts
    // empty. When the open fails, the message is taken before the handle is closed, since closing
    // frees it.
    explicit DatabaseFile(QString path)
        : m_path(std::move(path)), m_partPath(m_path + QStringLiteral(".part")) {
        QFile::remove(m_partPath);
        if (sqlite3_open_v2(QFile::encodeName(m_partPath).constData(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            const QString message = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "bellek yetersiz");
            sqlite3_close(m_db);
            throw AppError(QStringLiteral("Demo veritabanı oluşturulamadı: %1: %2").arg(m_partPath, message));
        }
    }
    // Without finish the file was not completed: the handle is closed and the partial file
    // deleted, so an exception anywhere in writing leaves only the earlier database. The handle is
    // null after finish.
    ~DatabaseFile() {
        sqlite3_close(m_db);
        if (!m_done)
            QFile::remove(m_partPath);
    }
    DatabaseFile(const DatabaseFile&) = delete;
    DatabaseFile& operator=(const DatabaseFile&) = delete;

    sqlite3* handle() const { return m_db; }

    // Runs a statement with no bindings or rows wanted; a failure throws, naming the SQL.
    void exec(const char* sql) {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            failWith(m_db, sql);
    }
    // Each statement of the list runs separately, so the list may hold table or index statements
    // of any count.
    void exec(const QStringList& statements) {
        for (const QString& statement : statements)
            exec(statement.toUtf8().constData());
    }

    // Closes the file and replaces the earlier database (and any journal it left) with it.
    void finish() {
        // The handle is closed before the rename, so that every page is on disk and nothing holds
        // the file. m_db is set null right after, so the destructor does not close it a second
        // time.
        if (sqlite3_close(m_db) != SQLITE_OK)
            failWith(m_db, "close");
        m_db = nullptr;
        // The earlier database and its side files (journal, WAL and shared memory) are removed, so
        // SQLite cannot apply an old journal to the new file. A file that exists but cannot be
        // removed stops the step with AppError, leaving the ".part" file to the destructor.
        for (const QString& suffix :
             {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            const QString old = m_path + suffix;
            if (QFileInfo::exists(old) && !QFile::remove(old))
                throw AppError(QStringLiteral("Eski veritabanı silinemedi: %1").arg(old));
        }
        if (!QFile::rename(m_partPath, m_path))
            throw AppError(QStringLiteral("Demo veritabanı yerine konamadı: %1").arg(m_path));
        m_done = true;
    }

private:
    QString m_path;
    QString m_partPath;
    sqlite3* m_db = nullptr;
    bool m_done = false;
};

// Speed over durability, which the ".part" file makes up for: with no journal and no syncing, a
// crash or failure only spoils the temporary file, which is then discarded. The exclusive lock
// keeps the file locked for the whole load. The negative cache size is in KiB: 262144 KiB is 256
// MiB.
void prepareForBulkLoad(DatabaseFile& file) {
    file.exec("PRAGMA journal_mode=OFF");
    file.exec("PRAGMA synchronous=OFF");
    file.exec("PRAGMA locking_mode=EXCLUSIVE");
    file.exec("PRAGMA cache_size=-262144");
    file.exec("PRAGMA threads=2");
}

std::string isoDate(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

// Seconds since midnight as HH:MM:SS. Example: 30600 gives 08:30:00.
std::string clock(int secondsOfDay) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", secondsOfDay / 3600, secondsOfDay / 60 % 60,
                  secondsOfDay % 60);
    return buffer;
}

// Times of day between two hours, in ascending order.
std::vector<int> timesOfDay(int count, int fromHour, int toHour, Random& random) {
    // A negative count gives no times. Each time is uniform in [fromHour × 3600, toHour × 3600):
    // from 8 to 22, that is 28800 to 79199 seconds. Sorting puts a day's entries in the order of
    // their times.
    std::vector<int> times(size_t(std::max(count, 0)));
    for (int& time : times)
        time = fromHour * 3600 + int(random.below(quint64((toHour - fromHour) * 3600)));
    std::sort(times.begin(), times.end());
    return times;
}

struct Account {
    std::string code;
    std::string title;
};

// Writes the company's rows through one handle, table by table. The calls have an order:
// writeAccounts fills the customer and supplier lists that writeReceipts, writeCashBook and
// writeStockDocuments draw from, so running them earlier gives receipts and documents with no
// accounts. Each writer draws from its own stream, so one table's draws do not move another's.
class DemoWriter {
public:
    DemoWriter(const DemoOptions& options, DatabaseFile& company)
        : m_options(options), m_catalogue(options.cards, options.seed), m_db(company.handle()) {}

    DemoSummary& summary() { return m_summary; }

    // Fixed tables: depots, cash registers, branches, salespeople (in both salesperson tables),
    // stock groups with a special code each, and units. None of these draw a random number.
    void writeFixedTables() {
        Statement depot(m_db, "INSERT INTO DEPO (DEPKOD) VALUES (?)");
        for (const char* code : kDepots)
            depot.text(1, code).run();
        Statement cashRegister(m_db, "INSERT INTO KASAKART (KASKOD) VALUES (?)");
        for (const char* code : kCashRegisters)
            cashRegister.text(1, code).run();
        Statement branch(m_db, "INSERT INTO ISYKART (ISYKOD) VALUES (?)");
        for (const char* code : kBranches)
            branch.text(1, code).run();
        Statement salesperson(m_db, "INSERT INTO SATPLSKART (SATPLSKOD, SATPLSADI) VALUES (?, ?)");
        Statement plasiyer(m_db, "INSERT INTO PLSKART (PLSKOD, PLSADI, PLSTEL) VALUES (?, ?, ?)");
        for (const Person& person : kSalespeople) {
            salesperson.text(1, person.code).text(2, person.name).run();
            plasiyer.text(1, person.code).text(2, person.name).text(3, person.phone).run();
        }
        Statement group(
            m_db, "INSERT INTO STKGRUP (STKGRPKOD, STKGRPADI, STKGRPADI2, STKGRPADI3) VALUES (?, ?, ?, '')");
        Statement specialCode(m_db, "INSERT INTO OzelGrup1 (OzelKod1) VALUES (?)");
        for (const Group& g : kGroups) {
            group.text(1, g.code).text(2, g.name).text(3, g.parent).run();
            specialCode.text(1, g.code).run();
        }
        Statement unit(m_db, "INSERT INTO STKBIRIM (STKBIRIMKOD, STKBIRIMAD, STKBIRIMCARPAN, STKBIRIMBOLEN) "
                             "VALUES (?, ?, ?, ?)");
        for (const Unit& u : kUnits)
            unit.text(1, u.code).text(2, u.name).real(3, u.multiplier).real(4, u.divisor).run();
    }

    // One pass over every card number: the card is worked out once and its card row, barcodes,
    // prices and movements written. The statements are prepared once before the loop. The texts
    // are bound without a copy because the card lives until the last run of the pass.
    void writeStock() {
        Statement card(m_db,
                       "INSERT INTO STKKART (STKKOD, STKCINSI, STKBIRIM, STKOZKOD1, STKOZKOD2, STKOZKOD3, "
                       "STKOZKOD4, STKOZKOD5, STKGENKDVNO) VALUES (?, ?, ?, ?, ?, '', '', '', ?)");
        Statement barcode(m_db,
                          "INSERT INTO STKBARKOD (STKBARKOD, STKBARSTKKOD, STKBARFIYTIP, STKBARKATSAYI) "
                          "VALUES (?, ?, ?, ?)");
        Statement price(m_db, "INSERT INTO STKFIYAT (STKFIYSTKKOD, STKFIYITEMNO, STKFIYNO, STKFIYTUTAR) "
                              "VALUES (?, ?, ?, ?)");
        Statement movement(m_db,
                           "INSERT INTO STKHAR (STKHARSTKKOD, STKHARANADEPO, STKHARGCFLAG, STKHARMIKTAR) "
                           "VALUES (?, ?, ?, ?)");
        for (quint64 index = 0; index < quint64(m_options.cards); ++index) {
            const Card c = m_catalogue.card(index);
            card.staticText(1, c.code)
                .staticText(2, c.name)
                .staticText(3, c.unit)
                .staticText(4, c.group)
                .staticText(5, c.department)
                .integer(6, c.vatGroup)
                .run();
            // Every barcode row binds all four columns, so the values left from the last card's
            // run never carry over.
            for (const BarcodeSpec& b : c.barcodes)
                barcode.staticText(1, b.code)
                    .staticText(2, c.code)
                    .integer(3, b.priceNo)
                    .real(4, b.multiplier)
                    .run();
            for (const PriceSpec& p : c.prices)
                price.staticText(1, c.code).integer(2, p.slot).integer(3, p.number).real(4, p.amount).run();
            m_summary.barcodes += qint64(c.barcodes.size());
            m_summary.prices += qint64(c.prices.size());
            writeMovements(movement, c, index);
        }
        // The summary counts cards from the options rather than counting rows, since every card
        // number in range gets exactly one card row.
        m_summary.cards = m_options.cards;
    }

    void writeAccounts() {
        Random random(streamSeed(m_options.seed, Stream::Accounts));
        // One account for every twenty cards, at least 30 and at most 5000. Example: 1000 cards
        // give 50 accounts, and 100 cards give 30.
        const qint64 count = std::clamp<qint64>(m_options.cards / 20, 30, 5000);
        Statement account(
            m_db, "INSERT INTO CARKART (CARKOD, CARUNVAN, CAROZKOD1, CARVERDAIRE, CARVERHESNO, "
                  "CARBORCTOP, CARALACAKTOP, CARBAKIYE, CARYETKILI3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Statement address(
            m_db, "INSERT INTO ADRESLER (ADRKOD1, ADRITEMNO, ADRADRES1, ADRADRES2, ADRADRES3, ADRTEL1, "
                  "ADRTEL2, ADRIL) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        qint64 customers = 0;
        qint64 suppliers = 0;
        for (qint64 i = 0; i < count; ++i) {
            // About one in five is a supplier. Suppliers and customers are numbered by their own
            // counters, so codes run 320.01.0001 and 120.01.0001 upwards without gaps.
            const bool supplier = random.below(5) == 0;
            char code[32];
            std::snprintf(code, sizeof code, supplier ? "320.01.%04lld" : "120.01.%04lld",
                          static_cast<long long>(supplier ? ++suppliers : ++customers));
            // Suppliers are always companies and customers are companies 35% of the time. A
            // company's title joins a regional or family name with a trade and a company form; a
            // person's is a first and last name.
            const bool company = supplier || random.chance(0.35);
            const std::string title =
                company ? joinWords({supplier ? random.pick(kWholesalers) : random.pick(kLastNames),
                                     random.pick(kTrades), random.pick(kCompanyForms)})
                        : joinWords({random.pick(kFirstNames), random.pick(kLastNames)});
            const char* group = supplier  ? "TEDARİKÇİ"
                                : company ? (random.chance(0.5) ? "TOPTAN" : "KURUMSAL")
                                          : "PERAKENDE";
            // Suppliers are owed: their debit and credit totals are swapped and the balance is
            // credit minus debit, positive like the customers' balance of debit minus credit.
            // Example: a customer with a debit of 1000 and a credit of 600 shows a balance of 400.
            const double debit = round2(random.unit() * (supplier ? 20000 : 60000));
            const double credit = round2(debit * (0.4 + 0.7 * random.unit()));
            // The tax number has ten digits for a company and eleven for a person. Column nine
            // gets one of the five salesperson codes.
            account.text(1, code)
                .text(2, title)
                .text(3, group)
                .text(4, random.pick(kTaxOffices))
                .text(5, digits(company ? 10 : 11, random))
                .real(6, supplier ? credit : debit)
                .real(7, supplier ? debit : credit)
                .real(8, round2(supplier ? credit - debit : debit - credit))
                .text(9, kSalespeople[random.below(std::size(kSalespeople))].code)
                .run();
            // Every account has address 1; one in five also gets address 2.
            writeAddress(address, code, 1, random);
            if (random.chance(0.2))
                writeAddress(address, code, 2, random);
            (supplier ? m_suppliers : m_customers).push_back({code, title});
        }
        m_summary.accounts = count;
    }

    // Receipts of today and the 29 days before: retail receipts (type 11) paid cash or by card
    // ("POS" in special code 2), some on account, sales invoices (type 3), returns (type 4,
    // incoming, return flag set) and a few cancelled ones.
    void writeReceipts() {
        Random random(streamSeed(m_options.seed, Stream::Receipts));
        // One fiftieth of the card count per day, at least 20 and at most 400, over 30 days.
        // Example: 1000 cards give 20 a day and 600 receipts. Reference numbers run from 1 without
        // gaps, so refNo ends as the receipt count.
        const int perDay = int(std::clamp<qint64>(m_options.cards / 50, 20, 400));
        Statement header(
            m_db,
            "INSERT INTO FATFIS (FATFISREFNO, FATFISTAR, FATFISSAAT, FATFISTIPI, FATFISGCFLAG, "
            "FATFISIADEFLAG, FATFISIPTALFLAG, FATFISCARKOD, FATFISCARUNVAN, FATFISEVRAKNO1, FATFISOZKOD1, "
            "FATFISOZKOD2, FATFISANADEPO, FATFISSATKOD, FATFISKDVTUTARI, FATFISARATOPLAM, "
            "FATFISGENTOPLAM, FATFISGENINDTOP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?)");
        Statement line(
            m_db,
            "INSERT INTO FATHAR (FATHARREFNO, FATHARTIPI, FATHARGCFLAG, FATHARIADE, FATHARSIRANO, "
            "FATHARCARKOD, FATHARSTKKOD, FATHARDEPOKOD, FATHARBARKOD, FATHARSATKOD, FATHARSTKCINS, "
            "FATHARSTKBRM, FATHARFIYTIP, FATHAROZKOD1, FATHARTAR, FATHARMIKTAR, FATHARFIYAT, FATHARTUTAR, "
            "FATHARKDVYUZ, FATHARKDVMATRAH, FATHARKDVTUTAR, FATHARTOPLAMTUT, FATHARNETTUTAR, "
            "FATHARNETFIYAT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?)");
        qint64 refNo = 0;
        // Counting down from 29 writes the oldest day first, so reference numbers rise with date
        // and time.
        for (int daysBack = 29; daysBack >= 0; --daysBack) {
            const std::string date = isoDate(m_options.today.addDays(-daysBack));
            for (const int time : timesOfDay(perDay, 8, 22, random))
                writeReceipt(header, line, ++refNo, date, clock(time), random);
        }
        m_summary.receipts = refNo;
    }

    // The cash book of both registers over sixty days: an opening, the day's takings, payments
    // to suppliers (with the voucher lines in StokKal), collections and expenses.
    void writeCashBook() {
        Random random(streamSeed(m_options.seed, Stream::CashBook));
        Statement entry(m_db,
                        "INSERT INTO Kasa (Id, Tarih, IslemTuru, CariKod, Unvan, Aciklama, KasaAdi, Gelir, "
                        "Gider, KaynakId, AktarilanTutar) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
        Statement voucherLine(m_db,
                              "INSERT INTO StokKal (FisNo, StokKod, StokAdi, Miktar, Birim, Fiyat, Tutar) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)");
        qint64 id = 0;
        qint64 voucher = 1000;
        // Sixty days, the oldest first, and within each day both registers; the entry ids run from
        // 1 without gaps across all of them.
        for (int daysBack = 59; daysBack >= 0; --daysBack) {
            const std::string date = isoDate(m_options.today.addDays(-daysBack));
            for (const char* cashRegister : kCashRegisters) {
                struct Move {
                    const char* kind;
                    const Account* account;
                    std::string description;
                    double income;
                    double expense;
                    qint64 voucher;
                };
                std::vector<Move> moves;
                // The opening balance of 5000 is written only once per register, on the first of
                // the sixty days.
                if (daysBack == 59)
                    moves.push_back({"AÇILIŞ", nullptr, "KASA AÇILIŞ DEVRİ", 5000, 0, 0});
                // Every register-day has a sales voucher, numbered from 1001. Its amount is the
                // total of its lines at sales prices, so a cash entry matches its StokKal lines.
                const qint64 salesVoucher = ++voucher;
                moves.push_back({"SATIŞ", nullptr, "GÜNLÜK PERAKENDE SATIŞ",
                                 writeVoucher(voucherLine, salesVoucher, 1, random), 0, salesVoucher});
                if (!m_customers.empty() && random.chance(0.4)) {
                    const Account& customer = m_customers[random.below(m_customers.size())];
                    moves.push_back(
                        {"TAHSİLAT", &customer, "CARİ TAHSİLAT", round2(200 + random.unit() * 4800), 0, 0});
                }
                // The supplier payment is the total of a purchase voucher whose lines come in lots
                // of eight at purchase prices, and is entered as an expense.
                if (!m_suppliers.empty() && random.chance(0.3)) {
                    const Account& supplier = m_suppliers[random.below(m_suppliers.size())];
                    const qint64 purchaseVoucher = ++voucher;
                    moves.push_back({"ÖDEME", &supplier, "TEDARİKÇİ ÖDEMESİ", 0,
                                     writeVoucher(voucherLine, purchaseVoucher, 8, random), purchaseVoucher});
                }
                if (random.chance(0.25))
                    moves.push_back(
                        {"GİDER", nullptr, random.pick(kExpenses), 0, round2(50 + random.unit() * 2450), 0});
                // The times are sorted and handed out in list order, so the opening, the sales, a
                // collection, a payment and an expense follow each other in that order within the
                // day.
                const std::vector<int> times = timesOfDay(int(moves.size()), 9, 21, random);
                for (size_t m = 0; m < moves.size(); ++m) {
                    const Move& move = moves[m];
                    // Every one of the ten bound columns is set on each entry, including column 10
                    // as null when there is no voucher, so a value from the previous entry never
                    // carries over.
                    entry.integer(1, ++id)
                        .text(2, date + ' ' + clock(times[m]))
                        .text(3, move.kind)
                        .text(4, move.account ? move.account->code : std::string())
                        .text(5, move.account ? move.account->title : std::string())
                        .text(6, move.description)
                        .text(7, cashRegister)
                        .real(8, move.income)
                        .real(9, move.expense);
                    if (move.voucher)
                        entry.integer(10, move.voucher);
                    else
                        entry.null(10);
                    entry.run();
                }
            }
        }
        m_summary.cashEntries = id;
    }

    // Stock documents: a goods receipt (type 1) and a sales invoice (type 3) on each of the days.
    void writeStockDocuments() {
        Random random(streamSeed(m_options.seed, Stream::StockDocs));
        Statement document(m_db, "INSERT INTO STKFIS (STKFISREFNO, STKFISTIPI, STKFISTAR, STKFISEVRAKNO, "
                                 "STKFISANADEPO, STKFISCARKOD) VALUES (?, ?, ?, ?, ?, ?)");
        qint64 refNo = 0;
        for (int daysBack = 29; daysBack >= 0; --daysBack) {
            const std::string date = isoDate(m_options.today.addDays(-daysBack));
            // Type 1 takes a supplier and type 3 a customer; with no such accounts the account
            // code is empty. The document number is MK or SF followed by its six-digit reference,
            // which rises with each document.
            for (const int type : {1, 3}) {
                const std::vector<Account>& accounts = type == 1 ? m_suppliers : m_customers;
                char number[32];
                std::snprintf(number, sizeof number, "%s%06lld", type == 1 ? "MK" : "SF",
                              static_cast<long long>(refNo + 1));
                document.integer(1, ++refNo)
                    .integer(2, type)
                    .text(3, date)
                    .text(4, number)
                    .text(5, kDepots[0])
                    .text(6, accounts.empty() ? std::string() : accounts[random.below(accounts.size())].code)
                    .run();
            }
        }
    }

private:
    // The first digit is 1 to 9, so the number never starts with zero; the others are 0 to 9 until
    // count digits are reached.
    static std::string digits(int count, Random& random) {
        std::string text;
        text += char('1' + random.below(9));
        while (int(text.size()) < count)
            text += char('0' + random.below(10));
        return text;
    }

    // Area or mobile prefix, then three, two and two digits: for example "0216 345 12 67".
    static std::string phone(const char* areaCode, Random& random) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%s %03d %02d %02d", areaCode, random.between(200, 999),
                      random.between(10, 99), random.between(10, 99));
        return buffer;
    }

    // The district is chosen from the chosen city's own list, so the line "district/city" always
    // pairs them correctly. The street line adds a house number up to 180 and a flat up to 24.
    static void writeAddress(Statement& address, const char* code, int item, Random& random) {
        const City& city = kCities[random.below(kCities.size())];
        const char* district = city.districts[random.below(city.districts.size())];
        char street[128];
        std::snprintf(street, sizeof street, "%s NO:%d", random.pick(kStreets), random.between(1, 180));
        char flat[64];
        std::snprintf(flat, sizeof flat, "D:%d", random.between(1, 24));
        static constexpr const char* kMobilePrefixes[] = {"0532", "0533", "0542", "0505", "0544", "0555"};
        address.text(1, code)
            .integer(2, item)
            .text(3, joinWords({random.pick(kNeighbourhoods), "MAH."}))
            .text(4, joinWords({street, flat}))
            .text(5, std::string(district) + '/' + city.name)
            .text(6, phone(city.areaCode, random))
            .text(7, phone(random.pick(kMobilePrefixes), random))
            .text(8, city.name)
            .run();
    }

    // About twenty movements per card: an opening receipt into the main depot, then sales out of
    // and deliveries into the three depots.
    void writeMovements(Statement& movement, const Card& card, quint64 index) {
        // Each card's movements come from its own stream by card number, so the count and
        // quantities of one card do not depend on how many cards came before.
        Random random(streamSeed(m_options.seed, Stream::Movements, index));
        const int count = random.between(10, 30);
        for (int m = 0; m < count; ++m) {
            const quint64 roll = random.below(10);
            // A roll is drawn on every movement. The first always goes into the main depot, and
            // the others go 60% to kDepots[0], 30% to kDepots[1] and 10% to kDepots[2].
            const char* depot = m == 0 || roll < 6 ? kDepots[0] : roll < 9 ? kDepots[1] : kDepots[2];
            // The first movement is the opening receipt and always incoming; later ones are
            // incoming one time in four. GC flag 1 marks incoming and 2 outgoing.
            const bool incoming = m == 0 || random.chance(0.25);
            // Weighed cards move in kilograms with grams: 5 to 50 kg in and 0.15 to 3 kg out.
            // Other cards move 12 to 240 items in and 1 to 12 out.
            double quantity = 0;
            if (card.weighed)
                quantity =
                    incoming ? random.between(5000, 50000) / 1000.0 : random.between(150, 3000) / 1000.0;
            else
                quantity = incoming ? random.between(12, 240) : random.between(1, 12);
            movement.staticText(1, card.code)
                .staticText(2, depot)
                .integer(3, incoming ? 1 : 2)
                .real(4, quantity)
                .run();
        }
        m_summary.movements += count;
    }

    struct Line {
        Card card;
        double quantity;
        double amount;
        double vat;
    };

    void writeReceipt(Statement& header, Statement& line, qint64 refNo, const std::string& date,
                      const std::string& time, Random& random) {
        // One roll of 100 chooses the kind: 0–6 a sales invoice when there are customers, 7–11 a
        // return, 12–14 a cancelled retail receipt, and the rest plain retail. With no customers,
        // 0–6 become returns too, since isReturn only checks the roll.
        const quint64 roll = random.below(100);
        const bool invoice = roll < 7 && !m_customers.empty();
        const bool isReturn = !invoice && roll < 12;
        const bool cancelled = !invoice && !isReturn && roll < 15;
        const int type = invoice ? 3 : isReturn ? 4 : 11;
        const Account* account = nullptr;
        // Invoices always name a customer, returns never do, and retail receipts do 12% of the
        // time. The chance is drawn only for retail, so returns draw one number less.
        if (!m_customers.empty() && (invoice || (!isReturn && random.chance(0.12))))
            account = &m_customers[random.below(m_customers.size())];
        const char* payment = "";
        // Only retail receipts without an account can be paid by card: 45% of them, marked POS or,
        // one time in five, BANKA POS. The rest are cash with an empty special code 2.
        if (!account && type == 11 && random.chance(0.45))
            payment = random.chance(0.8) ? "POS" : "BANKA POS";
        const char* depot = random.chance(0.8) ? kDepots[0] : kDepots[1];
        const char* cashRegister = kCashRegisters[random.below(10) < 7 ? 0 : 1];
        const char* salesperson = kSalespeople[random.below(std::size(kSalespeople))].code;

        std::vector<Line> lines;
        // Invoices have 2 to 8 lines, returns one line and retail receipts 1 to 6. The cards come
        // from the whole range, worked out again by number.
        const int lineCount = invoice ? random.between(2, 8) : isReturn ? 1 : random.between(1, 6);
        for (int l = 0; l < lineCount; ++l) {
            Card card = m_catalogue.card(random.below(quint64(m_options.cards)));
            // Weighed items sell 0.25 to 2.5 kg and others 1 to 3 items; invoices multiply
            // packaged quantities by five.
            double quantity = card.weighed ? random.between(250, 2500) / 1000.0 : random.between(1, 3);
            if (invoice && !card.weighed)
                quantity *= 5;
            const double amount = round2(quantity * card.salesPrice);
            const double rate = vatRate(card.vatGroup);
            // Prices include VAT, so the VAT share is amount × rate / (100 + rate). Example:
            // 110.00 at 10% holds 10.00 VAT.
            lines.push_back({std::move(card), quantity, amount, round2(amount * rate / (100 + rate))});
        }
        double total = 0;
        double vat = 0;
        for (const Line& l : lines) {
            total += l.amount;
            vat += l.vat;
        }
        // The document number is SF, IAD or PRK by kind, followed by the reference number in six
        // digits: receipt 42 at retail is PRK000042.
        char documentNo[32];
        std::snprintf(documentNo, sizeof documentNo, "%s%06lld",
                      invoice    ? "SF"
                      : isReturn ? "IAD"
                                 : "PRK",
                      static_cast<long long>(refNo));
        // The header totals are the line sums: column 15 the VAT, 16 the net before VAT and 17 the
        // gross. GC flag 1 and return flag 1 mark returns, and the sales columns hold 2 and 0.
        header.integer(1, refNo)
            .text(2, date)
            .text(3, time)
            .integer(4, type)
            .integer(5, isReturn ? 1 : 2)
            .integer(6, isReturn ? 1 : 0)
            .integer(7, cancelled ? 1 : 0)
            .text(8, account ? account->code : std::string())
            .text(9, account ? account->title : std::string())
            .text(10, documentNo)
            .text(11, cashRegister)
            .text(12, payment)
            .text(13, depot)
            .text(14, salesperson)
            .real(15, round2(vat))
            .real(16, round2(total - vat))
            .real(17, round2(total))
            .real(18, 0)
            .run();
        int order = 0;
        for (const Line& l : lines) {
            // Each line repeats the header's type, flags, account, depot, salesperson and date. It
            // takes the card's first barcode, or none, and price type "2". The net unit price
            // strips the VAT: 38.90 at 10% gives 38.90 × 100 / 110 ≈ 35.36.
            const double rate = vatRate(l.card.vatGroup);
            line.integer(1, refNo)
                .integer(2, type)
                .integer(3, isReturn ? 1 : 2)
                .integer(4, isReturn ? 1 : 0)
                .integer(5, ++order)
                .text(6, account ? account->code : std::string())
                .text(7, l.card.code)
                .text(8, depot)
                .text(9, l.card.barcodes.empty() ? std::string() : l.card.barcodes.front().code)
                .text(10, salesperson)
                .text(11, l.card.name)
                .text(12, l.card.unit)
                .text(13, "2")
                .text(14, l.card.group)
                .text(15, date)
                .real(16, l.quantity)
                .real(17, l.card.salesPrice)
                .real(18, l.amount)
                .real(19, rate)
                .real(20, round2(l.amount - l.vat))
                .real(21, l.vat)
                .real(22, l.amount)
                .real(23, round2(l.amount - l.vat))
                .real(24, round2(l.card.salesPrice * 100 / (100 + rate)))
                .run();
        }
        m_summary.receiptLines += order;
    }

    // Lines of one voucher; their total is the voucher's amount. Purchases come in larger lots.
    double writeVoucher(Statement& voucherLine, qint64 voucher, int lotSize, Random& random) {
        // Two to five lines of cards from the whole range; the return is the voucher's total,
        // rounded to cents, which the cash entry records.
        double total = 0;
        const int count = random.between(2, 5);
        for (int l = 0; l < count; ++l) {
            const Card card = m_catalogue.card(random.below(quint64(m_options.cards)));
            // Quantities of 2 to 20 lots: one item per lot for sales, eight for purchases, so a
            // purchase line holds 16 to 160 items.
            const double quantity = double(random.between(2, 20) * lotSize);
            // Lots larger than one are purchases and take the card's first price, the purchase
            // price that addPrices puts first; sales take the sales price.
            const double price = lotSize > 1 ? card.prices.front().amount : card.salesPrice;
            const double amount = round2(quantity * price);
            voucherLine.integer(1, voucher)
                .text(2, card.code)
                .text(3, card.name)
                .real(4, quantity)
                .text(5, card.unit)
                .real(6, price)
                .real(7, amount)
                .run();
            total += amount;
        }
        return round2(total);
    }

    const DemoOptions& m_options;
    Catalogue m_catalogue;
    sqlite3* m_db;
    DemoSummary m_summary;
    std::vector<Account> m_customers;
    std::vector<Account> m_suppliers;
};

// The master file holds only its tables, the VAT groups and their indexes. The inserting statement
// is scoped so that it is finalised before finish closes the handle.
void writeMaster(const QString& path) {
    DatabaseFile file(path);
    prepareForBulkLoad(file);
    file.exec(masterTableStatements());
    {
        Statement vat(file.handle(),
                      "INSERT INTO KDVKISIM (KDVKISNO, KDVKISORAN, KDVKISACIKLAMA) VALUES (?, ?, ?)");
        for (const VatGroup& group : kVatGroups)
            vat.integer(1, group.number).real(2, group.rate).text(3, group.name).run();
    }
    // Indexes are made after the rows are in, which is faster than keeping them up to date on
    // every insert.
    file.exec(masterIndexStatements());
    file.finish();
}

// All of the company is written in one transaction with indexes built last, then committed and put
// in place. The writer's block ends before the indexes, so its statements are finalised by the
// time the handle is closed. Any throw leaves the transaction uncommitted and the ".part" file
// discarded by the DatabaseFile destructor.
DemoSummary writeCompany(const DemoOptions& options, const QString& path) {
    DatabaseFile file(path);
    prepareForBulkLoad(file);
    file.exec("BEGIN");
    file.exec(companyTableStatements());
    DemoSummary summary;
    {
        DemoWriter writer(options, file);
        writer.writeFixedTables();
        writer.writeStock();
        writer.writeAccounts();
        writer.writeReceipts();
        writer.writeCashBook();
        writer.writeStockDocuments();
        summary = writer.summary();
    }
    file.exec(companyIndexStatements());
    file.exec("COMMIT");
    file.finish();
    return summary;
}

// Provider=SQLite in the first connection string makes connectionTargetOf choose the SQLite
// backend, so the program opens the company file with the master attached. The firma and master
// names are relative, and openSqlite resolves them against the current directory.
void writeConnectionFile(const QString& path) {
    ConnectionSettings settings;
    settings.sunucu = QStringLiteral("localhost");
    settings.firma = demoCompanyFileName();
    settings.master = demoMasterFileName();
    settings.cString1 = QStringLiteral("Provider=SQLite;Persist Security Info=False;Connect Timeout=10;");
    settings.cString2 = settings.cString1;
    settings.writeBack(path);
}

} // namespace

// The card count must be from 1 to kMaxDemoCards. An empty directory means the current one, which
// is created when missing, with any missing parents.
DemoSummary createDemoDatabase(const DemoOptions& options) {
    if (options.cards < 1 || options.cards > kMaxDemoCards)
        throw AppError(QStringLiteral("Stok kartı sayısı 1 ile %1 arasında olmalı").arg(kMaxDemoCards));
    const QString directory = options.directory.isEmpty() ? QStringLiteral(".") : options.directory;
    QDir dir(directory);
    if (!dir.mkpath(QStringLiteral(".")))
        throw AppError(QStringLiteral("Klasör oluşturulamadı: %1").arg(directory));

    // All three files go in the same directory, because the connection file names the databases
    // without a path.
    const QString masterPath = dir.filePath(demoMasterFileName());
    const QString companyPath = dir.filePath(demoCompanyFileName());
    const QString configPath = dir.filePath(QStringLiteral("DBConfig.INI"));
    // Master first, then the company, then the settings file; a failure stops the sequence with
    // AppError before any later file is written.
    writeMaster(masterPath);
    DemoSummary summary = writeCompany(options, companyPath);
    writeConnectionFile(configPath);
    summary.companyFile = companyPath;
    summary.masterFile = masterPath;
    summary.configFile = configPath;
    return summary;
}

} // namespace mirvak
