#include "app/WindowSet.h"

#include "main/Anaform1.h"
#include "params/Paramform.h"
#include "search/Bulform.h"

namespace mirvak {

template <typename Window> Window* WindowSet::adopt(std::unique_ptr<Window> window) {
    Window* raw = window.get();
    m_order.push_back(raw);
    m_owned.push_back(std::move(window));
    return raw;
}

WindowSet::WindowSet(const QString& settingsPath) {
    BarkodForm1 = adopt(std::make_unique<TBarkodForm1>(connection, settingsPath));
    // Secondary windows are children of the main window so that they open centred on it.
    ParamForm1 = adopt(std::make_unique<TParamForm1>(connection, settingsPath, BarkodForm1));
    BulForm1 = adopt(std::make_unique<TBulForm1>(connection, *ParamForm1, BarkodForm1));
    BarkodForm1->setParamForm(ParamForm1);
    connectWindows();
}

void WindowSet::connectWindows() {
    QObject::connect(BarkodForm1, &TBarkodForm1::parametersRequested, ParamForm1, &TParamForm1::openFromMenu);
    QObject::connect(BarkodForm1, &TBarkodForm1::productSearchRequested, BulForm1, &QDialog::exec);
    // Queued, so that the chosen product is looked up once the search window has closed.
    QObject::connect(BulForm1, &TBulForm1::productChosen, BarkodForm1, &TBarkodForm1::showChosenProduct,
                     Qt::QueuedConnection);

    // A save in the parameters window reaches the menus, the status bar and the search's "Sil".
    QObject::connect(ParamForm1, &TParamForm1::managerFlagSaved, BarkodForm1, &TBarkodForm1::applySavedManagerFlag);
    QObject::connect(ParamForm1, &TParamForm1::depotSaved, BarkodForm1, &TBarkodForm1::showDepot);
    // Only a manager may delete stock cards from the search window.
    BulForm1->setManager(BarkodForm1->settings().yonetici);
    QObject::connect(ParamForm1, &TParamForm1::managerFlagSaved, BulForm1, &TBulForm1::setManager);
}

WindowSet::~WindowSet() {
    // Reverse order of creation; the connection, declared first, goes last.
    while (!m_owned.empty()) {
        m_owned.back().reset();
        m_owned.pop_back();
    }
}

} // namespace mirvak
