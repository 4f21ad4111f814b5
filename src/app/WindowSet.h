#pragma once

#include "backoffice/PriceLog.h"
#include "data/Connection.h"

#include <QString>
#include <QWidget>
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
    // The log of price changes, beside the settings file.
    PriceLog priceLog;

    TBarkodForm1* BarkodForm1 = nullptr;
    TResim1* Resim1 = nullptr;
    TMesajForm1* MesajForm1 = nullptr;
    TParamForm1* ParamForm1 = nullptr;
    TGrupTanim1* GrupTanim1 = nullptr;
    TBirimForm1* BirimForm1 = nullptr;
    TFiyatDegis1* FiyatDegis1 = nullptr;
    TBulForm1* BulForm1 = nullptr;
    TCariBul1* CariBul1 = nullptr;
    TGunlukSatis1* GunlukSatis1 = nullptr;
    TOzelKod1* OzelKod1 = nullptr;
    THareketForm1* HareketForm1 = nullptr;
    TParaUstu1* ParaUstu1 = nullptr;
    TGunlukHesap1* GunlukHesap1 = nullptr;
    TDepartmanRap1* DepartmanRap1 = nullptr;
    TKasaRapor1* KasaRapor1 = nullptr;
    TFiyatLog1* FiyatLog1 = nullptr; // "Fiyat Değişiklikleri"

    // The windows in the order of their creation.
    const std::vector<QWidget*>& windows() const { return m_order; }

private:
    template <typename Window> Window* adopt(std::unique_ptr<Window> window);
    void connectMainWindow();
    void connectBackOffice();
    void connectReports();

    std::vector<std::unique_ptr<QWidget>> m_owned;
    std::vector<QWidget*> m_order;
};

} // namespace mirvak
