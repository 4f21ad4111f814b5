#pragma once

#include "config/ProgramSettings.h"
#include "params/LiveTerminalFields.h"

#include <QComboBox>
#include <QDialog>

namespace mirvak {

class Connection;

// The parameters window: edits and stores the terminal's settings, and carries the live
// terminal fields that the look-up and the search read at the moment of use.
class TParamForm1 : public QDialog, public LiveTerminalFields {
    Q_OBJECT
public:
    TParamForm1(Connection& connection, QString settingsPath, QWidget* parent = nullptr);

    // The first showing of the main window hands over its copy of the settings.
    void pushStartupSettings(const ProgramSettings& settings);
    // ADOQuery1: "SELECT * FROM PLSKART".
    void openPlsKart();

    QString depot() const override { return cxComboBox1->currentText(); }
    QString department() const override { return cxComboBox7->currentText(); }
    QString cashRegister() const override { return cxComboBox2->currentText(); }
    QString customerAccount() const override { return cxComboBox3->currentText(); }

signals:
    // After a save: the state of the manager box, which the main window's menus follow.
    void managerFlagSaved(bool manager);

private:
    Connection& m_connection;
    QString m_settingsPath;
    QComboBox* cxComboBox1 = nullptr; // "Depo :"
    QComboBox* cxComboBox2 = nullptr; // "Kasa :"
    QComboBox* cxComboBox3 = nullptr; // "Cari Kod:"
    QComboBox* cxComboBox7 = nullptr; // "Departman:"
};

} // namespace mirvak
