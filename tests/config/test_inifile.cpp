/*
 * Pins down IniFile's reading and writing against exact file bytes. Each test writes a file
 * through WorkingDir, opens it with IniFile by path, and compares either the values read or, after
 * save(), the whole file. Reads take a default that comes back when a key is missing or
 * unreadable. writeString, writeInteger and writeBool change only memory until save() writes the
 * file in code page 1254. errorOfSave turns a failed save into its AppError message so rows can
 * compare it as text.
 */
#include "config/AppError.h"
#include "config/IniFile.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QtTest>

using mirvak::AppError;
using mirvak::IniFile;
using mirvak::test::FileSizeLimit;
using mirvak::test::WorkingDir;

namespace {

const QString fileName = QStringLiteral("Test.INI");

// Returns the AppError message of a failing save(), or an empty QString when it succeeds; any
// other exception passes through to the test.
QString errorOfSave(const IniFile& ini) {
    try {
        ini.save();
    } catch (const AppError& error) {
        return error.message();
    }
    return QString();
}

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    void readsText_data();
    void readsText();
    void readsIntegersAndFlags_data();
    void readsIntegersAndFlags();
    void missingFileReadsEmptyAndIsNotCreated();
    void writesInPlace_data();
    void writesInPlace();
    void turkishLettersRoundTripInCodePage1254();
    void unwritablePathRaisesError_data();
    void unwritablePathRaisesError();
    void aMissingFolderIsMade();
    void failedSaveKeepsTheOldFile();
};

void TestIniFile::readsText_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QString fallback = QStringLiteral("<default>");
    // Section and key names match without regard to letter case, while the value keeps its own.
    QTest::newRow("names ignore letter case") << QByteArray("[param]\r\nDEPO=Ana\r\n") << "Param"
                                              << "Depo"
                                              << "Ana";
    // Blanks and tabs are trimmed from both ends of the value and from the end of the key, but the
    // two blanks inside the value stay.
    QTest::newRow("blanks around value and before '=' dropped")
        << QByteArray("[P]\r\nK  =  a  b \t\r\n") << "P"
        << "K"
        << "a  b";
    QTest::newRow("missing key") << QByteArray("[P]\r\nA=1\r\n") << "P"
                                 << "K" << fallback;
    QTest::newRow("missing section") << QByteArray("[Q]\r\nK=1\r\n") << "P"
                                     << "K" << fallback;
    QTest::newRow("key only in another section") << QByteArray("[P]\r\nA=1\r\n[Q]\r\nK=2\r\n") << "P"
                                                 << "K" << fallback;
    // A key above the first header belongs to no section, so it is not found in P.
    QTest::newRow("key before any section") << QByteArray("K=1\r\n[P]\r\n") << "P"
                                            << "K" << fallback;
    QTest::newRow("present but empty") << QByteArray("[P]\r\nK=\r\n") << "P"
                                       << "K"
                                       << "";
    QTest::newRow("only blanks after '='") << QByteArray("[P]\r\nK=   \r\n") << "P"
                                           << "K"
                                           << "";
    // A blank at the start of a key is part of its name: this row and the next two treat '
    // KasaTahsil' and 'KasaTahsil' as two different keys, in both directions.
    QTest::newRow("leading blank key is read") << QByteArray("[Check]\r\n KasaTahsil=0\r\n") << "Check"
                                               << " KasaTahsil"
                                               << "0";
    QTest::newRow("leading blank key differs from plain key")
        << QByteArray("[Check]\r\n KasaTahsil=0\r\n") << "Check"
        << "KasaTahsil" << fallback;
    QTest::newRow("plain key differs from leading blank key")
        << QByteArray("[Check]\r\nKasaTahsil=0\r\n") << "Check"
        << " KasaTahsil" << fallback;
    // A line starting with ';' is a comment, so its 'K' is skipped and the later key is found.
    QTest::newRow("comment line is no key") << QByteArray("[P]\r\n;K=x\r\nK=y\r\n") << "P"
                                            << "K"
                                            << "y";
    // Of two keys that are equal without regard to case, the first one wins.
    QTest::newRow("first of two equal keys") << QByteArray("[P]\r\nK=1\r\nk=2\r\n") << "P"
                                             << "K"
                                             << "1";
    // Only the first '=' splits key from value; the rest, ';' included, belongs to the value.
    QTest::newRow("value keeps further '='") << QByteArray("[P]\r\nK=a=b;c\r\n") << "P"
                                             << "K"
                                             << "a=b;c";
    QTest::newRow("LF line ends, no final break") << QByteArray("[P]\nA=1\nK=2") << "P"
                                                  << "K"
                                                  << "2";
    QTest::newRow("blanks around section header") << QByteArray("  [ P ]  \r\nK=1\r\n") << "P"
                                                  << "K"
                                                  << "1";
    // Bytes above 127 are read as code page 1254, as the expected QString shows.
    QTest::newRow("code page 1254 text")
        << QByteArray("[Param]\r\nYaz=Hay\xFDr\r\nFiyatGir=Kapal\xFD\r\n") << "Param"
        << "Yaz" << QStringLiteral("Hayır");
    QTest::newRow("long value cut to 2047")
        << (QByteArray("[P]\r\nK=") + QByteArray(3000, 'a') + "\r\n") << "P"
        << "K" << QString(2047, 'a');
    QTest::newRow("value of exactly 2047 kept")
        << (QByteArray("[P]\r\nK=") + QByteArray(2047, 'b') + "\r\n") << "P"
        << "K" << QString(2047, 'b');
    // Trimming comes first. Four blanks plus 2047 'c' plus 'xyz' trims to 2050 characters, which
    // are then cut to the 2047 'c'. Cutting first would keep the four blanks and only 2043 'c',
    // and trimming would then leave just those 2043.
    QTest::newRow("blanks trimmed before the cut")
        << (QByteArray("[P]\r\nK=    ") + QByteArray(2047, 'c') + "xyz\r\n") << "P"
        << "K" << QString(2047, 'c');
}

