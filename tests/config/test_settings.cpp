/*
 * Checks how the two settings files are read. ProgramSettings::read takes a program settings file
 * into fields with defaults and leaves the file as it found it.
 * ConnectionSettings::readAndComplete reads DBConfig.INI in the current directory, writes back any
 * missing key, and raises AppError when it cannot. describe and values flatten a settings object
 * into a string list, so a failing QCOMPARE shows which field differs, and defaultsWith builds
 * expected lists from kDefaults. The last tests cover the connection string built from the fields,
 * its masked form and the status text.
 */
#include "config/AppError.h"
#include "config/ConnectionSettings.h"
#include "config/ProgramSettings.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <algorithm>

using mirvak::AppError;
using mirvak::ConnectionSettings;
using mirvak::ProgramSettings;
using mirvak::test::WorkingDir;

namespace {

// Every field as "name=value", so that a comparison names the field that differs.
QStringList describe(const ProgramSettings& s) {
    // Alan fields are numbered from 1 while gridAlan is indexed from 0, so gridAlan[0] shows as
    // 'Alan1=...'.
    QStringList fields;
    for (std::size_t i = 0; i < s.gridAlan.size(); ++i)
        fields << QStringLiteral("Alan%1=%2").arg(i + 1).arg(s.gridAlan[i]);
    // The order here must match kDefaults field for field, since the lists are compared whole.
    fields << QStringLiteral("KasaTahsil=%1").arg(s.kasaTahsil)
           << QStringLiteral("KdvDahil=%1").arg(s.kdvDahil) << QStringLiteral("KampanyaR=%1").arg(s.kampanyaR)
           << QStringLiteral("Flag=") + s.flag << QStringLiteral("Kod=") + s.kod
           << QStringLiteral("Miktar=") + s.miktar << QStringLiteral("Ondalik=") + s.ondalik
           << QStringLiteral("Yaz=") + s.yaz << QStringLiteral("Sayim=") + s.sayim
           << QStringLiteral("FiyatGir=") + s.fiyatGir << QStringLiteral("CariKod=") + s.cariKod
           << QStringLiteral("KasaAc=") + s.kasaAc << QStringLiteral("Satici=") + s.satici
           << QStringLiteral("Kasa=") + s.kasa << QStringLiteral("Depo=") + s.depo
           << QStringLiteral("IsYeri=") + s.isYeri << QStringLiteral("PERFISTIPI=%1").arg(s.perFisTipi)
           << QStringLiteral("SATFISTIPI=%1").arg(s.satFisTipi)
           << QStringLiteral("PROFISTIPI=%1").arg(s.proFisTipi)
           << QStringLiteral("StokDetay=%1").arg(s.stokDetay) << QStringLiteral("Yonetici=%1").arg(s.yonetici)
           << QStringLiteral("Kiosk=%1").arg(s.kiosk) << QStringLiteral("BosEkranSn=%1").arg(s.bosEkranSn)
           << QStringLiteral("SnapshotDk=%1").arg(s.snapshotDk) << QStringLiteral("AzamiFiyat=%1").arg(s.azamiFiyat)
           << QStringLiteral("SesliFiyat=%1").arg(s.sesliFiyat) << QStringLiteral("SesDuzeyi=%1").arg(s.sesDuzeyi);
    return fields;
}

// What a terminal without a settings file runs with, written out once.
const QStringList kDefaults{
    "Alan1=132",     "Alan2=290",       "Alan3=52",         "Alan4=50",         "Alan5=29",
    "Alan6=88",      "Alan7=102",       "KasaTahsil=1",     "KdvDahil=1",       "KampanyaR=1",
    "Flag=27",       "Kod=5",           "Miktar=2",         "Ondalik=3",        "Yaz=Hayır",
    "Sayim=Kapalı",  "FiyatGir=Kapalı", "CariKod=",         "KasaAc=C:\\",      "Satici=",
    "Kasa=Merkez Kasa", "Depo=Merkez Depo", "IsYeri=MERKEZ", "PERFISTIPI=11",  "SATFISTIPI=3",
    "PROFISTIPI=6",  "StokDetay=1",     "Yonetici=1",       "Kiosk=0",          "BosEkranSn=30",
    "SnapshotDk=60", "AzamiFiyat=1000000", "SesliFiyat=0",      "SesDuzeyi=80"};

// The defaults with some fields changed, each given as "name=value".
QStringList defaultsWith(const QStringList& changes) {
    // Each change replaces the first field whose text starts with its name plus '=', so 'Kasa='
    // cannot hit 'KasaTahsil=1' or 'KasaAc=C:\'. A name with no field stops the run through qFatal
    // instead of leaving a row whose list was never changed.
    QStringList fields = kDefaults;
    for (const QString& change : changes) {
        const QString name = change.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
        const auto field = std::find_if(fields.begin(), fields.end(),
                                        [&](const QString& f) { return f.startsWith(name); });
        if (field == fields.end())
            qFatal("no field %s", qPrintable(name));
        *field = change;
    }
    return fields;
}

// This field order is the one used in expected rows, and it differs from the order in which the
// file's keys are written.
QStringList values(const ConnectionSettings& s) {
    return {s.yetkilendirme, s.sunucu, s.kullanici, s.parola, s.master, s.firma, s.cString1, s.cString2};
}

const QByteArray cString1("Provider=SQLNCLI10.1;Persist Security Info=False;Connect Timeout=10;");
const QByteArray
    cString2("Provider=SQLNCLI10.1;Integrated Security=SSPI;Persist Security Info=False;Connect Timeout=10;");
// Compared as an exact, case-sensitive string to pick the login kind, as the connection string
// rows show.
const QByteArray sqlLogin("SQL Server Yetkilendirmesi");

// The MSSQL section as the write-back leaves it when every key was missing.
const QByteArray defaultSection =
    "[MSSQL]\r\nSunucu=localhost\r\nKullanici=sa\r\nParola=\r\nYetkilendirme=" + sqlLogin +
    "\r\nMASTER=ZEO_MASTERV8\r\nCString1=" + cString1 + "\r\nCString2=" + cString2 +
    "\r\nFirma=ZEO_DEMO_2020\r\n";

// cString1, then Initial Catalog from Firma, Data Source from Sunucu, User ID from Kullanici and
// Password from Parola, each ended by ';', with a closing blank after the last.
const QString defaultConnectionString =
    QStringLiteral("Provider=SQLNCLI10.1;Persist Security Info=False;Connect Timeout=10;"
                   "Initial Catalog=ZEO_DEMO_2020;Data Source=localhost;User ID=sa;Password=; ");

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void programSettingsPathReplacesTheExtension_data();
    void programSettingsPathReplacesTheExtension();
    void readsProgramSettings_data();
    void readsProgramSettings();

