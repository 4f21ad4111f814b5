/*
 * A modal dialog that changes one price of the product on the look-up screen. fill copies the
 * product into the read-only fields and looks up which price it targets (m_target). openFor shows
 * the dialog only when that succeeds. Enter in the price editor (caught by eventFilter) and the
 * Değiştir button both lead to confirm. confirm validates the typed price, checks that a price row
 * exists and asks once about a large jump. write then updates the database, logs the change and
 * emits priceChanged. When no row was updated, showChangedMeanwhile reloads the target and keeps
 * what the user typed.
 */
#include "backoffice/Fiyatdegis.h"

#include "backoffice/CalcEdit.h"
#include "backoffice/Mesajform.h"
#include "config/ErrorBox.h"
#include "config/Keys.h"
#include "data/Connection.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QDateTime>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirvak {

namespace {

const QString kInfoBackground = QStringLiteral("background-color: #FFFFE1;"); // light yellow

// The price is written with two decimals and no group separator, in the default locale's decimal
// sign: 1234.5 gives "1234,50" under a Turkish locale.
QString priceText(double price) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(price, 'f', 2);
}

} // namespace

QString TFiyatDegis1::noProductText() {
    return QStringLiteral("Ekranda ürün yok: fiyatını değiştirmek istediğiniz ürünü önce okutun.");
}

// notice may be null and is only handed to NoticeWhileSaving. connection and log are held by
// reference and must outlive the dialog.
TFiyatDegis1::TFiyatDegis1(Connection& connection, const PriceLog& log, double ceiling, TMesajForm1* notice,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_connection(connection), m_log(log), m_ceiling(ceiling), m_notice(notice) {
    setObjectName(QStringLiteral("FiyatDegis1"));
    setWindowTitle(QStringLiteral("Fiyat Değiştir"));
    setModal(true);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setAutoFillBackground(true);
    QPalette sky = panel->palette();
    sky.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0)); // sky blue
    panel->setPalette(sky);
    auto* form = new QFormLayout(panel);

    // Kod is read-only, and write() takes the product code from this field, so it always holds the
    // code that fill() set.
    cxTextEdit1 = addField(QStringLiteral("cxTextEdit1"), QStringLiteral("Kod"), false);
    cxTextEdit2 = addField(QStringLiteral("cxTextEdit2"), QStringLiteral("Açıklama"), true);
    cxTextEdit3 = addField(QStringLiteral("cxTextEdit3"), QStringLiteral("K.D.V."), true);
    cxTextEdit4 = addField(QStringLiteral("cxTextEdit4"), QStringLiteral("Miktar"), true);
    cxTextEdit5 = addField(QStringLiteral("cxTextEdit5"), QStringLiteral("Birim"), false);
    // addField stores each caption in the "label" property, which is read back here for the row
    // caption. addRow reparents each field into the panel.
    for (QLineEdit* field : {cxTextEdit1, cxTextEdit2, cxTextEdit3, cxTextEdit4, cxTextEdit5})
        form->addRow(field->property("label").toString(), field);

    // The price is typed into the currency editor; the calculator editor beside it lends its
    // drop-down button, and its results land in the currency editor.
    cxCurrencyEdit1 = new QLineEdit(panel);
    cxCurrencyEdit1->setObjectName(QStringLiteral("cxCurrencyEdit1"));
    cxCurrencyEdit1->setAlignment(Qt::AlignRight);
    QFont large = cxCurrencyEdit1->font();
    large.setPointSize(14);
    large.setBold(true);
    cxCurrencyEdit1->setFont(large);
    cxCalcEdit1 = new CalcEdit(panel);
    cxCalcEdit1->setObjectName(QStringLiteral("cxCalcEdit1"));
    cxCalcEdit1->setFixedWidth(28); // little more than its drop-down button shows
    cxCalcEdit1->setFocusPolicy(Qt::ClickFocus);
    auto* price = new QHBoxLayout;
    price->addWidget(cxCurrencyEdit1, 1);
    price->addWidget(cxCalcEdit1);
    FiyatAdi1 = new QLabel(panel);
    FiyatAdi1->setObjectName(QStringLiteral("FiyatAdi1"));
    QFont bold = FiyatAdi1->font();
    bold.setBold(true);
    FiyatAdi1->setFont(bold);
    form->addRow(FiyatAdi1, price);
    EskiYeni1 = new QLabel(panel);
    EskiYeni1->setObjectName(QStringLiteral("EskiYeni1"));
    form->addRow(QString(), EskiYeni1);

    RzDialogButtons1Ok = new QPushButton(QStringLiteral("Değiştir"), this);
    RzDialogButtons1Ok->setObjectName(QStringLiteral("RzDialogButtons1Ok"));
    // Without auto-default, focusing the button does not make it the default, so Enter is handled
    // only by the event filter on the price editor.
    RzDialogButtons1Ok->setAutoDefault(false);
    makerLabel = new QLabel(QStringLiteral("MIRVAK"), this);
    makerLabel->setObjectName(QStringLiteral("makerLabel"));
    makerLabel->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(makerLabel);
    buttons->addStretch(1);
    buttons->addWidget(RzDialogButtons1Ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    setFixedSize(440, 330);

    connect(RzDialogButtons1Ok, &QPushButton::clicked, this, &TFiyatDegis1::RzDialogButtons1ClickOk);
    connect(cxCalcEdit1, &CalcEdit::valueCommitted, this, &TFiyatDegis1::cxCalcEdit1PropertiesChange);
    // The old → new line is refreshed on every keystroke and on every text set by the calculator.
    connect(cxCurrencyEdit1, &QLineEdit::textChanged, this, &TFiyatDegis1::showOldToNew);
    cxCurrencyEdit1->installEventFilter(this);
}

