/*
 * A fixed-size dialog with a navigator toolbar, an editable grid and a status bar, bound to a
 * BoundTableModel over the spec's statements. openTable must run before navigation does anything,
 * since every move needs m_model. Each button's handler runs inside guarded. Every post goes
 * through postOrThrow, which first commits a cell still in its editor; leaving a changed row posts
 * it through a queued call.
 */
#include "backoffice/TableWindow.h"

#include "backoffice/BoundTableModel.h"
#include "backoffice/Mesajform.h"
#include "config/ButtonFaces.h"
#include "config/ErrorBox.h"
#include "data/Connection.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace mirvak {

TableWindow::TableWindow(const TableSpec& spec, Connection& connection, TMesajForm1* notice, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_connection(connection), m_notice(notice), m_spec(spec) {
    setObjectName(spec.objectName);
    setWindowTitle(spec.caption);

    buildNavigator(spec);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // One cell at a time is current and selected; moveTo keeps the current column.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    // Editing starts on double-click, the edit key or any key typed into the cell.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    if (!spec.gridBackground.isEmpty())
        DBGrid1->setStyleSheet(
            QStringLiteral("QTableView { background-color: %1; }").arg(spec.gridBackground));
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // The panels are empty labels that stretch equally.
    for (int i = 0; i < spec.statusPanels; ++i)
        StatusBar1->addWidget(new QLabel(StatusBar1), 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_navigator);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(StatusBar1);
    setFixedSize(spec.size);
}

void TableWindow::buildNavigator(const TableSpec& spec) {
    m_navigator = new QToolBar(this);
    m_navigator->setObjectName(spec.navigatorName);
    m_navigator->setMovable(false);
    m_navigator->setIconSize(QSize(16, 16));
    addButton(QStringLiteral("nbFirst"), QStringLiteral("İlk Kayıt"), QStyle::SP_MediaSkipBackward,
              &TableWindow::first);
    addButton(QStringLiteral("nbPrior"), QStringLiteral("Önceki"), QStyle::SP_MediaSeekBackward,
              &TableWindow::prior);
    addButton(QStringLiteral("nbNext"), QStringLiteral("Sonraki"), QStyle::SP_MediaSeekForward,
              &TableWindow::next);
    addButton(QStringLiteral("nbLast"), QStringLiteral("Son Kayıt"), QStyle::SP_MediaSkipForward,
              &TableWindow::last);
    addButton(QStringLiteral("nbInsert"), QStringLiteral("Ekle"), QStyle::SP_FileDialogNewFolder,
              &TableWindow::insert);
    addButton(QStringLiteral("nbDelete"), QStringLiteral("Sil"), QStyle::SP_TrashIcon, &TableWindow::remove);
    addButton(QStringLiteral("nbEdit"), QStringLiteral("Düzenle"), QStyle::SP_FileDialogDetailedView,
              &TableWindow::edit);
    addButton(QStringLiteral("nbPost"), QStringLiteral("Kaydet"), QStyle::SP_DialogApplyButton,
              &TableWindow::post);
    // Cancel is added only when the spec asks for it; Refresh is always the last button.
    if (spec.navigatorCancel)
        addButton(QStringLiteral("nbCancel"), QStringLiteral("Vazgeç"), QStyle::SP_DialogCancelButton,
                  &TableWindow::cancel);
    addButton(QStringLiteral("nbRefresh"), QStringLiteral("Yenile"), QStyle::SP_BrowserReload,
              &TableWindow::refresh);
}

QAction* TableWindow::addButton(const QString& name, const QString& tooltip, QStyle::StandardPixmap icon,
                                void (TableWindow::*handler)()) {
    QAction* action = m_navigator->addAction(standardIcon(icon), tooltip);
    action->setObjectName(name);
    action->setToolTip(tooltip);
    // The member handler is captured by value; the triggered flag is ignored.
    connect(action, &QAction::triggered, this,
            [this, handler] { guarded(this, [&] { (this->*handler)(); }); });
    return action;
}

void TableWindow::openTable() {
    prepareTable();
    // The model is created on the first open only; later opens select it again. The grid connects
    // rowLeft only when it first gets the model, so reopening does not connect it twice.
    if (!m_model)
        m_model = new BoundTableModel(m_connection, *m_spec.statements, this);
    m_model->select();
    if (DBGrid1->model() != m_model) {
        DBGrid1->setModel(m_model);
        connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                &TableWindow::rowLeft);
    }
    // Only the columns the window lists show, in their order, under their headings or the field names.
    QHeaderView* header = DBGrid1->horizontalHeader();
    // Every column is hidden first, so fields the statement reads but the spec does not list stay
    // hidden.
    for (int column = 0; column < m_model->columnCount(); ++column)
        DBGrid1->setColumnHidden(column, true);
    int visual = 0;
    for (const TableSpec::Column& column : m_spec.columns) {
        const int index = m_model->fieldIndex(column.field);
        // A listed field the model lacks is skipped without taking a visual position.
        if (index < 0)
            continue;
        DBGrid1->setColumnHidden(index, false);
        m_model->setHeaderData(index, Qt::Horizontal,
                               column.heading.isEmpty() ? column.field : column.heading);
        // Each shown column moves to the next visual slot: if the spec lists fields at logical 3
        // then 1, column 3 goes to position 0, then column 1 to position 1.
        header->moveSection(header->visualIndex(index), visual++);
    }
    m_open = true;
    // An empty table leaves the grid with no current cell.
    if (m_model->rowCount() > 0)
        moveTo(0);
}

