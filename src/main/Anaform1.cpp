#include "main/Anaform1.h"

#include "config/ButtonFaces.h"
#include "config/Keys.h"
#include "config/ConnectionSettings.h"
#include "config/ErrorBox.h"
#include "config/ManagerLock.h"
#include "config/OnScreenKeyboard.h"
#include "config/PinDialog.h"
#include "config/ProgramVersion.h"
#include "main/AnchoredPage.h"
#include "main/MenuMnemonics.h"
#include "main/Artwork.h"
#include "main/Calculator.h"
#include "main/Clock.h"
#include "main/CurrencyEdit.h"
#include "main/FittingLineEdit.h"
#include "main/FocusReturn.h"
#include "main/WindowsOnScreen.h"
#include "main/KioskChoices.h"
#include "main/NotFoundSound.h"
#include "main/PriceLookup.h"
#include "main/Snapshot.h"
#include "main/SnapshotStatus.h"
#include "main/StatusPanels.h"
#include "backoffice/ScaleExportBoxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMenuBar>
#include <QMetaMethod>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

namespace mirvak {

namespace {

constexpr int kCompanyLabelPanel = 0;
constexpr int kServerPanel = 1;
constexpr int kDepotPanel = 3;
constexpr int kDatePanel = 5;
constexpr int kTimePanel = 7;
constexpr int kWritingLabelPanel = 8; // "Yazı:"
constexpr int kWritingPanel = 9;

// The page size for which the look-up controls are laid out; the window's design size gives it.
constexpr QSize kPageDesignSize(1338, 752);

const QColor kPriceRed(0xe0, 0x00, 0x00);
const QColor kInk(0x14, 0x22, 0x3a);

// The layout names fonts of Windows; where they are missing the same text falls back to
// DejaVu Sans, which every Linux terminal has.
QFont layoutFont(const QString& family, int pixelSize, bool bold = false) {
    QFont font;
    font.setFamilies({family, QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The snapshot's own panel at the end of the status bar, told of every refresh.
SnapshotStatus* addSnapshotPanel(StatusPanels& bar, const SnapshotRefresher& refresher, const QString& snapshotPath) {
    auto* panel = new SnapshotStatus(&bar);
    bar.addWidget(panel, 1);
    panel->setMadeAt(snapshotMadeAt(snapshotPath));
    QObject::connect(&refresher, &SnapshotRefresher::refreshed, panel, &SnapshotStatus::showRefreshed);
    QObject::connect(&refresher, &SnapshotRefresher::refreshFailed, panel, &SnapshotStatus::showRefreshFailed);
    return panel;
}

QLabel* makeLabel(const QString& name, const QString& caption, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(font);
    return label;
}

QPalette withText(QPalette palette, const QColor& text, const QColor& base) {
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, base);
    return palette;
}

const QString kNotFound = QStringLiteral("Ürün Tanımlı Değil!");
const QString kIdleInvitation = QStringLiteral("Fiyat görmek için ürünü okutunuz");
// The on-screen keyboard's height below the page.
constexpr int kKeyboardHeight = 250;
// The type of the customer's screen: the price at least twice the description's.
constexpr int kCustomerPricePixels = 200;
constexpr int kCustomerDescriptionPixels = 60;
// Rows a kiosk offers when an entry matches several.
constexpr int kKioskChoices = 5;
// The chord that opens a kiosk's manager's menus (and shuts them again).
const QKeySequence kManagerChord(Qt::CTRL | Qt::ALT | Qt::Key_Y);
const QString kNoPinOnKiosk =
    QStringLiteral("Yönetici PIN'i verilmemiş: kioskta yönetici menüleri PIN olmadan açılmaz.\n"
                   "PIN'i verin: sudo mirvak-cli set-pin\n"
                   "ve terminali yeniden başlatın: sudo systemctl restart mirvak-kiosk");

// The keys of the terminal, as the menu "Tuşlar" lists them.
const char* const kKeys[][2] = {
    {"Enter", "Okutulan ya da yazılan ürünü arar"},
    {"Enter (boş alanda)", "Sesli fiyat açıkken son cevabı yeniden söyler"},
    {"↑ / ↓", "Kioskta seçenekler arasında gezinir"},
    {"F8", "Fiyat Değiştir (yönetici)"},
    {"Esc", "Açık pencereyi kapatır"},
    {"Ctrl+Alt+Y", "Kioskta yönetici menülerini açar ve kapatır"},
};

// The displays are white cards with rounded corners on a light page, read from across the shop.
const QString kPageStyle = QStringLiteral(
    "#cxTextEdit1, #cxCurrencyEdit6, #Memo1 { background: white; border: 1px solid #c3ccd8; border-radius: "
    "10px; }"
    "#cxTextEdit1, #cxCurrencyEdit6 { padding: 0px 14px; }"
    "#Memo1 { padding: 10px 14px; }"
    "#ChoiceList1 { background: white; border: 1px solid #c3ccd8; border-radius: 10px; padding: 10px 14px; }"
    "#ChoiceList1::item { padding: 0px 10px; }"
    "#ChoiceList1::item:selected { background: #0f7c8c; color: white; }"
    "#ChoiceNote1 { color: #0f7c8c; font-size: 26px; font-weight: bold; padding: 0px 14px; }"
    "#cxEdit1 { background: white; border: 2px solid #0f7c8c; border-radius: 6px; padding: 0px 4px; }"
    "#Edit6 { background: #c0c0c0; border: none; padding: 0px 4px; }"
    "#Label1, #Label2, #Label3 { color: #14223a; }");

} // namespace

TBarkodForm1::TBarkodForm1(Connection& connection, ManagerLock& managerLock, QString settingsPath,
                           QWidget* parent)
    : QMainWindow(parent), m_settingsPath(std::move(settingsPath)), m_connection(connection),
      m_managerLock(managerLock), m_windowState(*this, m_settingsPath, QStringLiteral("AnaForm1")) {
    setObjectName(QStringLiteral("BarkodForm1"));
    setWindowTitle(QStringLiteral("ZIRVO->MIRVAK 1.34"));
    setFont(layoutFont(QStringLiteral("MS Sans Serif"), 11));
    resize(1362, 883);

    buildPage();
    buildMenus();
    buildPopupMenu();
    addMnemonics(menuBar());
    buildStatusBars();
    m_notFoundSound = new NotFoundSound(this);
    new FocusReturn(this);
    new WindowsOnScreen(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TBarkodForm1::Timer1Timer);
    Timer1->start();

    m_settings = ProgramSettings::read(m_settingsPath);
    m_lookup.useSnapshot(snapshotPathBeside(m_settingsPath));
    m_snapshotRefresher = new SnapshotRefresher(snapshotPathBeside(m_settingsPath), this);
    m_snapshotRefresher->setObjectName(QStringLiteral("SnapshotRefresher1"));
    SnapshotPanel1 = addSnapshotPanel(*StatusBar1, *m_snapshotRefresher, snapshotPathBeside(m_settingsPath));
    m_depot = m_settings.depo;
    Edit6->setText(m_settings.satici);
    // The grey box names the salesperson; without one it would stand empty on the screen.
    Edit6->setVisible(!m_settings.satici.isEmpty());
    applyManagerFlag(m_settings.yonetici);
    buildKioskControls();
    if (m_settings.kiosk)
        layOutCustomerScreen();
    auto* chord = new QShortcut(kManagerChord, this, this, &TBarkodForm1::toggleManagerScreen);
    chord->setObjectName(QStringLiteral("ManagerChord1"));
    connect(&m_managerLock, &ManagerLock::unlockedChanged, this, &TBarkodForm1::applyScreenMode);
    applyScreenMode();
    m_windowState.create();
}

TBarkodForm1::~TBarkodForm1() = default;

void TBarkodForm1::buildPage() {
    // The page and, below it, the second status bar; the first status bar is the window's own.
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(true);
    TabSheet1 = new AnchoredPage(kPageDesignSize, PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet1->setAutoFillBackground(true);
    QPalette page = TabSheet1->palette();
    page.setColor(QPalette::Window, QColor(0xee, 0xf1, 0xf5));
    TabSheet1->setPalette(page);
    TabSheet1->setStyleSheet(kPageStyle);
    PageControl1->addTab(TabSheet1, QStringLiteral("Perakende Satış"));
    column->addWidget(PageControl1, 1);

    Keyboard1 = new OnScreenKeyboard(central);
    Keyboard1->setFixedHeight(kKeyboardHeight);
    Keyboard1->hide();
    column->addWidget(Keyboard1);

    StatusBar2 = new StatusPanels(QStringLiteral("StatusBar2"), {{QString(), 50}}, central);
    StatusBar2->setFixedHeight(19);
    StatusBar2->setSizeGripEnabled(false);
    column->addWidget(StatusBar2);
    setCentralWidget(central);

    Image1 = new QLabel(TabSheet1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(storeLogoPicture(QSize(222, 53)));
    Image1->setScaledContents(true); // the page scales it down on a small screen
    TabSheet1->place(Image1, QRect(8, 2, 222, 53));

    Image3 = new QLabel(TabSheet1);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setPixmap(priceCheckPicture(QSize(441, 72)));
    Image3->setScaledContents(true);
    TabSheet1->place(Image3, QRect(272, 2, 441, 72));

    Edit6 = new QLineEdit(TabSheet1);
    Edit6->setObjectName(QStringLiteral("Edit6"));
    Edit6->setReadOnly(true);
    Edit6->setFrame(false);
    Edit6->setFocusPolicy(Qt::NoFocus);
    Edit6->setFont(layoutFont(QStringLiteral("MS Sans Serif"), 17, true));
    Edit6->setPalette(withText(Edit6->palette(), Qt::black, QColor(0xc0, 0xc0, 0xc0)));
    TabSheet1->place(Edit6, QRect(8, 56, 222, 26));

    SpeedButton3 = new QToolButton(TabSheet1);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setAutoRaise(true);
    SpeedButton3->setIcon(productSearchIcon());
    SpeedButton3->setIconSize(QSize(24, 24));
    SpeedButton3->setFocusPolicy(Qt::NoFocus);
    SpeedButton3->setToolTip(QStringLiteral("Stok Bul"));
    connect(SpeedButton3, &QToolButton::clicked, this, &TBarkodForm1::UrunListeAc);
    TabSheet1->place(SpeedButton3, QRect(272, 125, 36, 27));

    SpeedButton7 = new QToolButton(TabSheet1);
    SpeedButton7->setObjectName(QStringLiteral("SpeedButton7"));
    SpeedButton7->setText(QStringLiteral("K"));
    SpeedButton7->setIcon(keyboardIcon());
    SpeedButton7->setIconSize(QSize(24, 24));
    SpeedButton7->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    SpeedButton7->setAutoRaise(true);
    SpeedButton7->setFocusPolicy(Qt::NoFocus);
    SpeedButton7->setToolTip(QStringLiteral("Sanal Klavye"));
    connect(SpeedButton7, &QToolButton::clicked, this, &TBarkodForm1::toggleKeyboard);
    TabSheet1->place(SpeedButton7, QRect(1297, 6, 38, 42), AnchoredPage::Top | AnchoredPage::Right);

    buildLookupControls();
}

void TBarkodForm1::buildLookupControls() {
    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("Stok [CİNSİ KOD BARKOD] Ara"),
                       layoutFont(QStringLiteral("MS Sans Serif"), 13, true), TabSheet1);
    TabSheet1->place(Label1, QRect(QPoint(8, 106), Label1->sizeHint()));

    cxEdit1 = new QLineEdit(TabSheet1);
    cxEdit1->setObjectName(QStringLiteral("cxEdit1"));
    cxEdit1->setMaxLength(20);
    cxEdit1->setFont(layoutFont(QStringLiteral("MS Sans Serif"), 17));
    QAction* ellipsis = cxEdit1->addAction(ellipsisIcon(), QLineEdit::TrailingPosition);
    ellipsis->setObjectName(QStringLiteral("cxEdit1Button"));
    ellipsis->setToolTip(QStringLiteral("Stok Bul"));
    connect(ellipsis, &QAction::triggered, this, &TBarkodForm1::UrunListeAc);
    cxEdit1->installEventFilter(this);
    TabSheet1->place(cxEdit1, QRect(8, 125, 262, std::max(27, cxEdit1->sizeHint().height())));

    const int topRight = AnchoredPage::Top | AnchoredPage::Right;
    const QFont headingFont = layoutFont(QStringLiteral("MS Sans Serif"), 16, true);
    Label3 = makeLabel(QStringLiteral("Label3"), QStringLiteral("Birim"), headingFont, TabSheet1);
    TabSheet1->place(Label3, QRect(QPoint(499, 68), Label3->sizeHint()), topRight);

    cxTextEdit1 = new FittingLineEdit(TabSheet1);
    cxTextEdit1->setObjectName(QStringLiteral("cxTextEdit1"));
    cxTextEdit1->setFont(layoutFont(QStringLiteral("Tahoma"), 65));
    cxTextEdit1->setPalette(withText(cxTextEdit1->palette(), kInk, Qt::white));
    cxTextEdit1->setFocusPolicy(Qt::ClickFocus);
    TabSheet1->place(cxTextEdit1, QRect(497, 89, 313, cxTextEdit1->sizeHint().height()), topRight);

    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("Fiyat"), headingFont, TabSheet1);
    TabSheet1->place(Label2, QRect(QPoint(819, 68), Label2->sizeHint()), topRight);

    cxCurrencyEdit6 = new CurrencyEdit(TabSheet1);
    cxCurrencyEdit6->setObjectName(QStringLiteral("cxCurrencyEdit6"));
    cxCurrencyEdit6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cxCurrencyEdit6->setFont(layoutFont(QStringLiteral("Tahoma"), 67, true));
    cxCurrencyEdit6->setPalette(withText(cxCurrencyEdit6->palette(), kPriceRed, Qt::white));
    cxCurrencyEdit6->setFocusPolicy(Qt::ClickFocus);
    TabSheet1->place(cxCurrencyEdit6, QRect(816, 88, 521, cxCurrencyEdit6->sizeHint().height()), topRight);

    Memo1 = new QPlainTextEdit(TabSheet1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(layoutFont(QStringLiteral("TO"), 67));
    Memo1->setFrameShape(QFrame::Box);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setPalette(withText(Memo1->palette(), kInk, Qt::white));
    Memo1->setFocusPolicy(Qt::ClickFocus);
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TBarkodForm1::Timer1Timer);
    // A touch on the description (on a kiosk, the idle screen's invitation) is a customer arriving.
    Memo1->viewport()->installEventFilter(this);
    // Lies along the bottom of the page and follows all four sides when the window is resized.
    TabSheet1->place(Memo1, QRect(0, 184, 1338, 568), AnchoredPage::All);
}

void TBarkodForm1::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setFont(QApplication::font(bar)); // menus keep the system's menu font
    Ayarlar1 = bar->addMenu(QStringLiteral("Ayarlar"));
    Ayarlar1->setObjectName(QStringLiteral("Ayarlar1"));
    Parametreler1 = Ayarlar1->addAction(QStringLiteral("Parametreler"));
    Parametreler1->setObjectName(QStringLiteral("Parametreler1"));
    connectManagerAction(Parametreler1, &TBarkodForm1::Parametreler1Click);
    lemler1 = bar->addMenu(QStringLiteral("İşlemler"));
    lemler1->setObjectName(QStringLiteral("lemler1"));
    buildOperationsMenu();
    Rapor1 = bar->addMenu(QStringLiteral("Rapor"));
    Rapor1->setObjectName(QStringLiteral("Rapor1"));
    QAction* gunlukSatislar = Rapor1->addAction(QStringLiteral("Günlük Satışlar"));
    gunlukSatislar->setObjectName(QStringLiteral("GunlukSatislar1"));
    connectManagerAction(gunlukSatislar, &TBarkodForm1::dailySalesRequested);
    const auto addReport = [](QMenu* menu, const QString& caption, const QString& name, TBarkodForm1* form,
                              void (TBarkodForm1::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        form->connectManagerAction(action, handler);
    };
    addReport(Rapor1, QStringLiteral("Günlük Hesap"), QStringLiteral("GunlukHesapMenu1"), this,
              &TBarkodForm1::cashSummaryRequested);
    addReport(Rapor1, QStringLiteral("Departman Raporu"), QStringLiteral("DepartmanRapMenu1"), this,
              &TBarkodForm1::DepartmanRapMenu1Click);
    addReport(Rapor1, QStringLiteral("Kasa Raporu"), QStringLiteral("KasaRapo1"), this, &TBarkodForm1::KasaRapo1Click);
    QMenu* templates = Rapor1->addMenu(QStringLiteral("Şablonlar"));
    templates->setObjectName(QStringLiteral("Sablonlar1"));
    addReport(templates, QStringLiteral("Günlük Satışlar"), QStringLiteral("SatrDzenle1"), this,
              &TBarkodForm1::SatrDzenle1Click);
    addReport(templates, QStringLiteral("Günlük Hesap"), QStringLiteral("HesapRapDzenle1"), this,
              &TBarkodForm1::HesapRapDzenle1Click);
    addReport(templates, QStringLiteral("Departman Raporu"), QStringLiteral("DepartmanRapDzenle1"), this,
              &TBarkodForm1::DepartmanRapDzenle1Click);
    Yazdr1 = bar->addMenu(QStringLiteral("Tuşlar"));
    Yazdr1->setObjectName(QStringLiteral("Yazdr1"));
    buildKeysMenu();
    Yardm1 = bar->addMenu(QStringLiteral("Yardım"));
    Yardm1->setObjectName(QStringLiteral("Yardm1"));
    QAction* hakkinda = Yardm1->addAction(QStringLiteral("Hakkında"));
    hakkinda->setObjectName(QStringLiteral("Hakknda1"));
    connect(hakkinda, &QAction::triggered, this, &TBarkodForm1::Hakknda1Click);
    QAction* hesapMakinesi = Yardm1->addAction(QStringLiteral("Hesap Makinesi"));
    hesapMakinesi->setObjectName(QStringLiteral("HesapMakinesi1"));
    connect(hesapMakinesi, &QAction::triggered, this, &TBarkodForm1::HesapMakinesi1Click);
    SanalKlavye1 = Yardm1->addAction(QStringLiteral("Sanal Klavye"));
    SanalKlavye1->setObjectName(QStringLiteral("SanalKlavye1"));
    SanalKlavye1->setCheckable(true);
    connect(SanalKlavye1, &QAction::triggered, this, &TBarkodForm1::toggleKeyboard);
    k1 = bar->addAction(QStringLiteral("Çıkış"));
    k1->setObjectName(QStringLiteral("k1"));
    connect(k1, &QAction::triggered, this, &TBarkodForm1::k1Click);
}

// Each key with what it does, for reading: the entries do nothing when chosen, but are drawn
// as enabled, so that the list does not look switched off.
void TBarkodForm1::buildKeysMenu() {
    for (const auto& [key, meaning] : kKeys)
        Yazdr1->addAction(QString::fromUtf8(key) + QStringLiteral("   ") + QString::fromUtf8(meaning));
}

void TBarkodForm1::connectManagerAction(QAction* action, void (TBarkodForm1::*run)()) {
    connect(action, &QAction::triggered, this, [this, run] {
        if (managerMayAct())
            (this->*run)();
    });
}

// On a kiosk the customer's screen runs no manager action, whatever its key or PIN; the chord
// opens the manager's menus first. Elsewhere a set PIN is asked for unless it was given lately.
bool TBarkodForm1::managerMayAct() {
    if (showsCustomerScreen())
        return false;
    return mirvak::managerMayAct(m_managerLock, this);
}

bool TBarkodForm1::showsCustomerScreen() const {
    return m_settings.kiosk && !m_managerLock.isUnlocked();
}

// A kiosk without a PIN would open its manager's menus to anyone with a keyboard: it opens nothing
// and says how to set one.
void TBarkodForm1::toggleManagerScreen() {
    if (!m_settings.kiosk)
        return;
    if (m_managerLock.isUnlocked())
        m_managerLock.lock();
    else if (m_managerLock.hasPin())
        mirvak::managerMayAct(m_managerLock, this);
    else
        showNotice(this, kNoPinOnKiosk);
}

// A kiosk shows the customer no menu, no pop-up menu and no editing menu of its fields; the
// manager's chord brings the menus back until the lock closes again.
void TBarkodForm1::applyScreenMode() {
    const bool customer = showsCustomerScreen();
    menuBar()->setVisible(!customer);
    // The customer's status bar holds the store's own things: depot, date and time; never the
    // server, the database or the age of the price copy.
    for (int panel : {kCompanyLabelPanel, kServerPanel, kWritingLabelPanel, kWritingPanel})
        StatusBar1->panel(panel)->setVisible(!customer);
    SnapshotPanel1->setHiddenFromCustomer(customer);
    for (QWidget* field : TabSheet1->findChildren<QWidget*>())
        field->setContextMenuPolicy(customer ? Qt::NoContextMenu : Qt::DefaultContextMenu);
    emit customerScreenChanged(customer);
}

void TBarkodForm1::toggleKeyboard() {
    const bool show = Keyboard1->isHidden();
    TabSheet1->setHeightLent(show ? kKeyboardHeight : 0);
    Keyboard1->setVisible(show);
    SanalKlavye1->setChecked(Keyboard1->isVisible());
    cxEdit1->setFocus();
    emit keyboardToggled(Keyboard1->isVisible());
}

void TBarkodForm1::buildOperationsMenu() {
    const auto entry = [this](const char* name, const QString& caption) {
        QAction* action = lemler1->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    connectManagerAction(entry("TeraziDosyas1", QStringLiteral("Terazi Dosyası")),
                         &TBarkodForm1::TeraziDosyas1Click);
    lemler1->addSeparator();
    connectManagerAction(entry("CariBul1", QStringLiteral("Cari Bul")),
                         &TBarkodForm1::customerSearchRequested);
    connectManagerAction(entry("Birimler1", QStringLiteral("Birimler")), &TBarkodForm1::unitsRequested);
    connectManagerAction(entry("GrupTanmlar1", QStringLiteral("Grup Tanımları")),
                         &TBarkodForm1::groupsRequested);
    connectManagerAction(entry("zelKod11", QStringLiteral("Özel Kod 1")),
                         &TBarkodForm1::specialCodesRequested);
    connectManagerAction(entry("Hareketler1", QStringLiteral("Hareketler")),
                         &TBarkodForm1::movementsRequested);
    lemler1->addSeparator();
    FiyatDeitir1 = entry("FiyatDeitir1", QStringLiteral("Fiyat Değiştir"));
    FiyatDeitir1->setShortcut(Qt::Key_F8);
    // The shortcut works wherever the window has the focus, not only with the menu open.
    addAction(FiyatDeitir1);
    connectManagerAction(FiyatDeitir1, &TBarkodForm1::priceChangeRequested);
    connectManagerAction(entry("FiyatDegisiklikleri1", QStringLiteral("Fiyat Değişiklikleri")),
                         &TBarkodForm1::priceLogRequested);
    connectManagerAction(entry("ParaUst1", QStringLiteral("Para Üstü")),
                         &TBarkodForm1::changeCalculatorRequested);
}

void TBarkodForm1::buildPopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto entry = [this](const QString& caption, QKeySequence key = {}) {
        QAction* action = PopupMenu1->addAction(caption);
        action->setShortcut(key);
        return action;
    };
    entry(QStringLiteral("Düzenle"));
    PopupMenu1->addAction(FiyatDeitir1);
    PopupMenu1->addSeparator();
    entry(QStringLiteral("Satır Sil"));
    PopupMenu1->addSeparator();
    entry(QStringLiteral("Nakit"), Qt::Key_F2);
    entry(QStringLiteral("Pos"), Qt::Key_F3);
    entry(QStringLiteral("Cari"), Qt::Key_F4);
    entry(QStringLiteral("Vazgeç"), Qt::Key_F5);
    entry(QStringLiteral("Değişim"), Qt::Key_F11);
    ade1 = entry(QStringLiteral("İade"), Qt::Key_F12);
    ade1->setObjectName(QStringLiteral("ade1"));
    ade1->setVisible(false);
    PopupMenu1->addSeparator();
    entry(QStringLiteral("Ayarları Kaydet"));
}

void TBarkodForm1::buildStatusBars() {
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    StatusBar1 = new StatusPanels(QStringLiteral("StatusBar1"),
                                  {{QStringLiteral("Firma:"), 50, Qt::AlignLeft | Qt::AlignVCenter, false},
                                   {QStringLiteral("[]->[]"), 400, Qt::AlignLeft | Qt::AlignVCenter, true, false, true},
                                   {QStringLiteral("Depo:"), 50, right, false},
                                   {QStringLiteral("D-01"), 110},
                                   {QStringLiteral("Tarih:"), 50, right, false, true},
                                   {QStringLiteral(":::::"), 200},
                                   {QStringLiteral("Saat:"), 50, right, false},
                                   {QStringLiteral("00:00:00"), 70, Qt::AlignCenter},
                                   {QStringLiteral("Yazı:"), 50, right, false, true},
                                   {QString(), 50}},
                                  this);
    StatusBar1->setFixedHeight(26);
    StatusBar1->setFont(layoutFont(QStringLiteral("MS Sans Serif"), 13, true));
    setStatusBar(StatusBar1);
}

void TBarkodForm1::applyManagerFlag(bool manager) {
    // "Ayarlar" stays on every terminal; only the manager's menus follow the flag, and a price
    // is changed by a manager only, whether from the menu, the pop-up menu or F8.
    lemler1->menuAction()->setVisible(manager);
    Rapor1->menuAction()->setVisible(manager);
    FiyatDeitir1->setEnabled(manager);
}

void TBarkodForm1::applySavedManagerFlag(bool manager) {
    applyManagerFlag(manager);
    ade1->setVisible(manager);
}

void TBarkodForm1::setVisible(bool visible) {
    // The stored placement is in place before the window first appears; a kiosk fills the screen.
    if (visible && !m_shown) {
        m_windowState.show();
        fitOnScreen();
        // Without a window manager nothing would resize a full-screen window: it is given the
        // screen's size itself.
        if (m_settings.kiosk && screen()) {
            setGeometry(screen()->geometry());
            setWindowState(windowState() | Qt::WindowFullScreen);
        }
    }
    QMainWindow::setVisible(visible);
}

void TBarkodForm1::fitOnScreen() {
    const QScreen* shownOn = screen();
    if (!shownOn)
        return;
    const QRect free = shownOn->availableGeometry();
    // The frame a window manager adds is known once the window is on screen; before that there
    // is none to count.
    const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize();
    const QSize fitting = size().boundedTo(free.size() - frame);
    if (fitting != size())
        resize(fitting);
    QRect outer = frameGeometry();
    if (!free.contains(outer)) {
        outer.moveLeft(
            std::clamp(outer.left(), free.left(), std::max(free.left(), free.right() - outer.width() + 1)));
        outer.moveTop(
            std::clamp(outer.top(), free.top(), std::max(free.top(), free.bottom() - outer.height() + 1)));
        move(outer.topLeft());
    }
}

void TBarkodForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded(this, [this] { FormShow(); });
        startSnapshotRefresh();
        // A window manager may have added a frame that no longer fits.
        if (!m_settings.kiosk)
            QTimer::singleShot(0, this, &TBarkodForm1::fitOnScreen);
        // After its first showing the window is made active, so that a scan reaches the entry
        // field at once, with or without a window manager to do it.
        activateWindow();
    }
}

void TBarkodForm1::FormShow() {
    emit startupSettingsRead(m_settings);
    const ConnectionSettings connection = ConnectionSettings::read(ConnectionSettings::filePath());
    // A file that cannot be rewritten is reported; the terminal still connects with what it read.
    guarded(this, [&connection] { connection.writeBack(ConnectionSettings::filePath()); });
    m_serverText = connection.statusText();
    m_connection.open(connection);
    StatusBar1->setPanelText(kServerPanel, m_serverText);
    emit firstShown();
    StatusBar1->setPanelText(kDepotPanel, m_settings.depo);
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    StatusBar1->setPanelText(kDatePanel, statusDateText(now.date(), locale));
    StatusBar1->setPanelText(kTimePanel, statusTimeText(now.time(), locale));
}

void TBarkodForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        FormActivate();
    else if (QApplication::activeWindow()) // another window of this program, not another program
        FormDeactivate();
}

