#pragma once

#include "backoffice/PriceChange.h"
#include "config/ProgramSettings.h"
#include "data/Connection.h"
#include "main/LookupDecision.h"
#include "main/PriceLookup.h"
#include "main/WeighedLabel.h"
#include "main/WindowState.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

namespace mirvak {

class AnchoredPage;
class CurrencyEdit;
class FittingLineEdit;
class KioskChoices;
class ManagerLock;
class NotFoundSound;
class OnScreenKeyboard;
class SnapshotRefresher;
class SnapshotStatus;
class StatusPanels;

// The price look-up screen: the terminal's main window. It works on the program's one database
// connection (ADOConnection2, owned by the window set) and keeps the copy of the program settings
// read at start. What other windows do, it asks for through its signals; the window set connects
// them. Manager actions go through the manager lock; on a kiosk the customer's screen has none.
class TBarkodForm1 : public QMainWindow {
    Q_OBJECT
public:
    TBarkodForm1(Connection& connection, ManagerLock& managerLock, QString settingsPath,
                 QWidget* parent = nullptr);
    ~TBarkodForm1() override;

    Connection& ADOConnection2() { return m_connection; }
    // The look-up of the entry field (its source, its pauses while the host is away).
    PriceLookup& StokDB1() { return m_lookup; }
    const ProgramSettings& settings() const { return m_settings; }
    const QString& settingsPath() const { return m_settingsPath; }

    // The second half of start-up, run at the first showing.
    void FormShow();
    // The key-press handler of the entry field: Enter looks the entry up.
    void BarkodGir(int key);
    void Timer1Timer();
    void Parametreler1Click();
    // The search button beside the entry field and the entry field's own button.
    void UrunListeAc();
    void Hakknda1Click();
    void HesapMakinesi1Click();
    void k1Click();
    // "İşlemler" > "Terazi Dosyası": the scale file of the weighed products.
    void TeraziDosyas1Click();
    // The report operations: two dialogs, the three template designs, and one that does nothing.
    void DepartmanRapMenu1Click() { emit departmentReportRequested(); }
    void KasaRapo1Click() { emit cashRegisterReportRequested(); }
    void TediyeMenu1Click() {}
    void SatrDzenle1Click() { emit dailySalesDesignRequested(); }
    void HesapRapDzenle1Click() { emit cashSummaryDesignRequested(); }
    void DepartmanRapDzenle1Click() { emit departmentDesignRequested(); }

    // The product the look-up screen shows, for the price change; none before the first.
    std::optional<PriceChangeProduct> productOnScreen() const;
    // The price the look-up screen shows; 0 before the first product.
    double priceOnScreen() const;
    // Looks up again what was looked up last, so that the screen shows a changed price.
    void repeatLastLookup();

    // The manager flag as a save of the parameters window applies it: the menus "İşlemler" and
    // "Rapor" and the entry "İade" of the pop-up menu follow it.
    void applySavedManagerFlag(bool manager);

    // The depot panel of the status bar, when the parameters window saves another depot.
    void showDepot(const QString& depot);
    // The depot of the look-up: the parameters window's live "Depo :" field, as it is edited.
    void useDepot(const QString& depot) { m_depot = depot; }

    // A kiosk whose manager's menus are shut: the screen offers a customer nothing but prices.
    bool showsCustomerScreen() const;

signals:
    // The first showing, before connecting: the settings read at start go to the parameters window.
    void startupSettingsRead(const ProgramSettings& settings);
    // The first showing has connected: the windows that need it open their tables and lists.
    void firstShown();
    // A kiosk's screen turned to the customer (manager's menus shut) or to the manager.
    void customerScreenChanged(bool customer);
    // The on-screen keyboard was switched on or off.
    void keyboardToggled(bool shown);
    // For the terminal's voice: an answer of the look-up is on the screen, drawn; the arrows moved
    // onto a kiosk's choice; a key reached the entry field; Enter in the empty field asks for the
    // last answer again; the idle screen waits for the next customer; a customer touched the
    // screen where the description stands.
    void answerShown(const LookupDecision& decision);
    void choiceShown(const StockRow& row, int position);
    void entryKeyPressed();
    void repeatRequested();
    void idleScreenShown();
    void screenTouched();

