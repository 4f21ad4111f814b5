/*
 * Holds the fixed word lists, pack sizes and price ranges from which the demo shop's stock cards,
 * customers and cash entries are built, with no logic beyond two counting helpers and a VAT
 * lookup. Each Category ties a group code and VAT group to three lists: brands, variants and
 * kinds. Each Kind carries its own Sizes, so the number of distinct plain names is brands ×
 * variants × sizes summed over the kinds. WeighedCategory does the same for scale goods without
 * brands. The tables are C++17 inline variables, so every translation unit that includes this
 * header shares one definition. Spans built from the arrays take their lengths from the arrays, so
 * adding a word changes every count derived from it.
 */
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
// Variant list for the drinks category; like every variant list here its first entry is the empty
// string, which counts as one variant in Category::combinations(). With 20 entries it multiplies
// the drinks count by 20.
inline constexpr const char* kDrinkFlavours[] = {
    "",      "ŞEFTALİLİ", "KAYISILI", "VİŞNELİ",      "PORTAKALLI",   "ELMALI",     "KARIŞIK MEYVELİ",
    "NARLI", "MANGOLU",   "ÇİLEKLİ",  "KARPUZLU",     "LİMONLU",      "ŞEKERSİZ",   "ZERO",
    "LIGHT", "MİNERALLİ", "ANANASLI", "NANE LİMONLU", "YEŞİL ELMALI", "BÖĞÜRTLENLİ"};
// Shared by the cleaning and personal-care categories, so a change here alters both catalogues and
// both of their combination counts.
inline constexpr const char* kScents[] = {
    "",          "LAVANTA", "LİMON",     "BAHAR",   "OKYANUS",  "DAĞ ESİNTİSİ", "BEYAZ SABUN",
    "PORTAKAL",  "ÇAM",     "GÜL",       "YASEMİN", "MANOLYA",  "PAMUK",        "SEDEF",
    "ALOE VERA", "HASSAS",  "SENSITIVE", "EKSTRA",  "PLATİNUM", "KONSANTRE"};
// Used by three categories (staples, oils and canned goods), so its 20 entries multiply the
// combinations of all three.
inline constexpr const char* kFoodKinds[] = {"",           "KLASİK",    "EKSTRA",  "ORGANİK",     "YERLİ",
                                      "GELENEKSEL", "KÖY",       "DOĞAL",   "SEÇME",       "ÖZEL SERİ",
                                      "GURME",      "EKONOMİK",  "PREMİUM", "TAM TAHILLI", "GLUTENSİZ",
                                      "LIGHT",      "PROTEİNLİ", "LİFLİ",   "KEPEKLİ",     "AZ TUZLU"};
// Dairy variants; the dairy category is one of the two with byLitre set.
inline constexpr const char* kDairyKinds[] = {"",        "TAM YAĞLI", "YARIM YAĞLI", "YAĞSIZ",     "LAKTOZSUZ",
                                       "KAKAOLU", "ÇİLEKLİ",   "MUZLU",       "VANİLYALI",  "SÜZME",
                                       "KREMALI", "TAZE",      "EKŞİ",        "LIGHT",      "ORGANİK",
                                       "KEÇİ",    "KOYUN",     "ÇİFTLİK",     "PROBİYOTİK", "D VİTAMİNLİ"};
// Variants for the packaged deli category (group SARK); the weighed open-deli counter uses the
// separate kOpenDeliKinds list under the same group code.
inline constexpr const char* kMeatKinds[] = {"",          "DANA",   "KASAP",     "ACILI",
                                      "FERMENTE",  "PİLİÇ",  "HİNDİ",     "İNCE DİLİMLİ",
                                      "PARMAK",    "KANGAL", "BAHARATLI", "ISIL İŞLEM GÖRMÜŞ",
                                      "IZGARALIK", "ÇITIR",  "FIRINDA",   "TAM BAĞIRSAK"};
// Paper-goods variants, all describing the product rather than its size, since the size comes from
// each kind's own Sizes list.
inline constexpr const char* kPaperKinds[] = {
    "",     "3 KATLI", "2 KATLI",  "EKSTRA",    "SOFT",    "ULTRA",    "GÜNLÜK",    "JUMBO",
    "MİNİ", "MAXİ",    "PARFÜMLÜ", "PARFÜMSÜZ", "BÜZGÜLÜ", "ORTA BOY", "BÜYÜK BOY", "ÇİÇEK DESENLİ"};
// Variants for household goods.
inline constexpr const char* kColours[] = {"",       "BEYAZ",  "SİYAH",   "KIRMIZI", "MAVİ", "YEŞİL",
                                    "SARI",   "ŞEFFAF", "DESENLİ", "ÇELİK",   "CAM",  "SERAMİK",
                                    "GRANİT", "TEFLON", "BAMBU",   "PLASTİK"};
// Baby-product variants; some of them name sizes, but they are counted as variants, not as Size
// entries, so they carry no amount and do not change the price.
inline constexpr const char* kBabyKinds[] = {"",         "1 NUMARA", "2 NUMARA", "3 NUMARA",     "4 NUMARA",
                                      "ELMALI",   "MUZLU",    "ARMUTLU",  "SÜTLÜ",        "TAHILLI",
                                      "PİRİNÇLİ", "ORGANİK",  "HASSAS",   "GÖZ YAKMAYAN", "YENİDOĞAN"};
// Only six entries, the shortest variant list. With 12 press brands and 6 press kinds of one size
// each, the press category has 12 × 6 × 6 = 432 combinations.
inline constexpr const char* kPressKinds[] = {"", "HAFTA SONU", "PAZAR", "CUMARTESİ", "AYLIK", "HAFTALIK"};

// Brand lists are per category and may repeat a word found in another list. Duplicates only matter
// within one category, where they would produce repeated names.
inline constexpr const char* kSnackBrands[] = {"ÜLKER", "ETİ",     "TORKU",   "ŞÖLEN",  "NESTLE", "MİLKA",
                                               "KENT",  "TADIM",   "ÇİZMECİ", "PEYMAN", "LAY'S",  "DORİTOS",
                                               "PATOS", "ÇEREZZA", "KOSKA",   "HARİBO", "BİFA",   "TAYAŞ"};
// The brand list for drinks; drinks use kDrinkFlavours rather than the shared kFlavours.
inline constexpr const char* kDrinkBrands[] = {"COCA-COLA", "PEPSİ",     "FANTA",   "SPRITE", "ULUDAĞ",
                                               "BEYPAZARI", "KIZILAY",   "ERİKLİ",  "HAYAT",  "LİPTON",
                                               "CAPPY",     "DİMES",     "MEYSU",   "SIRMA",  "ÇAMLICA",
                                               "FUSE TEA",  "SCHWEPPES", "SARIKIZ", "NİKSAR", "TAMEK"};
inline constexpr const char* kDairyBrands[] = {
    "PINAR",        "SÜTAŞ",     "SEK",           "İÇİM",     "TORKU", "DANONE",
    "ALTINKILIÇ",   "EKER",      "TAHSİLDAROĞLU", "TİKVEŞLİ", "MİS",   "YÖRSAN",
    "KÜÇÜKÇİFTLİK", "SÜTDİYARI", "BİRŞAH",        "TEKSÜT",   "DOST"};
// The brand list for staples.
inline constexpr const char* kStapleBrands[] = {
    "ÇAYKUR", "DOĞUŞ", "FİLİZ", "ANKARA",    "BARİLLA", "NUH'UN ANKARA", "PİYALE", "TAT",          "YAYLA",
    "REŞAT",  "DURU",  "BİZİM", "BALPARMAK", "SÖKE",    "BEŞLER",        "OBA",    "MARMARABİRLİK"};
