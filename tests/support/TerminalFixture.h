#pragma once

#include "app/WindowSet.h"
#include "support/ShopFixture.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QLineEdit;
class QTimer;

namespace mirvak {
class CurrencyEdit;
class StatusPanels;
class TBarkodForm1;
} // namespace mirvak

namespace mirvak::test {

// The terminal as a store runs it: a shop in the working directory (or none), an optional
// settings file, the window set, and every message box recorded instead of shown.
class TerminalFixture {
public:
    explicit TerminalFixture(const std::optional<Shop>& shop = lookupShop(), const QByteArray& settings = {});

    QString settingsPath() const { return dir.filePath(QStringLiteral("mirvak.INI")); }

    TBarkodForm1* form() const;
    template <typename T> T* child(const QString& name) const {
        T* found = formObject()->findChild<T*>(name);
        if (!found)
            qFatal("no child %s", qPrintable(name));
        return found;
    }
    QLineEdit* entry() const;
    QString memo() const;
    QString unit() const;
    double price() const;
    StatusPanels* statusBar() const;
    QTimer* clock() const;

    // Shows the main window (its first showing connects) and waits until it is on screen.
    void show();
    // Types the text into the entry field key by key, then presses Enter.
    void scan(const QString& text);

    WorkingDir dir;
    BoxRecorder boxes;
    std::unique_ptr<WindowSet> windows;

private:
    QObject* formObject() const;
};

} // namespace mirvak::test
