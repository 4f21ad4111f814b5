#pragma once

#include "config/ProgramSettings.h"
#include "data/Connection.h"
#include "main/PriceLookup.h"
#include "main/WindowState.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace mirvak {

class AnchoredPage;
class CurrencyEdit;
class NotFoundSound;
class StatusPanels;
class TParamForm1;
class TBulForm1;

// The price look-up screen: the terminal's main window. It owns the program's one database
// connection and the copy of the program settings read at start.
class TBarkodForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TBarkodForm1(QString settingsPath, QWidget* parent = nullptr);
    ~TBarkodForm1() override;

    // The windows created after this one, handed over by the window set.
    void setPeers(TParamForm1* paramForm, TBulForm1* bulForm);

    Connection& ADOConnection2() { return m_connection; }
    const ProgramSettings& settings() const { return m_settings; }
    const QString& settingsPath() const { return m_settingsPath; }

    // The second half of start-up, run at the first showing.
    void FormShow();
    // The key-press handler of the entry field: Enter looks the entry up.
    void BarkodGir(int key);
    void Timer1Timer();
    void Parametreler1Click();
    void UrunListeAc();
    void cxButtonEdit1PropertiesButtonClick();
    void Hakknda1Click();
    void HesapMakinesi1Click();
    void k1Click();

    // The manager flag as a save of the parameters window applies it: the menus "İşlemler" and
    // "Rapor" and the entry "İade" of the pop-up menu follow it.
    void applySavedManagerFlag(bool manager);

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
    void buildPopupMenu();
    void buildStatusBars();
    void applyManagerFlag(bool manager);
    void FormActivate();
    void FormDeactivate();
    void FormClose();
    void lookUpEntry();
    // Shows the one product the text finds, or reports that none or several match.
    void lookUp(const QString& text, const QString& depot);
    void showProduct(const StockRow& row);
    void reportNotFound();

    QString m_settingsPath;
    ProgramSettings m_settings;
    Connection m_connection;
    PriceLookup m_lookup{m_connection}; // StokDB1
    WindowState m_windowState;
    TParamForm1* m_paramForm = nullptr;
    TBulForm1* m_bulForm = nullptr;
    NotFoundSound* m_notFoundSound = nullptr;
    bool m_shown = false;

    QTabWidget* PageControl1 = nullptr;
    AnchoredPage* TabSheet1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image3 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLabel* Label7 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* cxEdit1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* cxTextEdit1 = nullptr;
    QLabel* Label2 = nullptr;
    CurrencyEdit* cxCurrencyEdit6 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    StatusPanels* StatusBar1 = nullptr;
    StatusPanels* StatusBar2 = nullptr;
    QMenu* Ayarlar1 = nullptr;
    QMenu* lemler1 = nullptr;
    QMenu* Rapor1 = nullptr;
    QMenu* Yazdr1 = nullptr;
    QMenu* Yardm1 = nullptr;
    QAction* k1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* ade1 = nullptr;
    QTimer* Timer1 = nullptr;
};

} // namespace mirvak