inline constexpr const char* kOilBrands[] = {"KOMİLİ", "YUDUM", "ORKİDE", "BİRLİK", "KIRLANGIÇ",
                                             "TARİŞ",  "LEZZO", "ZADE",   "BEYAZ",  "AYTAÇ",
                                             "BİZİM",  "SANA",  "BECEL",  "TEREM",  "ÇOTANAK"};
inline constexpr const char* kCannedBrands[] = {"TAT",   "TAMEK",  "DARDANEL", "SUPERFRESH", "KEMAL KÜKRER",
                                                "HEINZ", "CALVE",  "ÖNCÜ",     "BURCU",      "KNORR",
                                                "MAGGI", "BAĞDAT", "KÜHNE",    "MARMARİS"};
inline constexpr const char* kDeliBrands[] = {"PINAR",      "NAMET",   "CUMHURİYET", "APİKOĞLU",
                                              "AYTAÇ",      "BANVİT",  "ŞEN PİLİÇ",  "GEDİK",
                                              "MAHMUDOĞLU", "POLONEZ", "ABALIOĞLU",  "KARAKUŞ"};
inline constexpr const char* kFrozenBrands[] = {"SUPERFRESH", "ALGIDA", "MADO",  "GOLF",
                                                "PINAR",      "BANVİT", "TAMEK", "BİZİM MUTFAK",
                                                "ALTINBAŞAK", "MAGNUM"};
// The longest single brand word of any list is here, so names built from this category run
// longest. The list has 13 entries.
inline constexpr const char* kCoffeeBrands[] = {"NESCAFE",       "KURUKAHVECİ MEHMET EFENDİ",
                                                "JACOBS",        "TCHIBO",
                                                "DOĞUŞ",         "ÇAYKUR",
                                                "LİPTON",        "ÖZERLAT",
                                                "KAHVE DÜNYASI", "STARBUCKS",
                                                "TWININGS",      "AHMAD TEA",
                                                "ÇAYELİ"};
inline constexpr const char* kCleaningBrands[] = {
    "OMO",    "ARİEL", "PERSİL",  "ALO",    "BİNGO",  "FAIRY",      "PRİL",  "ACE",    "DOMESTOS", "CİF",
    "VANİSH", "YUMOŞ", "SOFTLAN", "FİNİSH", "CALGON", "MR. MUSCLE", "PEROS", "KOROZO", "ECODAY",   "ABC"};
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
inline constexpr const char* kPaperBrands[] = {"SELPAK",    "SOLO",   "FAMİLİA", "LİLA",   "PAPİA",
                                               "PRİMA",     "MOLFİX", "ORKİD",   "SLEEPY", "COTTONELLA",
                                               "KOROPLAST", "PARLAK", "HAYAT",   "CANBEBE"};
inline constexpr const char* kHomeBrands[] = {"PAŞABAHÇE", "LAV",     "TEFAL", "KORKMAZ", "TİTİZ",
                                              "HOBBY",     "KARACA",  "EMSAN", "SCHAFER", "DURACELL",
                                              "ENERGIZER", "PHILIPS", "OSRAM", "BİC",     "VİLEDA"};
inline constexpr const char* kBabyBrands[] = {"BEBELAC",  "APTAMİL",   "HİPP",     "NESTLE",   "SMA",
                                              "BEBİVİTA", "JOHNSON'S", "UNİ BABY", "SUDOCREM", "CHİCCO"};
// The brand list for the press category.
inline constexpr const char* kPressBrands[] = {"HÜRRİYET",   "SABAH",   "SÖZCÜ",           "MİLLİYET",
                                        "CUMHURİYET", "FANATİK", "POSTA",           "TÜRKİYE",
                                        "YENİ ŞAFAK", "KARAR",   "BİLİM VE TEKNİK", "ATLAS"};

// ------------------------------------------------------------------------------------------------
// Pack sizes and kinds of product. A kind is priced per kilogram, litre or piece (a millilitre
// counted as a gram), whichever its sizes count in, between its cheapest and its dearest brand;
// a pack costs that price times its amount to the power 0.92, so that small packs cost a little
// more and large ones a little less per kilogram, as on a real shelf.

struct Size {
    // The printed size as it appears at the end of a product name; it may be empty, as in kNoSize.
    const char* text;
    // The number the price per unit is applied to. For count sizes it equals the count in the
    // text, so a "48'Lİ" sachet size has amount 48 and is priced as 48 pieces. For kPans, kKettles
    // and kGloves it is a scale factor unrelated to the printed text.
    double amount; // kilograms, litres or pieces
};
using Sizes = std::span<const Size>;

// One product kind inside a category, with its price band and the sizes it can be packed in. Under
// the rule above, GOFRET at 250–450 per kilogram in a 36 GR bar (amount 0.036) costs about 250 ×
// 0.036^0.92 ≈ 250 × 0.047 ≈ 11.75 to 21.1 lira. Straight proportion would give 9.00 to 16.20.
struct Kind {
    const char* name;
    // Because the band is per unit of amount, kinds priced per piece show small numbers. BİTKİ
    // ÇAYI at 1.5 a bag in a 20-bag box comes to about 1.5 × 20^0.92 ≈ 1.5 × 15.7 ≈ 23.6 lira.
    double lowPrice; // lira per kilogram, litre or piece
    double highPrice;
    // A span over one of the Size arrays below; its length feeds Category::kindSizes().
    Sizes sizes;
};
using Kinds = std::span<const Kind>;

// A single size with empty text and amount 1. It gives unsized kinds (press, and every weighed
// kind) exactly one size, so each of them counts once in kindSizes() and its price band is used
// unscaled.
inline constexpr Size kNoSize[] = {{"", 1}};
// Six sizes. The five bar-sized snack kinds each contribute 6 to the snack category's kindSizes().
inline constexpr Size kBarSizes[] = {{"30 GR", 0.03}, {"36 GR", 0.036}, {"40 GR", 0.04},
                                     {"50 GR", 0.05}, {"80 GR", 0.08},  {"100 GR", 0.1}};
inline constexpr Size kSnackBags[] = {{"50 GR", 0.05},  {"80 GR", 0.08}, {"100 GR", 0.1}, {"125 GR", 0.125},
                                      {"150 GR", 0.15}, {"200 GR", 0.2}, {"250 GR", 0.25}};
inline constexpr Size kSweetBoxes[] = {
    {"100 GR", 0.1}, {"200 GR", 0.2}, {"250 GR", 0.25}, {"400 GR", 0.4}, {"500 GR", 0.5}};
inline constexpr Size kCans[] = {{"250 ML", 0.25}, {"330 ML", 0.33}, {"500 ML", 0.5}};
inline constexpr Size kSoftDrinks[] = {{"250 ML", 0.25}, {"330 ML", 0.33}, {"1 LT", 1},
                                       {"1.5 LT", 1.5},  {"2 LT", 2},      {"2.5 LT", 2.5}};
inline constexpr Size kSmallBottles[] = {{"200 ML", 0.2}, {"250 ML", 0.25}, {"1 LT", 1}};
inline constexpr Size kJuices[] = {{"200 ML", 0.2}, {"250 ML", 0.25}, {"330 ML", 0.33},
                                   {"500 ML", 0.5}, {"1 LT", 1},      {"1.5 LT", 1.5}};
inline constexpr Size kWaters[] = {{"330 ML", 0.33}, {"500 ML", 0.5}, {"1.5 LT", 1.5}, {"5 LT", 5}};
inline constexpr Size kMilks[] = {
    {"180 ML", 0.18}, {"200 ML", 0.2}, {"500 ML", 0.5}, {"1 LT", 1}, {"2 LT", 2}};
inline constexpr Size kCheeses[] = {
    {"200 GR", 0.2}, {"250 GR", 0.25}, {"500 GR", 0.5}, {"600 GR", 0.6}, {"1000 GR", 1}};
