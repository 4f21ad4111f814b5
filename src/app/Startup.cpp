#include "app/Startup.h"

#include "app/ProcessSetup.h"
#include "app/WindowSet.h"
#include "config/ErrorBox.h"
#include "config/InstallPaths.h"
#include "config/ProgramVersion.h"
#include "main/Anaform1.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace mirvak {

namespace {

constexpr const char* kHelp =
    "Usage: mirvak [--help | --version]\n"
    "\n"
    "MIRVAK, the store's price look-up terminal: scan a barcode, or type a stock code or the\n"
    "start of a description, and press Enter.\n"
    "\n"
    "Files of the working directory: DBConfig.INI (the database connection), FRF/ and\n"
    "KasaRap.frf (report templates), urunbulunamadi.wav (not-found sound), CASTerazi.PLU (scale).\n"
    "The settings file mirvak.INI lies beside the executable; an installed terminal keeps it in\n"
    "$XDG_CONFIG_HOME/mirvak/ (~/.config/mirvak/) and copies the shipped templates and sound\n"
    "it lacks into the working directory at start. See also mirvak-cli(1).\n";

// Answers --version and --help on the console before a window (or a display) is needed; any
// other argument is ignored, as the terminal always has.
std::optional<int> consoleAnswer(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("mirvak %s\n", qPrintable(programVersion()));
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
    }
    return std::nullopt;
}

// An installed terminal makes its settings folder and fills its data folder (the working
// directory) with the shipped files it lacks; a failure is shown and the terminal starts all
// the same (the look-up needs neither).
void prepareInstalledFolders(const InstallPaths& paths) {
    if (!paths.installed())
        return;
    guarded(nullptr, [&] {
        paths.makeSettingsFolder();
        provideShippedFiles(paths.shippedFiles(), QDir::currentPath());
    });
}

} // namespace

int runTerminal(int argc, char** argv) {
    if (const std::optional<int> answered = consoleAnswer(argc, argv))
        return *answered;
    ignoreFileSizeLimitSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(applicationTitle());
    QApplication::setApplicationVersion(programVersion());
    useTurkishFormatsWithoutLocale();
    loadQtTranslations();
    const InstallPaths paths = InstallPaths::forTerminal(QApplication::applicationFilePath());
    prepareInstalledFolders(paths);
    std::unique_ptr<WindowSet> windows;
    // A start-up that ends in the error box is a failure, and says so in its exit code.
    if (!guarded(nullptr, [&] { windows = std::make_unique<WindowSet>(paths.settingsFile()); }))
        return 1;
    windows->BarkodForm1->show();
    return QApplication::exec();
}

} // namespace mirvak
