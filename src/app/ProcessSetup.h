#pragma once

namespace mirvak {

// A write past a file-size limit ("ulimit -f") fails with an error the program reports, instead
// of the kernel ending the process with SIGXFSZ.
void ignoreFileSizeLimitSignal();

// SQLite keeps no count of the memory it uses: counting every allocation under a lock took an
// eighth of the processor time of writing a large database. Only before SQLite's first use.
void keepNoSqliteMemoryStatistics();

// A process started without a locale (C or POSIX, as a kiosk's autostart often is) formats dates,
// money and numbers as Turkish, the language of the terminal; a chosen locale is kept.
void useTurkishFormatsWithoutLocale();

// Under a Turkish locale, Qt's own texts (standard buttons, file and print dialogs) are shown in
// Turkish from Qt's translations; returns whether they were found. Needs the application object.
bool loadQtTranslations();

} // namespace mirvak