// hasKey must be true exactly when the read did not fall back to the default, which holds because
// no row stores the literal '<default>'.
void TestIniFile::readsText() {
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    WorkingDir dir;
    dir.writeFile(fileName, content);

    const IniFile ini(dir.filePath(fileName));
    QCOMPARE(ini.readString(section, key, QStringLiteral("<default>")), expected);
    QCOMPARE(ini.hasKey(section, key), expected != QStringLiteral("<default>"));
}

// readBool acts as readInteger tested against zero. Anything readInteger refuses gives back the
// default, so flagWhenTrue and flagWhenFalse differ only in the rows where integer is the default
// 7.
void TestIniFile::readsIntegersAndFlags_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("integer");       // read with default 7
    QTest::addColumn<bool>("flagWhenTrue"); // read with default true
    QTest::addColumn<bool>("flagWhenFalse");

    QTest::newRow("decimal") << QByteArray("K=42") << 42 << true << true;
    QTest::newRow("zero") << QByteArray("K=0") << 0 << false << false;
    QTest::newRow("one") << QByteArray("K=1") << 1 << true << true;
    QTest::newRow("negative") << QByteArray("K=-5") << -5 << true << true;
    QTest::newRow("plus sign") << QByteArray("K=+5") << 5 << true << true;
    QTest::newRow("blanks around") << QByteArray("K=  8  ") << 8 << true << true;
    // A 0x or 0X prefix reads hexadecimal: 0x0B gives 11 and 0X1f gives 31.
    QTest::newRow("hexadecimal") << QByteArray("K=0x0B") << 11 << true << true;
    QTest::newRow("hexadecimal upper X") << QByteArray("K=0X1f") << 31 << true << true;
    QTest::newRow("hexadecimal zero") << QByteArray("K=0x0") << 0 << false << false;
    // Hexadecimal that fits in 32 bits wraps into int, so 0xFFFFFFFF gives -1. 0x100000000 needs
    // 33 bits and falls back to 7.
    QTest::newRow("hexadecimal 32 bits wrap") << QByteArray("K=0xFFFFFFFF") << -1 << true << true;
    QTest::newRow("0x alone") << QByteArray("K=0x") << 7 << true << false;
    QTest::newRow("0x with no hex digits") << QByteArray("K=0xZZ") << 7 << true << false;
    QTest::newRow("hexadecimal beyond 32 bits") << QByteArray("K=0x100000000") << 7 << true << false;
    // A value that is not a whole number, or that leaves int range, yields the default; the words
    // true and false are not numbers here.
    QTest::newRow("trailing garbage") << QByteArray("K=12abc") << 7 << true << false;
    QTest::newRow("decimal fraction") << QByteArray("K=1.5") << 7 << true << false;
    QTest::newRow("beyond int range") << QByteArray("K=99999999999") << 7 << true << false;
    QTest::newRow("word false") << QByteArray("K=false") << 7 << true << false;
    QTest::newRow("word true") << QByteArray("K=true") << 7 << true << false;
    QTest::newRow("empty") << QByteArray("K=") << 7 << true << false;
    QTest::newRow("missing") << QByteArray("Other=0") << 7 << true << false;
}

