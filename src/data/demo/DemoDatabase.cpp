/*
 * Writes a demo master database, a demo company database and a DBConfig.INI that points to both.
 * createDemoDatabase checks the card count and the folder, then writes these in that order. The
 * company file is filled in one transaction by DemoWriter, whose write calls must keep their
 * order: accounts go before receipts, the cash book and stock documents, since those pick from the
 * customer and supplier lists writeAccounts fills. Stock rows go out in batches in the movement
 * key order. Indexes are built only after all rows, and the Turkish fold function is registered
 * before the text indexes that call it.
 */
#include "data/demo/DemoDatabase.h"

#include "config/AppError.h"
#include "config/ConnectionSettings.h"
#include "data/HostSchema.h"
#include "data/demo/DemoCatalogue.h"
#include "data/demo/SqliteFile.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace mirvak {

// The company and master file names, also written into the connection file so it finds the
// databases beside it.
QString demoCompanyFileName() {
    return QStringLiteral("ZEO_DEMO_2020.sqlite");
}
QString demoMasterFileName() {
    return QStringLiteral("ZEO_MASTERV8.sqlite");
}

namespace demo {
namespace {

std::string isoDate(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

// Splits seconds since midnight into hh:mm:ss: 45296 gives 12:34:56.
std::string clock(int secondsOfDay) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", secondsOfDay / 3600, secondsOfDay / 60 % 60,
                  secondsOfDay % 60);
    return buffer;
}

// Times of day between two hours, in ascending order.
std::vector<int> timesOfDay(int count, int fromHour, int toHour, Random& random) {
    // A negative count gives an empty list. For hours 8 to 22 the times fall between 08:00:00 and
    // 21:59:59, sorted so that numbers given in order also run in time order.
    std::vector<int> times(size_t(std::max(count, 0)));
    for (int& time : times)
        time = fromHour * 3600 + int(random.below(quint64((toHour - fromHour) * 3600)));
    std::sort(times.begin(), times.end());
    return times;
}

// One stock movement row. It points at a Card held by the current batch, so it is only valid until
// that batch is rebuilt.
struct Movement {
    const Card* card;
    size_t depot;
    bool incoming;
    double quantity;
    qint64 number; // STKHARNO: the movements of all cards counted in the order they were made
};

// The depots' places in the order of their names (SQLite's BINARY order: bytes).
std::array<int, std::size(kDepots)> depotRanks() {
    // Each depot's rank is the number of depot names that sort below it by strcmp, which compares
    // bytes as SQLite's BINARY does. Equal names would share a rank.
    std::array<int, std::size(kDepots)> ranks{};
    for (size_t d = 0; d < std::size(kDepots); ++d)
        for (const char* other : kDepots)
            ranks[d] += std::strcmp(other, kDepots[d]) < 0;
    return ranks;
}

// A batch's movements in the order of the movements table's key (card, depot, direction,
// quantity, number): each row then goes where the one before it ended, at the table's end.
void sortByKey(std::vector<Movement>& movements) {
    // Card pointers run in index order within a batch, and stock codes sort the same way. Incoming
    // rows sort first, since GC flag 1 comes before 2.
    static const std::array<int, std::size(kDepots)> ranks = depotRanks();
    std::sort(movements.begin(), movements.end(), [](const Movement& a, const Movement& b) {
        const auto key = [](const Movement& m) {
            return std::make_tuple(m.card, ranks[m.depot], !m.incoming, m.quantity, m.number);
        };
        return key(a) < key(b);
    });
}

struct Account {
    std::string code;
    std::string title;
};

class DemoWriter {
public:
    // Keeps a reference to options, which must outlive the writer, and uses the company file's raw
    // handle for all statements.
    DemoWriter(const DemoOptions& options, DatabaseFile& company)
        : m_options(options), m_catalogue(options.cards, options.seed), m_db(company.handle()) {}

    DemoSummary& summary() { return m_summary; }

    // Lookup tables taken straight from the word lists: depots, cash registers, branches,
    // salespeople (written to two tables), groups (also as special code 1) and units.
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

