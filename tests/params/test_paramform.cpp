/*
 * Tests the parameters window TParamForm1 against a settings file in windows-1254 and a SQLite
 * shop that feeds its drop-down lists. Each test starts with no settings file: it builds the
 * window on a path, shows it, edits controls by their object names, and presses ToolButton1 to
 * save. The test then reads the file back as bytes or through IniFile, and reads the window's live
 * terminal fields. The helpers find a control by name, state its value as the file would hold it,
 * and make the file unwritable so that a failed write can be tested. Error boxes are caught by
 * BoxRecorder rather than shown.
 */
#include "config/ConnectionSettings.h"
#include "config/IniFile.h"
#include "config/ProgramSettings.h"
#include "data/Connection.h"
#include "params/Paramform.h"
#include "support/ShopFixture.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <optional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace mirvak;
using mirvak::test::BoxRecorder;

namespace {

// The settings file is stored in the Turkish Windows code page, so that letters such as Ş and İ
// take one byte each, as in the expected bytes.
QByteArray cp1254(const QString& text) {
    QStringEncoder encoder("windows-1254");
    return encoder.encode(text);
}

// Gives empty bytes for a missing file, which a test can compare with a file's earlier contents.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A missing control stops the whole run with its name, instead of returning null to the test.
template <typename T> T* control(const TParamForm1& form, const QString& name) {
    T* found = form.findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// A control's value as the settings file would hold it: edit texts as they stand, spin values
// in digits, check boxes as "1" or "0".
QString valueOf(const TParamForm1& form, const QString& name) {
    // Maps each control kind to its file form; an unknown name or an unhandled widget type stops
    // the run.
    QObject* found = form.findChild<QObject*>(name);
    if (auto* combo = qobject_cast<QComboBox*>(found))
        return combo->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(found))
        return edit->text();
    if (auto* spin = qobject_cast<QSpinBox*>(found))
        return QString::number(spin->value());
    if (auto* box = qobject_cast<QCheckBox*>(found))
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    qFatal("no control %s", qPrintable(name));
}

// The item texts of the list in order, which can differ from the combo's edit text.
QStringList choicesOf(const TParamForm1& form, const QString& name) {
    auto* combo = control<QComboBox>(form, name);
    QStringList choices;
    for (int i = 0; i < combo->count(); ++i)
        choices << combo->itemText(i);
    return choices;
}

// Selects the text first so the typed keys replace it, and types real key presses so the window
// reacts as it does to a user's edit.
void typeInto(QComboBox* combo, const QString& text) {
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), text);
}

using Values = QList<std::pair<QString, QString>>;

// Reports the first control that differs, with the held and the expected value.
void compareValues(const TParamForm1& form, const Values& expected) {
    for (const auto& [name, value] : expected) {
        if (valueOf(form, name) != value)
            QFAIL(qPrintable(
                QStringLiteral("%1 holds \"%2\", expected \"%3\"").arg(name, valueOf(form, name), value)));
    }
}

// What every control holds when the settings file is missing.
const Values defaultValues{
    {"Edit1", "27"},
    {"Edit2", "5"},
    {"Edit3", "2"},
    {"Edit4", "3"},
    {"ComboBox1", "Hayır"},
    {"cxComboBox6", "Devam"},
    {"ComboBox3", "Kapalı"},
    {"cxComboBox2", "Merkez Kasa"},
    {"cxComboBox1", "Merkez Depo"},
    {"cxComboBox3", ""},
    {"cxComboBox5", "MERKEZ"},
    {"cxComboBox7", ""},
    {"CheckBox1", "1"},
    {"CheckBox3", "1"},
    {"CheckBox2", "1"},
    {"Kdv_Onay1", "1"},
    {"Kasa_Check1", "1"},
    {"cxSpinEdit1", "11"},
    {"cxSpinEdit2", "3"},
    {"cxSpinEdit3", "6"},
    {"cxSpinEdit4", "4"},
    {"cxButtonEdit1", "c:\\"},
    {"CheckBox4", "0"},
    {"CheckBox5", "0"},
    {"SesDuzeyi1", "80"},
};