inline constexpr Size kCups[] = {{"100 GR", 0.1}, {"125 GR", 0.125}, {"150 GR", 0.15}, {"200 ML", 0.2}};
inline constexpr Size kTeaPacks[] = {{"500 GR", 0.5}, {"1000 GR", 1}, {"2 KG", 2}};
inline constexpr Size kDryGoods[] = {{"500 GR", 0.5}, {"1000 GR", 1}, {"2.5 KG", 2.5}, {"5 KG", 5}};
inline constexpr Size kFlourSacks[] = {{"1000 GR", 1}, {"2 KG", 2}, {"5 KG", 5}};
inline constexpr Size kSaltPacks[] = {{"500 GR", 0.5}, {"750 GR", 0.75}, {"1000 GR", 1}};
inline constexpr Size kJars[] = {
    {"250 GR", 0.25}, {"400 GR", 0.4}, {"500 GR", 0.5}, {"750 GR", 0.75}, {"1000 GR", 1}};
inline constexpr Size kOilBottles[] = {{"1 LT", 1}, {"1.8 LT", 1.8}, {"2 LT", 2}, {"4 LT", 4}, {"5 LT", 5}};
inline constexpr Size kOliveOils[] = {
    {"250 ML", 0.25}, {"500 ML", 0.5}, {"750 ML", 0.75}, {"1 LT", 1}, {"2 LT", 2}};
inline constexpr Size kMargarines[] = {{"250 GR", 0.25}, {"500 GR", 0.5}};
inline constexpr Size kSprays[] = {{"150 ML", 0.15}, {"200 ML", 0.2}};
inline constexpr Size kTins[] = {{"80 GR", 0.08}, {"150 GR", 0.15}, {"160 GR", 0.16}};
inline constexpr Size kSauces[] = {{"200 GR", 0.2}, {"250 GR", 0.25}, {"400 GR", 0.4}, {"500 GR", 0.5}};
inline constexpr Size kCondiments[] = {{"100 ML", 0.1}, {"250 ML", 0.25}, {"500 ML", 0.5}};
inline constexpr Size kPastes[] = {{"400 GR", 0.4}, {"830 GR", 0.83}, {"1650 GR", 1.65}, {"4.3 KG", 4.3}};
inline constexpr Size kPreserves[] = {{"220 GR", 0.22}, {"400 GR", 0.4}, {"650 GR", 0.65}, {"1000 GR", 1}};
inline constexpr Size kSoupPackets[] = {{"60 GR", 0.06}, {"65 GR", 0.065}, {"80 GR", 0.08}, {"120 GR", 0.12}};
inline constexpr Size kSlices[] = {{"100 GR", 0.1}, {"120 GR", 0.12}, {"150 GR", 0.15}, {"200 GR", 0.2}};
inline constexpr Size kSausages[] = {
    {"200 GR", 0.2}, {"250 GR", 0.25}, {"400 GR", 0.4}, {"500 GR", 0.5}, {"1000 GR", 1}};
inline constexpr Size kFrozenPacks[] = {
    {"300 GR", 0.3}, {"400 GR", 0.4}, {"500 GR", 0.5}, {"700 GR", 0.7}, {"1000 GR", 1}};
inline constexpr Size kIceCreams[] = {{"90 ML", 0.09}, {"500 ML", 0.5}, {"750 ML", 0.75}, {"1000 ML", 1}};
inline constexpr Size kFrozenBags[] = {
    {"450 GR", 0.45}, {"500 GR", 0.5}, {"750 GR", 0.75}, {"1000 GR", 1}, {"2500 GR", 2.5}};
inline constexpr Size kCoffeePacks[] = {{"100 GR", 0.1}, {"250 GR", 0.25}, {"500 GR", 0.5}, {"1000 GR", 1}};
inline constexpr Size kInstantJars[] = {{"50 GR", 0.05}, {"100 GR", 0.1}, {"200 GR", 0.2}};
// Count sizes: the amounts 10, 20 and 48 are piece counts, so kinds using this list are priced per
// sachet.
inline constexpr Size kSachets[] = {{"10'LU", 10}, {"20'Lİ", 20}, {"48'Lİ", 48}};
inline constexpr Size kTeaBags[] = {{"20'Lİ", 20}, {"25'Lİ", 25}, {"48'Lİ", 48}, {"100'LÜ", 100}};
inline constexpr Size kPowders[] = {{"1.5 KG", 1.5}, {"3 KG", 3}, {"4.5 KG", 4.5}, {"6 KG", 6}};
inline constexpr Size kLaundryLiquids[] = {{"1 LT", 1}, {"1.5 LT", 1.5}, {"2.5 LT", 2.5}, {"4 LT", 4}};
inline constexpr Size kSprayBottles[] = {{"500 ML", 0.5}, {"750 ML", 0.75}, {"1 LT", 1}};
inline constexpr Size kDishLiquids[] = {{"750 ML", 0.75}, {"1 LT", 1}, {"1.5 LT", 1.5}, {"2.5 LT", 2.5}};
inline constexpr Size kTablets[] = {{"20'Lİ", 20}, {"40'LI", 40}, {"60'LI", 60}, {"100'LÜ", 100}};
inline constexpr Size kBottles[] = {
    {"200 ML", 0.2}, {"250 ML", 0.25}, {"400 ML", 0.4}, {"500 ML", 0.5}, {"600 ML", 0.6}};
inline constexpr Size kTubes[] = {{"50 ML", 0.05}, {"75 ML", 0.075}, {"100 ML", 0.1}};
inline constexpr Size kAerosols[] = {{"150 ML", 0.15}, {"200 ML", 0.2}, {"250 ML", 0.25}};
inline constexpr Size kColognes[] = {{"150 ML", 0.15}, {"250 ML", 0.25}, {"400 ML", 0.4}, {"1 LT", 1}};
inline constexpr Size kSmallCounts[] = {{"TEK", 1}, {"2'Lİ", 2}, {"3'LÜ", 3}};
inline constexpr Size kBars[] = {{"TEK", 1}, {"4'LÜ", 4}, {"6'LI", 6}, {"12'Lİ", 12}};
inline constexpr Size kRolls[] = {{"8'Lİ", 8},   {"12'Lİ", 12}, {"16'LI", 16},
                                  {"24'LÜ", 24}, {"32'Lİ", 32}, {"40'LI", 40}};
inline constexpr Size kTowelRolls[] = {{"2'Lİ", 2}, {"3'LÜ", 3}, {"4'LÜ", 4},
                                       {"6'LI", 6}, {"8'Lİ", 8}, {"12'Lİ", 12}};
inline constexpr Size kSheets[] = {{"50'Lİ", 50}, {"100'LÜ", 100}, {"150'Lİ", 150}, {"200'LÜ", 200}};
inline constexpr Size kTissuePacks[] = {{"10'LU", 10}, {"12'Lİ", 12}, {"24'LÜ", 24}};
inline constexpr Size kWipes[] = {{"50'Lİ", 50}, {"72'Lİ", 72}, {"90'LI", 90}, {"120'Lİ", 120}};
inline constexpr Size kNappies[] = {
    {"20'Lİ", 20}, {"24'LÜ", 24}, {"32'Lİ", 32}, {"40'LI", 40}, {"50'Lİ", 50}};
