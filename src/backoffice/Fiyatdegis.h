#pragma once

#include "backoffice/PriceChange.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace mirvak {

class CalcEdit;
class Connection;
class TMesajForm1;

// Changes the sales price (price number 2) of one stock card: shows the card, takes the new
// price (typed, or from the calculator beside it) and writes it on "Değiştir" or Enter.
class TFiyatDegis1 : public QDialog {
    Q_OBJECT
public:
    // notice: the "Kayıt Yapılıyor" window shown while the price is written (may be null).
    TFiyatDegis1(Connection& connection, TMesajForm1* notice, QWidget* parent = nullptr);

    // Fills the fields from the product on the look-up screen and its current price, and opens
    // the dialog modally; with no product on the screen it says so instead. Returns whether a
    // new price was written.
    bool openFor(const std::optional<PriceChangeProduct>& product);
    // What openFor says when the look-up screen shows no product.
    static QString noProductText();
    // Fills the fields as openFor does, without showing the dialog.
    void fill(const PriceChangeProduct& product);

    void RzDialogButtons1ClickOk();
    void cxCurrencyEdit1KeyPress(QKeyEvent* event);
    void cxCalcEdit1PropertiesChange();

signals:
    // The price of the card was changed in the database.
    void priceChanged(const QString& kod, double fiyat);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* addField(const QString& name, const QString& label, bool editable);
    void confirm();

    Connection& m_connection;
    TMesajForm1* m_notice;

    QLineEdit* cxTextEdit1 = nullptr;
    QLineEdit* cxTextEdit2 = nullptr;
    QLineEdit* cxTextEdit3 = nullptr;
    QLineEdit* cxTextEdit4 = nullptr;
    QLineEdit* cxTextEdit5 = nullptr;
    QLineEdit* cxCurrencyEdit1 = nullptr;
    CalcEdit* cxCalcEdit1 = nullptr;
    QPushButton* RzDialogButtons1Ok = nullptr;
    QLabel* makerLabel = nullptr;
};

} // namespace mirvak
