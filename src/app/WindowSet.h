#pragma once

#include "config/ManagerLock.h"
#include "backoffice/PriceLog.h"
#include "data/Connection.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace mirvak {

class TBarkodForm1;
class TResim1;
class TMesajForm1;
class TParamForm1;
class TGrupTanim1;
class TBirimForm1;
class TFiyatDegis1;
class TBulForm1;
class TCariBul1;
class TGunlukSatis1;
class TOzelKod1;
class THareketForm1;
class TParaUstu1;
class TGunlukHesap1;
class TDepartmanRap1;
class TKasaRapor1;
class TFiyatLog1;
class TerminalVoice;

// Owns the program's one database connection, the manager lock and the main window. Every other
// window is a child of the main window (so that it opens centred on it and closes with it), made
// the first time it is asked for (by its menu entry, or by a window that needs it), so that the
// terminal starts with the main window alone. Windows talk only through signals, and this is
// where they are connected. Only the main window is shown.
class WindowSet {
public:
    explicit WindowSet(const QString& settingsPath);
    ~WindowSet();
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    // ADOConnection2: opened at the main window's first showing; outlives every window.
    Connection connection;
    // Who may use the manager's actions; outlives every window.
    ManagerLock managerLock;
    // The log of price changes, beside the settings file.
    PriceLog priceLog;

    TBarkodForm1* BarkodForm1 = nullptr;
    // The terminal's voice, when the settings ask for spoken prices (SesliFiyat); else none.
    TerminalVoice* voice = nullptr;

    // The other windows, each made and connected at its first use.
    TResim1* Resim1();
    TMesajForm1* MesajForm1();
    TParamForm1* ParamForm1();
    TGrupTanim1* GrupTanim1();
    TBirimForm1* BirimForm1();
    TFiyatDegis1* FiyatDegis1();
    TBulForm1* BulForm1();
    TCariBul1* CariBul1();
    TGunlukSatis1* GunlukSatis1();
    TOzelKod1* OzelKod1();
    THareketForm1* HareketForm1();
    TParaUstu1* ParaUstu1();
    TGunlukHesap1* GunlukHesap1();
    TDepartmanRap1* DepartmanRap1();
    TKasaRapor1* KasaRapor1();
    TFiyatLog1* FiyatLog1(); // "Fiyat Değişiklikleri"

    // The windows made so far, in the order of their making.
    const std::vector<QWidget*>& windows() const { return m_order; }

private:
    template <typename Window> Window* listed(Window* window);
    void whenConnected(std::function<void()> step);
    template <typename Signal, typename Action> void onRequest(Signal signal, Action action);
    void connectMainWindow();
    void connectVoice();
    void useVoice(bool spoken, int volumePercent);
    void connectBackOffice();
    void connectReports();

    QString m_settingsPath;
    std::unique_ptr<TBarkodForm1> m_main;
    std::vector<QWidget*> m_order;
    // What a window made late must start from: the main window's first showing (its settings
    // pushed, the connection opened), the manager flag last saved, the on-screen keyboard.
    bool m_settingsRead = false;
    bool m_connected = false;
    std::vector<std::function<void()>> m_afterConnecting;
    bool m_manager = false;
    bool m_keyboardShown = false;
    bool m_voiceFailureShown = false;

    TResim1* m_resim = nullptr;
    TMesajForm1* m_mesajForm = nullptr;
    TParamForm1* m_paramForm = nullptr;
    TGrupTanim1* m_grupTanim = nullptr;
    TBirimForm1* m_birimForm = nullptr;
    TFiyatDegis1* m_fiyatDegis = nullptr;
    TBulForm1* m_bulForm = nullptr;
    TCariBul1* m_cariBul = nullptr;
    TGunlukSatis1* m_gunlukSatis = nullptr;
    TOzelKod1* m_ozelKod = nullptr;
    THareketForm1* m_hareketForm = nullptr;
    TParaUstu1* m_paraUstu = nullptr;
    TGunlukHesap1* m_gunlukHesap = nullptr;
    TDepartmanRap1* m_departmanRap = nullptr;
    TKasaRapor1* m_kasaRapor = nullptr;
    TFiyatLog1* m_fiyatLog = nullptr;
};

} // namespace mirvak
