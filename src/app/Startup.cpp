#include "app/Startup.h"

#include "app/ProcessSetup.h"
#include "app/WindowSet.h"
#include "config/ErrorBox.h"
#include "config/ProgramSettings.h"
#include "main/Anaform1.h"

#include <QApplication>
#include <memory>

namespace mirvak {

int runTerminal(int argc, char** argv) {
    ignoreFileSizeLimitSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(applicationTitle());
    useTurkishFormatsWithoutLocale();
    loadQtTranslations();
    std::unique_ptr<WindowSet> windows;
    // A start-up that ends in the error box is a failure, and says so in its exit code.
    if (!guarded(nullptr, [&] { windows = std::make_unique<WindowSet>(programSettingsPath()); }))
        return 1;
    windows->BarkodForm1->show();
    return QApplication::exec();
}

} // namespace mirvak
