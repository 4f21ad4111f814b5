#pragma once

#include <QObject>
#include <QUrl>

class QSoundEffect;

namespace mirvak {

// The sound of a look-up that found no single product: "urunbulunamadi.wav" of the working
// directory, played without waiting, or the system beep when the file is not there.
class NotFoundSound : public QObject {
    Q_OBJECT
public:
    enum class Played { File, Beep };

    explicit NotFoundSound(QObject* parent = nullptr);

    static QString fileName() { return QStringLiteral("urunbulunamadi.wav"); }

    // Starts the sound and returns at once; says which sound it started.
    Played play();

private:
    QSoundEffect* m_effect = nullptr;
};

} // namespace mirvak
