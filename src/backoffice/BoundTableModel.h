#pragma once

#include "backoffice/BackOfficeTables.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace mirvak {

class Connection;

// The rows of a table window, read forward-only (no server cursor) and changed through the
// table's own bound statements: a post writes every change of the grid in one transaction
// (deletions, then changed rows, then new ones) and reads the table again; a post the database
// refuses leaves the changes in the grid. Values pass the connection's code-page guard.
class BoundTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    BoundTableModel(Connection& connection, const TableStatements& statements, QObject* parent = nullptr);

    // Reads the table; throws AppError when it cannot be read. Unposted changes are dropped.
    void select();
    // Writes the changes; throws AppError when the database refuses them (the changes stay).
    void submitAll();
    // Drops the changes: the rows as last read.
    void revertAll();
    bool isDirty() const;
    bool isDirty(const QModelIndex& index) const;
    // The column of a field, -1 when the table window reads no such field.
    int fieldIndex(const QString& field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

private:
    struct Row {
        QVariantList values;
        QVariant key;         // as read; null for a row not posted yet
        bool changed = false; // edited since it was read (or new)
    };
    Connection& m_connection;
    const TableStatements& m_statements;
    std::vector<Row> m_rows;
    std::vector<Row> m_read;      // the rows as last read, for revertAll
    std::vector<QVariant> m_removed; // keys of read rows removed since
    QHash<int, QVariant> m_headings;
};

} // namespace mirvak
