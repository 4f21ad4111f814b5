/*
 * A modal dialog sets the report's template text in a plain-text editor beside a page preview.
 * Each edit restarts a 400 ms single-shot timer; when it fires, refreshPreview hands the text to
 * the Report, lays out at most kPreviewPages pages and shows them, or on an AppError shows its
 * message and leaves m_preview as it was. Saving refreshes first, then sets the text and writes
 * the template through the Report. The constructor ends with one refresh so the dialog opens with
 * a preview.
 */
#include "reports/engine/TemplateEditor.h"

#include "config/AppError.h"
#include "config/ErrorBox.h"
#include "reports/engine/PageView.h"
#include "reports/engine/Report.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace mirvak::report {

namespace {
// The preview follows every change, so it lays out only the first pages of a long report.
constexpr int kPreviewPages = 3;
} // namespace

TemplateEditor::TemplateEditor(Report& report, QWidget* parent) : QDialog(parent), m_report(report) {
    setObjectName(QStringLiteral("TemplateEditor"));
    setWindowTitle(QStringLiteral("Şablon: %1").arg(report.templatePath()));
    setModal(true);
    resize(1200, 800);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("templateEdit"));
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setPlainText(report.templateText());

    // The view and the scroll area get no parent here: the scroll area takes the view, and the
    // splitter takes the scroll area.
    m_view = new PageView;
    m_view->setZoom(0.75);
    auto* scroll = new QScrollArea;
    scroll->setWidget(m_view);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_text);
    splitter->addWidget(scroll);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusLabel"));
    auto* saveButton = new QPushButton(QStringLiteral("Kaydet"), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    // Neither button is auto-default, so neither becomes the default button that Enter presses.
    saveButton->setAutoDefault(false);
    auto* closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    m_refresh = new QTimer(this);
    m_refresh->setSingleShot(true);
    m_refresh->setInterval(400);
    // QTimer::start is overloaded; the no-argument one restarts the countdown, so steady typing
    // puts the refresh off until a 400 ms pause.
    connect(m_text, &QPlainTextEdit::textChanged, m_refresh, qOverload<>(&QTimer::start));
    connect(m_refresh, &QTimer::timeout, this, &TemplateEditor::refreshPreview);
    // save catches nothing itself, so an error from saveTemplate reaches guarded.
    connect(saveButton, &QPushButton::clicked, this, [this] { guarded(this, [this] { save(); }); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    refreshPreview();
}

TemplateEditor::~TemplateEditor() = default;

void TemplateEditor::refreshPreview() {
    // Stopping the timer matters on direct calls (save, or a caller): a pending timeout would lay
    // out the same text again.
    m_refresh->stop();
    try {
        m_report.setTemplateText(m_text->toPlainText());
        // The view keeps a pointer to m_preview, whose address never changes; setReport is called
        // again after each assignment so the view takes up the new pages.
        m_preview = m_report.prepare(kPreviewPages);
        m_view->setReport(&m_preview);
        // The count is of pages actually laid out, which may be fewer than kPreviewPages.
        m_status->setText(QStringLiteral("İlk %1 sayfa").arg(m_preview.pages.size()));
    } catch (const AppError& error) {
        // A half-typed template is normal while editing: the last good preview stays.
        m_status->setText(error.message());
    }
}

void TemplateEditor::save() {
    // Refreshing first cancels a pending timer and updates preview and status; a layout error is
    // caught inside refreshPreview, not here.
    refreshPreview();
    m_report.setTemplateText(m_text->toPlainText());
    m_report.saveTemplate();
    m_status->setText(QStringLiteral("Kaydedildi: %1").arg(m_report.templatePath()));
}

} // namespace mirvak::report
