#include "app/ProcessSetup.h"

#include <QLocale>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace mirvak {

void ignoreFileSizeLimitSignal() {
#ifdef Q_OS_UNIX
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

void useTurkishFormatsWithoutLocale() {
    // Qt reads both C and POSIX as its C locale.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

} // namespace mirvak
