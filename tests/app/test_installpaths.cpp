// Where the terminal and mirvak-cli keep their files, run from a build tree and installed.

#include "config/AppError.h"
#include "config/InstallPaths.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace mirvak;

namespace {

const QString kAssets = QStringLiteral(MIRVAK_SOURCE_DIR "/assets");

void makeFolder(const QString& path) {
    QVERIFY(QDir().mkpath(path));
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Copies the shipped assets to a folder, as the package lays them out in share/mirvak.
void copyAssets(const QString& to) {
    for (const QString& name : shippedFileNames()) {
        makeFolder(QFileInfo(QDir(to).filePath(name)).absolutePath());
        QVERIFY(QFile::copy(QDir(kAssets).filePath(name), QDir(to).filePath(name)));
    }
}

// A user's session: this home, the default settings folder, and a runtime folder (without one,
// Qt says so on stderr).
QProcessEnvironment userEnvironment(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.insert(QStringLiteral("HOME"), home);
    static const QTemporaryDir runtime;
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    return env;
}

// A package's layout in a folder of its own: the program in usr/bin, the shipped files in
// usr/share/mirvak, a user's home, and a data folder to run in.
struct InstalledLayout {
    QTemporaryDir root;
    QString home = QDir(root.path()).filePath(QStringLiteral("home"));
    QString data = QDir(root.path()).filePath(QStringLiteral("data"));
    QString program;

    // Lays the folders out and installs the program built at builtPath as usr/bin/<name>.
    void install(const QString& builtPath, const QString& name) {
        const QDir at(root.path());
        makeFolder(at.filePath(QStringLiteral("usr/bin")));
        copyAssets(at.filePath(QStringLiteral("usr/share/mirvak")));
        makeFolder(home);
        program = at.filePath(QStringLiteral("usr/bin/") + name);
        QVERIFY(QFile::copy(builtPath, program));
    }
};

using Run = test::ProgramRun;

Run runCli(const QString& program, const QStringList& arguments, const QString& workingDirectory,
           const QString& home) {
    QProcess process;
    process.setProcessEnvironment(userEnvironment(home));
    process.setWorkingDirectory(workingDirectory);
    return test::runProgram(process, program, arguments);
}

QStringList dailySalesCsv(const QString& file) {
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    return {QStringLiteral("report"), QStringLiteral("daily-sales"),
            QStringLiteral("--from"), today,
            QStringLiteral("--to"),   today,
            QStringLiteral("--csv"),  file};
}

} // namespace

class TestInstallPaths : public QObject {
    Q_OBJECT

private slots:
    void layoutDecidesWhereSettingsLive_data();
    void layoutDecidesWhereSettingsLive();
    void provideCopiesWhatIsMissingAndKeepsAStoresOwn();
    void provideNamesTheFileItCannotWrite();
    void demoFolderPrintsReportsFromABuildTree();
    void installedProgramsUseTheConfigFolderAndTheirDataFolder();
    void installedTerminalFillsItsDataFolderAtStart();
};

void TestInstallPaths::layoutDecidesWhereSettingsLive_data() {
    QTest::addColumn<QString>("executable"); // relative to a temporary root
    QTest::addColumn<QString>("configHome");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("settings"); // relative to the root
    QTest::addColumn<QString>("shipped");  // relative to the root; "assets": the source tree's

    QTest::newRow("build tree") << "build/src/app/mirvak"
                                << "/cfg" << false << "build/src/app/mirvak.INI"
                                << "assets";
    QTest::newRow("installed") << "usr/bin/mirvak"
                               << "ROOT/cfg" << true << "cfg/mirvak/mirvak.INI"
                               << "usr/share/mirvak";
    QTest::newRow("installed, no XDG_CONFIG_HOME") << "usr/bin/mirvak"
                                                   << "" << true << "home/.config/mirvak/mirvak.INI"
                                                   << "usr/share/mirvak";
    QTest::newRow("installed, relative XDG_CONFIG_HOME") << "usr/bin/mirvak"
                                                         << "cfg" << true << "home/.config/mirvak/mirvak.INI"
                                                         << "usr/share/mirvak";
    QTest::newRow("share/mirvak beside a folder that is no bin/") << "usr/sbin/mirvak"
                                                                  << "" << false << "usr/sbin/mirvak.INI"
                                                                  << "assets";
}

void TestInstallPaths::layoutDecidesWhereSettingsLive() {
    QFETCH(QString, executable);
    QFETCH(QString, configHome);
    QFETCH(bool, installed);
    QFETCH(QString, settings);
    QFETCH(QString, shipped);
    QTemporaryDir root;
    const QDir at(root.path());
    makeFolder(at.filePath(QStringLiteral("usr/share/mirvak")));
    makeFolder(at.filePath(QFileInfo(executable).path()));

    const InstallPaths paths = InstallPaths::forTerminal(
        at.filePath(executable), configHome.replace(QStringLiteral("ROOT"), root.path()),
        at.filePath(QStringLiteral("home")));
    QCOMPARE(paths.installed(), installed);
    QCOMPARE(paths.settingsFile(), at.filePath(settings));
    QCOMPARE(paths.shippedFiles(), shipped == QLatin1String("assets") ? kAssets : at.filePath(shipped));
}

void TestInstallPaths::provideCopiesWhatIsMissingAndKeepsAStoresOwn() {
    QTemporaryDir folder;
    const QDir at(folder.path());
    makeFolder(at.filePath(QStringLiteral("FRF")));
    QFile own(at.filePath(QStringLiteral("FRF/SatisRap.frf")));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("the store's own template\n");
    own.close();

    QCOMPARE(provideShippedFiles(kAssets, folder.path()),
             QStringList({"FRF/HesapRap.frf", "FRF/DepartmanRap.frf", "KasaRap.frf", "urunbulunamadi.wav"}));
    QCOMPARE(contentOf(at.filePath(QStringLiteral("FRF/SatisRap.frf"))),
             QByteArray("the store's own template\n"));
    for (const QString& name : {QStringLiteral("FRF/HesapRap.frf"), QStringLiteral("urunbulunamadi.wav")})
        QCOMPARE(contentOf(at.filePath(name)), contentOf(QDir(kAssets).filePath(name)));
    QCOMPARE(provideShippedFiles(kAssets, folder.path()), QStringList());
}

void TestInstallPaths::provideNamesTheFileItCannotWrite() {
    QTemporaryDir folder;
    // A file where the templates' folder belongs: nothing can be written below it, even by root.
    QFile blocker(QDir(folder.path()).filePath(QStringLiteral("FRF")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        provideShippedFiles(kAssets, folder.path());
        QFAIL("no error");
    } catch (const AppError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("FRF/SatisRap.frf")), qPrintable(error.message()));
    }
    QVERIFY_THROWS_EXCEPTION(AppError, provideShippedFiles(QString(), folder.path()));
}