QLineEdit* TFiyatDegis1::addField(const QString& name, const QString& label, bool editable) {
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->setProperty("label", label);
    field->setReadOnly(!editable);
    field->setStyleSheet(kInfoBackground);
    return field;
}

// m_target must be set before the price text. Setting the text emits textChanged, which already
// reads m_target. The explicit showOldToNew covers the case where the text is unchanged, because
// QLineEdit then emits no textChanged.
void TFiyatDegis1::fill(const PriceChangeProduct& product) {
    m_product = product;
    cxTextEdit1->setText(product.kod);
    cxTextEdit2->setText(product.aciklama);
    cxTextEdit3->setText(product.kdv);
    cxTextEdit4->setText(product.miktar);
    cxTextEdit5->setText(product.birim);
    m_target = priceTargetOf(m_connection, product);
    FiyatAdi1->setText(m_target.name());
    cxCurrencyEdit1->setText(m_target.current ? priceText(*m_target.current) : QString());
    showOldToNew();
    cxCalcEdit1->setValue(0);
    // Selecting all of the old price lets the first keystroke replace it.
    cxCurrencyEdit1->setFocus();
    cxCurrencyEdit1->selectAll();
}

// With no product, the notice goes to the parent window because the dialog has not been shown.
// exec() returns Accepted only through accept() in confirm, after a successful write.
bool TFiyatDegis1::openFor(const std::optional<PriceChangeProduct>& product) {
    if (!product) {
        showNotice(parentWidget(), noProductText());
        return false;
    }
    if (!guarded(this, [&] { fill(*product); }))
        return false;
    return exec() == QDialog::Accepted;
}

