#include "main/NotFoundSound.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>

namespace mirvak {

NotFoundSound::NotFoundSound(QObject* parent) : QObject(parent) {
}

NotFoundSound::Played NotFoundSound::play() {
    // The name is relative: the file is looked for in the working directory of this moment.
    const QString path = QDir::current().absoluteFilePath(fileName());
    if (!QFileInfo(path).isFile()) {
        QApplication::beep();
        return Played::Beep;
    }
    if (!m_effect)
        m_effect = new QSoundEffect(this);
    const QUrl source = QUrl::fromLocalFile(path);
    if (m_effect->source() != source)
        m_effect->setSource(source); // loads in the background; play() starts once it is loaded
    m_effect->play();
    return Played::File;
}

} // namespace mirvak