inline constexpr Size kPads[] = {{"8'Lİ", 8}, {"10'LU", 10}, {"16'LI", 16}, {"20'Lİ", 20}, {"32'Lİ", 32}};
inline constexpr Size kBags[] = {{"10'LU", 10}, {"20'Lİ", 20}, {"40'LI", 40}, {"50'Lİ", 50}};
inline constexpr Size kFilms[] = {{"8 MT", 8}, {"20 MT", 20}, {"30 MT", 30}, {"100 MT", 100}};
inline constexpr Size kTableware[] = {{"TEK", 1}, {"3'LÜ", 3}, {"6'LI", 6}, {"12'Lİ", 12}};
// The amounts scale the price, not the printed centimetres. An 18 CM pan is priced at 0.8 of the
// per-piece band, which puts it below the 24 CM size with amount 1.
inline constexpr Size kPans[] = {{"18 CM", 0.8}, {"20 CM", 0.9}, {"24 CM", 1}, {"28 CM", 1.2}};
inline constexpr Size kKettles[] = {{"KÜÇÜK", 0.8}, {"ORTA", 1}, {"BÜYÜK", 1.25}};
inline constexpr Size kContainers[] = {{"TEK", 1}, {"3'LÜ", 3}, {"5'Lİ", 5}};
inline constexpr Size kSponges[] = {{"TEK", 1}, {"2'Lİ", 2}, {"3'LÜ", 3}, {"5'Lİ", 5}, {"10'LU", 10}};
// All three sizes have amount 1, so a glove kind's price band does not depend on the printed size.
inline constexpr Size kGloves[] = {{"KÜÇÜK", 1}, {"ORTA", 1}, {"BÜYÜK", 1}};
inline constexpr Size kBatteries[] = {{"2'Lİ", 2}, {"4'LÜ", 4}, {"8'Lİ", 8}, {"12'Lİ", 12}};
inline constexpr Size kLighters[] = {{"TEK", 1}, {"3'LÜ", 3}, {"5'Lİ", 5}, {"10'LU", 10}};
inline constexpr Size kFormulaTins[] = {{"400 GR", 0.4}, {"800 GR", 0.8}, {"1200 GR", 1.2}};
inline constexpr Size kBabyJars[] = {{"100 GR", 0.1}, {"125 GR", 0.125}, {"200 GR", 0.2}, {"250 GR", 0.25}};
inline constexpr Size kBabyBottles[] = {{"200 ML", 0.2}, {"300 ML", 0.3}, {"500 ML", 0.5}};

// Appended to a name once every plain combination has been used, so that a very large
// catalogue still has distinct names; a multipack holds that many packs.
struct Pack {
    // Appended text, whose first entry is empty. The plain name is therefore the first pack
    // choice.
    const char* text;
    // Number of single packs in the multipack. Three entries (EKO PAKET, KAMPANYALI and the empty
    // one) hold 1 pack, so they differ only in text.
    double packs;
};
// Ten pack choices. Each one multiplies the number of distinct names a category can yield beyond
// its combinations() count.
inline constexpr Pack kPacks[] = {
    {"", 1},          {"2'Lİ PAKET", 2}, {"3'LÜ PAKET", 3}, {"4'LÜ PAKET", 4},    {"6'LI PAKET", 6},
    {"EKO PAKET", 1}, {"AİLE BOYU", 2},  {"KAMPANYALI", 1}, {"AVANTAJ PAKET", 2}, {"SÜPER PAKET", 3}};

// Snack kinds mix three size lists: five kinds use kBarSizes (6 sizes), ten use kSnackBags (7) and
// five use kSweetBoxes (5). kindSizes() is 30 + 70 + 25 = 125. With 18 brands and 22 flavours the
// snack category has 18 × 22 × 125 = 49,500 combinations.
inline constexpr Kind kSnacks[] = {{"GOFRET", 250, 450, kBarSizes},
                                   {"BİSKÜVİ", 120, 260, kSnackBags},
                                   {"KRAKER", 120, 250, kSnackBags},
                                   {"ÇİKOLATA", 400, 750, kBarSizes},
                                   {"KEK", 180, 350, kSnackBags},
                                   {"BAR", 350, 600, kBarSizes},
                                   {"KURABİYE", 200, 400, kSnackBags},
                                   {"PATATES CİPSİ", 300, 500, kSnackBags},
                                   {"MISIR CİPSİ", 280, 480, kSnackBags},
                                   {"ÇUBUK KRAKER", 150, 280, kSnackBags},
                                   {"LOKUM", 200, 450, kSweetBoxes},
                                   {"HELVA", 180, 320, kSweetBoxes},
                                   {"ŞEKERLEME", 200, 400, kSnackBags},
                                   {"SAKIZ", 500, 900, kBarSizes},
                                   {"KARAMELA", 300, 500, kSnackBags},
                                   {"DRAJE", 400, 700, kBarSizes},
                                   {"KAVRULMUŞ FINDIK", 500, 850, kSweetBoxes},
                                   {"AY ÇEKİRDEĞİ", 150, 280, kSnackBags},
                                   {"LEBLEBİ", 160, 300, kSweetBoxes},
                                   {"PRALİN", 600, 1000, kSweetBoxes}};
// Drink kinds; most are in litres. The very low band of the spring-water kind, together with its 5
// LT size, keeps large bottles cheap.
inline constexpr Kind kDrinks[] = {
    {"GAZOZ", 20, 35, kSoftDrinks},          {"KOLA", 28, 45, kSoftDrinks},
    {"MADEN SUYU", 30, 60, kSmallBottles},   {"MEYVE SUYU", 35, 70, kJuices},
    {"MEYVE NEKTARI", 30, 60, kJuices},      {"SOĞUK ÇAY", 30, 55, kJuices},
    {"DOĞAL KAYNAK SUYU", 7, 12, kWaters},   {"ENERJİ İÇECEĞİ", 120, 220, kCans},
    {"LİMONATA", 35, 60, kJuices},           {"TONİK", 40, 70, kCans},
    {"SODA", 30, 60, kSmallBottles},         {"ŞALGAM SUYU", 25, 45, kJuices},
    {"SOĞUK KAHVE", 150, 250, kCans},        {"SPOR İÇECEĞİ", 60, 110, kCans},
    {"MEYVELİ SODA", 35, 65, kSmallBottles}, {"GAZLI İÇECEK", 25, 45, kSoftDrinks}};
// Dairy kinds; some use cup sizes in grams and some in millilitres. Since a millilitre counts as a
// gram, both share one per-kilogram band.
inline constexpr Kind kDairy[] = {{"SÜT", 30, 50, kMilks},
                                  {"AYRAN", 30, 55, kMilks},
                                  {"YOĞURT", 50, 90, kCheeses},
                                  {"KEFİR", 70, 120, kMilks},
                                  {"BEYAZ PEYNİR", 180, 320, kCheeses},
                                  {"KAŞAR PEYNİRİ", 300, 480, kCheeses},
                                  {"LABNE", 200, 320, kCheeses},
                                  {"KREM PEYNİR", 220, 380, kCheeses},
                                  {"TEREYAĞI", 380, 600, kCheeses},
                                  {"KAYMAK", 400, 700, kCups},
                                  {"SÜZME PEYNİR", 160, 280, kCheeses},
                                  {"TULUM PEYNİRİ", 300, 550, kCheeses},
                                  {"LOR PEYNİRİ", 70, 130, kCheeses},
                                  {"SÜTLAÇ", 90, 160, kCups},
                                  {"PUDİNG", 100, 180, kCups},
                                  {"KREMA", 120, 200, kCups}};
// Staple kinds. Their large sizes show the sub-linear scaling: UN at 18 per kilogram in a 5 KG
// sack costs about 18 × 5^0.92 ≈ 18 × 4.40 ≈ 79 lira rather than 90.
inline constexpr Kind kStaples[] = {{"ÇAY", 160, 260, kTeaPacks},
                                    {"MAKARNA", 30, 60, kDryGoods},
                                    {"PİRİNÇ", 50, 110, kDryGoods},
                                    {"BULGUR", 30, 55, kDryGoods},
                                    {"UN", 18, 35, kFlourSacks},
                                    {"TOZ ŞEKER", 30, 45, kFlourSacks},
                                    {"KÜP ŞEKER", 45, 70, kJars},
                                    {"KIRMIZI MERCİMEK", 50, 80, kDryGoods},
                                    {"YEŞİL MERCİMEK", 60, 100, kDryGoods},
                                    {"NOHUT", 60, 110, kDryGoods},
                                    {"KURU FASULYE", 70, 130, kDryGoods},
                                    {"İRMİK", 30, 50, kDryGoods},
                                    {"TUZ", 12, 30, kSaltPacks},
                                    {"SALÇA", 60, 120, kJars},
                                    {"ZEYTİN", 150, 300, kJars},
                                    {"BAL", 350, 700, kJars},
                                    {"REÇEL", 90, 180, kJars},
                                    {"PEKMEZ", 120, 220, kJars},
                                    {"TAHİN", 180, 320, kJars},
                                    {"ERİŞTE", 60, 120, kDryGoods}};