    // The cards are made and written a few dozen at a time, each table's rows in the cards' order.
    void writeStock() {
        ManyRowsInsert card(m_db, "INSERT INTO STKKART (STKKOD, STKCINSI, STKBIRIM, STKOZKOD1, STKOZKOD2, STKOZKOD3, "
                                  "STKOZKOD4, STKOZKOD5, STKGENKDVNO)",
                            9);
        ManyRowsInsert barcode(m_db, "INSERT INTO STKBARKOD (STKBARKOD, STKBARSTKKOD, STKBARFIYTIP, STKBARKATSAYI)", 4);
        ManyRowsInsert price(m_db, "INSERT INTO STKFIYAT (STKFIYSTKKOD, STKFIYITEMNO, STKFIYNO, STKFIYTUTAR)", 4);
        ManyRowsInsert movement(
            m_db, "INSERT INTO STKHAR (STKHARSTKKOD, STKHARANADEPO, STKHARGCFLAG, STKHARMIKTAR, STKHARNO)", 5);
        // Reused across batches. The pairs and movements point into cards, so they are cleared and
        // refilled whenever cards is.
        std::vector<Card> cards;
        std::vector<std::pair<const Card*, const BarcodeSpec*>> barcodes;
        std::vector<std::pair<const Card*, const PriceSpec*>> prices;
        std::vector<Movement> movements;
        // Batches hold ManyRowsInsert::kMostRows cards each; the last batch may be shorter.
        for (quint64 first = 0; first < quint64(m_options.cards); first += ManyRowsInsert::kMostRows) {
            const quint64 end = std::min(first + ManyRowsInsert::kMostRows, quint64(m_options.cards));
            cards.clear();
            for (quint64 index = first; index < end; ++index)
                cards.push_back(m_catalogue.card(index));
            barcodes.clear();
            prices.clear();
            movements.clear();
            for (const Card& c : cards) {
                for (const BarcodeSpec& b : c.barcodes)
                    barcodes.emplace_back(&c, &b);
                for (const PriceSpec& p : c.prices)
                    prices.emplace_back(&c, &p);
                // The card's index comes from its offset in the batch vector, which is the same
                // index it was made from.
                writeMovements(movements, c, first + quint64(&c - cards.data()));
            }
            // Sorted within the batch only. Every later batch has higher stock codes, so the rows
            // stay in key order across batches as well.
            sortByKey(movements);
            card.insert(cards, [](Statement& row, int at, const Card& c) {
                row.staticText(at + 1, c.code)
                    .staticText(at + 2, c.name)
                    .staticText(at + 3, c.unit)
                    .staticText(at + 4, c.group)
                    .staticText(at + 5, c.department)
                    .staticText(at + 6, "")
                    .staticText(at + 7, "")
                    .staticText(at + 8, "")
                    .integer(at + 9, c.vatGroup);
            });
            barcode.insert(barcodes, [](Statement& row, int at, const auto& cardBarcode) {
                const auto& [c, b] = cardBarcode;
                row.staticText(at + 1, b->code).staticText(at + 2, c->code).integer(at + 3, b->priceNo).real(at + 4, b->multiplier);
            });
            price.insert(prices, [](Statement& row, int at, const auto& cardPrice) {
                const auto& [c, p] = cardPrice;
                row.staticText(at + 1, c->code).integer(at + 2, p->slot).integer(at + 3, p->number).real(at + 4, p->amount);
            });
            movement.insert(movements, [](Statement& row, int at, const Movement& m) {
                row.staticText(at + 1, m.card->code)
                    .staticText(at + 2, kDepots[m.depot])
                    .integer(at + 3, m.incoming ? 1 : 2)
                    .real(at + 4, m.quantity)
                    .integer(at + 5, m.number);
            });
            m_summary.barcodes += qint64(barcodes.size());
            m_summary.prices += qint64(prices.size());
            // This must follow the batch's inserts and precede the next batch, because
            // writeMovements numbers new rows from this running total.
            m_summary.movements += qint64(movements.size());
        }
        m_summary.cards = m_options.cards;
    }

