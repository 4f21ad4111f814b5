#pragma once

#include <QDialog>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;

namespace mirvak {

class CalcEdit;

// Works out the change of a cash sale: the amount due, the amount received (typed, from the
// calculator, or built up with the note and coin buttons) and the change at once. Closes with
// the result "Ok" (F2 Tamam) or "Vazgeç" (F5 Vazgeç) in Hint(); the amounts stay for the next
// showing.
class TParaUstu1 : public QDialog {
    Q_OBJECT
public:
    explicit TParaUstu1(QWidget* parent = nullptr);

    // Sets the amount due and opens the window modally; returns the result, as Hint() holds it.
    QString openFor(double amountDue);
    void setAmountDue(double amountDue);

    // The result of the last close by a button: "Ok", "Vazgeç", or empty before the first.
    const QString& Hint() const { return m_hint; }
    double amountReceived() const;
    double changeAmount() const;

    void cxCalcEdit1PropertiesChange();
    void cxCalcEdit1PropertiesEditValueChanged();
    void SpeedButton1Click();
    void SpeedButton2Click();

private:
    QPushButton* addDenomination(const QString& name, int denomination);
    QLineEdit* addAmount(const QString& name);
    void addToReceived(int denomination);
    void recomputeChange();
    void closeWith(const QString& result);

    QString m_hint;
    double m_amountDue = 0;
    QLineEdit* cxCurrencyEdit1 = nullptr;
    CalcEdit* cxCalcEdit1 = nullptr;
    QLineEdit* cxCurrencyEdit2 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Tamam1 = nullptr;
};

} // namespace mirvak