// Oil kinds, in the second byLitre category.
inline constexpr Kind kOils[] = {{"AYÇİÇEK YAĞI", 55, 80, kOilBottles},
                                 {"ZEYTİNYAĞI", 250, 400, kOliveOils},
                                 {"SIZMA ZEYTİNYAĞI", 300, 480, kOliveOils},
                                 {"MISIR ÖZÜ YAĞI", 70, 100, kOilBottles},
                                 {"FINDIK YAĞI", 120, 200, kOilBottles},
                                 {"KANOLA YAĞI", 65, 95, kOilBottles},
                                 {"MARGARİN", 90, 160, kMargarines},
                                 {"KIZARTMA YAĞI", 55, 85, kOilBottles},
                                 {"RİVİERA ZEYTİNYAĞI", 250, 380, kOliveOils},
                                 {"KAHVALTILIK MARGARİN", 120, 200, kMargarines},
                                 {"SPREY YAĞ", 250, 450, kSprays},
                                 {"TEREYAĞLI MARGARİN", 150, 250, kMargarines}};
// Canned goods and sauces, with the jar and paste sizes up to 4.3 KG.
inline constexpr Kind kCanned[] = {{"TON BALIĞI", 400, 700, kTins},
                                   {"DOMATES SALÇASI", 60, 110, kPastes},
                                   {"BİBER SALÇASI", 80, 150, kPastes},
                                   {"KETÇAP", 80, 140, kSauces},
                                   {"MAYONEZ", 100, 180, kSauces},
                                   {"HARDAL", 100, 180, kSauces},
                                   {"TURŞU", 50, 100, kPreserves},
                                   {"BEZELYE KONSERVESİ", 60, 100, kPreserves},
                                   {"MISIR KONSERVESİ", 70, 120, kPreserves},
                                   {"KÖZLENMİŞ BİBER", 90, 150, kPreserves},
                                   {"BARBEKÜ SOS", 150, 260, kSauces},
                                   {"ACI SOS", 200, 400, kCondiments},
                                   {"NAR EKŞİSİ", 150, 280, kCondiments},
                                   {"HAZIR ÇORBA", 250, 450, kSoupPackets},
                                   {"BULYON", 300, 500, kSoupPackets},
                                   {"SOSLU FASULYE", 80, 140, kPreserves}};
// Packaged deli kinds. Several of them reuse kFrozenPacks, so their size lists are shared with the
// frozen category.
inline constexpr Kind kDeli[] = {
    {"SUCUK", 500, 800, kSausages},          {"SALAM", 300, 500, kSlices},
    {"SOSİS", 200, 350, kSausages},          {"PASTIRMA", 1200, 2000, kSlices},
    {"KAVURMA", 900, 1400, kSlices},         {"JAMBON", 400, 650, kSlices},
    {"FÜME ET", 700, 1100, kSlices},         {"HİNDİ FÜME", 350, 550, kSlices},
    {"NUGGET", 250, 400, kFrozenPacks},      {"KÖFTE", 350, 550, kFrozenPacks},
    {"PİLİÇ DÖNER", 300, 500, kFrozenPacks}, {"BURGER KÖFTE", 350, 550, kFrozenPacks},
    {"ŞİNİTZEL", 250, 400, kFrozenPacks},    {"KANAT", 180, 280, kFrozenPacks}};
// Frozen kinds, including ice creams sized in millilitres.
inline constexpr Kind kFrozen[] = {
    {"PİZZA", 200, 350, kFrozenPacks},       {"BÖREK", 150, 280, kFrozenPacks},
    {"DONUK PATATES", 80, 140, kFrozenBags}, {"KARIŞIK SEBZE", 80, 140, kFrozenBags},
    {"DONDURMA", 150, 300, kIceCreams},      {"SİGARA BÖREĞİ", 180, 300, kFrozenPacks},
    {"MANTI", 200, 350, kFrozenPacks},       {"POĞAÇA", 150, 250, kFrozenPacks},
    {"KRUVASAN", 200, 320, kFrozenPacks},    {"BEZELYE", 80, 130, kFrozenBags},
    {"BAMYA", 150, 250, kFrozenBags},        {"ISPANAK", 80, 130, kFrozenBags},
    {"ÇİLEK PÜRESİ", 150, 250, kFrozenBags}, {"GÖZLEME", 180, 300, kFrozenPacks}};
// Mixes kinds counted in kilograms (kCoffeePacks, kInstantJars) with kinds counted in pieces
// (kSachets, kTeaBags). That is why bands range from 1000–1800 down to 1.2–2.5 within one
// category.
inline constexpr Kind kCoffees[] = {{"TÜRK KAHVESİ", 500, 800, kCoffeePacks},
                                    {"FİLTRE KAHVE", 500, 900, kCoffeePacks},
                                    {"HAZIR KAHVE", 1000, 1800, kInstantJars},
                                    {"3Ü1 ARADA", 4, 7, kSachets},
                                    {"KAPUÇİNO", 6, 10, kSachets},
                                    {"SICAK ÇİKOLATA", 6, 10, kSachets},
                                    {"BİTKİ ÇAYI", 1.5, 3, kTeaBags},
                                    {"YEŞİL ÇAY", 1.5, 3, kTeaBags},
                                    {"SİYAH ÇAY", 180, 300, kCoffeePacks},
                                    {"ADAÇAYI", 1.2, 2.5, kTeaBags},
                                    {"IHLAMUR", 1.5, 3, kTeaBags},
                                    {"KUŞBURNU ÇAYI", 1.2, 2.5, kTeaBags},
                                    {"SALEP", 6, 10, kSachets},
                                    {"ESPRESSO ÇEKİRDEK", 700, 1200, kCoffeePacks},
                                    {"DEMLİK POŞET ÇAY", 2, 3.5, kTeaBags}};
// Cleaning kinds; tablets are priced per tablet through kTablets' counts.
inline constexpr Kind kCleaning[] = {{"TOZ DETERJAN", 60, 110, kPowders},
                                     {"SIVI DETERJAN", 70, 120, kLaundryLiquids},
                                     {"BULAŞIK DETERJANI", 40, 80, kDishLiquids},
                                     {"BULAŞIK MAKİNESİ TABLETİ", 5, 9, kTablets},
                                     {"ÇAMAŞIR SUYU", 15, 35, kLaundryLiquids},
                                     {"YUMUŞATICI", 30, 60, kLaundryLiquids},
                                     {"YÜZEY TEMİZLEYİCİ", 40, 80, kLaundryLiquids},
                                     {"CAM TEMİZLEYİCİ", 60, 110, kSprayBottles},
                                     {"KİREÇ ÇÖZÜCÜ", 80, 140, kSprayBottles},
                                     {"LEKE ÇIKARICI", 120, 220, kSprayBottles},
                                     {"KREM TEMİZLEYİCİ", 80, 140, kSprayBottles},
                                     {"ARAP SABUNU", 50, 90, kDishLiquids},
                                     {"BANYO TEMİZLEYİCİ", 70, 120, kSprayBottles},
                                     {"MUTFAK SPREYİ", 100, 180, kSprayBottles},
                                     {"MATİK DETERJAN", 60, 110, kPowders}};
