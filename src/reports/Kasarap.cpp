/*
 * Builds the cash register dialog, whose range editors take a date and a time each and are
 * compared as full moments. The constructor widens the range editors to fit their text and sizes
 * the dialog to its memo and editors. It ends the range at today's last second. fillCashRegisters
 * is called from outside to fill the register list. OK builds a cashregister::Filter, runs
 * CashRegisterReport and shows it, and every move of its movement source refills that movement's
 * lines.
 */
#include "reports/Kasarap.h"

#include "config/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QStyle>
#include <algorithm>
#include <QGroupBox>
#include <QLayout>
#include <QPlainTextEdit>

namespace mirvak {

namespace {

// The smallest width, in pixels, that a range editor gets when its measured text needs less.
constexpr int kDateEditorWidth = 120;

} // namespace

TKasaRapor1::TKasaRapor1(Connection& connection, QWidget* parent)
    : ReportDialog(QStringLiteral("Kasa Raporu"),
                   {QStringLiteral("Kasa ile ilgili  Tahsilatlar Ödemeler Giderler gibi işlemlerin  iki Tarih "
                                   "arası "),
                    QStringLiteral("Raporlarını alabilirsiniz.")},
                   parent, DateEditors::DateAndTime),
      m_data(connection) {
    setObjectName(QStringLiteral("KasaRapor1"));
    Memo1->setReadOnly(true);
    // The widths were drawn for a narrower font than a Linux desktop has: an editor grows until
    // its date and time fit beside the drop-down button.
    const int dateTimeWidth = cxDateEdit1->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 00:00")) +
                              cxDateEdit1->style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth) * 2 + 28;
    // For example, a text of 110 px with a 2 px frame gives 110 + 4 + 28 = 142, so both editors
    // become 142 px wide; a measure under 120 stays at 120.
    cxDateEdit1->setFixedWidth(std::max(kDateEditorWidth, dateTimeWidth));
    cxDateEdit2->setFixedWidth(std::max(kDateEditorWidth, dateTimeWidth));
    cxComboBox1 = listEditor(QStringLiteral("cxComboBox1"));
    // The text is set while the list is still empty; fillCashRegisters later replaces the items
    // and puts the text it is given.
    cxComboBox1->setEditText(QStringLiteral("Merkez Kasa"));
    cxCheckBox1 = new QCheckBox(RzGroupBox1);
    cxCheckBox1->setObjectName(QStringLiteral("cxCheckBox1"));

    addDateRow(false);
    addEditorRow(QStringLiteral("Kasa:"), cxComboBox1);
    addEditorRow(QStringLiteral("Devir:"), cxCheckBox1);

    layout()->setContentsMargins(3, 3, 3, 3);
    int memoWidth = 0;
    for (const QString& line : Memo1->toPlainText().split(QLatin1Char('\n')))
        memoWidth = std::max(memoWidth, Memo1->fontMetrics().horizontalAdvance(line) + 24);
    // The width is the largest of 368, what the layout needs, and the longest memo line plus 24
    // px; the height stays 268.
    resize(std::max({368, minimumSizeHint().width(), memoWidth}), 268);
    // Focus given to the dialog passes to the start editor, so typing begins in the range.
    setFocusProxy(cxDateEdit1);
    cxDateEdit1->setFocus();

    m_data.ADOKasaRapor1().afterScroll = [this] { ADOKasaRapor1AfterScroll(); };
    remember(settings::kasaRaporDevir, cxCheckBox1);
    // The range starts as the whole of today: from midnight to the last second of the day.
    cxDateEdit2->setDateTime(QDateTime(QDate::currentDate(), QTime(23, 59, 59)));
}

void TKasaRapor1::fillCashRegisters(const QString& current) {
    cxComboBox1->clear();
    cxComboBox1->addItems(m_data.cashRegisterNames());
    cxComboBox1->setEditText(current);
}

void TKasaRapor1::RzDialogButtons1ClickOk() {
    cashregister::Filter filter;
    filter.from = cxDateEdit1->dateTime();
    filter.to = cxDateEdit2->dateTime();
    filter.cashRegister = cxComboBox1->currentText();
    filter.carryForward = cxCheckBox1->isChecked();
    // Full date and time are compared here, so a start later in the same day than the end is
    // refused.
    if (!rangeIsInOrder(filter.from, filter.to))
        return;
    const bool hasRows = m_data.run(filter);
    showOrTell(hasRows, m_data.report(), CashRegisterReport::kTemplatePath, QStringLiteral("İşlem Bulunamadı"));
}

void TKasaRapor1::ADOKasaRapor1AfterScroll() {
    m_data.refillLines();
}

} // namespace mirvak
