#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

namespace mirvak {

class TBarkodForm1;
class TParamForm1;
class TBulForm1;

// Creates every window of the program once, in the fixed order, hands each the peers it needs,
// and destroys them in reverse order. Only the main window is shown.
class WindowSet {
public:
    explicit WindowSet(const QString& settingsPath);
    ~WindowSet();
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    TBarkodForm1* BarkodForm1 = nullptr;
    TParamForm1* ParamForm1 = nullptr;
    TBulForm1* BulForm1 = nullptr;

    // The windows in the order of their creation.
    const std::vector<QWidget*>& windows() const { return m_order; }

private:
    template <typename Window> Window* adopt(std::unique_ptr<Window> window);

    std::vector<std::unique_ptr<QWidget>> m_owned;
    std::vector<QWidget*> m_order;
};

} // namespace mirvak
