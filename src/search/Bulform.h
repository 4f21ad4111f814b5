#pragma once

#include <QDialog>

namespace mirvak {

class Connection;
class LiveTerminalFields;

// The product search window: lists stock rows by the beginning of a text, a special code or a
// barcode, and hands a chosen product back to the look-up.
class TBulForm1 : public QDialog {
    Q_OBJECT
public:
    TBulForm1(Connection& connection, const LiveTerminalFields& fields, QWidget* parent = nullptr);

signals:
    // A product was chosen: its barcode, or its stock code when it has none.
    void productChosen(const QString& code);

private:
    Connection& m_connection;
    const LiveTerminalFields& m_fields;
};

} // namespace mirvak
