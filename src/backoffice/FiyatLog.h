#pragma once

#include <QDialog>

class QDateEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;

namespace mirvak {

class PriceLog;

// "Fiyat Değişiklikleri": the price changes made through the terminal between two days, by date;
// a click on a column heading sorts by that column.
class TFiyatLog1 : public QDialog {
    Q_OBJECT
public:
    explicit TFiyatLog1(const PriceLog& log, QWidget* parent = nullptr);

    // Shows the last thirty days up to today and lists them.
    void openFromMenu();
    // Lists the changes of the chosen days; a log that cannot be read is said in the error box.
    void Listele1Click();

private:
    void list();

    const PriceLog& m_log;
    QDateEdit* Baslangic1 = nullptr;
    QDateEdit* Bitis1 = nullptr;
    QPushButton* Listele1 = nullptr;
    QTableWidget* Grid1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
};

} // namespace mirvak
