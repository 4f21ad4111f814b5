/*
 * Walks the menu bar's actions depth first, each level keeping its own taken letters, and marks
 * one letter per caption with an ampersand.
 */
#include "main/MenuMnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace mirvak {

namespace {

// Each call starts an empty taken set, so a sub-menu may reuse its parent's letters.
void markLevel(QWidget* level) {
    QString taken;
    for (QAction* action : level->actions()) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        action->setText(withMnemonic(action->text(), taken));
        if (QMenu* menu = action->menu())
            markLevel(menu);
    }
}

bool isFree(QChar c, const QString& taken) {
    return c.isLetterOrNumber() && !taken.contains(c.toLower());
}

} // namespace

// A caption's own ampersand wins and its letter is recorded. Otherwise word starts come first, so
// with "d" taken "Dosya Aç" becomes "Dosya &Aç". With no free letter the caption stays unmarked.
QString withMnemonic(const QString& caption, QString& taken) {
    const qsizetype own = caption.indexOf(QLatin1Char('&'));
    if (own >= 0 && own + 1 < caption.size()) {
        taken += caption.at(own + 1).toLower();
        return caption;
    }
    qsizetype chosen = -1;
    for (qsizetype i = 0; i < caption.size() && chosen < 0; ++i) // word starts first
        if ((i == 0 || caption.at(i - 1).isSpace()) && isFree(caption.at(i), taken))
            chosen = i;
    for (qsizetype i = 0; i < caption.size() && chosen < 0; ++i)
        if (isFree(caption.at(i), taken))
            chosen = i;
    if (chosen < 0)
        return caption;
    taken += caption.at(chosen).toLower();
    return caption.left(chosen) + QLatin1Char('&') + caption.mid(chosen);
}

void addMnemonics(QMenuBar* bar) {
    markLevel(bar);
}

} // namespace mirvak
