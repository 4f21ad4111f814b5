/*
 * Holds a table window's rows in memory as an editable Qt model and writes them back through the
 * table's bound statements. select fills two copies of the rows: the working rows the grid edits
 * and the rows as read, which revertAll restores. Edits mark a row changed, new rows carry a null
 * key and removed read rows leave their key in a removal list. submitAll turns these three into
 * statements, runs them in one transaction and then reads the table again.
 */
#include "backoffice/BoundTableModel.h"

#include "data/Connection.h"

#include <QSqlQuery>

#include <algorithm>

namespace mirvak {

BoundTableModel::BoundTableModel(Connection& connection, const TableStatements& statements, QObject* parent)
    : QAbstractTableModel(parent), m_connection(connection), m_statements(statements) {}

// Every row is read before the reset starts, so a failing exec or endRead leaves the shown rows as
// they were.
void BoundTableModel::select() {
    QSqlQuery query = m_connection.exec(m_statements.select);
    std::vector<Row> rows;
    while (query.next()) {
        Row row;
        for (int column = 0; column < m_statements.columns.size(); ++column)
            row.values << query.value(column);
        // The key column comes first, so the first value is the key the row had when read; update
        // and remove bind this, not an edited value.
        row.key = row.values.front();
        rows.push_back(std::move(row));
    }
    m_connection.endRead(query);
    beginResetModel();
    m_read = rows;
    m_rows = std::move(rows);
    m_removed.clear();
    endResetModel();
}

void BoundTableModel::submitAll() {
    // Deletions go first, then updates, then inserts, so a key freed by a deletion can be taken by
    // a new or changed row.
    std::vector<std::pair<SqlText, SqlBindings>> changes;
    for (const QVariant& key : m_removed)
        changes.emplace_back(m_statements.remove, TableStatements::removeBindings(key));
    for (const Row& row : m_rows)
        if (row.changed && !row.key.isNull())
            changes.emplace_back(m_statements.update, m_statements.updateBindings(row.values, row.key));
    for (const Row& row : m_rows)
        if (row.key.isNull())
            changes.emplace_back(m_statements.insert, m_statements.insertBindings(row.values));
    // With nothing to write, no transaction runs and the table is not read again.
    if (changes.empty())
        return;
    // If this throws, select is skipped, so the working rows and the removal list stay for another
    // try.
    m_connection.execInTransaction(changes);
    select();
}

void BoundTableModel::revertAll() {
    beginResetModel();
    m_rows = m_read;
    m_removed.clear();
    endResetModel();
}

bool BoundTableModel::isDirty() const {
    return !m_removed.empty() ||
           std::any_of(m_rows.begin(), m_rows.end(), [](const Row& row) { return row.changed || row.key.isNull(); });
}

// Out-of-range rows count as clean rather than failing.
bool BoundTableModel::isDirty(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return false;
    const Row& row = m_rows[std::size_t(index.row())];
    return row.changed || row.key.isNull();
}

int BoundTableModel::fieldIndex(const QString& field) const {
    return int(m_statements.columns.indexOf(field));
}

int BoundTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int BoundTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_statements.columns.size());
}

QVariant BoundTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_rows[std::size_t(index.row())].values.value(index.column());
}

bool BoundTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    Row& row = m_rows[std::size_t(index.row())];
    // Setting an unchanged value returns true without marking the row, so the grid stays clean.
    if (row.values[index.column()] == value)
        return true;
    row.values[index.column()] = value;
    row.changed = true;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags BoundTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A numbered key is never written, so its column is read-only in every row.
    const bool numbered = m_statements.keyNumbered && index.column() == 0;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | (numbered ? Qt::NoItemFlags : Qt::ItemIsEditable);
}

QVariant BoundTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    // Without a heading set, the column's field name is shown.
    return m_headings.value(section, m_statements.columns.value(section));
}

bool BoundTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || role != Qt::EditRole)
        return false;
    m_headings.insert(section, value);
    emit headerDataChanged(orientation, section, section);
    return true;
}

bool BoundTableModel::insertRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || row > int(m_rows.size()))
        return false;
    beginInsertRows(parent, row, row + count - 1);
    Row empty;
    for (int column = 0; column < m_statements.columns.size(); ++column)
        empty.values << QVariant();
    // A new row has a null key, so submitAll inserts it even if no cell is edited.
    empty.changed = true;
    m_rows.insert(m_rows.begin() + row, std::size_t(count), empty);
    endInsertRows();
    return true;
}

bool BoundTableModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || row + count > int(m_rows.size()))
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    // Only rows read from the table need a delete; a new row removed before posting just
    // disappears.
    for (int i = row; i < row + count; ++i)
        if (!m_rows[std::size_t(i)].key.isNull())
            m_removed.push_back(m_rows[std::size_t(i)].key);
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    endRemoveRows();
    return true;
}

} // namespace mirvak