    void writeAccounts() {
        Random random(streamSeed(m_options.seed, Stream::Accounts));
        // One account per 20 cards, kept between 30 and 5000: 1000 cards give 50 accounts and 200
        // cards give 30.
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
            // One in five accounts is a supplier. Suppliers and customers count separately, so the
            // codes run 320.01.0001… and 120.01.0001….
            const bool supplier = random.below(5) == 0;
            char code[32];
            std::snprintf(code, sizeof code, supplier ? "320.01.%04lld" : "120.01.%04lld",
                          static_cast<long long>(supplier ? ++suppliers : ++customers));
            // Every supplier is a company, and 35 % of customers are.
            const bool company = supplier || random.chance(0.35);
            const std::string title =
                company ? joinWords({supplier ? random.pick(kWholesalers) : random.pick(kLastNames),
                                     random.pick(kTrades), random.pick(kCompanyForms)})
                        : joinWords({random.pick(kFirstNames), random.pick(kLastNames)});
            const char* group = supplier  ? "TEDARİKÇİ"
                                : company ? (random.chance(0.5) ? "TOPTAN" : "KURUMSAL")
                                          : "PERAKENDE";
            // The credit is 40–110 % of the debit. Suppliers get the two swapped, and their
            // balance is credit minus debit, while customers get debit minus credit.
            const double debit = round2(random.unit() * (supplier ? 20000 : 60000));
            const double credit = round2(debit * (0.4 + 0.7 * random.unit()));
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
        // Receipts per day are one per 50 cards, kept between 20 and 400, over 30 days. refNo
        // keeps counting across days, so it rises with date and time.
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
                if (daysBack == 59)
                    moves.push_back({"AÇILIŞ", nullptr, "KASA AÇILIŞ DEVRİ", 5000, 0, 0});
                const qint64 salesVoucher = ++voucher;
                moves.push_back({"SATIŞ", nullptr, "GÜNLÜK PERAKENDE SATIŞ",
                                 writeVoucher(voucherLine, salesVoucher, 1, random), 0, salesVoucher});
                // Collections (40 %) and supplier payments (30 %) happen only when accounts of
                // that side exist.
                if (!m_customers.empty() && random.chance(0.4)) {
                    const Account& customer = m_customers[random.below(m_customers.size())];
                    moves.push_back(
                        {"TAHSİLAT", &customer, "CARİ TAHSİLAT", round2(200 + random.unit() * 4800), 0, 0});
                }
                if (!m_suppliers.empty() && random.chance(0.3)) {
                    const Account& supplier = m_suppliers[random.below(m_suppliers.size())];
                    const qint64 purchaseVoucher = ++voucher;
                    moves.push_back({"ÖDEME", &supplier, "TEDARİKÇİ ÖDEMESİ", 0,
                                     writeVoucher(voucherLine, purchaseVoucher, 8, random), purchaseVoucher});
                }
                if (random.chance(0.25))
                    moves.push_back(
                        {"GİDER", nullptr, random.pick(kExpenses), 0, round2(50 + random.unit() * 2450), 0});
                // The sorted times go to the moves in the order they were pushed, so an opening
                // always comes first in its register's day.
                const std::vector<int> times = timesOfDay(int(moves.size()), 9, 21, random);
                for (size_t m = 0; m < moves.size(); ++m) {
                    const Move& move = moves[m];
                    entry.integer(1, ++id)
                        .text(2, date + ' ' + clock(times[m]))
                        .text(3, move.kind)
                        .text(4, move.account ? move.account->code : std::string())
                        .text(5, move.account ? move.account->title : std::string())
                        .text(6, move.description)
                        .text(7, cashRegister)
                        .real(8, move.income)
                        .real(9, move.expense);
                    // KaynakId points at the voucher only for sales and payments; other moves
                    // store NULL.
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
            // Each day gets a goods receipt from a supplier and then a sales invoice to a
            // customer. The document number uses the refNo about to be assigned: MK000001, then
            // SF000002.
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
    // The first digit is 1–9, so the number never starts with zero.
    static std::string digits(int count, Random& random) {
        std::string text;
        text += char('1' + random.below(9));
        while (int(text.size()) < count)
            text += char('0' + random.below(10));
        return text;
    }

    // Area code, then three, two and two digits: 0532 123 45 67.
    static std::string phone(const char* areaCode, Random& random) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%s %03d %02d %02d", areaCode, random.between(200, 999),
                      random.between(10, 99), random.between(10, 99));
        return buffer;
    }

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

