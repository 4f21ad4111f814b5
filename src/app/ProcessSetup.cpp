/*
 * Sets process-wide behaviour at start: the file-size signal, SQLite's memory counting, a Turkish
 * default locale when the process has none, and Qt's Turkish texts.
 */
#include "app/ProcessSetup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtGlobal>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace mirvak {

void ignoreFileSizeLimitSignal() {
#ifdef Q_OS_UNIX
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

void keepNoSqliteMemoryStatistics() {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

void useTurkishFormatsWithoutLocale() {
    // Qt reads both C and POSIX as its C locale.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

bool loadQtTranslations() {
    // A default-built QLocale follows QLocale::setDefault. Calling useTurkishFormatsWithoutLocale
    // first therefore makes a C-locale process load Turkish Qt texts as well.
    const QLocale locale;
    if (locale.language() != QLocale::Turkish)
        return false;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A translator that found no file is freed here; it would otherwise stay a child of the
        // application.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace mirvak
