#pragma once

#include <QFileDialog>
#include <QFileIconProvider>

namespace mirvak::report {

// The file dialog of the terminal: Qt's own dialog, the same on every desktop, whose type column
// ("Klasör", "PDF dosyası"), sizes, dates and headings read in the terminal's language and formats
// even where the system has no locale (a kiosk's autostart), when Qt alone would write "Folder"
// and "14 Dec".
class TurkishFileDialog : public QFileDialog {
    Q_OBJECT
public:
    // save: a dialog that names a file to write; otherwise one that picks an existing file.
    TurkishFileDialog(QWidget* parent, const QString& caption, const QString& filter, bool save);

    // Shows the dialog modally; the chosen file, or an empty text when the user gave up.
    QString chosenFile();

private:
    class TypeNames : public QFileIconProvider {
    public:
        QString type(const QFileInfo& info) const override;
    };
    TypeNames m_typeNames;
};

} // namespace mirvak::report