// Section "Param" as a save without changes writes it over the defaults.
const QByteArray defaultParamSection = cp1254(QStringLiteral("[Param]\r\n"
                                                             "Flag=27\r\n"
                                                             "Kod=5\r\n"
                                                             "Miktar=2\r\n"
                                                             "Ondalik=3\r\n"
                                                             "Yaz=Hayır\r\n"
                                                             "StokBakiye=Devam\r\n"
                                                             "FiyatGir=Kapalı\r\n"
                                                             "Kasa=Merkez Kasa\r\n"
                                                             "Depo=Merkez Depo\r\n"
                                                             "CariKod=\r\n"
                                                             "IsYeri=MERKEZ\r\n"
                                                             "Depart=\r\n"
                                                             "StokDetay=1\r\n"
                                                             "ParaUstu=1\r\n"
                                                             "Yonetici=1\r\n"
                                                             "PERFISTIPI=11\r\n"
                                                             "SATFISTIPI=3\r\n"
                                                             "PROFISTIPI=6\r\n"
                                                             "KasaAc=c:\\\r\n"
                                                             "Kiosk=0\r\n"
                                                             "SesliFiyat=0\r\n"
                                                             "SesDuzeyi=80\r\n"));

// The lists the window reads, on the SQLite backend; a test drops the tables it needs missing.
test::Shop listShop(const QStringList& dropped = {}) {
    // The statements run in order, so a table named in dropped is created and filled first, then
    // dropped, and the list statement that reads it fails.
    test::Shop shop;
    shop.companyRows = {QStringLiteral("INSERT INTO KASAKART VALUES ('Merkez Kasa'), ('Kasa 2')"),
                        QStringLiteral("INSERT INTO DEPO VALUES ('Merkez Depo'), ('Yan Depo'), ('Soğuk Depo')"),
                        QStringLiteral("INSERT INTO ISYKART VALUES ('MERKEZ'), ('ŞUBE1')")};
    for (const QString& table : dropped)
        shop.companyRows << QStringLiteral("DROP TABLE ") + table;
    return shop;
}

// Makes a settings file that this process cannot replace, as a read-only file is for a user.
// Root ignores permission bits, so for root the file is made immutable instead.
class UnwritableFile {
public:
    // Root ignores mode 0444, so root also gets the immutable flag; access() is then asked whether
    // the file is writable, so a test can skip when neither step took effect.
    explicit UnwritableFile(QString path) : m_path(std::move(path)) {
        ::chmod(qPrintable(m_path), 0444);
        if (::geteuid() == 0)
            setImmutable(true);
        m_unwritable = ::access(qPrintable(m_path), W_OK) != 0;
    }
    // The immutable flag is cleared before chmod, because an immutable file's mode cannot be
    // changed, and the temporary folder has to be able to delete the file afterwards.
    ~UnwritableFile() {
        if (::geteuid() == 0)
            setImmutable(false);
        ::chmod(qPrintable(m_path), 0644);
    }
    UnwritableFile(const UnwritableFile&) = delete;
    UnwritableFile& operator=(const UnwritableFile&) = delete;

    bool unwritable() const { return m_unwritable; }

private:
    // Reads the current flags and changes only the immutable bit; any failure is left silent and
    // shows only through unwritable().
    void setImmutable(bool on) const {
        const int fd = ::open(qPrintable(m_path), O_RDONLY);
        if (fd < 0)
            return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }

    QString m_path;
    bool m_unwritable = false;
};

} // namespace

// Each test slot runs on the same settings path inside one temporary folder, which init() clears
// before every test.
class TestParamForm : public QObject {
    Q_OBJECT

private slots:
    void init() { QFile::remove(settingsPath()); }
    void designAndDefaultsWithoutSettingsFile();
    void loadsTheSettingsFile_data();
    void loadsTheSettingsFile();
    void savingTwiceWithoutChangesWritesTheSameKeys();
    void savesWhatTheControlsHoldAndARestartShowsIt();
    void managerFlagStaysOffAcrossASave();
    void aWeighedLayoutThatDecodesNothingIsNotSaved_data();
    void aWeighedLayoutThatDecodesNothingIsNotSaved();
    void closeBoxKeepsTheEditedDepotLiveUntilARestart();
    void listsAreRefilledAtEveryShowingWithoutDoubling();
    void aFailingListStatementIsReportedAndLeavesTheLaterLists();
    void modalShowingEndsWhenTheSaveSucceeds();
    void aFailedWriteIsReportedAndTheWindowStaysOpen_data();
    void aFailedWriteIsReportedAndTheWindowStaysOpen();
    void firstShowPushOverwritesTwelveControls();
    void theMenuShowsTheWindowOnlyWithTheSalespeopleTable_data();
    void theMenuShowsTheWindowOnlyWithTheSalespeopleTable();
    void theNoteBlinksWhileShown();

private:
    QTemporaryDir m_dir;
    QString settingsPath() const { return m_dir.filePath(QStringLiteral("MIRVAK.INI")); }
};

