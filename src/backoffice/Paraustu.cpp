/*
 * A modal change dialog for a cash sale. The amount-due field is read-only. The received amount
 * lives in a CalcEdit that can be typed into or raised by the denomination buttons, and each text
 * change or committed calculator value recomputes the change field. The buttons and their F2/F5
 * keys all go through closeWith, which stores the result string and ends exec() as accepted or
 * rejected, so openFor can return it.
 */
#include "backoffice/Paraustu.h"

#include "backoffice/CalcEdit.h"
#include "backoffice/ChangeCalculator.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

namespace mirvak {

namespace {

// The Turkish lira sign in the window's own font: the symbol font of the buttons is not at hand.
const QString kLira = QStringLiteral("₺");

struct Denomination {
    const char* name;
    int amount;
    const char* caption; // amount and spacing as the buttons line up
};

// Listed largest first, so the buttons run down column 1 from 200 at row 0 to 1 at row 6, and the
// closing buttons land on row 7.
constexpr Denomination kDenominations[] = {
    {"SpeedButton9", 200, "200 "}, {"SpeedButton8", 100, "100 "}, {"SpeedButton7", 50, "50  "},
    {"SpeedButton6", 20, "20  "},  {"SpeedButton5", 10, "10  "},  {"SpeedButton4", 5, "5  "},   {"SpeedButton3", 1, "1 "},
};

} // namespace

// CustomizeWindowHint with only WindowTitleHint leaves a title bar without minimise, maximise or
// close buttons.
TParaUstu1::TParaUstu1(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("ParaUstu1"));
    setWindowTitle(QStringLiteral("Para Üstü"));
    setModal(true);
    setStyleSheet(QStringLiteral("QDialog#ParaUstu1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                 "stop:0 #F4F8FF, stop:1 #B9CFEA); }"));
    QFont large = font();
    large.setPointSize(16);
    large.setBold(true);

    auto* grid = new QGridLayout(this);
    const QStringList labels = {QStringLiteral("Tutar:"), QStringLiteral("Alınan:"),
                                QStringLiteral("Para Üstü:")};
    cxCurrencyEdit1 = addAmount(QStringLiteral("cxCurrencyEdit1"));
    cxCurrencyEdit1->setReadOnly(true);
    cxCalcEdit1 = new CalcEdit(this);
    cxCalcEdit1->setObjectName(QStringLiteral("cxCalcEdit1"));
    cxCalcEdit1->setStyleSheet(QStringLiteral("CalcEdit:focus { background: yellow; }"));
    cxCurrencyEdit2 = addAmount(QStringLiteral("cxCurrencyEdit2"));
    const QList<QLineEdit*> amounts = {cxCurrencyEdit1, cxCalcEdit1, cxCurrencyEdit2};
    // Each label sits above its field: labels on rows 0, 2 and 4 and fields on rows 1, 3 and 5 of
    // column 0.
    for (int i = 0; i < amounts.size(); ++i) {
        auto* label = new QLabel(labels[i], this);
        label->setFont(large);
        amounts[i]->setFont(large);
        amounts[i]->setMinimumWidth(200);
        grid->addWidget(label, i * 2, 0);
        grid->addWidget(amounts[i], i * 2 + 1, 0);
    }
    // The amount due reads as 0 until setAmountDue writes the real one.
    cxCurrencyEdit1->setText(amountText(0));

    int row = 0;
    for (const Denomination& d : kDenominations)
        grid->addWidget(addDenomination(QString::fromLatin1(d.name), d.amount), row++, 1);

    SpeedButton2 = new QPushButton(QStringLiteral("F5 Vazgeç"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton1 = new QPushButton(QStringLiteral("F2 Tamam"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("Nakit tahsilat"));
    // With no focus and no auto-default, typing stays in cxCalcEdit1 after a click, and Enter does
    // not press either button.
    for (QPushButton* button : {SpeedButton1, SpeedButton2}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumHeight(40);
    }
    auto* closing = new QHBoxLayout;
    closing->addWidget(SpeedButton2);
    closing->addWidget(SpeedButton1);
    grid->addLayout(closing, row, 0, 1, 2); // below the last denomination, never over it

    // F2 confirms from anywhere in the window, through the pop-up menu's item.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Tamam1 = PopupMenu1->addAction(QStringLiteral("Tamam"));
    Tamam1->setObjectName(QStringLiteral("Tamam1"));
    Tamam1->setShortcut(Qt::Key_F2);
    Tamam1->setShortcutContext(Qt::WindowShortcut);
    addAction(Tamam1);
    // A right click anywhere in the dialog pops up PopupMenu1 at the cursor.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
    // The cancel button names F5, so F5 cancels too.
    auto* cancelKey = new QShortcut(Qt::Key_F5, this);
    cancelKey->setObjectName(QStringLiteral("cancelKey"));

    // Both a typed change and a committed calculator value refresh the change, so either way of
    // entering updates it.
    connect(cxCalcEdit1, &QLineEdit::textChanged, this, &TParaUstu1::cxCalcEdit1PropertiesChange);
    connect(cxCalcEdit1, &CalcEdit::valueCommitted, this, &TParaUstu1::cxCalcEdit1PropertiesEditValueChanged);
    connect(SpeedButton1, &QPushButton::clicked, this, &TParaUstu1::SpeedButton1Click);
    connect(Tamam1, &QAction::triggered, this, &TParaUstu1::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TParaUstu1::SpeedButton2Click);
    connect(cancelKey, &QShortcut::activated, this, &TParaUstu1::SpeedButton2Click);
    setTabOrder(cxCalcEdit1, cxCurrencyEdit2);
    cxCalcEdit1->setFocus();
    // The size is fixed to the laid-out size only after every widget has been added.
    setFixedSize(sizeHint());
}

QLineEdit* TParaUstu1::addAmount(const QString& name) {
    auto* amount = new QLineEdit(this);
    amount->setObjectName(name);
    amount->setAlignment(Qt::AlignRight);
    return amount;
}

QPushButton* TParaUstu1::addDenomination(const QString& name, int denomination) {
    QString caption;
    // The caption is looked up by amount; for example, 50 gives "50  " followed by the lira sign.
    // An amount that is not in the table would leave the caption empty.
    for (const Denomination& d : kDenominations)
        if (d.amount == denomination)
            caption = QString::fromLatin1(d.caption) + kLira;
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumSize(120, 44);
    QFont large = button->font();
    large.setPointSize(16);
    large.setBold(true);
    button->setFont(large);
    // Each button captures its own amount, so a click adds exactly that denomination.
    connect(button, &QPushButton::clicked, this, [this, denomination] { addToReceived(denomination); });
    return button;
}

QString TParaUstu1::openFor(double amountDue) {
    setAmountDue(amountDue);
    cxCalcEdit1->setFocus();
    // exec() blocks until the dialog ends. A close that does not go through closeWith, such as
    // Escape, leaves m_hint holding the previous result.
    exec();
    return m_hint;
}

void TParaUstu1::setAmountDue(double amountDue) {
    m_amountDue = amountDue;
    cxCurrencyEdit1->setText(amountText(amountDue));
    // Recomputed at once, so the change matches the new amount due against whatever received
    // amount remains from the last showing.
    recomputeChange();
}

double TParaUstu1::amountReceived() const {
    return cxCalcEdit1->value();
}

double TParaUstu1::changeAmount() const {
    // Read back from the shown text; an empty field, as before anything is received, gives 0.
    return amountFromText(cxCurrencyEdit2->text()).value_or(0.0);
}

void TParaUstu1::cxCalcEdit1PropertiesChange() {
    recomputeChange();
}

void TParaUstu1::cxCalcEdit1PropertiesEditValueChanged() {
    recomputeChange();
}

void TParaUstu1::SpeedButton1Click() {
    closeWith(QStringLiteral("Ok"));
}

void TParaUstu1::SpeedButton2Click() {
    closeWith(QStringLiteral("Vazgeç"));
}

void TParaUstu1::addToReceived(int denomination) {
    // withDenomination works out the new received amount from the current value and the pressed
    // note or coin, and the result is written back into the calculator.
    cxCalcEdit1->setValue(withDenomination(amountReceived(), denomination));
}

// Until an amount is received the change stays empty: a minus of the whole amount due would be
// read as money owed.
void TParaUstu1::recomputeChange() {
    // Exactly 0 counts as nothing received. Any other amount, even one below the amount due, shows
    // what changeDue returns.
    if (amountReceived() == 0)
        cxCurrencyEdit2->clear();
    else
        cxCurrencyEdit2->setText(amountText(changeDue(amountReceived(), m_amountDue)));
}

void TParaUstu1::closeWith(const QString& result) {
    m_hint = result;
    // Only the text "Ok" accepts; every other result rejects.
    done(result == QLatin1String("Ok") ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace mirvak
