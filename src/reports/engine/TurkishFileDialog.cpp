/*
 * Qt's widget-based file dialog gets Turkish texts through two hooks: an icon provider whose
 * type() fills the Type column, and an identity proxy that rewrites displayed sizes and dates with
 * the default QLocale and replaces the four horizontal headings. The constructor installs both,
 * sets accept and file mode from save, and sizes the details view's columns. chosenFile runs the
 * dialog modally and returns the first selected path or an empty string.
 */
#include "reports/engine/TurkishFileDialog.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <QIdentityProxyModel>
#include <QLocale>

namespace mirvak::report {

namespace {

// The order follows QFileSystemModel's columns: name, size, type, date modified.
enum FileColumn { Name, Size, Type, Modified };

// Sizes and dates in the terminal's formats, the headings in Turkish; the rest as Qt's model has it.
class TurkishColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        // With another source model the cast yields null and all data passes through unchanged.
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        // A default-constructed QLocale is the program's default locale, so formats follow
        // whatever the program set with QLocale::setDefault.
        const QLocale locale;
        if (index.column() == Modified)
            return locale.toString(files->lastModified(file), QLocale::ShortFormat);
        // Directories keep what the source model shows in the Size column.
        if (index.column() == Size && !files->isDir(file))
            return locale.formattedDataSize(files->size(file), 1, QLocale::DataSizeTraditionalFormat);
        return QIdentityProxyModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Indexed by FileColumn; the range check keeps section inside the four entries.
        static const char* const kHeadings[] = {"Ad", "Boyut", "Tür", "Değiştirilme Tarihi"};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= Name && section <= Modified)
            return QString::fromUtf8(kHeadings[section]);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

} // namespace

// QFileSystemModel takes the Type column from the icon provider's type(). The suffix is what
// follows the last dot: "a.tar.gz" gives "GZ dosyası", "Makefile" gives "Dosya".
QString TurkishFileDialog::TypeNames::type(const QFileInfo& info) const {
    if (info.isDir())
        return QStringLiteral("Klasör");
    if (info.suffix().isEmpty())
        return QStringLiteral("Dosya");
    return info.suffix().toUpper() + QStringLiteral(" dosyası");
}

TurkishFileDialog::TurkishFileDialog(QWidget* parent, const QString& caption, const QString& filter, bool save)
    : QFileDialog(parent, caption, {}, filter) {
    setObjectName(QStringLiteral("TurkishFileDialog1"));
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The provider is a member, so it lives exactly as long as the dialog.
    setIconProvider(&m_typeNames);
    setProxyModel(new TurkishColumns(this));
    // The longer Turkish texts keep their whole width; the name takes what is left.
    if (auto* details = findChild<QTreeView*>(QStringLiteral("treeView"))) {
        details->header()->setStretchLastSection(false);
        details->header()->setSectionResizeMode(Name, QHeaderView::Stretch);
        for (int column : {int(Size), int(Type), int(Modified)})
            details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

QString TurkishFileDialog::chosenFile() {
    // value(0) gives an empty string when nothing is selected.
    return exec() == QDialog::Accepted ? selectedFiles().value(0) : QString();
}

} // namespace mirvak::report