void TestIniFile::readsIntegersAndFlags() {
    QFETCH(QByteArray, line);
    QFETCH(int, integer);
    QFETCH(bool, flagWhenTrue);
    QFETCH(bool, flagWhenFalse);
    WorkingDir dir;
    dir.writeFile(fileName, "[S]\r\n" + line + "\r\n");

    const IniFile ini(dir.filePath(fileName));
    const QString section = QStringLiteral("S"), key = QStringLiteral("K");
    QCOMPARE(ini.readInteger(section, key, 7), integer);
    QCOMPARE(ini.readBool(section, key, true), flagWhenTrue);
    QCOMPARE(ini.readBool(section, key, false), flagWhenFalse);
}

// Reading a file that is not there gives the defaults, and reading alone leaves no file behind.
void TestIniFile::missingFileReadsEmptyAndIsNotCreated() {
    WorkingDir dir;
    const IniFile ini(dir.filePath(fileName));
    QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")),
             QStringLiteral("d"));
    QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 3), 3);
    QVERIFY(!QFile::exists(dir.filePath(fileName)));
}

void TestIniFile::writesInPlace_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // Section 'b' and key 'Y' find '[B]' and 'y' regardless of case; only that value changes, and
    // every other byte, comments and blank line included, is kept.
    QTest::newRow("changes the line, keeps comments and other sections")
        << QByteArray("; terminal\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\nz=3\r\n; end\r\n") << "b"
        << "Y"
        << "9" << QByteArray("; terminal\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=9\r\nz=3\r\n; end\r\n");
    // The rewritten line drops the blanks around '=' but keeps the key as the file spells it,
    // 'KEY', not as the caller wrote it.
    QTest::newRow("blanks around '=' go, key spelling stays") << QByteArray("[A]\r\nKEY  =  1\r\n") << "A"
                                                              << "key"
                                                              << "2" << QByteArray("[A]\r\nKEY=2\r\n");
    // A file with bare LF line ends keeps them, on the changed line as well.
    QTest::newRow("line ends of untouched lines stay") << QByteArray("[A]\nx=1\nq=2\n") << "A"
                                                       << "q"
                                                       << "3" << QByteArray("[A]\nx=1\nq=3\n");
    QTest::newRow("leading blank key changed in place")
        << QByteArray("[Check]\r\n KasaTahsil=1\r\n") << "Check"
        << " KasaTahsil"
        << "0" << QByteArray("[Check]\r\n KasaTahsil=0\r\n");
    // The plain key does not match ' KasaTahsil', so it is added as a new line after it, and the
    // old line keeps its value.
    QTest::newRow("plain key does not touch the leading blank key")
        << QByteArray("[Check]\r\n KasaTahsil=1\r\n") << "Check"
        << "KasaTahsil"
        << "0" << QByteArray("[Check]\r\n KasaTahsil=1\r\nKasaTahsil=0\r\n");
    // A new key goes straight after the section's last key line, ahead of the comment and blank
    // line that follow it.
    QTest::newRow("new key after the section's last key")
        << QByteArray("[A]\r\nx=1\r\n; note\r\n\r\n[B]\r\ny=2\r\n") << "A"
        << "n"
        << "v" << QByteArray("[A]\r\nx=1\r\nn=v\r\n; note\r\n\r\n[B]\r\ny=2\r\n");
    // With no key in the section, the new key goes right under the header.
    QTest::newRow("new key in a section without keys")
        << QByteArray("[A]\r\n\r\n[B]\r\ny=2\r\n") << "a"
        << "n"
        << "v" << QByteArray("[A]\r\nn=v\r\n\r\n[B]\r\ny=2\r\n");
    // In the last section the new key also follows the last key, before the trailing blank line.
    QTest::newRow("new key in the last section")
        << QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n\r\n") << "B"
        << "n"
        << "v" << QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\nn=v\r\n\r\n");
    // A missing section is appended after whatever blank lines end the file, with no blank line
    // added before it.
    QTest::newRow("new section at the end") << QByteArray("[A]\r\nx=1\r\n\r\n") << "C"
                                            << "k"
                                            << "v" << QByteArray("[A]\r\nx=1\r\n\r\n[C]\r\nk=v\r\n");
    // A last line with no break gets CRLF before the new key is added, and the new key ends with
    // CRLF too.
    QTest::newRow("last line without line break") << QByteArray("[A]\r\nx=1") << "A"
                                                  << "y"
                                                  << "v" << QByteArray("[A]\r\nx=1\r\ny=v\r\n");
    QTest::newRow("empty file") << QByteArray() << "A"
                                << "k"
                                << "v" << QByteArray("[A]\r\nk=v\r\n");
    QTest::newRow("empty value") << QByteArray("[A]\r\nk=old\r\n") << "A"
                                 << "k"
                                 << "" << QByteArray("[A]\r\nk=\r\n");
}

