#include "reports/Kasarap.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLayout>
#include <QPlainTextEdit>

namespace mirvak {

namespace {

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
    cxDateEdit1->setFixedWidth(kDateEditorWidth);
    cxDateEdit2->setFixedWidth(kDateEditorWidth);
    cxComboBox1 = listEditor(QStringLiteral("cxComboBox1"));
    cxComboBox1->setEditText(QStringLiteral("Merkez Kasa"));
    cxCheckBox1 = new QCheckBox(RzGroupBox1);
    cxCheckBox1->setObjectName(QStringLiteral("cxCheckBox1"));

    addDateRow(false);
    addEditorRow(QStringLiteral("Kasa:"), cxComboBox1);
    addEditorRow(QStringLiteral("Devir:"), cxCheckBox1);

    layout()->setContentsMargins(3, 3, 3, 3);
    resize(368, 268);
    setFocusProxy(cxDateEdit1);
    cxDateEdit1->setFocus();

    m_data.ADOKasaRapor1().afterScroll = [this] { ADOKasaRapor1AfterScroll(); };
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
    const bool hasRows = m_data.run(filter);
    showOrTell(hasRows, m_data.report(), CashRegisterReport::kTemplatePath, QStringLiteral("İşlem Bulunamadı"));
}

void TKasaRapor1::ADOKasaRapor1AfterScroll() {
    m_data.refillLines();
}

} // namespace mirvak