// The connection has no database, so the window shows its design values and any showing fails to
// refill the lists.
void TestParamForm::designAndDefaultsWithoutSettingsFile() {
    Connection connection(QStringLiteral("unused"));
    TParamForm1 form(connection, settingsPath());

    QCOMPARE(form.objectName(), QStringLiteral("ParamForm1"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Parametreler"));
    QCOMPARE(form.size(), QSize(440, 438));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(control<QToolButton>(form, "ToolButton1")->text(), QStringLiteral("   Kaydet   "));
    auto* tabs = control<QTabWidget>(form, "PageControl1");
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Genel Tanımlar"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Fiş Tip Tanımları"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Tartılı Ürünler"));
    QCOMPARE(tabs->widget(1)->objectName(), QStringLiteral("TabSheet3"));
    QCOMPARE(tabs->currentIndex(), 0);
    // The window's example of a label without its check digit: prefix 27, code 10001, weight
    // 23410.
    QCOMPARE(control<QLabel>(form, "Label9")->text(), QStringLiteral("271000123410"));
    QCOMPARE(control<QLabel>(form, "RzLabel1")->text(),
             QStringLiteral("Bu bölüm ZEOSQL fatura fiş tiplerine göre ayarlanacak"));
    for (int shape = 2; shape <= 13; ++shape)
        QVERIFY(form.findChild<QWidget*>(QStringLiteral("Shape%1").arg(shape)));

    BoxRecorder boxes; // no database here: the lists cannot be refilled
    form.show();
    QVERIFY(!control<QCheckBox>(form, "CheckBox2")->isVisible());
    QVERIFY(!control<QCheckBox>(form, "CheckBox1")->isVisible());
    QVERIFY(control<QCheckBox>(form, "Kdv_Onay1")->isVisible());
    form.close();

    // Showing and closing without a database leaves every control at its design value and the
    // lists at their design choices.
    compareValues(form, defaultValues);
    QCOMPARE(choicesOf(form, "cxComboBox6"), QStringList({"Devam", "Uyar", "Dur"}));
    QCOMPARE(choicesOf(form, "ComboBox1"), QStringList({"Evet", "Hayır"}));
    QCOMPARE(choicesOf(form, "ComboBox3"), QStringList({"Açık", "Kapalı"}));
    QCOMPARE(choicesOf(form, "cxComboBox3"), QStringList({"120 0001"}));
    QCOMPARE(choicesOf(form, "cxComboBox2"), QStringList({"Merkez Kasa"}));
    for (const char* list : {"cxComboBox1", "cxComboBox5", "cxComboBox7"})
        QCOMPARE(choicesOf(form, list), QStringList({"MD"}));
    for (const char* combo : {"cxComboBox1", "cxComboBox2", "cxComboBox3", "cxComboBox5", "cxComboBox6",
                              "cxComboBox7", "ComboBox1", "ComboBox3"})
        QVERIFY(control<QComboBox>(form, combo)->isEditable());

    // The window also serves as the terminal's live fields, which start from the same defaults.
    const LiveTerminalFields& live = form;
    QCOMPARE(live.depot(), QStringLiteral("Merkez Depo"));
    QCOMPARE(live.cashRegister(), QStringLiteral("Merkez Kasa"));
    QCOMPARE(live.department(), QString());
    QCOMPARE(live.customerAccount(), QString());
    QVERIFY(!QFile::exists(settingsPath()));
}

void TestParamForm::loadsTheSettingsFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<Values>("expected");

    // Values outside a list's choices, such as StokBakiye=Belki, are still loaded, and so is
    // Ondalik=4, which a save would refuse; loading checks nothing.
    QTest::newRow("values, also outside the choices")
        << QStringLiteral("[Param]\r\nFlag=28\r\nKod=6\r\nMiktar=1\r\nOndalik=4\r\nYaz=Evet\r\n"
                          "StokBakiye=Belki\r\nFiyatGir=Açık\r\nKasa=Kasa 2\r\nDepo=Soğuk Depo\r\n"
                          "CariKod=120 0099\r\nIsYeri=ŞUBE1\r\nDepart=GIDA\r\nStokDetay=0\r\nParaUstu=0\r\n"
                          "Yonetici=0\r\nPERFISTIPI=5\r\nSATFISTIPI=7\r\nPROFISTIPI=8\r\nKasaAc=D:\\\r\n")
        << Values{{"Edit1", "28"},
                  {"Edit2", "6"},
                  {"Edit3", "1"},
                  {"Edit4", "4"},
                  {"ComboBox1", "Evet"},
                  {"cxComboBox6", "Belki"},
                  {"ComboBox3", "Açık"},
                  {"cxComboBox2", "Kasa 2"},
                  {"cxComboBox1", "Soğuk Depo"},
                  {"cxComboBox3", "120 0099"},
                  {"cxComboBox5", "ŞUBE1"},
                  {"cxComboBox7", "GIDA"},
                  {"CheckBox1", "0"},
                  {"CheckBox3", "0"},
                  {"CheckBox2", "0"},
                  // never loaded: the design values stay
                  {"cxSpinEdit1", "11"},
                  {"cxSpinEdit2", "3"},
                  {"cxSpinEdit3", "6"},
                  {"cxButtonEdit1", "c:\\"}};
    // A flag that is not an integer keeps its default of checked.
    QTest::newRow("flags that are no numbers count as their defaults")
        << QStringLiteral("[Param]\r\nStokDetay=false\r\nParaUstu=Hayır\r\nYonetici=\r\n")
        << Values{{"CheckBox1", "1"}, {"CheckBox3", "1"}, {"CheckBox2", "1"}};
    // Section and key names match in any case; 0x0 and 0X00 are read as zero and leave the box
    // unchecked, while -1 is nonzero and checks it.
    QTest::newRow("flags in hexadecimal and other integers")
        << QStringLiteral("[param]\r\nstokdetay=0x0\r\nParaUstu=-1\r\nYonetici=0X00\r\n")
        << Values{{"CheckBox1", "0"}, {"CheckBox3", "1"}, {"CheckBox2", "0"}};
    // An empty value gives an empty text rather than the default; the blanks around a value are
    // trimmed, and an absent key such as Kod keeps its default.
    QTest::newRow("empty texts stay empty, blanks around values go")
        << QStringLiteral("[Param]\r\nFlag=\r\nDepo=  Yan Depo  \r\nKasa=\r\n")
        << Values{{"Edit1", ""}, {"cxComboBox1", "Yan Depo"}, {"cxComboBox2", ""}, {"Edit2", "5"}};
    QTest::newRow("only the window state section")
        << QStringLiteral("[AnaForm1]\r\nSaved=1\r\nLeft=10\r\n") << defaultValues;
}

void TestParamForm::loadsTheSettingsFile() {
    QFETCH(QString, file);
    QFETCH(Values, expected);
    writeBytes(settingsPath(), cp1254(file));
    Connection connection(QStringLiteral("unused"));
    TParamForm1 form(connection, settingsPath());
    compareValues(form, expected);
}

// The [AnaForm1] section already in the file is kept, and the Param section is written after it; a
// second save with no changes writes the same bytes.
void TestParamForm::savingTwiceWithoutChangesWritesTheSameKeys() {
    const QByteArray windowState("[AnaForm1]\r\nSaved=1\r\n");
    writeBytes(settingsPath(), windowState);
    test::ShopFixture host(listShop());
    TParamForm1 form(host.connection, settingsPath());
    QSignalSpy saved(&form, &TParamForm1::managerFlagSaved);

    form.show();
    control<QToolButton>(form, "ToolButton1")->click();
    QVERIFY(!form.isVisible());
    const QByteArray first = readBytes(settingsPath());
    QCOMPARE(first, windowState + defaultParamSection);

    form.show();
    control<QToolButton>(form, "ToolButton1")->click();
    QCOMPARE(readBytes(settingsPath()), first);
    QCOMPARE(saved.count(), 2);
    // managerFlagSaved carries the saved Yonetici flag, which is checked by default.
    QCOMPARE(saved.at(1).at(0).toBool(), true);
}

void TestParamForm::savesWhatTheControlsHoldAndARestartShowsIt() {
    Connection connection(QStringLiteral("unused"));
    {
        TParamForm1 form(connection, settingsPath());
        control<QComboBox>(form, "cxComboBox1")->lineEdit()->setText(QStringLiteral("Depo Yok"));
        control<QComboBox>(form, "cxComboBox7")->lineEdit()->setText(QStringLiteral("ŞARKÜTERİ"));
        control<QComboBox>(form, "ComboBox1")->setCurrentIndex(0);
        control<QLineEdit>(form, "Edit2")->setText(QStringLiteral("4"));
        control<QCheckBox>(form, "CheckBox4")->setChecked(true);
        control<QCheckBox>(form, "CheckBox5")->setChecked(true);
        control<QSpinBox>(form, "SesDuzeyi1")->setValue(35);
        control<QCheckBox>(form, "CheckBox3")->setChecked(false);
        control<QSpinBox>(form, "cxSpinEdit1")->setValue(12);
        control<QSpinBox>(form, "cxSpinEdit4")->setValue(9);
        control<QCheckBox>(form, "Kdv_Onay1")->setChecked(false);
        control<QCheckBox>(form, "Kasa_Check1")->setChecked(false);
        control<QLineEdit>(form, "cxButtonEdit1")->setText(QStringLiteral("e:\\kasa"));
        control<QToolButton>(form, "ToolButton1")->click();
    }
    const QByteArray bytes = readBytes(settingsPath());
    // The raw bytes show that the department is stored in windows-1254 and not in UTF-8.
    QVERIFY(bytes.contains(cp1254(QStringLiteral("Depart=ŞARKÜTERİ\r\n"))));
    const IniFile ini(settingsPath());
    QCOMPARE(ini.readString("Param", "Depo", {}), QStringLiteral("Depo Yok"));
    QCOMPARE(ini.readString("Param", "Yaz", {}), QStringLiteral("Evet"));
    QCOMPARE(ini.readString("Param", "Kod", {}), QStringLiteral("4"));
    QCOMPARE(ini.readString("Param", "Kiosk", {}), QStringLiteral("1"));
    QCOMPARE(ini.readString("Param", "SesliFiyat", {}), QStringLiteral("1"));
    QCOMPARE(ini.readString("Param", "SesDuzeyi", {}), QStringLiteral("35"));
    QCOMPARE(ini.readString("Param", "ParaUstu", {}), QStringLiteral("0"));
    QCOMPARE(ini.readString("Param", "PERFISTIPI", {}), QStringLiteral("12"));
    QCOMPARE(ini.readString("Param", "KasaAc", {}), QStringLiteral("e:\\kasa"));
    // Only the Param keys are written: none of these sections or keys appear.
    for (const char* section : {"Check", "Chek", "Grid"})
        QVERIFY(!bytes.contains(QByteArray("[" + QByteArray(section) + "]")));
    QVERIFY(!bytes.contains("Sayim") && !bytes.contains("Satici"));

    // A restart: the stored values come back, the keys that are not loaded do not.
    TParamForm1 restarted(connection, settingsPath());
    // The spin values, the push-only check boxes and the cash-drawer path come back at their
    // design values, because loading never reads them, even where the file holds other values.
    compareValues(restarted, {{"cxComboBox1", "Depo Yok"},
                              {"cxComboBox7", "ŞARKÜTERİ"},
                              {"ComboBox1", "Evet"},
                              {"Edit2", "4"},
                              {"CheckBox4", "1"},
                              {"CheckBox5", "1"},
                              {"SesDuzeyi1", "35"},
                              {"CheckBox3", "0"},
                              {"cxSpinEdit1", "11"},
                              {"cxSpinEdit4", "4"},
                              {"Kdv_Onay1", "1"},
                              {"Kasa_Check1", "1"},
                              {"cxButtonEdit1", "c:\\"}});
}

// A save without showing the window still writes the file and emits the signal, here with false.
void TestParamForm::managerFlagStaysOffAcrossASave() {
    writeBytes(settingsPath(), "[Param]\r\nYonetici=0\r\n");
    Connection connection(QStringLiteral("unused"));
    TParamForm1 form(connection, settingsPath());
    QSignalSpy saved(&form, &TParamForm1::managerFlagSaved);

    control<QToolButton>(form, "ToolButton1")->click();

    QCOMPARE(IniFile(settingsPath()).readString("Param", "Yonetici", {}), QStringLiteral("0"));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(0).toBool(), false);
}

