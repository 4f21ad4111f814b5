#pragma once

#include "config/ProgramSettings.h"
#include "data/Connection.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>

namespace mirvak {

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
    void Parametreler1Click();
    void UrunListeAc();
    void k1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildStatusBars();
    void applyManagerFlag(bool manager);

    QString m_settingsPath;
    ProgramSettings m_settings;
    Connection m_connection;
    TParamForm1* m_paramForm = nullptr;
    TBulForm1* m_bulForm = nullptr;
    bool m_shown = false;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QLineEdit* Edit6 = nullptr;
    StatusPanels* StatusBar1 = nullptr;
    StatusPanels* StatusBar2 = nullptr;
    QMenu* Ayarlar1 = nullptr;
    QMenu* lemler1 = nullptr;
    QMenu* Rapor1 = nullptr;
    QMenu* Yazdr1 = nullptr;
    QMenu* Yardm1 = nullptr;
    QAction* k1 = nullptr;
    QTimer* Timer1 = nullptr;
};

} // namespace mirvak
