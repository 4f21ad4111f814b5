#include "params/Paramform.h"

#include "config/IniFile.h"
#include "data/Connection.h"

#include <QFormLayout>

namespace mirvak {

namespace {

QComboBox* editableCombo(const QString& name, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    return combo;
}

} // namespace

TParamForm1::TParamForm1(Connection& connection, QString settingsPath, QWidget* parent)
    : QDialog(parent), m_connection(connection), m_settingsPath(std::move(settingsPath)) {
    setObjectName(QStringLiteral("ParamForm1"));
    setWindowTitle(QStringLiteral("Parametreler"));
    auto* form = new QFormLayout(this);
    cxComboBox2 = editableCombo(QStringLiteral("cxComboBox2"), this);
    cxComboBox1 = editableCombo(QStringLiteral("cxComboBox1"), this);
    cxComboBox3 = editableCombo(QStringLiteral("cxComboBox3"), this);
    cxComboBox7 = editableCombo(QStringLiteral("cxComboBox7"), this);
    form->addRow(QStringLiteral("Kasa :"), cxComboBox2);
    form->addRow(QStringLiteral("Depo :"), cxComboBox1);
    form->addRow(QStringLiteral("Cari Kod:"), cxComboBox3);
    form->addRow(QStringLiteral("Departman:"), cxComboBox7);

    const IniFile ini(m_settingsPath);
    const QString param = QStringLiteral("Param");
    cxComboBox2->setEditText(ini.readString(param, QStringLiteral("Kasa"), QStringLiteral("Merkez Kasa")));
    cxComboBox1->setEditText(ini.readString(param, QStringLiteral("Depo"), QStringLiteral("Merkez Depo")));
    cxComboBox3->setEditText(ini.readString(param, QStringLiteral("CariKod"), QString()));
    cxComboBox7->setEditText(ini.readString(param, QStringLiteral("Depart"), QString()));
}

void TParamForm1::pushStartupSettings(const ProgramSettings& settings) {
    cxComboBox1->setEditText(settings.depo);
    cxComboBox2->setEditText(settings.kasa);
    cxComboBox3->setEditText(settings.cariKod);
}

void TParamForm1::openPlsKart() {
    m_connection.exec({QStringLiteral("SELECT * FROM PLSKART"), QStringLiteral("SELECT * FROM PLSKART")});
}

} // namespace mirvak