    void parametersRequested();
    void productSearchRequested();
    // The entries of the manager's "İşlemler" menu that open other windows.
    void customerSearchRequested();
    void unitsRequested();
    void groupsRequested();
    void specialCodesRequested();
    void movementsRequested();
    void priceChangeRequested();
    void priceLogRequested();
    void changeCalculatorRequested();
    // The entries of the manager's "Rapor" menu.
    void dailySalesRequested();
    void cashSummaryRequested();
    void departmentReportRequested();
    void cashRegisterReportRequested();
    // "Rapor" > "Şablonlar": a report's template in the template editor, on sample data.
    void dailySalesDesignRequested();
    void cashSummaryDesignRequested();
    void departmentDesignRequested();

public slots:
    // A product chosen elsewhere is looked up as if it had been typed and Enter pressed.
    void showChosenProduct(const QString& code);

protected:
    void setVisible(bool visible) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPage();
    void buildLookupControls();
    void buildMenus();
    void buildOperationsMenu();
    void buildPopupMenu();
    void buildStatusBars();
    void buildKeysMenu();
    // Connects a manager's action: it runs only when the manager lock lets it.
    void connectManagerAction(QAction* action, void (TBarkodForm1::*run)());
    bool managerMayAct();
    void toggleManagerScreen();
    void applyScreenMode();
    void toggleKeyboard();
    // The window never opens larger than the screen's free area, its frame included.
    void fitOnScreen();
    void applyManagerFlag(bool manager);
    void FormActivate();
    void FormDeactivate();
    void FormClose();
    void lookUpEntry();
    // Shows the one product the text finds, or reports that none or several match.
    void lookUp(const QString& text, const QString& depot);
    void showDecision(const LookupDecision& decision);
    // Tells the answer's listeners once it is drawn.
    void announce(const LookupDecision& decision);
    void showProduct(const StockRow& row);
    void showWeighedSale(const WeighedSale& sale);
    void reportNotFound(const LookupDecision& decision);
    // The server panel says when prices come from the snapshot because the host is away.
    void showPriceSource();
    void startSnapshotRefresh();
    // Kiosk: texts in the description's place, the products of an ambiguous entry to choose from,
    // and the idle screen after a while without a scan.
    void buildKioskControls();
    void layOutCustomerScreen();
    // The line under the price on the customer's screen: a weighed label's reckoning.
    void showPriceNote(const QString& text);
    void showKioskText(const QString& text);
    void showChoices(const LookupDecision& decision);
    void pickChoice(const StockRow& row);
    void hideChoices();
    void restartIdleTimer();
    void showIdleScreen();

    QString m_settingsPath;
    ProgramSettings m_settings;
    Connection& m_connection;
    ManagerLock& m_managerLock;
    PriceLookup m_lookup{m_connection}; // StokDB1
    WindowState m_windowState;
    QString m_depot; // the live depot
    std::optional<StockRow> m_shownProduct;
    QString m_lastLookup; // the text that found the product on screen
    NotFoundSound* m_notFoundSound = nullptr;
    SnapshotRefresher* m_snapshotRefresher = nullptr;
    QString m_serverText; // the server panel's text while the host answers
    bool m_shown = false;

    QTabWidget* PageControl1 = nullptr; // page control; one page "Perakende Satış"
    AnchoredPage* TabSheet1 = nullptr; // "Perakende Satış"
    QLabel* Image1 = nullptr; // store logo
    QLabel* Image3 = nullptr; // "Fiyat Gör" picture
    QLineEdit* Edit6 = nullptr; // salesperson (read-only)
    QToolButton* SpeedButton3 = nullptr; // product search, hint "Stok Bul"
    QToolButton* SpeedButton7 = nullptr; // "K": the on-screen keyboard
    QLabel* Label1 = nullptr; // "Stok [CİNSİ KOD BARKOD] Ara"
    QLineEdit* cxEdit1 = nullptr; // the entry field, at most 20 characters typed
    QLabel* Label3 = nullptr; // "Birim"
    FittingLineEdit* cxTextEdit1 = nullptr; // unit
    QLabel* Label2 = nullptr; // "Fiyat"
    CurrencyEdit* cxCurrencyEdit6 = nullptr; // price
    QPlainTextEdit* Memo1 = nullptr; // description
    StatusPanels* StatusBar1 = nullptr; // "Firma:", server, "Depo:", depot, "Tarih:", date, "Saat:", time, "Yazı:"
    StatusPanels* StatusBar2 = nullptr; // one empty panel
    SnapshotStatus* SnapshotPanel1 = nullptr; // the age of the price copy, at the end of StatusBar1
    OnScreenKeyboard* Keyboard1 = nullptr; // below the page, for touch screens
    QMenu* Ayarlar1 = nullptr; // "Ayarlar" > "Parametreler"
    QMenu* lemler1 = nullptr; // "İşlemler" (manager)
    QMenu* Rapor1 = nullptr; // "Rapor" (manager)
    QMenu* Yazdr1 = nullptr; // "Tuşlar": the keys of the terminal
    QMenu* Yardm1 = nullptr; // "Yardım": "Hakkında", "Hesap Makinesi", "Sanal Klavye"
    QAction* k1 = nullptr; // "Çıkış"
    QMenu* PopupMenu1 = nullptr; // the till's pop-up menu
    QAction* ade1 = nullptr;
    QAction* FiyatDeitir1 = nullptr; // "Fiyat Değiştir" F8, in "İşlemler" and the pop-up menu // "İade" F12 (manager)
    QTimer* Timer1 = nullptr; // the clock, one second
    QAction* Parametreler1 = nullptr;
    QAction* SanalKlavye1 = nullptr;
    KioskChoices* Choices1 = nullptr; // kiosk: the products an entry matched, in the price's place
    QLabel* PriceNote1 = nullptr;     // kiosk: "2,341 kg × ₺125,00/kg" under the amount
    QTimer* IdleTimer1 = nullptr;     // kiosk: back to the idle screen
};

} // namespace mirvak