// Personal-care kinds. Tubes and aerosols carry high per-litre bands because their amounts are
// small fractions of a litre.
inline constexpr Kind kCare[] = {
    {"ŞAMPUAN", 150, 300, kBottles},         {"SAÇ KREMİ", 180, 350, kBottles},
    {"DUŞ JELİ", 120, 250, kBottles},        {"SIVI SABUN", 60, 120, kBottles},
    {"KATI SABUN", 15, 30, kBars},           {"DİŞ MACUNU", 500, 900, kTubes},
    {"DEODORANT", 600, 1000, kAerosols},     {"TRAŞ KÖPÜĞÜ", 300, 500, kAerosols},
    {"KOLONYA", 200, 400, kColognes},        {"EL KREMİ", 600, 1100, kTubes},
    {"VÜCUT LOSYONU", 400, 700, kBottles},   {"YÜZ YIKAMA JELİ", 600, 1000, kBottles},
    {"AĞIZ BAKIM SUYU", 200, 350, kBottles}, {"ROLL-ON", 800, 1300, kTubes},
    {"DİŞ FIRÇASI", 40, 120, kSmallCounts}};
// Every size list here is a count or a length (films in metres), so all these bands are per piece
// or per metre.
inline constexpr Kind kPaper[] = {{"TUVALET KAĞIDI", 6, 11, kRolls},     {"KAĞIT HAVLU", 15, 28, kTowelRolls},
                                  {"PEÇETE", 0.25, 0.5, kSheets},        {"CEP MENDİLİ", 2, 4, kTissuePacks},
                                  {"ISLAK MENDİL", 0.6, 1.2, kWipes},    {"BEBEK BEZİ", 9, 16, kNappies},
                                  {"HİJYENİK PED", 4, 8, kPads},         {"ÇÖP TORBASI", 2, 5, kBags},
                                  {"STREÇ FİLM", 1.5, 4, kFilms},        {"ALÜMİNYUM FOLYO", 3, 7, kFilms},
                                  {"BUZDOLABI POŞETİ", 0.5, 1.2, kBags}, {"KÜLOT BEZ", 10, 18, kNappies}};
inline constexpr Kind kHome[] = {{"BARDAK", 20, 50, kTableware},
                                 {"KAVANOZ", 35, 90, kTableware},
                                 {"TABAK", 40, 110, kTableware},
                                 {"ÇAYDANLIK", 500, 1500, kKettles},
                                 {"TENCERE", 500, 1500, kPans},
                                 {"TAVA", 350, 1100, kPans},
                                 {"SAKLAMA KABI", 40, 120, kContainers},
                                 {"BULAŞIK SÜNGERİ", 5, 12, kSponges},
                                 {"TEMİZLİK BEZİ", 12, 35, kSponges},
                                 {"BULAŞIK ELDİVENİ", 30, 60, kGloves},
                                 {"KALEM PİL", 12, 30, kBatteries},
                                 {"İNCE PİL", 12, 30, kBatteries},
                                 {"LED AMPUL", 40, 100, kSmallCounts},
                                 {"ÇAKMAK", 8, 20, kLighters},
                                 {"MUM", 8, 30, kLighters}};
inline constexpr Kind kBaby[] = {{"BEBEK MAMASI", 700, 1200, kFormulaTins},
                                 {"KAŞIK MAMASI", 400, 700, kBabyJars},
                                 {"BEBEK BİSKÜVİSİ", 250, 450, kBabyJars},
                                 {"DEVAM SÜTÜ", 700, 1200, kFormulaTins},
                                 {"BEBEK ŞAMPUANI", 300, 550, kBabyBottles},
                                 {"PİŞİK KREMİ", 1200, 2200, kTubes},
                                 {"MEYVE PÜRESİ", 250, 450, kBabyJars},
                                 {"BEBEK YAĞI", 400, 700, kBabyBottles},
                                 {"BEBEK SABUNU", 25, 50, kBars},
                                 {"BİBERON", 150, 400, kSmallCounts}};
// Every press kind uses kNoSize, so each price band is the price of the single item.
inline constexpr Kind kPress[] = {{"GAZETE", 10, 20, kNoSize},      {"DERGİ", 60, 150, kNoSize},
                                  {"BULMACA EKİ", 10, 20, kNoSize}, {"KİTAP EKİ", 40, 100, kNoSize},
                                  {"ÇOCUK EKİ", 15, 40, kNoSize},   {"SPOR EKİ", 10, 20, kNoSize}};

// A packaged product line: its group code (STKOZKOD1), VAT group, whether litre sizes are sold
// by the litre, its brands, variants and kinds.
struct Category {
    // Group code shared with kGroups and with any Signature of the same category. Every code used
    // by kCategories has a kGroups row.
    const char* group;
    int vatGroup;
    // Set only for the dairy and oil categories in kCategories.
    bool byLitre;
    Words brands;
    Words variants;
    Kinds kinds;

    // Kind and size together: each kind has sizes of its own.
    quint64 kindSizes() const {
        // Sums the number of sizes over all kinds, so a kind with six sizes counts six times. The
        // snack category's total is 125.
        quint64 total = 0;
        for (const Kind& kind : kinds)
            total += kind.sizes.size();
        return total;
    }
    // Brands × variants × kind-sizes, computed in quint64 so the product cannot overflow for lists
    // of this length. It is zero only if one of the spans is empty, which none of the kCategories
    // entries is.
    quint64 combinations() const { return quint64(brands.size()) * variants.size() * kindSizes(); }
};

// The declared length 15 must match the braced list. With fewer initialisers the remaining
// Category values would be zero-initialised, with empty spans and null group pointers.
inline const std::array<Category, 15> kCategories = {{
    {"ATST", 2, false, kSnackBrands, kFlavours, kSnacks},
    {"ICEC", 3, false, kDrinkBrands, kDrinkFlavours, kDrinks},
    {"SUTU", 2, true, kDairyBrands, kDairyKinds, kDairy},
    {"TEMG", 1, false, kStapleBrands, kFoodKinds, kStaples},
    {"YAGL", 2, true, kOilBrands, kFoodKinds, kOils},
    {"KONS", 2, false, kCannedBrands, kFoodKinds, kCanned},
    {"SARK", 2, false, kDeliBrands, kMeatKinds, kDeli},
    {"DOND", 2, false, kFrozenBrands, kFlavours, kFrozen},
    {"KAHV", 2, false, kCoffeeBrands, kFlavours, kCoffees},
    {"TEMZ", 3, false, kCleaningBrands, kScents, kCleaning},
    {"KOZM", 3, false, kCareBrands, kScents, kCare},
    {"KAGT", 3, false, kPaperBrands, kPaperKinds, kPaper},
    {"EVGR", 3, false, kHomeBrands, kColours, kHome},
    {"BEBK", 2, false, kBabyBrands, kBabyKinds, kBaby},
    {"YAYN", 4, false, kPressBrands, kPressKinds, kPress},
}};