    void readsAndCompletesConnectionFile_data();
    void readsAndCompletesConnectionFile();
    void unwritableConnectionFileRaisesError();
    void buildsConnectionString_data();
    void buildsConnectionString();
    void masksThePassword();
};

// Only the file name's last extension is replaced with '.INI', or '.INI' is added when there is
// none; dots in folder names, under '/' or '\' separators, are left alone.
void TestSettings::programSettingsPathReplacesTheExtension_data() {
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Windows executable") << "C:/x/Zirvo.exe"
                                        << "C:/x/Zirvo.INI";
    QTest::newRow("no extension") << "/usr/bin/mirvak"
                                  << "/usr/bin/mirvak.INI";
    QTest::newRow("dot in a folder name only") << "/opt/v1.34/mirvak"
                                               << "/opt/v1.34/mirvak.INI";
    QTest::newRow("backslash folders") << "C:\\Zirvo 1.3\\Zirvo"
                                       << "C:\\Zirvo 1.3\\Zirvo.INI";
    QTest::newRow("only the last extension") << "/a/mirvak.1.exe"
                                             << "/a/mirvak.1.INI";
}

void TestSettings::programSettingsPathReplacesTheExtension() {
    QFETCH(QString, executable);
    QFETCH(QString, expected);
    QCOMPARE(mirvak::programSettingsPathFor(executable), expected);
}

