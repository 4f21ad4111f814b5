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

ManagerLock managerLockOf(const ProgramSettings& settings) {
    return ManagerLock(settings.yoneticiPin, settings.yoneticiSureDk);
}

} // namespace

template <typename Window> Window* WindowSet::listed(Window* window) {
    m_order.push_back(window);
    return window;
}

WindowSet::WindowSet(const QString& settingsPath)
    : managerLock(managerLockOf(ProgramSettings::read(settingsPath))), priceLog(priceLogPathBeside(settingsPath)) {
    // The fixed order of creation. The main window owns the others as its children: one owner,
    // which destroys them with itself.
    m_main = std::make_unique<TBarkodForm1>(connection, managerLock, settingsPath);
    BarkodForm1 = listed(m_main.get());
    QWidget* main = BarkodForm1;
    Resim1 = listed(new TResim1(main));
    MesajForm1 = listed(new TMesajForm1(main));
    ParamForm1 = listed(new TParamForm1(connection, settingsPath, main));
    GrupTanim1 = listed(new TGrupTanim1(connection, MesajForm1, main));
    BirimForm1 = listed(new TBirimForm1(connection, MesajForm1, main));
    FiyatDegis1 = listed(
        new TFiyatDegis1(connection, priceLog, BarkodForm1->settings().azamiFiyat, MesajForm1, main));
    BulForm1 = listed(new TBulForm1(connection, *ParamForm1, managerLock, main));
    CariBul1 = listed(new TCariBul1(connection, main));
    GunlukSatis1 = listed(new TGunlukSatis1(connection, main));
    OzelKod1 = listed(new TOzelKod1(connection, MesajForm1, main));
    HareketForm1 = listed(new THareketForm1(connection, main));
    ParaUstu1 = listed(new TParaUstu1(main));
    GunlukHesap1 = listed(new TGunlukHesap1(connection, *ParamForm1, main));
    DepartmanRap1 = listed(new TDepartmanRap1(connection, main));
    KasaRapor1 = listed(new TKasaRapor1(connection, main));
    FiyatLog1 = listed(new TFiyatLog1(priceLog, main));
    for (QWidget* window : m_order)
        if (window != main)
            closeWithEscape(window);
    connectMainWindow();
    connectBackOffice();
    connectReports();
    // The report dialogs start with the filters of their last run.
    for (ReportDialog* dialog : std::initializer_list<ReportDialog*>{GunlukSatis1, GunlukHesap1, DepartmanRap1, KasaRapor1})
        dialog->rememberFiltersIn(settingsPath);
}

void WindowSet::connectMainWindow() {
    // The first showing: the settings read at start go into the parameters window; once
    // connected, the windows that need it open their tables and lists.
    QObject::connect(BarkodForm1, &TBarkodForm1::startupSettingsRead, ParamForm1,
                     &TParamForm1::pushStartupSettings);
    QObject::connect(BarkodForm1, &TBarkodForm1::firstShown, BarkodForm1, [this] {
        guarded(BarkodForm1, [this] {
            BirimForm1->openTable();
            GrupTanim1->openTable();
            ParamForm1->openPlsKart();
            KasaRapor1->fillCashRegisters(ParamForm1->cashRegister());
        });
    });
    // The look-up reads the live "Depo :" field as it is edited, saved or not.
    BarkodForm1->useDepot(ParamForm1->depot());
    QObject::connect(ParamForm1, &TParamForm1::depotEdited, BarkodForm1, &TBarkodForm1::useDepot);
    QObject::connect(ParamForm1, &TParamForm1::pinSaved, &managerLock, &ManagerLock::setPinHash);

    QObject::connect(BarkodForm1, &TBarkodForm1::parametersRequested, ParamForm1, &TParamForm1::openFromMenu);
    QObject::connect(BarkodForm1, &TBarkodForm1::productSearchRequested, BulForm1, &QDialog::exec);
    // Queued, so that the chosen product is looked up once the search window has closed.
    QObject::connect(BulForm1, &TBulForm1::productChosen, BarkodForm1, &TBarkodForm1::showChosenProduct,
                     Qt::QueuedConnection);

    // A save in the parameters window reaches the menus, the status bar and the search's "Sil".
    QObject::connect(ParamForm1, &TParamForm1::managerFlagSaved, BarkodForm1, &TBarkodForm1::applySavedManagerFlag);
    QObject::connect(ParamForm1, &TParamForm1::depotSaved, BarkodForm1, &TBarkodForm1::showDepot);
    // Only a manager may delete stock cards from the search window; a kiosk's customer sees
    // neither purchase prices nor stock there.
    BulForm1->setManager(BarkodForm1->settings().yonetici);
    QObject::connect(ParamForm1, &TParamForm1::managerFlagSaved, BulForm1, &TBulForm1::setManager);
    BulForm1->setCustomerView(BarkodForm1->showsCustomerScreen());
    QObject::connect(BarkodForm1, &TBarkodForm1::customerScreenChanged, BulForm1,
                     &TBulForm1::setCustomerView);
    QObject::connect(BarkodForm1, &TBarkodForm1::keyboardToggled, BulForm1, &TBulForm1::showKeyboard);
}

