#include "config/OnScreenKeyboard.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QToolButton>

namespace mirvak {

namespace {

// The Turkish Q layout, the digits above it as on a till's keyboard.
const char* const kRows[] = {"1234567890", "QWERTYUIOPĞÜ", "ASDFGHJKLŞİ", "ZXCVBNMÖÇ"};

QToolButton* makeKey(const QString& caption, QWidget* parent) {
    auto* key = new QToolButton(parent);
    key->setText(caption);
    key->setFocusPolicy(Qt::NoFocus);
    key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    key->setAutoRepeat(false);
    return key;
}

} // namespace

OnScreenKeyboard::OnScreenKeyboard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OnScreenKeyboard1"));
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("QToolButton { font-size: 22px; font-weight: bold; min-height: 48px; "
                                 "background: #2b3a4a; color: white; border-radius: 6px; margin: 2px; }"
                                 "QToolButton:pressed { background: #0f7c8c; }"));
    auto* grid = new QGridLayout(this);
    grid->setSpacing(2);
    grid->setContentsMargins(6, 6, 6, 6);
    int row = 0;
    for (const char* keys : kRows)
        addRow(QString::fromUtf8(keys), row++);
    QToolButton* erase = makeKey(QStringLiteral("⌫"), this);
    erase->setObjectName(QStringLiteral("KeyBackspace"));
    connect(erase, &QToolButton::clicked, this, [this] { type(Qt::Key_Backspace, QString()); });
    grid->addWidget(erase, 0, 10, 1, 2);
    QToolButton* space = makeKey(QStringLiteral("Boşluk"), this);
    space->setObjectName(QStringLiteral("KeySpace"));
    connect(space, &QToolButton::clicked, this, [this] { type(Qt::Key_Space, QStringLiteral(" ")); });
    grid->addWidget(space, row, 2, 1, 7);
    QToolButton* enter = makeKey(QStringLiteral("Ara ⏎"), this);
    enter->setObjectName(QStringLiteral("KeyEnter"));
    connect(enter, &QToolButton::clicked, this, [this] { type(Qt::Key_Return, QStringLiteral("\r")); });
    // Beside the last letter row's "Ç", never over it: each key has a place of its own.
    grid->addWidget(enter, row - 1, 10, 1, 2);
}

void OnScreenKeyboard::addRow(const QString& keys, int row) {
    auto* grid = static_cast<QGridLayout*>(layout());
    const int indent = row >= 2 ? 1 : 0;
    for (int i = 0; i < keys.size(); ++i) {
        const QString text = keys.mid(i, 1);
        QToolButton* key = makeKey(text, this);
        key->setObjectName(QStringLiteral("Key") + text);
        connect(key, &QToolButton::clicked, this, [this, text] { type(0, text); });
        grid->addWidget(key, row, i + indent);
    }
}

// The keys go to the focused field of this keyboard's window, through the same events a real
// keyboard sends, so that the field's own key handling (a look-up on Enter) runs unchanged.
void OnScreenKeyboard::type(int key, const QString& text) {
    QWidget* target = window()->focusWidget();
    if (!target)
        return;
    if (key == 0)
        key = text.toUpper().at(0).unicode();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

} // namespace mirvak