void TestSettings::readsProgramSettings_data() {
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("no file") << QByteArray() << kDefaults;
    QTest::newRow("window state only")
        << QByteArray(
               "[AnaForm1]\r\nMaximized=0\r\nLeft=10\r\nTop=20\r\nRight=800\r\nBottom=600\r\nSaved=1\r\n")
        << kDefaults;
    QTest::newRow("Yonetici 0 turns the manager off")
        << QByteArray("[Param]\r\nYonetici=0\r\n") << defaultsWith({"Yonetici=0"});
    // Yonetici=false and a word for StokDetay are not integers, so both keep their default of 1.
    QTest::newRow("Yonetici false is no integer")
        << QByteArray("[Param]\r\nYonetici=false\r\nStokDetay=Hay\xFDr\r\n") << kDefaults;
    // 0x0B reads as 11, which is already the PERFISTIPI default. '0x' alone is refused, so
    // SATFISTIPI stays 3. Only PROFISTIPI changes, with 0x10 giving 16.
    QTest::newRow("hexadecimal document type")
        << QByteArray("[Param]\r\nPERFISTIPI=0x0B\r\nSATFISTIPI=0x\r\nPROFISTIPI=0x10\r\n")
        << defaultsWith({"PROFISTIPI=16"});
    QTest::newRow("kiosk with its idle seconds")
        << QByteArray("[Param]\r\nKiosk=1\r\nBosEkranSn=5\r\n") << defaultsWith({"Kiosk=1", "BosEkranSn=5"});
    // Kiosk and the idle seconds keep their defaults when the text is not a number, and so do the
    // spoken price fields below.
    QTest::newRow("kiosk off by default, idle seconds that are no number")
        << QByteArray("[Param]\r\nKiosk=evet\r\nBosEkranSn=yarim\r\n") << kDefaults;
    QTest::newRow("snapshot period")
        << QByteArray("[Param]\r\nSnapshotDk=0\r\n") << defaultsWith({"SnapshotDk=0"});
    QTest::newRow("price ceiling of the price change")
        << QByteArray("[Param]\r\nAzamiFiyat=50000\r\n") << defaultsWith({"AzamiFiyat=50000"});
    QTest::newRow("spoken prices at a volume")
        << QByteArray("[Param]\r\nSesliFiyat=1\r\nSesDuzeyi=40\r\n") << defaultsWith({"SesliFiyat=1", "SesDuzeyi=40"});
    QTest::newRow("spoken prices off unless a number says so")
        << QByteArray("[Param]\r\nSesliFiyat=açık\r\nSesDuzeyi=yüksek\r\n") << kDefaults;
    // KasaTahsil is read from [Check] under a name with a leading blank; without that blank it is
    // another key and the default stays.
    QTest::newRow("KasaTahsil with its leading blank")
        << QByteArray("[Check]\r\n KasaTahsil=0\r\nKdvDahil=0\r\n")
        << defaultsWith({"KasaTahsil=0", "KdvDahil=0"});
    QTest::newRow("KasaTahsil without the blank is another key")
        << QByteArray("[Check]\r\nKasaTahsil=0\r\n") << kDefaults;
    // A key that is present with an empty value, or with only a blank, overrides a text default
    // with an empty string.
    QTest::newRow("present but empty texts")
        << QByteArray("[Param]\r\nDepo=\r\nKasaAc=\r\nYaz= \r\n") << defaultsWith({"Depo=", "KasaAc=", "Yaz="});
    // Section names match without case, and KampanyaR is read from [Chek]. Hex and a '+' sign read
    // as integers, so Alan7=0x7 and PROFISTIPI=+7 both give 7. Yonetici=2 is expected to show as
    // 1, and KasaTahsil and KdvDahil, absent here, keep their defaults.
    QTest::newRow("every key set, names in other letter case")
        << QByteArray(
               "[grid]\r\nalan1=1\r\nAlan2=2\r\nAlan3=3\r\nAlan4=4\r\nAlan5=5\r\nAlan6=6\r\nAlan7=0x7\r\n"
               "[Chek]\r\nKampanyaR=0\r\n"
               "[PARAM]\r\nFlag=28\r\nKod=6\r\nMiktar=3\r\nOndalik=2\r\nYaz=Evet\r\nSayim=A\xE7\xFDk\r\n"
               "FiyatGir=A\xE7\xFDk\r\nCariKod=120.01\r\nKasaAc=D:\\Kasa\r\nSatici=Ay\xFE"
               "e \xC7\xFD\xF0\r\n"
               "Kasa=Kasa 2\r\nDepo=\xDDzmir Depo\r\nIsYeri=\xDDZM\xDDR\r\nPERFISTIPI=21\r\n"
               "SATFISTIPI=-1\r\nPROFISTIPI=+7\r\nStokDetay=0\r\nYonetici=2\r\n")
        << defaultsWith({"Alan1=1", "Alan2=2", "Alan3=3", "Alan4=4", "Alan5=5", "Alan6=6", "Alan7=7",
                         "KampanyaR=0", "Flag=28", "Kod=6", "Miktar=3", "Ondalik=2", "Yaz=Evet", "Sayim=Açık",
                         "FiyatGir=Açık", "CariKod=120.01", "KasaAc=D:\\Kasa", "Satici=Ayşe Çığ", "Kasa=Kasa 2",
                         "Depo=İzmir Depo", "IsYeri=İZMİR", "PERFISTIPI=21", "SATFISTIPI=-1", "PROFISTIPI=7",
                         "StokDetay=0", "Yonetici=1"});
}

