#include "app/WindowSet.h"

#include "backoffice/Birims.h"
#include "backoffice/Caribul.h"
#include "backoffice/Fiyatdegis.h"
#include "backoffice/FiyatLog.h"
#include "backoffice/Gruptanim.h"
#include "backoffice/Hareketform.h"
#include "backoffice/Mesajform.h"
#include "backoffice/Ozelk1.h"
#include "backoffice/Paraustu.h"
#include "backoffice/Resim.h"
#include "config/ErrorBox.h"
#include "config/ProgramSettings.h"
#include "main/Anaform1.h"
#include "params/Paramform.h"
#include "reports/Departmanrap.h"
#include "reports/Gunlukhesap.h"
#include "reports/Gunlukrap.h"
#include "reports/Kasarap.h"
#include "reports/ReportDesigns.h"
#include "search/Bulform.h"
#include "speech/TerminalVoice.h"

#include <QShortcut>

namespace mirvak {

namespace {

// Every side window closes with Esc, the look-up screen's key for "back to prices".
void closeWithEscape(QWidget* window) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window, window, &QWidget::close);
    escape->setObjectName(QStringLiteral("EscapeShortcut1"));
}

// A window opened from a menu takes the keys at once: without a window manager nothing else
// would make it active, and its Esc would go to the window behind.
void showActive(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

ManagerLock managerLockOf(const QString& settingsPath) {
    const ProgramSettings settings = ProgramSettings::read(settingsPath);
    return ManagerLock(settings.yoneticiPin, settings.yoneticiSureDk, settingsPath);
}

} // namespace

// Every side window closes with Esc; it is listed in the order of making.
template <typename Window> Window* WindowSet::listed(Window* window) {
    m_order.push_back(window);
    closeWithEscape(window);
    return window;
}

// Work that needs the open connection: at once when the main window has connected, else at its
// first showing.
void WindowSet::whenConnected(std::function<void()> step) {
    if (m_connected)
        guarded(BarkodForm1, step);
    else
        m_afterConnecting.push_back(std::move(step));
}

// A request of the main window, answered with the error box should making or opening a window fail.
template <typename Signal, typename Action> void WindowSet::onRequest(Signal signal, Action action) {
    QObject::connect(BarkodForm1, signal, BarkodForm1, [this, action] { guarded(BarkodForm1, [this, &action] { action(); }); });
}

WindowSet::WindowSet(const QString& settingsPath)
    : managerLock(managerLockOf(settingsPath)), priceLog(priceLogPathBeside(settingsPath)),
      m_settingsPath(settingsPath) {
    m_main = std::make_unique<TBarkodForm1>(connection, managerLock, settingsPath);
    BarkodForm1 = m_main.get();
    m_order.push_back(BarkodForm1);
    m_manager = BarkodForm1->settings().yonetici;
    connectMainWindow();
    connectVoice();
    connectBackOffice();
    connectReports();
}

TResim1* WindowSet::Resim1() {
    if (!m_resim)
        m_resim = listed(new TResim1(BarkodForm1));
    return m_resim;
}

TMesajForm1* WindowSet::MesajForm1() {
    if (!m_mesajForm)
        m_mesajForm = listed(new TMesajForm1(BarkodForm1));
    return m_mesajForm;
}

TParamForm1* WindowSet::ParamForm1() {
    if (m_paramForm)
        return m_paramForm;
    TParamForm1* params = m_paramForm = listed(new TParamForm1(connection, m_settingsPath, BarkodForm1));
    // The look-up reads the live "Depo :" field as it is edited, saved or not.
    QObject::connect(params, &TParamForm1::depotEdited, BarkodForm1, &TBarkodForm1::useDepot);
    QObject::connect(params, &TParamForm1::pinSaved, &managerLock, &ManagerLock::setPinHash);
    // A save reaches the menus, the status bar and the search's "Sil".
    QObject::connect(params, &TParamForm1::managerFlagSaved, BarkodForm1, &TBarkodForm1::applySavedManagerFlag);
    QObject::connect(params, &TParamForm1::managerFlagSaved, BarkodForm1, [this](bool manager) { m_manager = manager; });
    QObject::connect(params, &TParamForm1::depotSaved, BarkodForm1, &TBarkodForm1::showDepot);
    QObject::connect(params, &TParamForm1::speechSaved, BarkodForm1,
                     [this](bool spoken, int volume) { useVoice(spoken, volume); });
    // The settings read at start go into the window, at the main window's first showing.
    if (m_settingsRead)
        params->pushStartupSettings(BarkodForm1->settings());
    else
        QObject::connect(BarkodForm1, &TBarkodForm1::startupSettingsRead, params, &TParamForm1::pushStartupSettings);
    // Made before the first showing, the window checks its table on connecting; made later, its
    // opening from the menu checks it.
    if (!m_connected)
        whenConnected([params] { params->openPlsKart(); });
    return params;
}

TGrupTanim1* WindowSet::GrupTanim1() {
    if (!m_grupTanim) {
        TGrupTanim1* groups = m_grupTanim = listed(new TGrupTanim1(connection, MesajForm1(), BarkodForm1));
        whenConnected([groups] { groups->openTable(); });
    }
    return m_grupTanim;
}

