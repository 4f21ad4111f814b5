#pragma once

#include "data/Connection.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

namespace mirvak {

class TBarkodForm1;
class TParamForm1;
class TBulForm1;

// Owns the program's one database connection and every window: creates the windows once, in
// the fixed order, hands each the peers it needs, connects what one window asks of another, and
// destroys them in reverse order. Only the main window is shown.
class WindowSet {
public:
    explicit WindowSet(const QString& settingsPath);
    ~WindowSet();
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    // ADOConnection2: opened at the main window's first showing; outlives every window.
    Connection connection;

    TBarkodForm1* BarkodForm1 = nullptr;
    TParamForm1* ParamForm1 = nullptr;
    TBulForm1* BulForm1 = nullptr;

    // The windows in the order of their creation.
    const std::vector<QWidget*>& windows() const { return m_order; }

private:
    template <typename Window> Window* adopt(std::unique_ptr<Window> window);
    void connectWindows();

    std::vector<std::unique_ptr<QWidget>> m_owned;
    std::vector<QWidget*> m_order;
};

} // namespace mirvak
