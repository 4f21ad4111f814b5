#pragma once

#include "config/ProgramSettings.h"
#include "params/LiveTerminalFields.h"
#include "params/ParamSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace mirvak {

class Connection;

// The parameters window: edits and stores the terminal's settings in section "Param" of the
// program settings file, and carries the live terminal fields that the look-up, the search and
// the reports read at the moment of use.
class TParamForm1 : public QDialog, public LiveTerminalFields {
    Q_OBJECT
public:
    // Builds the window and loads the settings from the file at settingsPath.
    TParamForm1(Connection& connection, QString settingsPath, QWidget* parent = nullptr);

    // The first showing of the main window hands over its copy of twelve settings.
    void pushStartupSettings(const ProgramSettings& settings);
    // ADOQuery1: "SELECT * FROM PLSKART".
    void openPlsKart();
    // "Ayarlar" > "Parametreler" of the main window: checks the salespeople and shows the window.
    void openFromMenu();

    // Refills the cash register, depot, department and workplace lists; runs at every showing.
    void FormActivate();
    // "   Kaydet   ": stores the settings, closes the window and hands on the manager flag.
    void ToolButton1Click();

    QString depot() const override { return cxComboBox1->currentText(); }
    QString department() const override { return cxComboBox7->currentText(); }
    QString cashRegister() const override { return cxComboBox2->currentText(); }
    QString customerAccount() const override { return cxComboBox3->currentText(); }

signals:
    // After a save: the state of the manager box, which the main window's menus follow.
    void managerFlagSaved(bool manager);
    // After a save: the depot stored, which the main window's status bar shows.
    void depotSaved(const QString& depot);
    // The live "Depo :" field changed, saved or not: the look-up uses it from now on.
    void depotEdited(const QString& depot);
    // After a save: whether prices are spoken and at what volume, which the terminal follows at once.
    void speechSaved(bool spoken, int volumePercent);
    // After a save that set a new manager PIN: its hash, which the manager lock checks from now on.
    void pinSaved(const QString& pinHash);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void focusFirstField();
    void buildToolBar();
    QWidget* buildGeneralPage();
    QWidget* buildVoucherTypesPage();
    QWidget* buildWeighedProductsPage();
    void drawWeighedBarcode(QWidget* page, const QList<QLineEdit*>& edits);

    ParamFormSettings settingsInControls() const;
    void showSettings(const ParamFormSettings& settings);
    void blinkNote();
    // A label layout that decodes nothing is not stored: the field at fault is shown and named.
    bool acceptWeighedLayout(const ParamFormSettings& settings);

    QString m_storedPin; // the manager PIN's hash as stored: kept by a save without a new PIN

    Connection& m_connection;
    QString m_settingsPath;
    QTimer* m_blinkTimer = nullptr;
    bool m_noteRed = false;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr; // "   Kaydet   "
    QCheckBox* CheckBox2 = nullptr;     // "Yönetici:", hidden
    QTabWidget* PageControl1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // "Genel Tanımlar"
    QComboBox* cxComboBox6 = nullptr;   // "Stok Bakiye:"
    QCheckBox* CheckBox1 = nullptr;     // "Stok Detayı:", hidden
    QCheckBox* Kdv_Onay1 = nullptr;     // "Kdv Dahil:"
    QComboBox* ComboBox1 = nullptr;     // "Yazdır :"
    QCheckBox* CheckBox3 = nullptr;     // "Para Üstü:"
    QComboBox* ComboBox3 = nullptr;     // "Fiyat Gir :"
    QComboBox* cxComboBox5 = nullptr;   // "İş Yeri :"
    QComboBox* cxComboBox2 = nullptr;   // "Kasa :"
    QCheckBox* Kasa_Check1 = nullptr;   // "Kasa Tahsil:"
    QComboBox* cxComboBox1 = nullptr;   // "Depo :"
    QComboBox* cxComboBox3 = nullptr;   // "Cari Kod:"
    QComboBox* cxComboBox7 = nullptr;   // "Departman:"
    QLineEdit* cxButtonEdit1 = nullptr; // "Para Kasası:"
    QCheckBox* CheckBox4 = nullptr;     // "Kiosk modu"
    QCheckBox* CheckBox5 = nullptr;     // "Sesli fiyat"
    QSpinBox* SesDuzeyi1 = nullptr;     // "Ses düzeyi:", percent
    QLineEdit* YeniPin1 = nullptr;      // "Yönetici PIN:": a new PIN, hidden as it is typed

    // "Fiş Tip Tanımları"
    QLabel* RzLabel1 = nullptr;      // the blinking note
    QSpinBox* cxSpinEdit1 = nullptr; // "Perakende Fiş Tipi:"
    QSpinBox* cxSpinEdit2 = nullptr; // "Satış Faturası Fiş Tipi:"
    QSpinBox* cxSpinEdit3 = nullptr; // "Proforma Faturası Fiş Tipi:"
    QSpinBox* cxSpinEdit4 = nullptr; // "Satış İade Fiş Tipi:"

    // "Tartılı Ürünler"
    QLineEdit* Edit1 = nullptr; // "Flag Tanımı:"
    QLineEdit* Edit2 = nullptr; // "Kod:"
    QLineEdit* Edit3 = nullptr; // "Miktar:"
    QLineEdit* Edit4 = nullptr; // "Ondalık:"
    QLabel* Label9 = nullptr;   // the example barcode
};

} // namespace mirvak