void TestParamForm::aWeighedLayoutThatDecodesNothingIsNotSaved_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named"); // the caption the notice names
    QTest::newRow("prefix with a letter") << "Edit1"
                                          << "2A"
                                          << "\"Flag Tanımı:\"";
    QTest::newRow("empty prefix") << "Edit1"
                                  << ""
                                  << "\"Flag Tanımı:\"";
    QTest::newRow("code digits no number") << "Edit2"
                                           << "abc"
                                           << "\"Kod:\"";
    QTest::newRow("no code digits") << "Edit2"
                                    << "0"
                                    << "\"Kod:\"";
    QTest::newRow("label longer than 13") << "Edit2"
                                          << "6"
                                          << "\"Kod:\"";
    QTest::newRow("weight digits out of range") << "Edit3"
                                                << "4"
                                                << "\"Miktar:\"";
    QTest::newRow("decimals with a blank inside") << "Edit4"
                                                  << "1 "
                                                  << "\"Ondalık:\"";
    QTest::newRow("negative decimals") << "Edit4"
                                       << "-1"
                                       << "\"Ondalık:\"";
}

// The notice names the tab and the field; the file stays unwritten, the window stays open on the
// Tartılı Ürünler tab (index 2), and the bad field gets the focus.
void TestParamForm::aWeighedLayoutThatDecodesNothingIsNotSaved() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, named);
    Connection connection(QStringLiteral("unused"));
    TParamForm1 form(connection, settingsPath());
    BoxRecorder boxes;
    form.show();
    control<QLineEdit>(form, field)->setText(text);
    QSignalSpy saved(&form, &TParamForm1::managerFlagSaved);
    // Showing without a database has already raised list boxes; clearing them leaves only the
    // save's notice to count.
    boxes.clear(); // the lists of the showing cannot be filled without a database
    control<QToolButton>(form, "ToolButton1")->click();

    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.boxes().front().kind, BoxRequest::Kind::Information);
    QVERIFY2(boxes.lastText().startsWith(QStringLiteral("Tartılı Ürünler: ") + named),
             qPrintable(boxes.lastText()));
    QVERIFY(!QFile::exists(settingsPath()));
    QCOMPARE(saved.count(), 0);
    QVERIFY(form.isVisible());
    QCOMPARE(control<QTabWidget>(form, "PageControl1")->currentIndex(), 2);
    QCOMPARE(form.focusWidget(), control<QLineEdit>(form, field));

    // Put right, the same press saves.
    const QHash<QString, QString> designTexts{
        {"Edit1", "27"}, {"Edit2", "5"}, {"Edit3", "2"}, {"Edit4", "3"}};
    // Restoring the design value lets the same button save; the box count stays at 1, so the
    // second press raised no notice.
    control<QLineEdit>(form, field)->setText(designTexts.value(field));
    control<QToolButton>(form, "ToolButton1")->click();
    QCOMPARE(boxes.count(), 1);
    QVERIFY(QFile::exists(settingsPath()));
    QVERIFY(!form.isVisible());
}

