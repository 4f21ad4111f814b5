#pragma once

#include "data/Sql.h"

#include <QDateTime>
#include <QString>

namespace mirvak::cashregister {

// What the cash register dialog's editors say.
struct Filter {
    QDateTime from;
    QDateTime to;
    QString cashRegister;      // compared for equality with Kasa.KasaAdi
    bool carryForward = false; // "Devir:": a balance row before the movements
};

// ADOQuery2 of the main window: the cash register cards for the dialog's list.
extern const SqlText kCashRegisterList;

// ADOQuery1: income and expense of every movement of the register before the start (:pKasa,
// :pTar1).
extern const SqlText kBalance;

// ADOKasaRapor1: the movements of the range (:pKasa, :pTarih1, :pTarih2) in date order.
extern const SqlText kMovements;

// qKasaDetay: the lines of a batch of vouchers (reportsql::keyList(), bound by
// reportsql::keyBindings), in no particular order of vouchers.
extern const SqlText kVoucherLines;

// The balance row's texts.
inline const QString kBalanceDescription = QStringLiteral("Devir Bakiye");

// Every statement of this file, with sample values, for the statement test and the site check.
StatementList statements();

} // namespace mirvak::cashregister
