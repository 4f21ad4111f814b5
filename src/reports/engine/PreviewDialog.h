#pragma once

#include "reports/engine/Renderer.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QToolButton;

namespace mirvak::report {

class PageView;

// The modal preview of a prepared report: zoom (also to the page's width or the whole page),
// load, save (PDF, CSV, XLSX, pictures or the prepared report itself), print to the default
// printer or through the print dialog, find, help and exit, and paging. With a settings file it
// keeps its size and zoom there for the next report.
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    // Where printing goes; the default printer of the system, without a printer dialog.
    using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
    // Asks for a file name to save to (save true) or load from; empty when the user cancels.
    using FileChooser = std::function<QString(QWidget* parent, bool save, const QString& filter)>;
    // Lets the user choose printer, copies and pages; false when the user cancels.
    using PrintDialogRunner = std::function<bool(QPrinter& printer, int pages, QWidget* parent)>;

    explicit PreviewDialog(PreparedReport report, QWidget* parent = nullptr, QString settingsPath = {});
    ~PreviewDialog() override;

    static void setPrinterFactory(PrinterFactory factory);
    static void setFileChooser(FileChooser chooser);
    static void setPrintDialogRunner(PrintDialogRunner runner);

    void done(int result) override;

    const PreparedReport& report() const { return m_report; }
    int currentPage() const;

    // The actions of the buttons, by the file's suffix for save.
    void saveTo(const QString& path);
    void loadFrom(const QString& path);
    void print();
    // "Yazdır…": the print dialog, then the pages it chose on the printer it chose.
    void printWithDialog();
    // Marks the next place of the text after the marked one; false when there is none.
    bool findNext(const QString& text);

private:
    QToolButton* addButton(const QString& name, const QString& caption, const QString& tip);
    void showPage(int page);
    void saveClicked();
    void loadClicked();
    void helpClicked();
    void zoomChosen(int index);
    void resizeEvent(QResizeEvent* event) override;

    PreparedReport m_report;
    PageView* m_view;
    QScrollArea* m_scroll;
    QComboBox* m_zoom = nullptr;
    QLineEdit* m_findText;
    QLabel* m_pageLabel;
    QWidget* m_bar;
    QString m_settingsPath;
    int m_findPage = 0;
    int m_findItem = -1;
};

} // namespace mirvak::report