// Closing the window is not saving: the live fields follow the typed texts at once, the file keeps
// its bytes, and only a new window reads the file again.
void TestParamForm::closeBoxKeepsTheEditedDepotLiveUntilARestart() {
    writeBytes(settingsPath(), "[Param]\r\nDepo=Merkez Depo\r\n");
    const QByteArray before = readBytes(settingsPath());
    test::ShopFixture host(listShop());
    TParamForm1 form(host.connection, settingsPath());
    const LiveTerminalFields& live = form;

    form.show();
    typeInto(control<QComboBox>(form, "cxComboBox1"), QStringLiteral("Bos Depo"));
    typeInto(control<QComboBox>(form, "cxComboBox7"), QStringLiteral("MANAV"));
    QCOMPARE(live.depot(), QStringLiteral("Bos Depo")); // at once, before any close or save
    QVERIFY(form.close());

    QCOMPARE(live.depot(), QStringLiteral("Bos Depo"));
    QCOMPARE(live.department(), QStringLiteral("MANAV"));
    QCOMPARE(readBytes(settingsPath()), before);
    // Close only hides the window, so showing it again keeps the typed depot.
    form.show(); // hidden, not rebuilt: the edit is still there
    QCOMPARE(live.depot(), QStringLiteral("Bos Depo"));
    form.close();

    const TParamForm1 restarted(host.connection, settingsPath());
    QCOMPARE(static_cast<const LiveTerminalFields&>(restarted).depot(), QStringLiteral("Merkez Depo"));
}

