#pragma once

#include "reports/engine/Renderer.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QTimer;

namespace mirvak::report {

class PageView;
class Report;

// The template editor: the template text beside a preview of its first pages on the data
// sources as they stand, refreshed a moment after each change; "Kaydet" writes the file.
class TemplateEditor : public QDialog {
    Q_OBJECT
public:
    explicit TemplateEditor(Report& report, QWidget* parent = nullptr);
    ~TemplateEditor() override;

    // Lays the edited text out at once (the editor also does so by itself after typing stops).
    void refreshPreview();
    const PreparedReport& preview() const { return m_preview; }
    void save();

private:
    Report& m_report;
    PreparedReport m_preview;
    QPlainTextEdit* m_text;
    PageView* m_view;
    QLabel* m_status;
    QTimer* m_refresh;
};

} // namespace mirvak::report
