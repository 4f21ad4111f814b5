#include "reports/Gunlukhesap.h"

#include "config/ErrorBox.h"
#include "config/Settings.h"
#include "params/LiveTerminalFields.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QShowEvent>
#include <QTimeEdit>

namespace mirvak {

// Builds the daily cash dialog and turns its editors into a cashsummary::Filter for
// CashSummaryReport. The constructor lays out the date row and the salesperson list, and ties the
// list and both time editors to saved settings. Each show the program asks for resets the dates
// and refills the salesperson list. OK reads the editors and checks the day order. It takes the
// depot and default account from the terminal fields at that moment, runs the report, and shows it
// or tells that nothing was found.
TGunlukHesap1::TGunlukHesap1(Connection& connection, const LiveTerminalFields& terminal, QWidget* parent)
    : ReportDialog(QStringLiteral("Günlük Hesap"),
                   {QStringLiteral("Günlük satış hesaplarını görmek için Rapor tuşuna basınız..  İki Tarih "),
                    QStringLiteral("arası ve/veya Satıcıya göre seçenekler uygulayabilrisiniz.")},
                   parent),
      m_terminal(terminal), m_data(connection) {
    setObjectName(QStringLiteral("GunlukHesap1"));
    cxComboBox2 = listEditor(QStringLiteral("cxComboBox2"));
    addDateRow(true);
    addEditorRow(QStringLiteral("Satıcı:"), cxComboBox2);
    resize(397, 287);
    remember(settings::gunlukHesapSatici, cxComboBox2);
    remember(settings::gunlukHesapSaat1, cxTimeEdit1);
    remember(settings::gunlukHesapSaat2, cxTimeEdit2);
}

void TGunlukHesap1::showEvent(QShowEvent* event) {
    ReportDialog::showEvent(event);
    // Shows the window system sends on its own, such as a restore, are spontaneous and leave the
    // editors as they are.
    if (!event->spontaneous())
        guarded(this, [this] { FormShow(); });
}

void TGunlukHesap1::FormShow() {
    resetDates();
    refillList(cxComboBox2, m_data.salespeople());
}

void TGunlukHesap1::RzDialogButtons1ClickOk() {
    cashsummary::Filter filter;
    filter.from = cxDateEdit1->date();
    filter.to = cxDateEdit2->date();
    filter.startTime = cxTimeEdit1->text();
    filter.endTime = cxTimeEdit2->text();
    filter.salesperson = cxComboBox2->currentText();
    // Days are compared at midnight, so the same day twice is in order and the time editors play
    // no part in this check.
    if (!rangeIsInOrder(filter.from.startOfDay(), filter.to.startOfDay()))
        return;
    // The depot and the default account as the parameters window shows them now, saved or not.
    filter.depot = m_terminal.depot();
    filter.customerAccount = m_terminal.customerAccount();
    const bool hasRows = m_data.run(filter);
    showOrTell(hasRows, m_data.report(), CashSummaryReport::kTemplatePath, QStringLiteral("Hareket Bulunamadı!"));
}

} // namespace mirvak
