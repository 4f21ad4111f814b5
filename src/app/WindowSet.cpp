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
#include "main/Anaform1.h"
#include "params/Paramform.h"
#include "reports/Departmanrap.h"
#include "reports/Gunlukhesap.h"
#include "reports/Gunlukrap.h"
#include "reports/Kasarap.h"
#include "reports/ReportDesigns.h"
#include "search/Bulform.h"

namespace mirvak {

template <typename Window> Window* WindowSet::adopt(std::unique_ptr<Window> window) {
    Window* raw = window.get();
    m_order.push_back(raw);
    m_owned.push_back(std::move(window));
    return raw;
}

WindowSet::WindowSet(const QString& settingsPath) : priceLog(priceLogPathBeside(settingsPath)) {
    // The fixed order of creation; secondary windows are children of the main window so that
    // they open centred on it.
    BarkodForm1 = adopt(std::make_unique<TBarkodForm1>(connection, settingsPath));
    QWidget* main = BarkodForm1;
    Resim1 = adopt(std::make_unique<TResim1>(main));
    MesajForm1 = adopt(std::make_unique<TMesajForm1>(main));
    ParamForm1 = adopt(std::make_unique<TParamForm1>(connection, settingsPath, main));
    GrupTanim1 = adopt(std::make_unique<TGrupTanim1>(connection, MesajForm1, main));
    BirimForm1 = adopt(std::make_unique<TBirimForm1>(connection, MesajForm1, main));
    FiyatDegis1 = adopt(std::make_unique<TFiyatDegis1>(connection, priceLog, BarkodForm1->settings().azamiFiyat,
                                                       MesajForm1, main));
    BulForm1 = adopt(std::make_unique<TBulForm1>(connection, *ParamForm1, main));
    CariBul1 = adopt(std::make_unique<TCariBul1>(connection, main));
    GunlukSatis1 = adopt(std::make_unique<TGunlukSatis1>(connection, main));
    OzelKod1 = adopt(std::make_unique<TOzelKod1>(connection, MesajForm1, main));
    HareketForm1 = adopt(std::make_unique<THareketForm1>(connection, main));
    ParaUstu1 = adopt(std::make_unique<TParaUstu1>(main));
    GunlukHesap1 = adopt(std::make_unique<TGunlukHesap1>(connection, *ParamForm1, main));
    DepartmanRap1 = adopt(std::make_unique<TDepartmanRap1>(connection, main));
    KasaRapor1 = adopt(std::make_unique<TKasaRapor1>(connection, main));
    FiyatLog1 = adopt(std::make_unique<TFiyatLog1>(priceLog, main));
    BarkodForm1->setStartupPeers(ParamForm1, BirimForm1, GrupTanim1);
    connectMainWindow();
    connectBackOffice();
    connectReports();
    // The report dialogs start with the filters of their last run.
    for (ReportDialog* dialog : std::initializer_list<ReportDialog*>{GunlukSatis1, GunlukHesap1, DepartmanRap1, KasaRapor1})
        dialog->rememberFiltersIn(settingsPath);
}

void WindowSet::connectMainWindow() {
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

void WindowSet::connectBackOffice() {
    TBarkodForm1* main = BarkodForm1;
    QObject::connect(main, &TBarkodForm1::customerSearchRequested, CariBul1, &QWidget::show);
    QObject::connect(main, &TBarkodForm1::unitsRequested, BirimForm1, &QWidget::show);
    QObject::connect(main, &TBarkodForm1::groupsRequested, GrupTanim1, &QWidget::show);
    // The special-code table is made when missing, so it is opened at its first showing.
    QObject::connect(main, &TBarkodForm1::specialCodesRequested, OzelKod1, [this] {
        guarded(BarkodForm1, [this] {
            OzelKod1->openTable();
            OzelKod1->show();
        });
    });
    QObject::connect(main, &TBarkodForm1::movementsRequested, HareketForm1, [this] {
        guarded(BarkodForm1, [this] {
            HareketForm1->openQueries();
            HareketForm1->show();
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
    QObject::connect(BarkodForm1, &TBarkodForm1::dailySalesRequested, GunlukSatis1, &QWidget::show);
    QObject::connect(BarkodForm1, &TBarkodForm1::cashSummaryRequested, GunlukHesap1, &QWidget::show);
    QObject::connect(BarkodForm1, &TBarkodForm1::departmentReportRequested, DepartmanRap1, &QWidget::show);
    QObject::connect(BarkodForm1, &TBarkodForm1::cashRegisterReportRequested, KasaRapor1, &QWidget::show);
    QObject::connect(BarkodForm1, &TBarkodForm1::dailySalesDesignRequested, GunlukSatis1,
                     [this] { guarded(BarkodForm1, [this] { designDailySales(*GunlukSatis1, BarkodForm1); }); });
    QObject::connect(BarkodForm1, &TBarkodForm1::cashSummaryDesignRequested, GunlukHesap1,
                     [this] { guarded(BarkodForm1, [this] { designCashSummary(*GunlukHesap1, BarkodForm1); }); });
    QObject::connect(BarkodForm1, &TBarkodForm1::departmentDesignRequested, DepartmanRap1,
                     [this] { guarded(BarkodForm1, [this] { designDepartment(*DepartmanRap1, BarkodForm1); }); });
    // The first showing lists the cash registers, with the terminal's own chosen.
    BarkodForm1->setCashRegisterListFill([this] { KasaRapor1->fillCashRegisters(ParamForm1->cashRegister()); });
}

WindowSet::~WindowSet() {
    // Reverse order of creation; the connection, declared first, goes last.
    while (!m_owned.empty()) {
        m_owned.back().reset();
        m_owned.pop_back();
    }
}

} // namespace mirvak