// The file is compared before and after save(), then read by a fresh IniFile to check that the
// value round trips.
void TestIniFile::writesInPlace() {
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    WorkingDir dir;
    dir.writeFile(fileName, before);

    IniFile ini(dir.filePath(fileName));
    ini.writeString(section, key, value);
    QCOMPARE(dir.readFile(fileName), before); // nothing reaches the disk before save()
    ini.save();
    QCOMPARE(dir.readFile(fileName), after);
    QCOMPARE(IniFile(dir.filePath(fileName)).readString(section, key, QStringLiteral("<none>")), value);
}

// Writes three kinds of value into a new file. Text comes out in code page 1254, -12 as '-12' and
// false as '0', with the keys in the order written under one new header. Reading back with
// lower-case names gives the same letters.
void TestIniFile::turkishLettersRoundTripInCodePage1254() {
    WorkingDir dir;
    const QString letters = QStringLiteral("çğıİöşüÇĞÖŞÜ");
    {
        IniFile ini(dir.filePath(fileName));
        ini.writeString(QStringLiteral("Param"), QStringLiteral("Yaz"), letters);
        ini.writeInteger(QStringLiteral("Param"), QStringLiteral("PERFISTIPI"), -12);
        ini.writeBool(QStringLiteral("Param"), QStringLiteral("Yonetici"), false);
        ini.save();
    }
    QCOMPARE(dir.readFile(fileName),
             QByteArray("[Param]\r\nYaz=\xE7\xF0\xFD\xDD\xF6\xFE\xFC\xC7\xD0\xD6\xDE\xDC\r\n"
                        "PERFISTIPI=-12\r\nYonetici=0\r\n"));
    const IniFile reread(dir.filePath(fileName));
    QCOMPARE(reread.readString(QStringLiteral("param"), QStringLiteral("yaz"), QString()), letters);
}

// The message names the path as it was given to IniFile and has no full stop.
void TestIniFile::unwritablePathRaisesError_data() {
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("message");
    QTest::newRow("below a regular file") << QStringLiteral("plain/Test.INI")
                                          << QStringLiteral("Unable to write to plain/Test.INI");
    QTest::newRow("path is a folder") << QStringLiteral("folder")
                                      << QStringLiteral("Unable to write to folder");
}

// 'plain' is a regular file, so no path below it can be made, and 'folder' is a folder where the
// file should be. The relative paths rely on WorkingDir's folder being the current directory, as
// dir.readFile on 'plain' assumes. The last check makes sure the failed save left 'plain'
// untouched.
void TestIniFile::unwritablePathRaisesError() {
    QFETCH(QString, relativePath);
    QFETCH(QString, message);
    WorkingDir dir;
    dir.writeFile(QStringLiteral("plain"), "not a folder");
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));

    IniFile ini(relativePath);
    ini.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
    QCOMPARE(errorOfSave(ini), message);
    QCOMPARE(dir.readFile(QStringLiteral("plain")), QByteArray("not a folder"));
}

// A settings folder that is not there yet (a new account's ~/.config/mirvak) is made.
void TestIniFile::aMissingFolderIsMade() {
    // save() makes both missing folders before it writes the file.
    WorkingDir dir;
    IniFile ini(QStringLiteral("missing/deeper/Test.INI"));
    ini.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
    ini.save();
    QCOMPARE(dir.readFile(QStringLiteral("missing/deeper/Test.INI")), QByteArray("[S]\r\nK=v\r\n"));
}

// FileSizeLimit is held only around the save, so the 4096-character value cannot fit in 1024
// bytes. Once the scope ends, the checks require that the error names the full path, the old bytes
// stay, and the folder holds only Test.INI.
void TestIniFile::failedSaveKeepsTheOldFile() {
    WorkingDir dir;
    const QByteArray old("[S]\r\nK=old\r\n");
    dir.writeFile(fileName, old);

    IniFile ini(dir.filePath(fileName));
    ini.writeString(QStringLiteral("S"), QStringLiteral("K"), QString(4096, 'x'));
    QString error;
    {
        const FileSizeLimit limit(1024);
        error = errorOfSave(ini);
    }
    QCOMPARE(error, QStringLiteral("Unable to write to ") + dir.filePath(fileName));
    QCOMPARE(dir.readFile(fileName), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{fileName}); // no temporary file left
}

QTEST_MAIN(TestIniFile)
#include "test_inifile.moc"