// A file that was written must keep the same bytes after the read.
void TestSettings::readsProgramSettings() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    WorkingDir dir;
    const QString path = dir.filePath(QStringLiteral("mirvak.INI"));
    if (!content.isNull())
        dir.writeFile(QStringLiteral("mirvak.INI"), content);

    QCOMPARE(describe(ProgramSettings::read(path)), expected);
    QCOMPARE(QFile::exists(path), !content.isNull()); // reading never creates the file
    if (!content.isNull())
        QCOMPARE(dir.readFile(QStringLiteral("mirvak.INI")), content);
}

void TestSettings::readsAndCompletesConnectionFile_data() {
    QTest::addColumn<QByteArray>("before"); // null: no file at all
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QByteArray>("after");

    const QStringList defaults = values(ConnectionSettings{});
    // Without a file, a new one is made that holds only the MSSQL section, with all eight defaults
    // in write order.
    QTest::newRow("no file: created with the eight defaults") << QByteArray() << defaults << defaultSection;

    const QByteArray complete =
        "; connection of the terminal\r\n[MSSQL]\r\nYetkilendirme=Windows\r\nSunucu=SRV\\SQL2008\r\n"
        "Kullanici=\r\nParola=\r\nMASTER=M\r\nFirma=\xDDZM\xDDR_2021\r\nCString1=c1;\r\n"
        "CString2=c2;\r\n";
    // When every key is present, even with an empty value, the file stays byte for byte as it was,
    // comment included.
    QTest::newRow("complete file: empty values stay empty, file unchanged")
        << complete
        << QStringList{"Windows", "SRV\\SQL2008", "", "", "M", QStringLiteral("İZMİR_2021"), "c1;", "c2;"}
        << complete;

    // Keys count only inside MSSQL, so [Database] is left alone and a full default section is
    // appended after it.
    QTest::newRow("keys in another section: new MSSQL section, other untouched")
        << QByteArray("[Database]\r\nSunucu=elsewhere\r\nFirma=OTHER\r\n") << defaults
        << QByteArray("[Database]\r\nSunucu=elsewhere\r\nFirma=OTHER\r\n" + defaultSection);

    // The section name matches without case, and 'firma' is trimmed to SHOP with its line
    // rewritten without blanks. The six missing keys are inserted after the last existing key,
    // Sunucu, ahead of the blank line and [Other].
    QTest::newRow("some keys: missing ones follow the last key in write order")
        << QByteArray("[mssql]\r\nfirma =  SHOP \r\nSunucu=10.0.0.5\r\n\r\n[Other]\r\nx=1\r\n")
        << QStringList{sqlLogin, "10.0.0.5", "sa", "", "ZEO_MASTERV8", "SHOP", cString1, cString2}
        << QByteArray(
               "[mssql]\r\nfirma=SHOP\r\nSunucu=10.0.0.5\r\nKullanici=sa\r\nParola=\r\nYetkilendirme=" +
               sqlLogin + "\r\nMASTER=ZEO_MASTERV8\r\nCString1=" + cString1 + "\r\nCString2=" + cString2 +
               "\r\n\r\n[Other]\r\nx=1\r\n");
}