// Sold by the kilogram; the prices are per kilogram.
inline constexpr Kind kProduce[] = {
    {"DOMATES", 25, 50, kNoSize},      {"SALKIM DOMATES", 35, 70, kNoSize}, {"SALATALIK", 20, 45, kNoSize},
    {"BİBER", 35, 70, kNoSize},        {"SİVRİ BİBER", 35, 75, kNoSize},    {"KAPYA BİBER", 40, 80, kNoSize},
    {"PATLICAN", 25, 55, kNoSize},     {"PATATES", 15, 30, kNoSize},        {"KURU SOĞAN", 12, 28, kNoSize},
    {"SARIMSAK", 120, 250, kNoSize},   {"HAVUÇ", 15, 30, kNoSize},          {"KABAK", 20, 45, kNoSize},
    {"LİMON", 25, 55, kNoSize},        {"PORTAKAL", 20, 40, kNoSize},       {"MANDALİNA", 20, 45, kNoSize},
    {"ELMA", 25, 50, kNoSize},         {"ARMUT", 35, 70, kNoSize},          {"MUZ", 50, 90, kNoSize},
    {"ÜZÜM", 40, 90, kNoSize},         {"ÇİLEK", 60, 140, kNoSize},         {"KİRAZ", 80, 200, kNoSize},
    {"KARPUZ", 8, 20, kNoSize},        {"KAVUN", 15, 35, kNoSize},          {"ŞEFTALİ", 40, 90, kNoSize},
    {"KAYISI", 50, 120, kNoSize},      {"ERİK", 40, 90, kNoSize},           {"NAR", 30, 60, kNoSize},
    {"AYVA", 30, 60, kNoSize},         {"KİVİ", 50, 100, kNoSize},          {"İNCİR", 60, 140, kNoSize},
    {"BROKOLİ", 50, 100, kNoSize},     {"KARNABAHAR", 25, 50, kNoSize},     {"PIRASA", 20, 40, kNoSize},
    {"ISPANAK", 30, 60, kNoSize},      {"LAHANA", 12, 25, kNoSize},         {"MANTAR", 80, 150, kNoSize},
    {"TAZE FASULYE", 50, 110, kNoSize}};
// Produce variants. With 37 produce kinds and 20 variants, the MANV counter has 37 × 20 = 740
// combinations.
inline constexpr const char* kProduceKinds[] = {
    "",     "YERLİ", "İTHAL",  "ORGANİK",  "ANTALYA", "MERSİN",  "AMASYA", "ANAMUR",  "BURSA", "KÖY",
    "SERA", "TARLA", "EKSTRA", "1. SINIF", "İRİ",     "KOKTEYL", "BEYAZ",  "KIRMIZI", "YEŞİL", "SARI"};
// Open deli goods sold by weight; the bands are per kilogram. With 24 kinds and 19 variants there
// are 456 combinations.
inline constexpr Kind kOpenDeli[] = {{"BEYAZ PEYNİR", 200, 380, kNoSize},
                                     {"KAŞAR PEYNİRİ", 320, 520, kNoSize},
                                     {"TULUM PEYNİRİ", 350, 650, kNoSize},
                                     {"EZİNE PEYNİRİ", 400, 700, kNoSize},
                                     {"ÇEÇİL PEYNİRİ", 300, 480, kNoSize},
                                     {"OTLU PEYNİR", 300, 500, kNoSize},
                                     {"LOR", 60, 120, kNoSize},
                                     {"SİYAH ZEYTİN", 150, 300, kNoSize},
                                     {"YEŞİL ZEYTİN", 150, 300, kNoSize},
                                     {"KIRMA ZEYTİN", 160, 300, kNoSize},
                                     {"ÇİZİK ZEYTİN", 160, 300, kNoSize},
                                     {"SUCUK", 550, 850, kNoSize},
                                     {"PASTIRMA", 1300, 2200, kNoSize},
                                     {"KAVURMA", 1000, 1600, kNoSize},
                                     {"TAHİN HELVASI", 200, 350, kNoSize},
                                     {"LOKUM", 250, 500, kNoSize},
                                     {"KURU KAYISI", 250, 450, kNoSize},
                                     {"KURU İNCİR", 300, 550, kNoSize},
                                     {"FINDIK İÇİ", 550, 850, kNoSize},
                                     {"CEVİZ İÇİ", 500, 800, kNoSize},
                                     {"ANTEP FISTIĞI", 900, 1500, kNoSize},
                                     {"LEBLEBİ", 150, 280, kNoSize},
                                     {"AY ÇEKİRDEĞİ", 150, 250, kNoSize},
                                     {"BADEM", 500, 850, kNoSize}};
inline constexpr const char* kOpenDeliKinds[] = {"",          "TAM YAĞLI", "YARIM YAĞLI", "EZİNE",   "TRAKYA",
                                          "KARS",      "ERZİNCAN",  "GEMLİK",      "AKHİSAR", "MARMARA",
                                          "KAVRULMUŞ", "ÇİĞ",       "TUZLU",       "TUZSUZ",  "DİLİMLİ",
                                          "TAZE",      "ESKİ",      "DANA",        "KASAP"};
// Butcher's counter: 26 kinds × 16 variants in kButcherKinds gives 416 combinations.
inline constexpr Kind kButcher[] = {
    {"DANA KIYMA", 450, 650, kNoSize},    {"KUZU KIYMA", 500, 700, kNoSize},
    {"DANA KUŞBAŞI", 500, 700, kNoSize},  {"KUZU KUŞBAŞI", 550, 750, kNoSize},
    {"DANA BONFİLE", 900, 1400, kNoSize}, {"DANA ANTRİKOT", 700, 1100, kNoSize},
    {"KUZU PİRZOLA", 700, 1100, kNoSize}, {"DANA KABURGA", 400, 600, kNoSize},
    {"KUZU İNCİK", 550, 800, kNoSize},    {"DANA BİFTEK", 700, 1100, kNoSize},
    {"TAVUK BAGET", 90, 140, kNoSize},    {"TAVUK KANAT", 100, 160, kNoSize},
    {"TAVUK GÖĞÜS", 130, 200, kNoSize},   {"TAVUK BUT", 100, 150, kNoSize},
    {"TAVUK PİRZOLA", 110, 170, kNoSize}, {"BÜTÜN TAVUK", 80, 120, kNoSize},
    {"HİNDİ ETİ", 200, 320, kNoSize},     {"KASAP KÖFTE", 450, 650, kNoSize},
    {"DANA CİĞER", 300, 450, kNoSize},    {"LEVREK", 250, 400, kNoSize},
    {"ÇUPRA", 250, 400, kNoSize},         {"HAMSİ", 100, 200, kNoSize},
    {"SOMON", 600, 900, kNoSize},         {"İSTAVRİT", 80, 160, kNoSize},
    {"ALABALIK", 150, 250, kNoSize},      {"KUZU ŞİŞ", 600, 850, kNoSize}};
inline constexpr const char* kButcherKinds[] = {
    "",          "YAĞLI",   "YAĞSIZ", "AZ YAĞLI", "DERİSİZ", "KEMİKSİZ",   "KEMİKLİ", "MARİNE",
    "TERBİYELİ", "ÇİFTLİK", "KÖY",    "TAZE",     "DONUK",   "İNCE KIYIM", "ŞİŞLİK",  "KAVURMALIK"};

// A counter of products sold by weight: its scale label barcodes begin with the prefix.
struct WeighedCategory {
    // Leading digits of the counter's scale-label barcodes. All three entries use "27".
    const char* prefix;
    const char* group;
    int vatGroup;
    Kinds kinds;
    Words variants;

    // Unlike Category::combinations(), no size factor appears here. Weighed kinds have a single
    // kNoSize size and are sold by weight, so the count is just kinds × variants.
    quint64 combinations() const { return quint64(kinds.size()) * variants.size(); }
};

// Three counters. The second shares the group code SARK with the packaged deli category, so
// packaged and weighed deli products fall in one group.
inline const std::array<WeighedCategory, 3> kWeighedCategories = {{
    {"27", "MANV", 1, kProduce, kProduceKinds},
    {"27", "SARK", 2, kOpenDeli, kOpenDeliKinds},
    {"27", "KASP", 1, kButcher, kButcherKinds},
}};