TBirimForm1* WindowSet::BirimForm1() {
    if (!m_birimForm) {
        TBirimForm1* units = m_birimForm = listed(new TBirimForm1(connection, MesajForm1(), BarkodForm1));
        whenConnected([units] { units->openTable(); });
    }
    return m_birimForm;
}

TFiyatDegis1* WindowSet::FiyatDegis1() {
    if (!m_fiyatDegis) {
        m_fiyatDegis = listed(new TFiyatDegis1(connection, priceLog, BarkodForm1->settings().azamiFiyat, MesajForm1(),
                                               BarkodForm1));
        // After a new price the look-up runs again, so the screen shows what the tills now charge.
        QObject::connect(m_fiyatDegis, &TFiyatDegis1::priceChanged, BarkodForm1, &TBarkodForm1::repeatLastLookup);
    }
    return m_fiyatDegis;
}

TBulForm1* WindowSet::BulForm1() {
    if (m_bulForm)
        return m_bulForm;
    TParamForm1* params = ParamForm1();
    TBulForm1* search = m_bulForm = listed(new TBulForm1(connection, *params, managerLock, BarkodForm1));
    // Queued, so that the chosen product is looked up once the search window has closed.
    QObject::connect(search, &TBulForm1::productChosen, BarkodForm1, &TBarkodForm1::showChosenProduct,
                     Qt::QueuedConnection);
    // Only a manager may delete stock cards from the search window; a kiosk's customer sees
    // neither purchase prices nor stock there.
    search->setManager(m_manager);
    QObject::connect(params, &TParamForm1::managerFlagSaved, search, &TBulForm1::setManager);
    search->setCustomerView(BarkodForm1->showsCustomerScreen());
    QObject::connect(BarkodForm1, &TBarkodForm1::customerScreenChanged, search, &TBulForm1::setCustomerView);
    search->showKeyboard(m_keyboardShown);
    QObject::connect(BarkodForm1, &TBarkodForm1::keyboardToggled, search, &TBulForm1::showKeyboard);
    return search;
}

TCariBul1* WindowSet::CariBul1() {
    if (!m_cariBul)
        m_cariBul = listed(new TCariBul1(connection, BarkodForm1));
    return m_cariBul;
}

TGunlukSatis1* WindowSet::GunlukSatis1() {
    if (!m_gunlukSatis) {
        m_gunlukSatis = listed(new TGunlukSatis1(connection, BarkodForm1));
        // The report dialogs start with the filters of their last run.
        m_gunlukSatis->rememberFiltersIn(m_settingsPath);
    }
    return m_gunlukSatis;
}

TOzelKod1* WindowSet::OzelKod1() {
    if (!m_ozelKod)
        m_ozelKod = listed(new TOzelKod1(connection, MesajForm1(), BarkodForm1));
    return m_ozelKod;
}

THareketForm1* WindowSet::HareketForm1() {
    if (!m_hareketForm)
        m_hareketForm = listed(new THareketForm1(connection, BarkodForm1));
    return m_hareketForm;
}

TParaUstu1* WindowSet::ParaUstu1() {
    if (!m_paraUstu)
        m_paraUstu = listed(new TParaUstu1(BarkodForm1));
    return m_paraUstu;
}

TGunlukHesap1* WindowSet::GunlukHesap1() {
    if (!m_gunlukHesap) {
        TParamForm1* params = ParamForm1();
        m_gunlukHesap = listed(new TGunlukHesap1(connection, *params, BarkodForm1));
        m_gunlukHesap->rememberFiltersIn(m_settingsPath);
    }
    return m_gunlukHesap;
}

TDepartmanRap1* WindowSet::DepartmanRap1() {
    if (!m_departmanRap) {
        m_departmanRap = listed(new TDepartmanRap1(connection, BarkodForm1));
        m_departmanRap->rememberFiltersIn(m_settingsPath);
    }
    return m_departmanRap;
}

TKasaRapor1* WindowSet::KasaRapor1() {
    if (!m_kasaRapor) {
        TParamForm1* params = ParamForm1();
        TKasaRapor1* report = m_kasaRapor = listed(new TKasaRapor1(connection, BarkodForm1));
        report->rememberFiltersIn(m_settingsPath);
        whenConnected([report, params] { report->fillCashRegisters(params->cashRegister()); });
    }
    return m_kasaRapor;
}

TFiyatLog1* WindowSet::FiyatLog1() {
    if (!m_fiyatLog)
        m_fiyatLog = listed(new TFiyatLog1(priceLog, BarkodForm1));
    return m_fiyatLog;
}

