#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class QSqlQuery;

namespace mirvak {

// One column of a read-only grid: the field it shows, its heading and how a value reads.
struct GridColumn {
    QString field;
    QString heading;
    std::function<QString(const QVariant&)> format = {}; // none: the value as text
};

// Display formats of the back-office grids.
QString moneyText(const QVariant& value);             // "##0.00": two decimals, no group separators
QString moneyWithCurrencyText(const QVariant& value); // "##0.00 TL"
QString currencyText(const QVariant& value);          // the regional currency format, "-" when negative
QString dateText(const QVariant& value);              // "dd.MM.yyyy"

// The rows of a statement as a read-only grid shows them: every row is read when the statement
// has run, and stays until the next one replaces it.
class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The raw value, by which a grid sorts: amounts as numbers, not as their texts.
    static constexpr int kSortRole = Qt::UserRole;

    QueryTableModel(std::vector<GridColumn> columns, QObject* parent = nullptr);

    // Reads every row of an executed statement; fields missing from it show empty.
    void load(QSqlQuery& query);
    void clear();
    // The raw value of a column's field in a row.
    QVariant value(int row, int column) const;
    int columnOf(const QString& field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<GridColumn> m_columns;
    std::vector<std::vector<QVariant>> m_rows;
};

} // namespace mirvak
