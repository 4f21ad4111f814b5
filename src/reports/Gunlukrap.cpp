/*
 * Builds the daily sales dialog and feeds its editors to DailySalesReport. OK opens the receipt
 * headers for the range, type and salesperson. Each time the header source moves,
 * qSatisRapAfterScroll refills that header's lines, reading the stock group and description
 * filters from the editors again. Each programmatic show refills the salesperson and stock group
 * lists from the database and keeps the typed text. Six editors are tied to saved settings.
 */
#include "reports/Gunlukrap.h"

#include "data/Connection.h"

#include "config/ErrorBox.h"
#include "config/Settings.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QShowEvent>
#include <QTimeEdit>

namespace mirvak {

TGunlukSatis1::TGunlukSatis1(Connection& connection, QWidget* parent)
    : ReportDialog(QStringLiteral("Günlük Satışlar"),
                   {QStringLiteral("Günlük Satışları görmek için Rapor tuşuna basınız..  İki Tarih arası "
                                   "ve/veya İşlem "),
                    QStringLiteral("türüne göre seçenekler uygulayabilrisiniz.")},
                   parent),
      m_data(connection) {
    setObjectName(QStringLiteral("GunlukSatis1"));
    cxComboBox1 = listEditor(QStringLiteral("cxComboBox1"));
    cxComboBox1->addItems({QStringLiteral("PERAKENDE"), QStringLiteral("İADE")});
    cxComboBox1->setCurrentText(QStringLiteral("PERAKENDE"));
    cxTextEdit1 = new QLineEdit(RzGroupBox1);
    cxTextEdit1->setObjectName(QStringLiteral("cxTextEdit1"));
    cxComboBox3 = listEditor(QStringLiteral("cxComboBox3"));
    cxComboBox2 = listEditor(QStringLiteral("cxComboBox2"));

    addDateRow(true);
    addEditorRow(QStringLiteral("İşlem Türü:"), cxComboBox1);
    addEditorRow(QStringLiteral("Ürün Açıklama:"), cxTextEdit1);
    addEditorRow(QStringLiteral("Stok Grubu:"), cxComboBox3);
    addEditorRow(QStringLiteral("Satıcı:"), cxComboBox2);

    // A fixed dialog border: the client area does not change.
    setFixedSize(426, 329);

    // Every move of the header source calls back into the dialog; m_data is a member, so the
    // source never outlives the this it captures.
    m_data.qSatisRap().afterScroll = [this] { qSatisRapAfterScroll(); };
    remember(settings::gunlukSatisIslemTuru, cxComboBox1);
    remember(settings::gunlukSatisAciklama, cxTextEdit1);
    remember(settings::gunlukSatisStokGrubu, cxComboBox3);
    remember(settings::gunlukSatisSatici, cxComboBox2);
    remember(settings::gunlukSatisSaat1, cxTimeEdit1);
    remember(settings::gunlukSatisSaat2, cxTimeEdit2);
}

void TGunlukSatis1::showEvent(QShowEvent* event) {
    ReportDialog::showEvent(event);
    if (!event->spontaneous())
        guarded(this, [this] { FormShow(); });
}

void TGunlukSatis1::fillList(QComboBox* list, const SqlText& statement, const QString& column) {
    const QString typed = list->currentText();
    // clear() empties the edit text as well, which is why the typed text was read first.
    list->clear();
    // A failing statement leaves the list empty and the typed text in place.
    struct Restore {
        QComboBox* list;
        QString text;
        // A destructor runs whether columnTexts returns or throws. For example, a list showing
        // "AHMET" is cleared, refilled or left empty, and shows "AHMET" again either way.
        ~Restore() { list->setEditText(text); }
    } restore{list, typed};
    list->addItems(columnTexts(m_data.connection(), statement, column));
    // The empty entry last lets the list be set back to an empty text after values were added.
    list->addItem(QString());
}

void TGunlukSatis1::FormShow() {
    resetDates();
    fillList(cxComboBox2, dailysales::kSalespersonList, QStringLiteral("SATPLSKOD"));
    // Each list is filled on its own, so a failure in the first still leaves its typed text
    // restored before the second runs.
    fillList(cxComboBox3, dailysales::kStockGroupList, QStringLiteral("STKGRPKOD"));
}

void TGunlukSatis1::RzDialogButtons1ClickOk() {
    dailysales::HeaderFilter filter;
    filter.from = cxDateEdit1->date();
    filter.to = cxDateEdit2->date();
    filter.startTime = cxTimeEdit1->text();
    filter.endTime = cxTimeEdit2->text();
    filter.type = cxComboBox1->currentText();
    filter.salesperson = cxComboBox2->currentText();
    // Days are compared at midnight, so the time editors never cause a refusal here; the same day
    // twice passes.
    if (!rangeIsInOrder(filter.from.startOfDay(), filter.to.startOfDay()))
        return;
    // The line filters are passed here and again at every move, both times read from the editors
    // as they stand.
    const bool hasRows = m_data.openHeaders(filter, {cxComboBox3->currentText(), cxTextEdit1->text()});
    showOrTell(hasRows, m_data.report(), DailySalesReport::kTemplatePath, QStringLiteral("Hareket Bulunamadı!"));
}

void TGunlukSatis1::qSatisRapAfterScroll() {
    // The line filters are read at every move, so they apply to every header alike.
    m_data.refillLines({cxComboBox3->currentText(), cxTextEdit1->text()});
}

} // namespace mirvak
