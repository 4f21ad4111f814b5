#pragma once

#include "search/ProductSearch.h"

#include <QAbstractTableModel>
#include <vector>

namespace mirvak {

// The result list of the product search as the grid shows it: the last search's rows, or
// nothing at all (closed) before the first search and after a failed one.
class SearchResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The grid's columns, left to right.
    enum Column {
        Kod,
        Aciklama,
        OzelKod,
        Barkod,
        BarkodTipi,
        Fiyat3,
        Fiyat2,
        Kdv,
        Miktar,
        Birim,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<SearchRow> rows);
    void close();
    bool isOpen() const { return m_open; }
    const SearchRow& row(int index) const { return m_rows.at(std::size_t(index)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QString displayText(const SearchRow& row, int column) const;

    std::vector<SearchRow> m_rows;
    bool m_open = false;
};

} // namespace mirvak