// Well-known products at the head of the list, so that a demo always finds them. Each has one
// barcode, so that the beginning of its name finds exactly one row. No other card's name begins
// with "TORKU BANADA" or "ÇAYKUR RİZE" (a name found by its beginning), while "NESCAFE GOLD"
// begins two names (too short to find one); "KAYSERİ PASTIRMA" costs more than ₺1.000 a
// kilogram.
struct Signature {
    // The complete product name. Names are not assembled from the word lists, so their text must
    // be kept consistent with the uniqueness claims in the comment above.
    const char* name;
    const char* group;
    int vatGroup;
    const char* unit;
    double price;
    // Non-empty only for the last three signatures. Their "27" equals the prefix of every weighed
    // counter, and their group codes (MANV, SARK, KASP) are those of the three weighed counters.
    const char* scalePrefix = ""; // weighed products only
};

// Each row's group code appears in kGroups, its unit in kUnits and its VAT group matches the
// category of the same group code; for example the TEMG row uses VAT group 1 like the TEMG
// category. Prices are in lira per item or, for the KG rows, per kilogram.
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
    {"TORKU BANADA KAKAOLU FINDIK KREMASI 370 GR", "ATST", 2, "ADET", 79.90},
    {"NESCAFE GOLD 100 GR", "KAHV", 2, "ADET", 164.90},
    {"NESCAFE GOLD 200 GR", "KAHV", 2, "ADET", 299.90},
    {"ANTALYA SALKIM DOMATES", "MANV", 1, "KG", 44.90, "27"},
    {"KAYSERİ PASTIRMA", "SARK", 2, "KG", 1649.00, "27"},
    {"KIVIRCIK KUZU PİRZOLA", "KASP", 1, "KG", 1149.00, "27"},
};

// A stock group with a display name and a parent label. The parent is one of three plain strings
// and not a code of another row.
struct Group {
    const char* code;
    const char* name;
    const char* parent;
};

// 17 groups: the 15 category codes plus MANV and KASP, which only the weighed counters use. SARK
// appears once although both a packaged category and a weighed counter use it.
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

// A VAT group number with its rate in percent, as the values 1, 10 and 20 show.
struct VatGroup {
    int number;
    double rate;
    const char* name;
};

// Four groups, numbered 1 to 4. Each vatGroup used in kCategories, kWeighedCategories and
// kSignatures is one of these numbers.
inline constexpr VatGroup kVatGroups[] = {
    {1, 1, "TEMEL GIDA"}, {2, 10, "GIDA"}, {3, 20, "GENEL"}, {4, 0, "KDV İSTİSNA"}};

// Linear search over the four VAT groups. For example vatRate(2) returns 10 and vatRate(3) returns
// 20.
inline double vatRate(int vatGroup) {
    for (const VatGroup& group : kVatGroups)
        if (group.number == vatGroup)
            return group.rate;
    // An unknown group number gives 0, the same value as group 4, so a caller cannot tell the two
    // apart from the result.
    return 0;
}

// Three depot names and, below, two cash registers and two branch codes, each a short fixed list.
inline constexpr const char* kDepots[] = {"Merkez Depo", "Şube Depo", "Ambar"};
inline constexpr const char* kCashRegisters[] = {"Merkez Kasa", "Kasa 2"};
inline constexpr const char* kBranches[] = {"MERKEZ", "ŞUBE"};

// A salesperson row: a short code, the full name and a phone string.
struct Person {
    const char* code;
    const char* name;
    const char* phone;
};

// In each of the five rows the code is the first word of the name.
inline constexpr Person kSalespeople[] = {{"AHMET", "AHMET YILMAZ", "0532 411 20 31"},
                                   {"AYŞE", "AYŞE KAYA", "0533 512 44 90"},
                                   {"MEHMET", "MEHMET DEMİR", "0542 318 77 12"},
                                   {"ZEYNEP", "ZEYNEP ÇELİK", "0505 227 63 48"},
                                   {"MURAT", "MURAT ŞAHİN", "0544 903 15 26"}};

// A unit of measure with a multiplier and a divisor. Every row has 1/1 except KOLİ (12/1) and GR
// (1/1000).
struct Unit {
    const char* code;
    const char* name;
    double multiplier;
    double divisor;
};

// Contains every unit string used in kSignatures (ADET, LT, PAKET and KG).
inline constexpr Unit kUnits[] = {{"ADET", "ADET", 1, 1},   {"KG", "KİLOGRAM", 1, 1}, {"LT", "LİTRE", 1, 1},
                           {"PAKET", "PAKET", 1, 1}, {"KOLİ", "KOLİ", 12, 1},  {"GR", "GRAM", 1, 1000}};

// First and last names, 28 each, giving 784 pairs for generated account holders.
inline constexpr const char* kFirstNames[] = {"AHMET",  "MEHMET", "MUSTAFA", "ALİ",    "HÜSEYİN", "HASAN", "İBRAHİM",
                                       "İSMAİL", "OSMAN",  "YUSUF",   "ÖMER",   "EMRE",    "BURAK", "MURAT",
                                       "AYŞE",   "FATMA",  "EMİNE",   "HATİCE", "ZEYNEP",  "ELİF",  "MERVE",
                                       "ŞEYMA",  "ÖZLEM",  "GÜLŞEN",  "SEVGİ",  "ÇİĞDEM",  "DİLEK", "NURAY"};
inline constexpr const char* kLastNames[] = {"YILMAZ",  "KAYA",  "DEMİR",   "ŞAHİN",   "ÇELİK", "YILDIZ", "YILDIRIM",
                                      "ÖZTÜRK",  "AYDIN", "ÖZDEMİR", "ARSLAN",  "DOĞAN", "KILIÇ",  "ASLAN",
                                      "ÇETİN",   "KARA",  "KOÇ",     "KURT",    "ÖZKAN", "ŞİMŞEK", "POLAT",
                                      "ERDOĞAN", "GÜNEŞ", "AKSOY",   "TÜRKMEN", "BULUT", "ÇAKIR",  "KORKMAZ"};
// Trades, company forms and wholesaler words for generated company accounts. Their sizes (12, 5
// and 12) set how many distinct company names can be formed.
inline constexpr const char* kTrades[] = {
    "GIDA",      "TEMİZLİK ÜRÜNLERİ", "İNŞAAT",   "TEKSTİL", "OTOMOTİV", "LOKANTACILIK",
    "KIRTASİYE", "TARIM ÜRÜNLERİ",    "NAKLİYAT", "TURİZM",  "ELEKTRİK", "MOBİLYA"};
inline constexpr const char* kCompanyForms[] = {"LTD. ŞTİ.", "A.Ş.", "TİC. LTD. ŞTİ.", "SAN. VE TİC. A.Ş.",
                                         "GIDA PAZ. LTD. ŞTİ."};
inline constexpr const char* kWholesalers[] = {"ANADOLU", "MARMARA", "EGE",    "KARADENİZ", "AKDENİZ", "BOĞAZİÇİ",
                                        "TOROS",   "ERCİYES", "ULUDAĞ", "KAÇKAR",    "GÜNEY",   "YENİ"};
inline constexpr const char* kTaxOffices[] = {"KADIKÖY",   "ÜSKÜDAR", "BEŞİKTAŞ",  "ÇANKAYA", "KIZILBEY", "KONAK",
                                       "KARŞIYAKA", "NİLÜFER", "OSMANGAZİ", "SELÇUK",  "RİZE",     "TRABZON"};
// A city, its area code as a string and a span of its districts, whose length comes from the
// district array.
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
// Six cities with 7, 5, 5, 4, 4 and 4 districts, 29 in all. The declared length 6 must match the
// list, as with kCategories.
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
// Nine expense descriptions for cash-book entries. Like every list in this header it is a
// non-empty C array, so picking an index below its size always yields an entry.
inline constexpr const char* kExpenses[] = {"ELEKTRİK FATURASI", "SU FATURASI",       "DOĞALGAZ FATURASI",
                                     "PERSONEL YEMEK",    "KIRTASİYE",         "TEMİZLİK MALZEMESİ",
                                     "KARGO ÜCRETİ",      "İNTERNET FATURASI", "BAKIM ONARIM"};
} // namespace mirvak::demo