// Each showing clears and refills the lists from the shop: the depot list feeds both cxComboBox1
// and cxComboBox7, while cxComboBox3 keeps its design choice.
void TestParamForm::listsAreRefilledAtEveryShowingWithoutDoubling() {
    test::ShopFixture host(listShop());
    BoxRecorder boxes;
    TParamForm1 form(host.connection, settingsPath());
    control<QComboBox>(form, "cxComboBox3")->lineEdit()->setText(QStringLiteral("120 0005"));
    const QStringList depots{"Merkez Depo", "Yan Depo", "Soğuk Depo"};

    for (int showing = 0; showing < 2; ++showing) {
        form.show();
        QCOMPARE(choicesOf(form, "cxComboBox2"), QStringList({"Merkez Kasa", "Kasa 2"}));
        QCOMPARE(choicesOf(form, "cxComboBox1"), depots);
        QCOMPARE(choicesOf(form, "cxComboBox7"), depots);
        QCOMPARE(choicesOf(form, "cxComboBox5"), QStringList({"MERKEZ", "ŞUBE1"}));
        QCOMPARE(choicesOf(form, "cxComboBox3"), QStringList({"120 0001"}));
        // The edit texts stay, also those that are not among the choices.
        compareValues(form, {{"cxComboBox1", "Merkez Depo"},
                             {"cxComboBox2", "Merkez Kasa"},
                             {"cxComboBox5", "MERKEZ"},
                             {"cxComboBox7", ""},
                             {"cxComboBox3", "120 0005"}});
        form.close();
    }
    QCOMPARE(boxes.count(), 0);
}