// Returning true consumes Enter, so neither the line edit nor the dialog also acts on it. Other
// keys and other watched objects go to QDialog.
bool TFiyatDegis1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cxCurrencyEdit1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnter(key)) {
            cxCurrencyEdit1KeyPress(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFiyatDegis1::RzDialogButtons1ClickOk() {
    confirm();
}

// The key is checked again, so a direct call with any other key does nothing.
void TFiyatDegis1::cxCurrencyEdit1KeyPress(QKeyEvent* event) {
    if (isEnter(event))
        confirm();
}

void TFiyatDegis1::cxCalcEdit1PropertiesChange() {
    cxCurrencyEdit1->setText(priceText(cxCalcEdit1->value()));
}

QString TFiyatDegis1::typoGuardText(double oldPrice, double newPrice) {
    const QLocale locale;
    return QStringLiteral("Yeni fiyat eskisinden çok farklı:\n%1 → %2\nBu fiyat yazılsın mı?")
        .arg(locale.toCurrencyString(oldPrice), locale.toCurrencyString(newPrice));
}

// "yok" stands for a target with no current price, and "?" for a typed text that checkPrice
// rejects against the ceiling.
void TFiyatDegis1::showOldToNew() {
    const QLocale locale;
    const QString before = m_target.current ? locale.toCurrencyString(*m_target.current) : QStringLiteral("yok");
    const PriceInput typed = checkPrice(cxCurrencyEdit1->text(), m_ceiling);
    const QString after = typed.price ? locale.toCurrencyString(*typed.price) : QStringLiteral("?");
    EskiYeni1->setText(QStringLiteral("Eski: %1  →  Yeni: %2").arg(before, after));
}

// A price no till could charge is refused and the dialog stays open: writing 0, "inf" or a
// scanned barcode would put that price on the screens and the scale labels. A price far from the
// old one is asked about with "Hayır" the default, so that Enter, Enter writes nothing.
void TFiyatDegis1::confirm() {
    // The checks run in order: a valid price, then an existing price row, then the large-change
    // question. The large-change question is asked only when there is an old price to compare
    // with. Each refusal returns without writing and leaves the dialog open.
    const PriceInput typed = checkPrice(cxCurrencyEdit1->text(), m_ceiling);
    if (!typed.price) {
        showNotice(this, typed.problem);
        cxCurrencyEdit1->setFocus();
        return;
    }
    if (!m_target.hasRow) {
        showNotice(this, noPriceRowText(m_target.fiyatNo));
        return;
    }
    if (m_target.current && differsByMoreThanHalf(*m_target.current, *typed.price) &&
        !askYesNoDefaultNo(this, QStringLiteral("Dikkat"), typoGuardText(*m_target.current, *typed.price))) {
        cxCurrencyEdit1->setFocus();
        return;
    }
    if (write(*typed.price))
        accept();
}

// The price is logged once it is written, with the amount it replaced; a log that cannot be
// written is said, the price stays. A price that someone changed since the dialog read it is
// not overwritten: the dialog says so and shows the price as it is now.
bool TFiyatDegis1::write(double price) {
    // The NoticeWhileSaving object lives only inside the lambda, around the changePrice call.
    // changed stays 0 if changePrice never returns.
    const QString kod = cxTextEdit1->text();
    int changed = 0;
    const bool written = guarded(this, [&] {
        const NoticeWhileSaving saving(m_notice);
        changed = changePrice(m_connection, kod, m_target, price);
    });
    if (!written)
        return false;
    // A count of zero means no row was updated. The dialog stays open and shows the price as it is
    // now.
    if (changed == 0) {
        showChangedMeanwhile();
        return false;
    }
    // The old amount is m_target.current as read when the dialog was filled, and it may be empty.
    // The description comes from the product, not from the editable field.
    const PriceLogEntry entry{QDateTime::currentDateTime(), thisTerminal(), kod, m_target.fiyatNo, m_target.current,
                              price, m_product.aciklama};
    // A log failure is reported but does not undo the price; the signal is still emitted and true
    // returned.
    try {
        m_log.record(entry);
    } catch (const AppError& error) {
        showError(this, QStringLiteral("Fiyat değişti, ancak değişiklik kaydına yazılamadı: ") + error.message());
    }
    emit priceChanged(kod, m_target.fiyatNo, price);
    return true;
}

// The typed text is kept and put back after the notice so the user can retry without retyping. If
// the reload throws, guarded reports it and m_target keeps its earlier value.
void TFiyatDegis1::showChangedMeanwhile() {
    const QString typed = cxCurrencyEdit1->text();
    guarded(this, [this] { m_target = priceTargetOf(m_connection, m_product); });
    if (!m_target.hasRow) {
        showNotice(this, noPriceRowText(m_target.fiyatNo));
        return;
    }
    showNotice(this, changedMeanwhileText(m_target.current));
    cxCurrencyEdit1->setText(typed);
    showOldToNew();
    cxCurrencyEdit1->setFocus();
}

} // namespace mirvak