    // About twenty movements per card: an opening receipt into the main depot, then deliveries
    // into it, transfers from it to the other two depots and sales out of all three. A depot
    // never gives more than it holds, so that only the terminal's own sales can take a stock on
    // hand below zero. Quantities are counted in grams for weighed products, so that the sums
    // come out exact.
    // Adds the card's movements to `movements`.
    void writeMovements(std::vector<Movement>& movements, const Card& card, quint64 index) {
        Random random(streamSeed(m_options.seed, Stream::Movements, index));
        // 10 to 30 rows per card. A transfer writes two rows, so the count may be exceeded by one.
        const int count = random.between(10, 30);
        const double unit = card.weighed ? 1000.0 : 1.0;
        // Stock per depot in whole units, or in grams for weighed cards. It is never negative,
        // because every sale and transfer is capped by what the depot holds.
        std::array<qint64, std::size(kDepots)> onHand{};
        int written = 0;
        const auto write = [&](size_t depot, bool incoming, qint64 quantity) {
            onHand[depot] += incoming ? quantity : -quantity;
            movements.push_back({&card, depot, incoming, double(quantity) / unit,
                                 m_summary.movements + qint64(movements.size()) + 1});
            ++written;
        };
        const auto lot = [&] { return card.weighed ? random.between(5000, 50000) : random.between(12, 240); };
        const auto sale = [&] { return card.weighed ? random.between(150, 3000) : random.between(1, 12); };
        const auto restock = [&](size_t depot) {
            // A transfer moves at most half a lot and at most what the main depot holds. When that
            // is nothing, or when the main depot itself needs stock, a fresh delivery comes into
            // the main depot instead.
            const qint64 quantity = std::min<qint64>(lot() / 2, onHand[0]);
            if (depot == 0 || quantity == 0) {
                write(0, true, lot());
                return;
            }
            write(0, false, quantity);
            write(depot, true, quantity);
        };

        write(0, true, lot());
        while (written < count) {
            const quint64 roll = random.below(10);
            // Sales come 60 % from the main depot, 30 % from depot 1 and 10 % from depot 2. One in
            // five steps restocks instead of selling.
            const size_t depot = roll < 6 ? 0 : roll < 9 ? 1 : 2;
            if (random.chance(0.2)) {
                restock(depot);
                continue;
            }
            // A sale the depot cannot cover at all turns into a restock, and a partial one is cut
            // to what the depot holds.
            const qint64 quantity = std::min<qint64>(sale(), onHand[depot]);
            if (quantity > 0)
                write(depot, false, quantity);
            else
                restock(depot);
        }
    }

    // Holds a copy of the Card, since the catalogue regenerates cards rather than keeping them.
    struct Line {
        Card card;
        double quantity;
        double amount;
        double vat;
    };