// Only the ISYKART failure is reported, with one box; the window stays open, the lists filled
// after it still fill, and cxComboBox5 keeps its design choice and its text.
void TestParamForm::aFailingListStatementIsReportedAndLeavesTheLaterLists() {
    test::ShopFixture host(listShop({QStringLiteral("ISYKART"), QStringLiteral("PLSKART")}));
    BoxRecorder boxes;
    TParamForm1 form(host.connection, settingsPath());

    form.show();

    QCOMPARE(boxes.count(), 1);
    QVERIFY(boxes.lastText().contains(QStringLiteral("ISYKART")));
    QVERIFY(form.isVisible());
    QCOMPARE(choicesOf(form, "cxComboBox2"), QStringList({"Merkez Kasa", "Kasa 2"}));
    QCOMPARE(choicesOf(form, "cxComboBox7").size(), 3);
    QCOMPARE(choicesOf(form, "cxComboBox5"), QStringList({"MD"}));
    QCOMPARE(valueOf(form, "cxComboBox5"), QStringLiteral("MERKEZ"));
}

// The zero-time timer fires inside exec()'s event loop, after the showing has filled the lists,
// and presses save from there.
void TestParamForm::modalShowingEndsWhenTheSaveSucceeds() {
    test::ShopFixture host(listShop());
    TParamForm1 form(host.connection, settingsPath());
    QStringList listDuringShowing;
    QTimer::singleShot(0, &form, [&] {
        listDuringShowing = choicesOf(form, "cxComboBox7");
        control<QToolButton>(form, "ToolButton1")->click();
    });
    QTimer::singleShot(5000, &form, &QDialog::reject); // a hang fails instead of blocking

    form.exec();

    QCOMPARE(listDuringShowing.size(), 3);
    QVERIFY(!form.isVisible());
    // The file did not exist before, so the saved Param section is all it holds.
    QVERIFY(readBytes(settingsPath()).endsWith(defaultParamSection));
}

void TestParamForm::aFailedWriteIsReportedAndTheWindowStaysOpen_data() {
    QTest::addColumn<bool>("folderIsAFile");
    QTest::newRow("the folder of the file is a file") << true;
    QTest::newRow("the file cannot be replaced") << false;
}

// Either the folder of the path is a plain file, so the file cannot be created, or the existing
// file is made unwritable; in both cases the save must fail with the system's message.
void TestParamForm::aFailedWriteIsReportedAndTheWindowStaysOpen() {
    QFETCH(bool, folderIsAFile);
    QString path = settingsPath();
    const QByteArray before = cp1254(QStringLiteral("[Param]\r\nDepo=Yan Depo\r\nYonetici=0\r\n"));
    if (folderIsAFile) {
        writeBytes(m_dir.filePath(QStringLiteral("plain")), "not a folder");
        path = m_dir.filePath(QStringLiteral("plain/MIRVAK.INI"));
    } else {
        writeBytes(path, before);
    }
    // Declared before the form and the shop, so it is destroyed last and the file is writable
    // again for the temporary folder's cleanup.
    std::optional<UnwritableFile> locked;
    if (!folderIsAFile) {
        locked.emplace(path);
        if (!locked->unwritable())
            QSKIP("this file system cannot make a file unwritable for this user");
    }
    test::ShopFixture host(listShop());
    BoxRecorder boxes;
    TParamForm1 form(host.connection, path);
    QSignalSpy saved(&form, &TParamForm1::managerFlagSaved);
    form.show();
    // Changes the depot away from the Yan Depo in the file.
    control<QComboBox>(form, "cxComboBox1")->lineEdit()->setText(QStringLiteral("Merkez Depo"));

    control<QToolButton>(form, "ToolButton1")->click();

    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.lastText(), QStringLiteral("Unable to write to %1.").arg(path));
    QVERIFY(form.isVisible());
    QCOMPARE(saved.count(), 0);
    // A failed write leaves no file, or leaves the old bytes unchanged, and the manager-flag
    // signal is not emitted.
    if (folderIsAFile)
        QVERIFY(!QFile::exists(path));
    else
        QCOMPARE(readBytes(path), before);
    form.close();
}