void WindowSet::connectMainWindow() {
    // The first showing: the settings read at start go into the parameters window; once
    // connected, the windows that need it open their tables and lists.
    QObject::connect(BarkodForm1, &TBarkodForm1::startupSettingsRead, BarkodForm1, [this] { m_settingsRead = true; });
    QObject::connect(BarkodForm1, &TBarkodForm1::firstShown, BarkodForm1, [this] {
        m_connected = true;
        const std::vector<std::function<void()>> steps = std::move(m_afterConnecting);
        m_afterConnecting.clear();
        guarded(BarkodForm1, [&steps] {
            for (const std::function<void()>& step : steps)
                step();
        });
    });
    QObject::connect(BarkodForm1, &TBarkodForm1::keyboardToggled, BarkodForm1,
                     [this](bool shown) { m_keyboardShown = shown; });
    onRequest(&TBarkodForm1::parametersRequested, [this] { ParamForm1()->openFromMenu(); });
    onRequest(&TBarkodForm1::productSearchRequested, [this] { BulForm1()->exec(); });
}

// Spoken prices as the settings read at start ask for them.
void WindowSet::connectVoice() {
    useVoice(BarkodForm1->settings().sesliFiyat, BarkodForm1->settings().sesDuzeyi);
}

// Spoken prices: the voice says what the look-up screen has drawn, stops at the next key and
// repeats on Enter in the empty field. A voice that cannot speak is reported once; the prices
// stay on the screen. A save of the parameters window turns it on or off, or changes its volume.
void WindowSet::useVoice(bool spoken, int volumePercent) {
    if (!spoken) {
        delete std::exchange(voice, nullptr);
        return;
    }
    if (voice) {
        voice->player().setVolume(volumePercent);
        return;
    }
    voice = new TerminalVoice(volumePercent, BarkodForm1->settings().azamiFiyat, BarkodForm1);
    QObject::connect(BarkodForm1, &TBarkodForm1::entryKeyPressed, voice, &TerminalVoice::stop);
    QObject::connect(BarkodForm1, &TBarkodForm1::answerShown, voice, &TerminalVoice::sayAnswer);
    QObject::connect(BarkodForm1, &TBarkodForm1::choiceShown, voice, &TerminalVoice::sayChoice);
    QObject::connect(BarkodForm1, &TBarkodForm1::repeatRequested, voice, &TerminalVoice::repeat);
    QObject::connect(BarkodForm1, &TBarkodForm1::idleScreenShown, voice, &TerminalVoice::expectNewCustomer);
    QObject::connect(BarkodForm1, &TBarkodForm1::screenTouched, voice, &TerminalVoice::greet);
    QObject::connect(&voice->player(), &SpeechPlayer::failed, BarkodForm1, [this](const QString& message) {
        if (!std::exchange(m_voiceFailureShown, true))
            showError(BarkodForm1, message);
    });
}

void WindowSet::connectBackOffice() {
    onRequest(&TBarkodForm1::customerSearchRequested, [this] { showActive(CariBul1()); });
    onRequest(&TBarkodForm1::unitsRequested, [this] { showActive(BirimForm1()); });
    onRequest(&TBarkodForm1::groupsRequested, [this] { showActive(GrupTanim1()); });
    // The special-code table is looked for (and made on the embedded database) at each showing:
    // a missing one is named with the script that makes it.
    onRequest(&TBarkodForm1::specialCodesRequested, [this] {
        OzelKod1()->openTable();
        showActive(OzelKod1());
    });
    onRequest(&TBarkodForm1::movementsRequested, [this] {
        HareketForm1()->openQueries();
        showActive(HareketForm1());
    });
    onRequest(&TBarkodForm1::priceChangeRequested, [this] { FiyatDegis1()->openFor(BarkodForm1->productOnScreen()); });
    onRequest(&TBarkodForm1::priceLogRequested, [this] { FiyatLog1()->openFromMenu(); });
    onRequest(&TBarkodForm1::changeCalculatorRequested, [this] { ParaUstu1()->openFor(BarkodForm1->priceOnScreen()); });
}

void WindowSet::connectReports() {
    // The report dialogs are modeless: the look-up screen goes on working beside them.
    onRequest(&TBarkodForm1::dailySalesRequested, [this] { showActive(GunlukSatis1()); });
    onRequest(&TBarkodForm1::cashSummaryRequested, [this] { showActive(GunlukHesap1()); });
    onRequest(&TBarkodForm1::departmentReportRequested, [this] { showActive(DepartmanRap1()); });
    onRequest(&TBarkodForm1::cashRegisterReportRequested, [this] { showActive(KasaRapor1()); });
    onRequest(&TBarkodForm1::dailySalesDesignRequested, [this] { designDailySales(*GunlukSatis1(), BarkodForm1); });
    onRequest(&TBarkodForm1::cashSummaryDesignRequested, [this] { designCashSummary(*GunlukHesap1(), BarkodForm1); });
    onRequest(&TBarkodForm1::departmentDesignRequested, [this] { designDepartment(*DepartmanRap1(), BarkodForm1); });
}

// The windows go in the reverse order of their making: the main window's children first (taken
// out of it as they go), then the main window itself, then the lock and the connection.
WindowSet::~WindowSet() {
    for (auto window = m_order.rbegin(); window != m_order.rend(); ++window)
        if (*window != BarkodForm1)
            delete *window;
}

} // namespace mirvak