// readAndComplete takes no path, so it uses DBConfig.INI in dir, which must be the current
// directory. Reading it again through read(filePath()) checks that what was written matches what
// was returned.
void TestSettings::readsAndCompletesConnectionFile() {
    QFETCH(QByteArray, before);
    QFETCH(QStringList, expected);
    QFETCH(QByteArray, after);
    WorkingDir dir;
    if (!before.isNull())
        dir.writeFile(QStringLiteral("DBConfig.INI"), before);

    const ConnectionSettings settings = ConnectionSettings::readAndComplete();
    QCOMPARE(values(settings), expected);
    QCOMPARE(dir.readFile(QStringLiteral("DBConfig.INI")), after);
    QCOMPARE(values(ConnectionSettings::read(ConnectionSettings::filePath())), expected);
}

void TestSettings::unwritableConnectionFileRaisesError() {
    WorkingDir dir;
    // A folder where the file should be stops the write even for root.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("DBConfig.INI")));
    try {
        ConnectionSettings::readAndComplete();
        QFAIL("no error raised");
    } catch (const AppError& error) {
        // The error names './DBConfig.INI' and, unlike error box text, has no full stop.
        QCOMPARE(error.message(), QStringLiteral("Unable to write to ./DBConfig.INI"));
    }
}

// Only the exact spelling in sqlLogin selects the cString1 prefix; other letter case, a trailing
// character or an empty value all select cString2. The other fields keep their defaults, hence the
// fixed rest.
void TestSettings::buildsConnectionString_data() {
    QTest::addColumn<QString>("yetkilendirme");
    QTest::addColumn<QString>("parola");
    QTest::addColumn<QString>("expected");

    const QString windowsLogin = QString::fromLatin1(cString2);
    const QString rest =
        QStringLiteral("Initial Catalog=ZEO_DEMO_2020;Data Source=localhost;User ID=sa;Password=");
    QTest::newRow("defaults") << QString::fromLatin1(sqlLogin) << "" << defaultConnectionString;
    QTest::newRow("other letter case is Windows login") << "sql server yetkilendirmesi"
                                                        << "p" << QString(windowsLogin + rest + "p; ");
    QTest::newRow("trailing character is Windows login") << "SQL Server Yetkilendirmesi."
                                                         << "" << QString(windowsLogin + rest + "; ");
    QTest::newRow("empty is Windows login") << ""
                                            << "" << QString(windowsLogin + rest + "; ");
    // Parola goes in as it is, so 'a;b=c' puts a further ';' and '=' into the string.
    QTest::newRow("values are not escaped") << QString::fromLatin1(sqlLogin) << "a;b=c"
                                            << QString(QString::fromLatin1(cString1) + rest + "a;b=c; ");
}

void TestSettings::buildsConnectionString() {
    QFETCH(QString, yetkilendirme);
    QFETCH(QString, parola);
    QFETCH(QString, expected);
    ConnectionSettings settings;
    settings.yetkilendirme = yetkilendirme;
    settings.parola = parola;
    QCOMPARE(settings.connectionString(), expected);
    // sqlServerLogin agrees with the prefix choice: it is true only for the exact match.
    QCOMPARE(settings.sqlServerLogin(), yetkilendirme == QString::fromLatin1(sqlLogin));
    QCOMPARE(settings.statusText(), QStringLiteral("ZEO_DEMO_2020"));
}

// A five-letter password shows as four stars, so the mask does not give away its length, while
// connectionString keeps the real one.
void TestSettings::masksThePassword() {
    ConnectionSettings settings;
    settings.sunucu = QStringLiteral("SRV");
    settings.firma = QStringLiteral("DUKKAN");
    settings.parola = QStringLiteral("gizli");
    QCOMPARE(settings.maskedConnectionString(),
             QStringLiteral("Provider=SQLNCLI10.1;Persist Security Info=False;Connect Timeout=10;"
                            "Initial Catalog=DUKKAN;Data Source=SRV;User ID=sa;Password=****; "));
    QVERIFY(settings.connectionString().contains(QStringLiteral("Password=gizli; ")));
    QCOMPARE(settings.statusText(), QStringLiteral("DUKKAN"));
    // When Firma is a file path, statusText gives its base name without folders or extension.
    settings.firma = QStringLiteral("/srv/magaza/ZEO_DEMO_2020.sqlite");
    QCOMPARE(settings.statusText(), QStringLiteral("ZEO_DEMO_2020"));
}

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