void WindowSet::connectBackOffice() {
    TBarkodForm1* main = BarkodForm1;
    QObject::connect(main, &TBarkodForm1::customerSearchRequested, CariBul1,
                     [window = CariBul1] { showActive(window); });
    QObject::connect(main, &TBarkodForm1::unitsRequested, BirimForm1,
                     [window = BirimForm1] { showActive(window); });
    QObject::connect(main, &TBarkodForm1::groupsRequested, GrupTanim1,
                     [window = GrupTanim1] { showActive(window); });
    // The special-code table is looked for (and made on the embedded database) at each showing:
    // a missing one is named with the script that makes it.
    QObject::connect(main, &TBarkodForm1::specialCodesRequested, OzelKod1, [this] {
        guarded(BarkodForm1, [this] {
            OzelKod1->openTable();
            showActive(OzelKod1);
        });
    });
    QObject::connect(main, &TBarkodForm1::movementsRequested, HareketForm1, [this] {
        guarded(BarkodForm1, [this] {
            HareketForm1->openQueries();
            showActive(HareketForm1);
        });
    });
    QObject::connect(main, &TBarkodForm1::priceChangeRequested, FiyatDegis1,
                     [this] { guarded(BarkodForm1, [this] { FiyatDegis1->openFor(BarkodForm1->productOnScreen()); }); });
    // After a new price the look-up runs again, so the screen shows what the tills now charge.
    QObject::connect(FiyatDegis1, &TFiyatDegis1::priceChanged, main, &TBarkodForm1::repeatLastLookup);
    QObject::connect(main, &TBarkodForm1::priceLogRequested, FiyatLog1, &TFiyatLog1::openFromMenu);
    QObject::connect(main, &TBarkodForm1::changeCalculatorRequested, ParaUstu1,
                     [this] { ParaUstu1->openFor(BarkodForm1->priceOnScreen()); });
}

void WindowSet::connectReports() {
    // The report dialogs are modeless: the look-up screen goes on working beside them.
    QObject::connect(BarkodForm1, &TBarkodForm1::dailySalesRequested, GunlukSatis1,
                     [window = GunlukSatis1] { showActive(window); });
    QObject::connect(BarkodForm1, &TBarkodForm1::cashSummaryRequested, GunlukHesap1,
                     [window = GunlukHesap1] { showActive(window); });
    QObject::connect(BarkodForm1, &TBarkodForm1::departmentReportRequested, DepartmanRap1,
                     [window = DepartmanRap1] { showActive(window); });
    QObject::connect(BarkodForm1, &TBarkodForm1::cashRegisterReportRequested, KasaRapor1,
                     [window = KasaRapor1] { showActive(window); });
    QObject::connect(BarkodForm1, &TBarkodForm1::dailySalesDesignRequested, GunlukSatis1,
                     [this] { guarded(BarkodForm1, [this] { designDailySales(*GunlukSatis1, BarkodForm1); }); });
    QObject::connect(BarkodForm1, &TBarkodForm1::cashSummaryDesignRequested, GunlukHesap1,
                     [this] { guarded(BarkodForm1, [this] { designCashSummary(*GunlukHesap1, BarkodForm1); }); });
    QObject::connect(BarkodForm1, &TBarkodForm1::departmentDesignRequested, DepartmanRap1,
                     [this] { guarded(BarkodForm1, [this] { designDepartment(*DepartmanRap1, BarkodForm1); }); });
}

// The windows go in the reverse order of their making: the main window's children first (taken
// out of it as they go), then the main window itself, then the lock and the connection.
WindowSet::~WindowSet() {
    for (auto window = m_order.rbegin(); window != m_order.rend(); ++window)
        if (*window != BarkodForm1)
            delete *window;
}

} // namespace mirvak
