#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>
#include <vector>

class QCheckBox;
class QDateTimeEdit;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

namespace mirvak {

namespace report {
class Report;
}

template <typename T> class Setting;

// The frame the report dialogs share: the instruction strip Memo1, the group box RzGroupBox1
// with the filter editors after bold captions, and the button bar RzDialogButtons1 ("Rapor",
// "Vazgeç", the Label3 mark). "Rapor" is not the default button, so Enter does not run the
// report; Esc is "Vazgeç". Closing hides the dialog.
class ReportDialog : public QDialog {
    Q_OBJECT
public:
    // Whether the two date editors also carry a time of day.
    enum class DateEditors { DateOnly, DateAndTime };

    ReportDialog(const QString& caption, const QStringList& memoLines, QWidget* parent,
                 DateEditors dates = DateEditors::DateOnly);

    QPlainTextEdit* Memo1;
    QGroupBox* RzGroupBox1;
    QWidget* RzDialogButtons1;
    QPushButton* OkButton;
    QPushButton* CancelButton;
    QLabel* Label3;
    QDateTimeEdit* cxDateEdit1;
    QDateTimeEdit* cxDateEdit2;
    QTimeEdit* cxTimeEdit1 = nullptr;
    QTimeEdit* cxTimeEdit2 = nullptr;

    // The "Rapor" button.
    virtual void RzDialogButtons1ClickOk() = 0;
    // The "Vazgeç" button: closes (hides) the window.
    void RzDialogButtons1ClickCancel();

    // Keeps the filters in the program's settings file: the editors take the values of the last
    // run now, and each run writes them back. The dates are not kept: they start as always.
    void rememberFiltersIn(const QString& settingsPath);
    const QString& settingsPath() const { return m_settingsPath; }

protected:
    // An editor whose text (or time, or tick) the dialog keeps between runs.
    void remember(const Setting<QString>& setting, QWidget* editor);
    void remember(const Setting<bool>& setting, QCheckBox* editor);

    // False, after telling the user, when the range ends before it starts, or the time window
    // (when on: an end time other than "00:00") ends before it starts.
    bool rangeIsInOrder(const QDateTime& from, const QDateTime& to);

    // The "Tarih:" row: start date, start time, end date, end time (the time editors only
    // when withTimes).
    void addDateRow(bool withTimes);
    // A further row of the group box: a bold caption and its editor.
    void addEditorRow(const QString& caption, QWidget* editor);

    // An editable list of the group box: the user may also type a text that is not listed.
    QComboBox* listEditor(const QString& name);
    // Replaces a list's entries with the texts read, then one empty entry that drops the filter;
    // the text in the box stays as it was.
    static void refillList(QComboBox* list, const QStringList& entries);

    // Both date editors on today's date at midnight.
    void resetDates();

    // The end of a run: the no-rows message when the opened query is empty, else the template
    // is loaded and the report shown.
    void showOrTell(bool hasRows, report::Report& report, const QString& templatePath, const QString& noRows);

private:
    void storeFilters() const;

    QGridLayout* m_rows;
    QString m_settingsPath;
    std::vector<std::pair<const Setting<QString>*, QWidget*>> m_texts;
    std::vector<std::pair<const Setting<bool>*, QCheckBox*>> m_flags;
};

} // namespace mirvak
