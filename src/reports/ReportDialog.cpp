/*
 * Builds the frame the report dialogs share and keeps their filter editors between runs. The
 * constructor lays out the note strip, the group box whose grid m_rows subclasses fill through
 * addDateRow and addEditorRow, and the button bar. Subclasses register editors with remember
 * before rememberFiltersIn loads the saved values from the settings file. A run checks its range
 * with rangeIsInOrder and ends in showOrTell, which writes the editors back through storeFilters,
 * then either shows the no-rows notice or loads the template and shows the report with the same
 * settings path.
 */
#include "reports/ReportDialog.h"

#include "config/ButtonFaces.h"
#include "config/ErrorBox.h"
#include "config/IniFile.h"
#include "config/Settings.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace mirvak {

namespace {

constexpr int kMemoHeight = 49;
constexpr int kButtonWidth = 75;

QPushButton* dialogButton(const QString& name, const QString& caption, QStyle::StandardPixmap glyph,
                          QWidget* parent) {
    auto* button = new QPushButton(standardIcon(glyph), caption, parent);
    button->setObjectName(name);
    button->setFixedWidth(kButtonWidth);
    // Both flags are cleared because a QDialog otherwise makes a focused auto-default button the
    // default one, and Enter would then press it.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFlat(false);
    return button;
}

QLabel* captionLabel(const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// QDateEdit derives from QDateTimeEdit, so both kinds fit the one return type; only the
// DateAndTime kind shows and edits hours and minutes.
QDateTimeEdit* dateEditor(const QString& name, ReportDialog::DateEditors dates, QWidget* parent) {
    QDateTimeEdit* editor = nullptr;
    if (dates == ReportDialog::DateEditors::DateAndTime) {
        editor = new QDateTimeEdit(parent);
        editor->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    } else {
        editor = new QDateEdit(parent);
        editor->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    editor->setObjectName(name);
    editor->setCalendarPopup(true);
    return editor;
}

QTimeEdit* timeEditor(const QString& name, QWidget* parent) {
    // Starts at 00:00, the end time that rangeIsInOrder, periodText and timeFilter read as "no
    // time window".
    auto* editor = new QTimeEdit(QTime(0, 0), parent);
    editor->setObjectName(name);
    editor->setDisplayFormat(QStringLiteral("HH:mm"));
    // Hours and minutes are typed; without spin arrows four editors fit the dialog's width.
    editor->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return editor;
}

} // namespace

ReportDialog::ReportDialog(const QString& caption, const QStringList& memoLines, QWidget* parent,
                           DateEditors dates)
    : QDialog(parent) {
    setWindowTitle(caption);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setPlainText(memoLines.join(QLatin1Char('\n')));
    Memo1->setFixedHeight(kMemoHeight);
    // A note to read, not a field: the focus opens in the first date.
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont small = Memo1->font();
    small.setPointSizeF(7.5);
    Memo1->setFont(small);
    // Takes the tooltip colours, so the note reads as a hint under any style.
    QPalette tip = Memo1->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::Text, tip.color(QPalette::ToolTipText));
    Memo1->setPalette(tip);

    RzGroupBox1 = new QGroupBox(this);
    RzGroupBox1->setObjectName(QStringLiteral("RzGroupBox1"));
    m_rows = new QGridLayout(RzGroupBox1);

    // Both editors must exist before resetDates, which writes to them.
    cxDateEdit1 = dateEditor(QStringLiteral("cxDateEdit1"), dates, RzGroupBox1);
    cxDateEdit2 = dateEditor(QStringLiteral("cxDateEdit2"), dates, RzGroupBox1);
    resetDates();

    RzDialogButtons1 = new QWidget(this);
    RzDialogButtons1->setObjectName(QStringLiteral("RzDialogButtons1"));
    Label3 = new QLabel(QStringLiteral("Tavok Yazılım"), RzDialogButtons1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setEnabled(false);
    OkButton = dialogButton(QStringLiteral("OkButton"), QStringLiteral("Rapor"), QStyle::SP_DialogOkButton,
                            RzDialogButtons1);
    CancelButton = dialogButton(QStringLiteral("CancelButton"), QStringLiteral("Vazgeç"),
                                QStyle::SP_DialogCancelButton, RzDialogButtons1);
    auto* bar = new QHBoxLayout(RzDialogButtons1);
    bar->addWidget(Label3);
    bar->addStretch();
    bar->addWidget(OkButton);
    bar->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Memo1);
    // Stretch factor 1: the group box takes any extra height, and the note strip and button bar
    // keep their own.
    layout->addWidget(RzGroupBox1, 1);
    layout->addWidget(RzDialogButtons1);

    connect(OkButton, &QPushButton::clicked, this, [this] { guarded(this, [this] { RzDialogButtons1ClickOk(); }); });
    // Unlike the OK button, Cancel is connected straight to its slot, without guarded.
    connect(CancelButton, &QPushButton::clicked, this, &ReportDialog::RzDialogButtons1ClickCancel);
}

void ReportDialog::RzDialogButtons1ClickCancel() {
    close();
}

void ReportDialog::addDateRow(bool withTimes) {
    auto* editors = new QHBoxLayout;
    editors->setSpacing(3);
    editors->addWidget(cxDateEdit1);
    // The time editors are created only here; without this row they stay nullptr, which
    // rangeIsInOrder checks before comparing times.
    if (withTimes) {
        cxTimeEdit1 = timeEditor(QStringLiteral("cxTimeEdit1"), RzGroupBox1);
        editors->addWidget(cxTimeEdit1);
    }
    editors->addWidget(cxDateEdit2);
    if (withTimes) {
        cxTimeEdit2 = timeEditor(QStringLiteral("cxTimeEdit2"), RzGroupBox1);
        editors->addWidget(cxTimeEdit2);
    }
    // Each call appends below the rows already in the grid, so rows appear in the order the
    // subclass adds them.
    const int row = m_rows->rowCount();
    m_rows->addWidget(captionLabel(QStringLiteral("Tarih:"), RzGroupBox1), row, 0);
    m_rows->addLayout(editors, row, 1);
}

void ReportDialog::addEditorRow(const QString& caption, QWidget* editor) {
    const int row = m_rows->rowCount();
    m_rows->addWidget(captionLabel(caption, RzGroupBox1), row, 0);
    m_rows->addWidget(editor, row, 1);
}

QComboBox* ReportDialog::listEditor(const QString& name) {
    auto* list = new QComboBox(RzGroupBox1);
    list->setObjectName(name);
    list->setEditable(true);
    // NoInsert keeps a typed text out of the list's entries, so it stays a filter value and not a
    // new entry.
    list->setInsertPolicy(QComboBox::NoInsert);
    return list;
}

void ReportDialog::refillList(QComboBox* list, const QStringList& entries) {
    // Read before clear(), which also empties the edit text of an editable box.
    const QString typed = list->currentText();
    list->clear();
    list->addItems(entries);
    // Choosing this empty entry leaves the box empty, and an empty value sets no filter.
    list->addItem(QString());
    list->setEditText(typed);
}

void ReportDialog::resetDates() {
    // For a date-only editor the midnight time is kept in its value but not shown.
    const QDateTime midnight = QDate::currentDate().startOfDay();
    cxDateEdit1->setDateTime(midnight);
    cxDateEdit2->setDateTime(midnight);
}

namespace {

QString editorText(const QWidget* editor) {
    if (const auto* list = qobject_cast<const QComboBox*>(editor))
        return list->currentText();
    if (const auto* line = qobject_cast<const QLineEdit*>(editor))
        return line->text();
    if (const auto* time = qobject_cast<const QTimeEdit*>(editor))
        return time->time().toString(QStringLiteral("HH:mm"));
    // Any other kind of editor gives an empty text, so its setting is written empty.
    return {};
}

void setEditorText(QWidget* editor, const QString& text) {
    if (auto* list = qobject_cast<QComboBox*>(editor))
        list->setEditText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(text);
    else if (auto* time = qobject_cast<QTimeEdit*>(editor)) {
        const QTime value = QTime::fromString(text, QStringLiteral("HH:mm"));
        // A text that is not "HH:mm", such as the empty value of a setting never written, leaves
        // the editor on its current time.
        if (value.isValid())
            time->setTime(value);
    }
}

} // namespace

void ReportDialog::remember(const Setting<QString>& setting, QWidget* editor) {
    // The setting is held by address, so it must outlive the dialog.
    m_texts.emplace_back(&setting, editor);
}

void ReportDialog::remember(const Setting<bool>& setting, QCheckBox* editor) {
    m_flags.emplace_back(&setting, editor);
}

// Only editors passed to remember before this call receive their saved values; editors remembered
// later are still written by storeFilters.
void ReportDialog::rememberFiltersIn(const QString& settingsPath) {
    m_settingsPath = settingsPath;
    const IniFile ini(settingsPath);
    for (const auto& [setting, editor] : m_texts)
        setEditorText(editor, setting->read(ini));
    for (const auto& [setting, editor] : m_flags)
        editor->setChecked(setting->read(ini));
}

void ReportDialog::storeFilters() const {
    // Without a settings path nothing is written.
    if (m_settingsPath.isEmpty())
        return;
    IniFile ini(m_settingsPath);
    for (const auto& [setting, editor] : m_texts)
        setting->write(ini, editorText(editor));
    for (const auto& [setting, editor] : m_flags)
        setting->write(ini, editor->isChecked());
    ini.save();
}

bool ReportDialog::rangeIsInOrder(const QDateTime& from, const QDateTime& to) {
    if (from > to) {
        showNotice(this, QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz."));
        return false;
    }
    // Compares times only when both time editors exist and the end is not "00:00". Example: a
    // start of 18:00 with an end of 08:00 is refused, while the same start with an end of 00:00
    // passes because the window is off.
    if (cxTimeEdit1 && cxTimeEdit2 && cxTimeEdit2->text() != QLatin1String("00:00") &&
        cxTimeEdit1->time() > cxTimeEdit2->time()) {
        showNotice(this, QStringLiteral("Başlangıç saati bitiş saatinden sonra olamaz."));
        return false;
    }
    return true;
}

void ReportDialog::showOrTell(bool hasRows, report::Report& report, const QString& templatePath,
                              const QString& noRows) {
    // The filters of a run are kept whatever it finds: the next showing starts with them.
    storeFilters();
    if (!hasRows) {
        showNotice(this, noRows);
        return;
    }
    // The template is loaded only when there are rows, so an empty run never reads the template
    // file.
    report.loadFromFile(templatePath);
    report::showReport(report, this, m_settingsPath);
}

} // namespace mirvak
