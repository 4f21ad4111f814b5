/*
 * Turns the rows of an executed query into a read-only table model, and supplies the text formats
 * a column may use. load finds each configured column's field in the query's record once, then
 * copies every row's values into m_rows; a field the query lacks becomes a null value in every
 * row. data shows a value through its column's format when one is set, otherwise as locale text;
 * it aligns numbers and formatted columns right and returns the raw value under kSortRole, so a
 * sort orders amounts as numbers.
 */
#include "backoffice/QueryTableModel.h"

#include <QDate>
#include <QLocale>
#include <cmath>
#include <QSqlQuery>
#include <QSqlRecord>

namespace mirvak {

namespace {

// Only these six numeric types align right; a value the driver delivers as text does not, even
// when it reads as a number.
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

// A null value gives an empty text, not "0,00"; otherwise it uses the locale's separator, exactly
// two decimals and no grouping, so 1234.5 reads "1234,50" under a decimal-comma locale.
QString moneyText(const QVariant& value) {
    if (value.isNull())
        return {};
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value.toDouble(), 'f', 2);
}

// A null stays empty instead of becoming a bare " TL".
QString moneyWithCurrencyText(const QVariant& value) {
    return value.isNull() ? QString() : moneyText(value) + QStringLiteral(" TL");
}

// A negative amount with a leading minus ("-₺3.868,63"), not in the accounting brackets that
// the regional format may use, which a shop reads as positive.
QString currencyText(const QVariant& value) {
    if (value.isNull())
        return {};
    const double amount = value.toDouble();
    // The locale only ever formats a non-negative amount, so it cannot bracket it; -3.5 becomes
    // "-" followed by the text of 3.5.
    const QString text = QLocale().toCurrencyString(std::abs(amount));
    return amount < 0 ? QLatin1Char('-') + text : text;
}

QString dateText(const QVariant& value) {
    const QDate date = value.toDate();
    // A value that is no valid date is shown as its own text, which is empty for a null.
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : value.toString();
}

QueryTableModel::QueryTableModel(std::vector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)) {
}

// The reset spans the whole replacement so attached views drop old indexes. Field positions are
// looked up once per load, not per row; indexOf gives -1 for a missing field.
void QueryTableModel::load(QSqlQuery& query) {
    beginResetModel();
    m_rows.clear();
    const QSqlRecord record = query.record();
    std::vector<int> fields;
    for (const GridColumn& column : m_columns)
        fields.push_back(record.indexOf(column.field));
    while (query.next()) {
        std::vector<QVariant> row;
        row.reserve(fields.size());
        for (const int field : fields)
            row.push_back(field < 0 ? QVariant() : query.value(field));
        m_rows.push_back(std::move(row));
    }
    endResetModel();
}

void QueryTableModel::clear() {
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

QVariant QueryTableModel::value(int row, int column) const {
    // at() throws std::out_of_range for a row or column outside the model.
    return m_rows.at(std::size_t(row)).at(std::size_t(column));
}

int QueryTableModel::columnOf(const QString& field) const {
    // The first column with that field wins; -1 when there is none.
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field == field)
            return int(i);
    return -1;
}

int QueryTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent gets no rows, so views treat the model as a flat table.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int QueryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // Plain indexing: this relies on the view passing only indexes inside rowCount and
    // columnCount.
    const QVariant& raw = m_rows[std::size_t(index.row())][std::size_t(index.column())];
    const GridColumn& column = m_columns[std::size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        // A column's format takes precedence over the double handling below, and sees the null of
        // a missing field too.
        if (column.format)
            return column.format(raw);
        // Amounts read with the regional decimal separator, without trailing zeros.
        if (raw.typeId() == QMetaType::Double)
            return QLocale().toString(raw.toDouble(), 'f', QLocale::FloatingPointShortest);
        return raw.toString();
    case Qt::TextAlignmentRole:
        // A formatted column aligns right even when its values are not numbers, for example dates
        // through dateText.
        return isNumber(raw) || column.format ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case kSortRole:
        return raw;
    default:
        return {};
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < int(m_columns.size()))
        return m_columns[std::size_t(section)].heading;
    // Vertical headers and other roles keep the base class's defaults, such as row numbers.
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace mirvak
