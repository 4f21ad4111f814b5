/*
 * Turns the product search's rows into a read-only flat table for the result grid. setRows and
 * close each replace the whole contents inside one model reset, so attached views drop what they
 * held and read everything again. data and headerData map each column to its text, a bold font or
 * right alignment through the small helpers above, so cells and headers follow the same column
 * rules. An open model with no rows (an empty result) stays distinct from a closed one.
 */
#include "search/SearchResultModel.h"

#include <QFont>
#include <QLocale>

namespace mirvak {

namespace {

// An absent value shows as an empty cell, not as zero; present values take the currency format of
// the default locale at the moment of the call.
QString money(const std::optional<double>& value) {
    return value ? QLocale().toCurrencyString(*value) : QString();
}

QString number(const std::optional<double>& value) {
    // The shortest digits that read back as the same value, so 18.0 shows as "18" rather than
    // "18.000000".
    return value ? QLocale().toString(*value, 'g', QLocale::FloatingPointShortest) : QString();
}

// Shared by data and headerData, so the bold columns' cells and titles agree; the header adds
// Aciklama on its own.
bool isBold(int column) {
    return column == SearchResultModel::Kod || column == SearchResultModel::Miktar;
}

bool isNumeric(int column) {
    return column == SearchResultModel::Fiyat3 || column == SearchResultModel::Fiyat2 ||
           column == SearchResultModel::Kdv || column == SearchResultModel::Miktar;
}

} // namespace

// The reset runs even for an empty vector and still marks the model open, so "no rows found" can
// be told apart from "no search yet".
void SearchResultModel::setRows(std::vector<SearchRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    m_open = true;
    endResetModel();
}

void SearchResultModel::close() {
    beginResetModel();
    m_rows.clear();
    m_open = false;
    endResetModel();
}

int SearchResultModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no children, and every row hangs off the invalid root.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SearchResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString SearchResultModel::displayText(const SearchRow& row, int column) const {
    switch (column) {
    case Kod:
        return row.kod;
    case Aciklama:
        return row.aciklama;
    case OzelKod:
        return row.ozelKod;
    case Barkod:
        return row.barkod;
    case Fiyat3:
        return money(row.fiyat3);
    case Fiyat2:
        return money(row.fiyat2);
    case Kdv:
        return number(row.kdv);
    case Miktar:
        return number(row.miktar);
    case Birim:
        return row.birim;
    default: // the bar type has no value in the result
        return QString();
    }
}

QVariant SearchResultModel::data(const QModelIndex& index, int role) const {
    // Only the row is bounds-checked before indexing m_rows; an unknown column reaches
    // displayText's default and yields an empty string.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return displayText(m_rows[std::size_t(index.row())], index.column());
    case Qt::FontRole:
        if (isBold(index.column())) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::TextAlignmentRole:
        // Prices, VAT and quantity are right-aligned so their digits line up down the column.
        return isNumeric(index.column()) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

QVariant SearchResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers get an empty string rather than nothing, so the view shows no row numbers.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    // The titles' order must match the Column enum, since a section number indexes this array
    // directly; BarkodTipi's title is present even though its cells stay empty.
    static const QString titles[ColumnCount] = {QStringLiteral("Kod"),          QStringLiteral("Açıklama"),
                                                QStringLiteral("Özel Kod"),     QStringLiteral("Barkod"),
                                                QStringLiteral("Bar Tipi"),     QStringLiteral("Alış Fiyatı"),
                                                QStringLiteral("Satış Fiyatı"), QStringLiteral("Kdv"),
                                                QStringLiteral("Mevcut"),       QStringLiteral("Birim")};
    if (section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return titles[section];
    if (role == Qt::FontRole && (isBold(section) || section == Aciklama)) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

// Valid cells are selectable and enabled but not editable.
Qt::ItemFlags SearchResultModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace mirvak
