#pragma once

#include "main/PriceLookup.h"

#include <QWidget>
#include <vector>

class QLabel;
class QTableWidget;

namespace mirvak {

// A kiosk's list of the products an entry matched, in the description's place: description,
// unit (a pack's size whole) and price of each, a line saying how many matches it leaves out,
// the arrows of the entry field to move and Enter or a touch to pick.
class KioskChoices : public QWidget {
    Q_OBJECT
public:
    // ceiling: `AzamiFiyat`, the price from which on a price is not shown.
    explicit KioskChoices(double ceiling, QWidget* parent = nullptr);

    void offer(std::vector<StockRow> rows, const QString& note);
    // Up and Down move the current choice; other keys are not the list's.
    bool moveBy(int key);
    void pickCurrent();

signals:
    void picked(const StockRow& row);
    // The arrows moved onto a choice (position counts from 1).
    void moved(const StockRow& row, int position);

protected:
    void changeEvent(QEvent* event) override;

private:
    void pick(int index);
    void fitColumns();

    QLabel* ChoiceNote1 = nullptr;
    QTableWidget* ChoiceList1 = nullptr;
    std::vector<StockRow> m_rows;
    double m_ceiling;
};

} // namespace mirvak