    void writeReceipt(Statement& header, Statement& line, qint64 refNo, const std::string& date,
                      const std::string& time, Random& random) {
        // Rolls 0–6 give an invoice when customers exist, rolls up to 11 give a return, and 12–14
        // give a cancelled retail receipt. With no customers, returns take all of 0–11.
        const quint64 roll = random.below(100);
        const bool invoice = roll < 7 && !m_customers.empty();
        const bool isReturn = !invoice && roll < 12;
        const bool cancelled = !invoice && !isReturn && roll < 15;
        const int type = invoice ? 3 : isReturn ? 4 : 11;
        const Account* account = nullptr;
        // Invoices always have an account, retail receipts have one 12 % of the time, and returns
        // never do.
        if (!m_customers.empty() && (invoice || (!isReturn && random.chance(0.12))))
            account = &m_customers[random.below(m_customers.size())];
        const char* payment = "";
        // A card payment is only noted on a retail receipt with no account: 45 % of those, with 80
        // % of them POS and the rest BANKA POS.
        if (!account && type == 11 && random.chance(0.45))
            payment = random.chance(0.8) ? "POS" : "BANKA POS";
        const char* depot = random.chance(0.8) ? kDepots[0] : kDepots[1];
        const char* cashRegister = kCashRegisters[random.below(10) < 7 ? 0 : 1];
        const char* salesperson = kSalespeople[random.below(std::size(kSalespeople))].code;

        std::vector<Line> lines;
        const int lineCount = invoice ? random.between(2, 8) : isReturn ? 1 : random.between(1, 6);
        for (int l = 0; l < lineCount; ++l) {
            Card card = m_catalogue.card(random.below(quint64(m_options.cards)));
            // Weighed lines sell 0.25–2.5 kg and others 1–3 pieces, five times that on invoices.
            double quantity = card.weighed ? random.between(250, 2500) / 1000.0 : random.between(1, 3);
            if (invoice && !card.weighed)
                quantity *= 5;
            const double amount = round2(quantity * card.salesPrice);
            const double rate = vatRate(card.vatGroup);
            // Prices include VAT, so the VAT is amount · rate / (100 + rate): 120.00 at rate 20
            // carries 20.00.
            lines.push_back({std::move(card), quantity, amount, round2(amount * rate / (100 + rate))});
        }
        double total = 0;
        double vat = 0;
        for (const Line& l : lines) {
            total += l.amount;
            vat += l.vat;
        }
        char documentNo[32];
        std::snprintf(documentNo, sizeof documentNo, "%s%06lld",
                      invoice    ? "SF"
                      : isReturn ? "IAD"
                                 : "PRK",
                      static_cast<long long>(refNo));
        // The GC flag is 1 (incoming) only for returns. The subtotal is the total less the summed
        // line VAT, each rounded again.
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
        double total = 0;
        const int count = random.between(2, 5);
        for (int l = 0; l < count; ++l) {
            const Card card = m_catalogue.card(random.below(quint64(m_options.cards)));
            // Quantities run from 2 to 20 lots: 2–20 for sales, or 16–160 in steps of 8 for
            // purchases.
            const double quantity = double(random.between(2, 20) * lotSize);
            // Purchases are priced at prices.front(), the purchase slot addPrices puts first, and
            // sales at the sales price.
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
        // The total is rounded once more, after the rounded line amounts are summed.
        return round2(total);
    }

    const DemoOptions& m_options;
    Catalogue m_catalogue;
    sqlite3* m_db;
    DemoSummary m_summary;
    std::vector<Account> m_customers;
    std::vector<Account> m_suppliers;
};

// Creates the tables, fills the VAT groups and only then builds the indexes.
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
    file.exec(masterIndexStatements());
    file.finish();
}

DemoSummary writeCompany(const DemoOptions& options, const QString& path) {
    DatabaseFile file(path);
    // 8 KB pages instead of SQLite's 4 KB: half as many page splits in the movements table's 20 M
    // key-ordered inserts (about 4 s of 65-70 on a million cards); 16 KB and larger save no more
    // and slow the trigram searches further.
    file.exec("PRAGMA page_size=8192");
    prepareForBulkLoad(file);
    // The tables and all rows, indexes and text indexes are written in one transaction, committed
    // at the end.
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
    // Indexes are built once over the loaded rows, rather than being kept up to date on every
    // insert.
    file.exec(companyIndexStatements());
    // The text index expressions call kTurkishFoldFunction, so it must be registered on this
    // connection before they are created.
    addTurkishFoldFunction(file);
    file.exec(companyTextIndexStatements([](const QString& column) {
        return QStringLiteral("%1(%2)").arg(QLatin1String(kTurkishFoldFunction), column);
    }));
    file.exec("COMMIT");
    file.finish();
    return summary;
}

void writeConnectionFile(const QString& path) {
    ConnectionSettings settings;
    settings.sunucu = QStringLiteral("localhost");
    settings.firma = demoCompanyFileName();
    settings.master = demoMasterFileName();
    // Both connection strings are the same SQLite provider text.
    settings.cString1 = QStringLiteral("Provider=SQLite;Persist Security Info=False;Connect Timeout=10;");
    settings.cString2 = settings.cString1;
    settings.writeBack(path);
}

} // namespace
} // namespace demo

DemoSummary createDemoDatabase(const DemoOptions& options) {
    using namespace demo;
    // The card count must be between 1 and kMaxDemoCards. An empty directory means the current
    // one, which mkpath creates when missing.
    if (options.cards < 1 || options.cards > kMaxDemoCards)
        throw AppError(QStringLiteral("Stok kartı sayısı 1 ile %1 arasında olmalı").arg(kMaxDemoCards));
    const QString directory = options.directory.isEmpty() ? QStringLiteral(".") : options.directory;
    QDir dir(directory);
    if (!dir.mkpath(QStringLiteral(".")))
        throw AppError(QStringLiteral("Klasör oluşturulamadı: %1").arg(directory));

    const QString masterPath = dir.filePath(demoMasterFileName());
    const QString companyPath = dir.filePath(demoCompanyFileName());
    const QString configPath = dir.filePath(QStringLiteral("DBConfig.INI"));
    // The master file is written first, then the company file, then the connection file. The
    // returned summary carries all three paths.
    writeMaster(masterPath);
    DemoSummary summary = writeCompany(options, companyPath);
    writeConnectionFile(configPath);
    summary.companyFile = companyPath;
    summary.masterFile = masterPath;
    summary.configFile = configPath;
    return summary;
}

} // namespace mirvak