// A fresh demo folder prints its reports without templates copied by hand, and no command talks
// on stderr.
void TestInstallPaths::demoFolderPrintsReportsFromABuildTree() {
    QTemporaryDir root;
    const QString demo = QDir(root.path()).filePath(QStringLiteral("demo"));
    const QString cli = QStringLiteral(MIRVAK_CLI);
    Run run = runCli(cli, {QStringLiteral("demo-db"), QStringLiteral("--cards"), QStringLiteral("50"), demo},
                     root.path(), root.path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    for (const QString& name : shippedFileNames())
        QVERIFY2(QFileInfo::exists(QDir(demo).filePath(name)), qPrintable(name));

    run = runCli(cli, dailySalesCsv(QStringLiteral("sales.csv")), demo, root.path());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // The demo shop sells every day: today's report has its heading and lines of today.
    QFile csv(QDir(demo).filePath(QStringLiteral("sales.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() > 1 && lines.first().contains(QStringLiteral("Fiş No;Tarih;Saat")), qPrintable(lines.join('\n')));
    QVERIFY2(lines.at(1).contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))), qPrintable(lines.at(1)));
}

// The installed layout with the real program: bin/mirvak-cli beside share/mirvak/.
void TestInstallPaths::installedProgramsUseTheConfigFolderAndTheirDataFolder() {
    InstalledLayout layout;
    layout.install(QStringLiteral(MIRVAK_CLI), QStringLiteral("mirvak-cli"));
    const QString& home = layout.home;
    const QString& data = layout.data;

    Run run = runCli(layout.program,
                     {QStringLiteral("demo-db"), QStringLiteral("--cards"), QStringLiteral("50"), data},
                     layout.root.path(), home);
    QCOMPARE(run.exitCode, 0);
    // The data folder lost a template: the report takes it from share/mirvak again.
    QVERIFY(QFile::remove(QDir(data).filePath(QStringLiteral("FRF/SatisRap.frf"))));
    run = runCli(layout.program, dailySalesCsv(QStringLiteral("sales.csv")), data, home);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(QFileInfo::exists(QDir(data).filePath(QStringLiteral("FRF/SatisRap.frf"))));

    run = runCli(layout.program, {QStringLiteral("snapshot")}, data, home);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(QFileInfo::exists(QDir(home).filePath(QStringLiteral(".config/mirvak/mirvak-snapshot.db"))));
    QVERIFY(
        !QFileInfo::exists(QDir(layout.root.path()).filePath(QStringLiteral("usr/bin/mirvak-snapshot.db"))));
}

// The installed terminal, started in an empty data folder: the templates and the sound arrive
// before its window does, and its settings folder is made.
void TestInstallPaths::installedTerminalFillsItsDataFolderAtStart() {
    InstalledLayout layout;
    layout.install(QStringLiteral(MIRVAK_TERMINAL), QStringLiteral("mirvak"));
    const QString& home = layout.home;
    const QString& data = layout.data;
    makeFolder(data);

    QProcess process;
    QProcessEnvironment env = userEnvironment(home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(data);
    process.start(layout.program, {});
    QVERIFY(process.waitForStarted());
    // The connection file is written after the shipped files are in: the start got that far.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(QDir(data).filePath(QStringLiteral("DBConfig.INI"))), 60000);
    process.kill();
    process.waitForFinished();
    for (const QString& name : shippedFileNames())
        QVERIFY2(QFileInfo::exists(QDir(data).filePath(name)), qPrintable(name));
    QVERIFY(QFileInfo(QDir(home).filePath(QStringLiteral(".config/mirvak"))).isDir());
}

QTEST_MAIN(TestInstallPaths)
#include "test_installpaths.moc"