void TBarkodForm1::FormActivate() {
    cxEdit1->setFocus(Qt::ActiveWindowFocusReason);
    // The clock stops while another window of the program is in front; it goes on from here.
    Timer1->start();
}

void TBarkodForm1::FormDeactivate() {
    Timer1->stop();
}

void TBarkodForm1::closeEvent(QCloseEvent* event) {
    // A kiosk is left by its manager only, whether by "Çıkış" or by a window manager's close.
    if (m_settings.kiosk && !managerMayAct()) {
        event->ignore();
        return;
    }
    // A placement that cannot be written is reported; the window closes all the same.
    guarded(this, [this] { m_windowState.close(); });
    FormClose();
    event->accept();
}

void TBarkodForm1::FormClose() {
    Timer1->stop();
    QApplication::quit();
}

void TBarkodForm1::Timer1Timer() {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    if (PageControl1->currentIndex() == 0) {
        cxEdit1->setFocus();
        StatusBar1->setPanelText(kDatePanel, statusDateText(now.date(), locale));
    }
    StatusBar1->setPanelText(kTimePanel, statusTimeText(now.time(), locale));
}

bool TBarkodForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && Memo1 && watched == Memo1->viewport())
        emit screenTouched();
    if (watched == cxEdit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        emit entryKeyPressed();
        if (!Choices1->isHidden() && Choices1->moveBy(key)) {
            restartIdleTimer();
            return true;
        }
        BarkodGir(key);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TBarkodForm1::BarkodGir(int key) {
    // After the error box the text stays, selected, so that the next scan replaces it.
    if (isEnterKey(key) && !guarded(this, [this] { lookUpEntry(); }))
        cxEdit1->selectAll();
}

void TBarkodForm1::showChosenProduct(const QString& code) {
    // The entry field's length limit is for typing: a code handed over is looked up whole.
    guarded(this, [&] {
        lookUp(trimmedEntry(code), m_depot);
        cxEdit1->clear();
    });
}

void TBarkodForm1::lookUpEntry() {
    const QString depot = m_depot;
    if (cxEdit1->text().isEmpty()) {
        if (!Choices1->isHidden())
            Choices1->pickCurrent();
        else
            emit repeatRequested();
        return;
    }
    const QString text = trimmedEntry(cxEdit1->text());
    cxEdit1->setText(text);
    lookUp(text, depot);
    cxEdit1->clear();
}

void TBarkodForm1::lookUp(const QString& text, const QString& depot) {
    const WeighedLayout layout(m_settings.flag, m_settings.kod, m_settings.miktar, m_settings.ondalik);
    const LookupDecision decision =
        decideLookup(m_lookup, layout, text, depot, m_settings.kiosk ? kKioskChoices : 0);
    showPriceSource();
    if (decision.kind == LookupDecision::Kind::Product || decision.kind == LookupDecision::Kind::Weighed)
        m_lastLookup = text;
    showDecision(decision);
}

void TBarkodForm1::showDecision(const LookupDecision& decision) {
    switch (decision.kind) {
    case LookupDecision::Kind::Product:
        showProduct(decision.rows.front());
        break;
    case LookupDecision::Kind::Weighed:
        showWeighedSale(*decision.sale);
        break;
    case LookupDecision::Kind::Choices:
        showChoices(decision);
        break;
    case LookupDecision::Kind::NotFound:
        reportNotFound(decision);
        return;
    }
    announce(decision);
}

void TBarkodForm1::announce(const LookupDecision& decision) {
    // Whoever listens (the voice) comes after the screen: what changed is painted now, not at the
    // next turn of the event loop, so that the price is up before anything else starts.
    if (isSignalConnected(QMetaMethod::fromSignal(&TBarkodForm1::answerShown))) {
        QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
        emit answerShown(decision);
    }
}

void TBarkodForm1::showPriceSource() {
    const std::optional<QDateTime>& snapshotTime = m_lookup.answeredFromSnapshotOf();
    StatusBar1->setPanelText(kServerPanel, snapshotTime ? QStringLiteral("Çevrimdışı — fiyatlar %1 itibarıyla")
                                                              .arg(snapshotTime->toString(QStringLiteral("HH:mm")))
                                                        : m_serverText);
}

void TBarkodForm1::startSnapshotRefresh() {
    if (!m_connection.hasSettings())
        return;
    m_snapshotRefresher->start(m_connection.settings(), [this] { return m_depot; }, m_settings.snapshotDk);
}

void TBarkodForm1::repeatLastLookup() {
    if (m_shownProduct)
        guarded(this, [this] { lookUp(m_lastLookup, m_depot); });
}

std::optional<PriceChangeProduct> TBarkodForm1::productOnScreen() const {
    if (!m_shownProduct)
        return std::nullopt;
    const StockRow& row = *m_shownProduct;
    return PriceChangeProduct{row.kod, row.aciklama, row.kdv.toString(), row.miktar.toString(), row.birim, row.barkod};
}

double TBarkodForm1::priceOnScreen() const {
    return m_shownProduct ? cxCurrencyEdit6->value() : 0.0;
}

void TBarkodForm1::TeraziDosyas1Click() {
    guarded(this, [this] { exportScaleFileWithBoxes(this, m_connection, m_settings.azamiFiyat); });
}

void TBarkodForm1::showProduct(const StockRow& row) {
    hideChoices();
    m_shownProduct = row;
    // The memo gets the code first, then the description: each change of its text runs the clock,
    // which is how the date and time move on after a look-up while the clock timer stands still.
    Memo1->setPlainText(row.kod);
    Memo1->setPlainText(row.aciklama);
    cxTextEdit1->setText(m_settings.kiosk ? quantityOnScreen(row) : unitOnScreen(row));
    cxCurrencyEdit6->setPrice(row.price(m_settings.azamiFiyat));
    showPriceNote(QString());
    restartIdleTimer();
}

// The price box shows what the customer pays for the weight, the weight beside it, so that the
// amount is not read as a price per kilogram; the line under the price (the customer's screen)
// or the memo says how it was reached.
void TBarkodForm1::showWeighedSale(const WeighedSale& sale) {
    hideChoices();
    m_shownProduct = sale.row;
    const QString reckoning = sale.weightLine(m_settings.azamiFiyat);
    Memo1->setPlainText(m_settings.kiosk ? sale.row.aciklama : sale.row.aciklama + QLatin1Char('\n') + reckoning);
    cxTextEdit1->setText(sale.weightOnScreen());
    cxCurrencyEdit6->setPrice(sale.amount(m_settings.azamiFiyat));
    showPriceNote(reckoning);
    restartIdleTimer();
}

void TBarkodForm1::showPriceNote(const QString& text) {
    if (PriceNote1)
        PriceNote1->setText(text);
}

// The notice box waits for OK: the answer is told before it, so that the voice speaks while it is up.
void TBarkodForm1::reportNotFound(const LookupDecision& decision) {
    m_notFoundSound->play();
    if (m_settings.kiosk) {
        showKioskText(kNotFound);
        announce(decision);
    } else {
        announce(decision);
        showNotice(this, kNotFound);
    }
}

void TBarkodForm1::buildKioskControls() {
    Choices1 = new KioskChoices(m_settings.azamiFiyat, TabSheet1);
    Choices1->setFont(layoutFont(QStringLiteral("Tahoma"), 44, true));
    Choices1->hide();
    connect(Choices1, &KioskChoices::picked, this, &TBarkodForm1::pickChoice);
    connect(Choices1, &KioskChoices::moved, this, &TBarkodForm1::choiceShown);
    TabSheet1->place(Choices1, QRect(0, 184, 1338, 568), AnchoredPage::All);

    IdleTimer1 = new QTimer(this);
    IdleTimer1->setObjectName(QStringLiteral("IdleTimer1"));
    IdleTimer1->setSingleShot(true);
    IdleTimer1->setInterval(std::max(0, m_settings.bosEkranSn) * 1000);
    connect(IdleTimer1, &QTimer::timeout, this, &TBarkodForm1::showIdleScreen);
    if (m_settings.kiosk)
        showIdleScreen();
}

// No earlier product may stay beside the text: its price would be read as the price of the
// item just scanned.
void TBarkodForm1::showKioskText(const QString& text) {
    hideChoices();
    m_shownProduct.reset();
    Memo1->setPlainText(text);
    cxTextEdit1->clear();
    cxCurrencyEdit6->showNoValue();
    showPriceNote(QString());
    restartIdleTimer();
}

// The list takes the place of the price as well: no price stands on the screen until a product
// is picked.
void TBarkodForm1::showChoices(const LookupDecision& decision) {
    m_shownProduct.reset();
    Choices1->offer(decision.rows, decision.choicesNote());
    cxTextEdit1->clear();
    cxCurrencyEdit6->showNoValue();
    showPriceNote(QString());
    for (QWidget* covered : {static_cast<QWidget*>(Memo1), static_cast<QWidget*>(cxCurrencyEdit6),
                             static_cast<QWidget*>(cxTextEdit1)})
        covered->hide();
    Choices1->show();
    restartIdleTimer();
}

// The product picked stays on the screen as if its own barcode had been scanned: a pack keeps
// its size beside the price.
void TBarkodForm1::pickChoice(const StockRow& row) {
    m_lastLookup = row.barkod.isEmpty() ? row.kod : row.barkod;
    showProduct(row);
    LookupDecision picked;
    picked.kind = LookupDecision::Kind::Product;
    picked.rows = {row};
    announce(picked);
}

void TBarkodForm1::hideChoices() {
    Choices1->hide();
    for (QWidget* covered : {static_cast<QWidget*>(Memo1), static_cast<QWidget*>(cxCurrencyEdit6),
                             static_cast<QWidget*>(cxTextEdit1)})
        covered->show();
}

// The customer's screen is read from a step or two away: the price is the biggest thing on it,
// more than twice the description's type, with what it buys beside it ("6 ADET", "1 KG"), a
// weighed label's reckoning under it and the description below, wrapped. The entry field, the
// pictures and the keyboard button keep their places at the top; the headings "Birim" and
// "Fiyat" go, the figures speak for themselves. The list of choices takes the price's place.
void TBarkodForm1::layOutCustomerScreen() {
    const int topSpan = AnchoredPage::Left | AnchoredPage::Top | AnchoredPage::Right;
    Label2->hide();
    Label3->hide();
    cxCurrencyEdit6->setFont(layoutFont(QStringLiteral("Tahoma"), kCustomerPricePixels, true));
    TabSheet1->place(cxCurrencyEdit6, QRect(0, 160, 1000, 290), topSpan);
    cxTextEdit1->setFont(layoutFont(QStringLiteral("Tahoma"), 64, true));
    cxTextEdit1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    TabSheet1->place(cxTextEdit1, QRect(1008, 160, 330, 290), AnchoredPage::Top | AnchoredPage::Right);
    PriceNote1 = makeLabel(QStringLiteral("PriceNote1"), QString(),
                           layoutFont(QStringLiteral("Tahoma"), 44, true), TabSheet1);
    PriceNote1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TabSheet1->place(PriceNote1, QRect(0, 454, 1338, 60), topSpan);
    Memo1->setFont(layoutFont(QStringLiteral("TO"), kCustomerDescriptionPixels, true));
    TabSheet1->place(Memo1, QRect(0, 518, 1338, 234), AnchoredPage::All);
    TabSheet1->place(Choices1, QRect(0, 160, 1338, 592), AnchoredPage::All);
    // A finger, not a mouse, opens the keyboard and the search here.
    SpeedButton7->setIconSize(QSize(40, 40));
    TabSheet1->place(SpeedButton7, QRect(1254, 2, 84, 84), AnchoredPage::Top | AnchoredPage::Right);
    SpeedButton3->setIconSize(QSize(36, 36));
    TabSheet1->place(SpeedButton3, QRect(274, 98, 60, 60));
}

void TBarkodForm1::restartIdleTimer() {
    if (m_settings.kiosk && m_settings.bosEkranSn > 0)
        IdleTimer1->start();
}

void TBarkodForm1::showIdleScreen() {
    showKioskText(kIdleInvitation);
    IdleTimer1->stop();
    emit idleScreenShown();
}

void TBarkodForm1::Parametreler1Click() {
    emit parametersRequested();
}

void TBarkodForm1::UrunListeAc() {
    emit productSearchRequested();
}

void TBarkodForm1::showDepot(const QString& depot) {
    StatusBar1->setPanelText(kDepotPanel, depot);
}

// The program's file, the window's caption, and the maker with the version of this build.
void TBarkodForm1::Hakknda1Click() {
    const QString moduleLine = QDir::toNativeSeparators(QApplication::applicationFilePath());
    const QString makerLine =
        QStringLiteral("Mağaza fiyat gör terminali — MIRVAK geliştirme ekibi, sürüm ") + programVersion();
    showNotice(this, moduleLine + QLatin1Char('\n') + windowTitle() + QLatin1Char('\n') + makerLine);
}

void TBarkodForm1::HesapMakinesi1Click() {
    if (startCalculator().isEmpty())
        showNotice(this, QStringLiteral("Bu bilgisayarda hesap makinesi programı bulunamadı."));
}

void TBarkodForm1::k1Click() {
    close();
}

} // namespace mirvak
