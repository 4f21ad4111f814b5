/*
 * A dialog takes a date range, two times and an optional VAT group, and fills the group list each
 * time it is shown. On OK it checks the range, turns the chosen entry into a group number and runs
 * DepartmentReport, then shows its template or a notice when no row qualifies.
 */
#include "reports/Departmanrap.h"

#include "config/ErrorBox.h"
#include "config/Settings.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QShowEvent>
#include <QTimeEdit>

namespace mirvak {

namespace {

const QString kNoRows = QStringLiteral("Hareket Bulunamadı!");

// The database-wait cursor for the time of a statement, back to normal in every outcome.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so each WaitCursor pushes one and its destructor pops
    // that one on every exit, an exception included.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

QStringList itemsOf(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

} // namespace

TDepartmanRap1::TDepartmanRap1(Connection& connection, QWidget* parent)
    : ReportDialog(QStringLiteral("Departman Raporu"),
                   {QStringLiteral("Departman hesaplarını görmek için Rapor tuşuna basınız..  İki Tarih "),
                    QStringLiteral("arası ve/veya Departmana göre seçenekler uygulayabilrisiniz.")},
                   parent),
      m_data(connection) {
    setObjectName(QStringLiteral("DepartmanRap1"));
    cxComboBox1 = listEditor(QStringLiteral("cxComboBox1"));
    addDateRow(true);
    addEditorRow(QStringLiteral("Departman:"), cxComboBox1);
    resize(408, 344);
    remember(settings::departmanRapDepartman, cxComboBox1);
    remember(settings::departmanRapSaat1, cxTimeEdit1);
    remember(settings::departmanRapSaat2, cxTimeEdit2);
}

void TDepartmanRap1::showEvent(QShowEvent* event) {
    ReportDialog::showEvent(event);
    // Only show events the application itself triggers run FormShow; a spontaneous one from the
    // window system, such as a restore, leaves the editors as they are.
    if (!event->spontaneous())
        guarded(this, [this] { FormShow(); });
}

void TDepartmanRap1::FormShow() {
    resetDates();
    m_shownAt = QDateTime::currentDateTime();
    cxDateEdit2->setDate(m_shownAt.date());
    const WaitCursor wait;
    refillList(cxComboBox1, m_data.groupEntries());
}

QDateTime TDepartmanRap1::endMoment() const {
    const QDate end = cxDateEdit2->date();
    // Example: shown at 14:30 on a day D with the end date left at D, the range ends at D 14:30;
    // with the end date moved to another day E, it ends at E 00:00.
    return end == m_shownAt.date() ? m_shownAt : end.startOfDay();
}

void TDepartmanRap1::RzDialogButtons1ClickOk() {
    department::Filter filter;
    filter.from = cxDateEdit1->date();
    filter.to = endMoment();
    filter.startTime = cxTimeEdit1->text();
    filter.endTime = cxTimeEdit2->text();
    if (!rangeIsInOrder(filter.from.startOfDay(), filter.to))
        return;
    const QString groupText = cxComboBox1->currentText();
    if (!groupText.isEmpty()) {
        // The number shown in the chosen entry; a text that names no listed group finds nothing.
        const std::optional<QString> group = department::groupNumberOf(groupText, itemsOf(cxComboBox1));
        if (!group) {
            showNotice(this, kNoRows);
            return;
        }
        filter.group = *group;
    }
    bool hasRows = false;
    {
        const WaitCursor wait;
        hasRows = m_data.run(filter);
    }
    showOrTell(hasRows, m_data.report(), DepartmentReport::kTemplatePath, kNoRows);
}

} // namespace mirvak
