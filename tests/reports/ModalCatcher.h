#pragma once

#include "engine/EngineFixture.h"
#include "reports/engine/ReportWindows.h"

#include <QDialog>

#include <functional>

namespace mirvak::test {

// Runs the modal windows of the report engine through a test body instead of a modal loop.
class ModalCatcher {
public:
    explicit ModalCatcher(std::function<void(QDialog&)> body = {}) : m_body(std::move(body)) {
        m_previous = report::setModalHook([this](QDialog& dialog) {
            ++count;
            if (m_body)
                m_body(dialog);
        });
    }
    ~ModalCatcher() { report::setModalHook(m_previous); }
    ModalCatcher(const ModalCatcher&) = delete;
    ModalCatcher& operator=(const ModalCatcher&) = delete;

    int count = 0;

private:
    std::function<void(QDialog&)> m_body;
    report::ModalHook m_previous;
};

// The texts of every page of a prepared report, in order.
inline QStringList allTexts(const report::PreparedReport& prepared) {
    QStringList texts;
    for (std::size_t page = 0; page < prepared.pages.size(); ++page)
        texts << pageTexts(prepared, int(page));
    return texts;
}

} // namespace mirvak::test
