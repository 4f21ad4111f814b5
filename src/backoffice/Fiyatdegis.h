#pragma once

#include "backoffice/PriceChange.h"
#include "backoffice/PriceLog.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace mirvak {

class CalcEdit;
class Connection;
class TMesajForm1;

// Changes the price of one stock card that the look-up screen shows (the price number of the
// barcode on screen; the sales price, number 2, for a card without barcode): shows the card and
// which price it is, takes the new price (typed, or from the calculator beside it), shows old ->
// new, and writes it on "Değiştir" or Enter, asking once when the new price is far from the old.
// Each change is added to the price log.
class TFiyatDegis1 : public QDialog {
    Q_OBJECT
public:
    // notice: the "Kayıt Yapılıyor" window shown while the price is written (may be null);
    // ceiling: the price (in liras) at or above which a typed price is refused.
    TFiyatDegis1(Connection& connection, const PriceLog& log, double ceiling, TMesajForm1* notice,
                 QWidget* parent = nullptr);

    // Fills the fields from the product on the look-up screen and its current price, and opens
    // the dialog modally; with no product on the screen it says so instead. Returns whether a
    // new price was written.
    bool openFor(const std::optional<PriceChangeProduct>& product);
    // What openFor says when the look-up screen shows no product.
    static QString noProductText();
    // Fills the fields as openFor does, without showing the dialog.
    void fill(const PriceChangeProduct& product);
    // The text that asks once before a price far from the old one is written.
    static QString typoGuardText(double oldPrice, double newPrice);

    void RzDialogButtons1ClickOk();
    void cxCurrencyEdit1KeyPress(QKeyEvent* event);
    void cxCalcEdit1PropertiesChange();

signals:
    // The price of the card was changed in the database.
    void priceChanged(const QString& kod, int fiyatNo, double fiyat);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* addField(const QString& name, const QString& label, bool editable);
    void confirm();
    bool write(double price);
    void showChangedMeanwhile();
    void showOldToNew();

    Connection& m_connection;
    const PriceLog& m_log;
    double m_ceiling;
    TMesajForm1* m_notice;
    PriceChangeProduct m_product; // the product the dialog was filled for
    PriceTarget m_target;

    QLineEdit* cxTextEdit1 = nullptr;
    QLineEdit* cxTextEdit2 = nullptr;
    QLineEdit* cxTextEdit3 = nullptr;
    QLineEdit* cxTextEdit4 = nullptr;
    QLineEdit* cxTextEdit5 = nullptr;
    QLineEdit* cxCurrencyEdit1 = nullptr;
    CalcEdit* cxCalcEdit1 = nullptr;
    QPushButton* RzDialogButtons1Ok = nullptr;
    QLabel* makerLabel = nullptr;
    QLabel* FiyatAdi1 = nullptr;  // which price: "Satış fiyatı 2", "Paket fiyatı 1"
    QLabel* EskiYeni1 = nullptr;  // old -> new
};

} // namespace mirvak