void TableWindow::first() {
    moveTo(0);
}

void TableWindow::prior() {
    // With no current cell row() is -1, so -2 is ignored; next() then gives 0 and goes to the
    // first row.
    moveTo(DBGrid1->currentIndex().row() - 1);
}

void TableWindow::next() {
    moveTo(DBGrid1->currentIndex().row() + 1);
}

void TableWindow::last() {
    // Without a model -1 is passed, which moveTo ignores.
    moveTo(m_model ? m_model->rowCount() - 1 : -1);
}

void TableWindow::insert() {
    if (!m_model)
        return;
    // The new row goes after the current one, or at the end when there is no current cell.
    const int row =
        DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() + 1 : m_model->rowCount();
    m_model->insertRow(row);
    moveTo(row);
    DBGrid1->edit(DBGrid1->currentIndex());
}

void TableWindow::remove() {
    const QModelIndex current = DBGrid1->currentIndex();
    if (!m_model || !current.isValid() ||
        !askYesNo(this, QStringLiteral("Dikkat"), QStringLiteral("Kayıt silinsin mi?")))
        return;
    // A deletion is posted at once; the cursor then stays on the same row number, or the new last
    // row, and an emptied table gets none.
    m_model->removeRow(current.row());
    postOrThrow();
    moveTo(qMin(current.row(), m_model->rowCount() - 1));
}

void TableWindow::edit() {
    if (DBGrid1->currentIndex().isValid())
        DBGrid1->edit(DBGrid1->currentIndex());
}

void TableWindow::post() {
    const QModelIndex current = DBGrid1->currentIndex();
    // The row number is taken before posting, since the post reads the table again; the cursor
    // returns to that number, not to the same record.
    postOrThrow();
    moveTo(current.row());
}

void TableWindow::cancel() {
    // All unposted changes are discarded; the cursor is not moved.
    if (m_model)
        m_model->revertAll();
}

void TableWindow::refresh() {
    // Refresh also keeps the row number, and an out-of-range one leaves the cursor unset.
    const int row = DBGrid1->currentIndex().row();
    if (!m_model)
        return;
    m_model->select();
    moveTo(row);
}

void TableWindow::moveTo(int row) {
    // Rows outside the model, including -1, are ignored, so callers need no range checks.
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    // The current column is kept; with no current cell, the column shown first.
    const int column = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column()
                                                         : DBGrid1->horizontalHeader()->logicalIndex(0);
    DBGrid1->setCurrentIndex(m_model->index(row, column));
}

void TableWindow::commitOpenEditor() {
    const QModelIndex current = DBGrid1->currentIndex();
    // Writes the open editor's value into the model before the dirty check, so a value still being
    // typed is posted with the rest.
    if (QWidget* editor = current.isValid() ? DBGrid1->indexWidget(current) : nullptr)
        DBGrid1->itemDelegateForIndex(current)->setModelData(editor, m_model, current);
}

void TableWindow::postOrThrow() {
    commitOpenEditor(); // a cell still being edited is part of the post
    // Without a model or unposted changes nothing is submitted and no notice is held.
    if (!m_model || !m_model->isDirty())
        return;
    const NoticeWhileSaving saving(m_notice);
    m_model->submitAll();
}

// Leaving a changed row posts it, as the navigator's "Kaydet" does; the post reads the table
// again, so it runs after the move and puts the cursor back on the row moved to.
void TableWindow::rowLeft(const QModelIndex& current, const QModelIndex& previous) {
    // The first selection has no previous row, and a clean row needs no post.
    if (!previous.isValid() || !m_model->isDirty(previous))
        return;
    const int row = current.row();
    // Queued, so the post runs after the selection change has finished; the cursor returns to the
    // new row only when guarded reports success.
    QMetaObject::invokeMethod(
        this,
        [this, row] {
            if (guarded(this, [&] { postOrThrow(); }))
                moveTo(row);
        },
        Qt::QueuedConnection);
}

} // namespace mirvak
