/*
 * Lists the price changes recorded in a PriceLog between two chosen days in a sortable, read-only
 * table. The constructor builds the dialog and wires the Listele button. openFromMenu sets a
 * thirty-day range and lists it, and Listele1Click runs list() under guarded. list() rebuilds
 * every row from the log, storing in each cell a value that sorts by date or number rather than by
 * text, then shows the newest change first.
 */
#include "backoffice/FiyatLog.h"

#include "backoffice/PriceLog.h"
#include "config/ErrorBox.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mirvak {

namespace {

// The order must match the header labels given to Grid1; ColumnCount (7) is the number of columns
// the table is created with.
enum Column { Tarih, Terminal, StokKodu, Aciklama, FiyatNo, EskiFiyat, YeniFiyat, ColumnCount };

// Sorts by the value behind the text: dates as dates, amounts as numbers.
class ValueItem : public QTableWidgetItem {
public:
    // The shown text and the sort value are kept apart: the text is what the user reads, and the
    // value in Qt::UserRole is what operator< compares.
    ValueItem(const QString& text, const QVariant& value, Qt::Alignment alignment) : QTableWidgetItem(text) {
        setData(Qt::UserRole, value);
        setTextAlignment(alignment | Qt::AlignVCenter);
    }
    // Only a result of Less counts as less, so values QVariant cannot order (for example, of
    // different types) never sort before each other. As text "10,00" would come before "9,00"; as
    // doubles, 9.0 comes first.
    bool operator<(const QTableWidgetItem& other) const override {
        return QVariant::compare(data(Qt::UserRole), other.data(Qt::UserRole)) == QPartialOrdering::Less;
    }
};

// A missing price shows an empty cell with sort value -1.0, so in ascending order it comes before
// any price of zero or more.
QTableWidgetItem* amountItem(const std::optional<double>& amount) {
    const QLocale locale;
    return new ValueItem(amount ? locale.toCurrencyString(*amount) : QString(), amount ? *amount : -1.0,
                         Qt::AlignRight);
}

} // namespace

// The dialog keeps a reference to the log, so the log must outlive it.
TFiyatLog1::TFiyatLog1(const PriceLog& log, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint),
      m_log(log) {
    setObjectName(QStringLiteral("FiyatLog1"));
    setWindowTitle(QStringLiteral("Fiyat Değişiklikleri"));

    const QString dateFormat = QStringLiteral("dd.MM.yyyy");
    Baslangic1 = new QDateEdit(this);
    Baslangic1->setObjectName(QStringLiteral("Baslangic1"));
    Bitis1 = new QDateEdit(this);
    Bitis1->setObjectName(QStringLiteral("Bitis1"));
    for (QDateEdit* edit : {Baslangic1, Bitis1}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(dateFormat);
    }
    Listele1 = new QPushButton(QStringLiteral("&Listele"), this);
    Listele1->setObjectName(QStringLiteral("Listele1"));
    // The & in each label, together with its buddy, lets Alt+B focus the start date and Alt+T
    // focus the end date.
    auto* startLabel = new QLabel(QStringLiteral("&Başlangıç:"), this);
    startLabel->setBuddy(Baslangic1);
    auto* endLabel = new QLabel(QStringLiteral("Bi&tiş:"), this);
    endLabel->setBuddy(Bitis1);
    auto* filters = new QHBoxLayout;
    filters->addWidget(startLabel);
    filters->addWidget(Baslangic1);
    filters->addSpacing(12);
    filters->addWidget(endLabel);
    filters->addWidget(Bitis1);
    filters->addSpacing(12);
    filters->addWidget(Listele1);
    filters->addStretch(1);

    Grid1 = new QTableWidget(0, ColumnCount, this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("Terminal"), QStringLiteral("Stok Kodu"),
                                      QStringLiteral("Açıklama"), QStringLiteral("Fiyat No"), QStringLiteral("Eski Fiyat"),
                                      QStringLiteral("Yeni Fiyat")});
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->verticalHeader()->hide();
    Grid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Grid1->horizontalHeader()->setStretchLastSection(true);
    Grid1->setSortingEnabled(true);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(Grid1, 1);
    layout->addWidget(StatusBar1);
    resize(760, 460);

    connect(Listele1, &QPushButton::clicked, this, &TFiyatLog1::Listele1Click);
}

// The dates are set before listing because list() reads them from the edits. For example, on the
// 31st the start is the 1st of the same 31-day month.
void TFiyatLog1::openFromMenu() {
    const QDate today = QDate::currentDate();
    Baslangic1->setDate(today.addDays(-30));
    Bitis1->setDate(today);
    show();
    Listele1Click();
}

// A failure to read the log is reported through guarded and leaves the grid as it was before the
// call.
void TFiyatLog1::Listele1Click() {
    guarded(this, [this] { list(); });
}

// Sorting is turned off while the rows are filled. With sorting on, the table re-sorts after each
// setItem, and later cells of the same entry would land in a row that has moved.
void TFiyatLog1::list() {
    const std::vector<PriceLogEntry> entries = m_log.entries(Baslangic1->date(), Bitis1->date());
    const QLocale locale;
    Grid1->setSortingEnabled(false);
    // Setting the row count to the new size drops the rows of the previous listing, and the table
    // deletes their items.
    Grid1->setRowCount(int(entries.size()));
    for (int row = 0; row < int(entries.size()); ++row) {
        const PriceLogEntry& entry = entries[std::size_t(row)];
        Grid1->setItem(row, Tarih, new ValueItem(entry.at.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")), entry.at,
                                                 Qt::AlignLeft));
        Grid1->setItem(row, Terminal, new ValueItem(entry.terminal, entry.terminal, Qt::AlignLeft));
        Grid1->setItem(row, StokKodu, new ValueItem(entry.kod, entry.kod, Qt::AlignLeft));
        Grid1->setItem(row, Aciklama, new ValueItem(entry.aciklama, entry.aciklama, Qt::AlignLeft));
        Grid1->setItem(row, FiyatNo, new ValueItem(QString::number(entry.fiyatNo), entry.fiyatNo, Qt::AlignRight));
        Grid1->setItem(row, EskiFiyat, amountItem(entry.oldPrice));
        Grid1->setItem(row, YeniFiyat, amountItem(entry.newPrice));
    }
    Grid1->setSortingEnabled(true);
    // Rows are sorted newest first by the stored date-time, whatever column the user last sorted
    // by.
    Grid1->sortByColumn(Tarih, Qt::DescendingOrder);
    StatusBar1->showMessage(QStringLiteral("%1 değişiklik").arg(entries.size()));
}

} // namespace mirvak