// pushStartupSettings overwrites the twelve controls it covers and the live fields with them; the
// kod set on the copy is not pushed, so Edit2 keeps the 7 that was loaded.
void TestParamForm::firstShowPushOverwritesTwelveControls() {
    writeBytes(settingsPath(), "[Param]\r\nDepart=GIDA\r\nKod=7\r\n");
    Connection connection(QStringLiteral("unused"));
    TParamForm1 form(connection, settingsPath());
    ProgramSettings copy;
    copy.flag = QStringLiteral("29");
    copy.kasaTahsil = false;
    copy.kdvDahil = false;
    copy.yaz = QStringLiteral("Evet");
    copy.fiyatGir = QStringLiteral("Açık");
    copy.depo = QStringLiteral("Yan Depo");
    copy.kasa = QStringLiteral("Kasa 2");
    copy.cariKod = QStringLiteral("120 0002");
    copy.isYeri = QStringLiteral("ŞUBE1");
    copy.perFisTipi = 21;
    copy.satFisTipi = 22;
    copy.proFisTipi = 23;
    copy.kod = QStringLiteral("9");

    form.pushStartupSettings(copy);

    compareValues(form, {{"Edit1", "29"},
                         {"Kasa_Check1", "0"},
                         {"Kdv_Onay1", "0"},
                         {"ComboBox1", "Evet"},
                         {"ComboBox3", "Açık"},
                         {"cxComboBox1", "Yan Depo"},
                         {"cxComboBox2", "Kasa 2"},
                         {"cxComboBox3", "120 0002"},
                         {"cxComboBox5", "ŞUBE1"},
                         {"cxSpinEdit1", "21"},
                         {"cxSpinEdit2", "22"},
                         {"cxSpinEdit3", "23"},
                         // not pushed: what the window loaded itself
                         {"cxComboBox7", "GIDA"},
                         {"Edit2", "7"}});
    const LiveTerminalFields& live = form;
    QCOMPARE(live.depot(), QStringLiteral("Yan Depo"));
    QCOMPARE(live.cashRegister(), QStringLiteral("Kasa 2"));
    QCOMPARE(live.customerAccount(), QStringLiteral("120 0002"));
}

// "Parametreler" checks the salespeople's table before it shows the window: without the table the
// user gets the error and no window.
void TestParamForm::theMenuShowsTheWindowOnlyWithTheSalespeopleTable_data() {
    QTest::addColumn<bool>("withTable");
    QTest::newRow("PLSKART there") << true;
    QTest::newRow("PLSKART missing") << false;
}

// The zero-time timer is tied to the form: if the menu shows the window, the timer records that in
// the modal loop and closes it; if not, the timer dies with the form and shown stays false.
void TestParamForm::theMenuShowsTheWindowOnlyWithTheSalespeopleTable() {
    QFETCH(bool, withTable);
    test::ShopFixture host(withTable ? listShop() : listShop({QStringLiteral("PLSKART")}));
    BoxRecorder boxes;
    TParamForm1 form(host.connection, settingsPath());
    bool shown = false;
    QTimer::singleShot(0, &form, [&] {
        shown = form.isVisible();
        form.reject();
    });

    form.openFromMenu();

    QCOMPARE(shown, withTable);
    QCOMPARE(boxes.count(), withTable ? 0 : 1);
    if (!withTable)
        QVERIFY2(boxes.lastText().contains(QStringLiteral("PLSKART")), qPrintable(boxes.lastText()));
}

// The note's colour toggles between black and red on each tick of a 500 ms timer, which runs only
// while the window is shown.
void TestParamForm::theNoteBlinksWhileShown() {
    test::ShopFixture host(listShop());
    TParamForm1 form(host.connection, settingsPath());
    auto* note = control<QLabel>(form, "RzLabel1");
    const auto colour = [note] { return note->palette().color(QPalette::WindowText); };
    QCOMPARE(colour(), QColor(Qt::black));
    auto* blink = form.findChild<QTimer*>(QStringLiteral("NoteBlinkTimer"));
    QVERIFY(!blink->isActive());
    form.show();
    QVERIFY(blink->isActive());
    QCOMPARE(blink->interval(), 500);
    // Each tick of the blink changes the colour.
    QVERIFY(QMetaObject::invokeMethod(blink, "timeout"));
    QCOMPARE(colour(), QColor(Qt::red));
    QVERIFY(QMetaObject::invokeMethod(blink, "timeout"));
    QCOMPARE(colour(), QColor(Qt::black));
    form.close();
    const QColor atClose = colour();
    QVERIFY(!blink->isActive());
    // After close, no pending tick may still change the colour.
    test::deliverPendingEvents();
    QCOMPARE(colour(), atClose);
}

QTEST_MAIN(TestParamForm)
#include "test_paramform.moc"
