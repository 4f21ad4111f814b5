#include "main/Anaform1.h"

#include "config/ConnectionSettings.h"
#include "config/ErrorBox.h"
#include "main/StatusPanels.h"
#include "params/Paramform.h"
#include "search/Bulform.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QMenuBar>
#include <QVBoxLayout>

namespace mirvak {

namespace {

constexpr int kServerPanel = 1;
constexpr int kDepotPanel = 3;
constexpr int kDatePanel = 5;
constexpr int kTimePanel = 7;

} // namespace

TBarkodForm1::TBarkodForm1(QString settingsPath, QWidget* parent)
    : QMainWindow(parent), m_settingsPath(std::move(settingsPath)) {
    setObjectName(QStringLiteral("BarkodForm1"));
    setWindowTitle(QStringLiteral("ZIRVO->MIRVAK 1.34"));
    resize(1362, 883);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Perakende Satış"));
    setCentralWidget(PageControl1);

    Edit6 = new QLineEdit(TabSheet1);
    Edit6->setObjectName(QStringLiteral("Edit6"));
    Edit6->setReadOnly(true);
    Edit6->setGeometry(8, 56, 222, 26);

    buildMenus();
    buildStatusBars();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    m_settings = ProgramSettings::read(m_settingsPath);
    Edit6->setText(m_settings.satici);
    QApplication::processEvents();
    applyManagerFlag(m_settings.yonetici);
}

TBarkodForm1::~TBarkodForm1() = default;

void TBarkodForm1::setPeers(TParamForm1* paramForm, TBulForm1* bulForm) {
    m_paramForm = paramForm;
    m_bulForm = bulForm;
    connect(m_paramForm, &TParamForm1::managerFlagSaved, this, &TBarkodForm1::applyManagerFlag);
}

void TBarkodForm1::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    Ayarlar1 = bar->addMenu(QStringLiteral("Ayarlar"));
    Ayarlar1->setObjectName(QStringLiteral("Ayarlar1"));
    QAction* parametreler = Ayarlar1->addAction(QStringLiteral("Parametreler"));
    parametreler->setObjectName(QStringLiteral("Parametreler1"));
    connect(parametreler, &QAction::triggered, this, &TBarkodForm1::Parametreler1Click);
    lemler1 = bar->addMenu(QStringLiteral("İşlemler"));
    lemler1->setObjectName(QStringLiteral("lemler1"));
    Rapor1 = bar->addMenu(QStringLiteral("Rapor"));
    Rapor1->setObjectName(QStringLiteral("Rapor1"));
    Yazdr1 = bar->addMenu(QStringLiteral("Tuşlar"));
    Yazdr1->setObjectName(QStringLiteral("Yazdr1"));
    Yardm1 = bar->addMenu(QStringLiteral("Yardım"));
    Yardm1->setObjectName(QStringLiteral("Yardm1"));
    k1 = bar->addAction(QStringLiteral("Çıkış"));
    k1->setObjectName(QStringLiteral("k1"));
    connect(k1, &QAction::triggered, this, &TBarkodForm1::k1Click);
}

void TBarkodForm1::buildStatusBars() {
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    StatusBar1 = new StatusPanels(QStringLiteral("StatusBar1"),
                                  {{QStringLiteral("Firma:"), 50, Qt::AlignLeft | Qt::AlignVCenter, false},
                                   {QStringLiteral("[]->[]"), 400},
                                   {QStringLiteral("Depo:"), 50, right, false},
                                   {QStringLiteral("D-01"), 110},
                                   {QStringLiteral("Tarih:"), 50, right, false},
                                   {QStringLiteral(":::::"), 200},
                                   {QStringLiteral("Saat:"), 50, right, false},
                                   {QStringLiteral("00:00:00"), 70, Qt::AlignCenter},
                                   {QStringLiteral("Yazı:"), 50, right, false},
                                   {QString(), 50}},
                                  this);
    setStatusBar(StatusBar1);
}

void TBarkodForm1::applyManagerFlag(bool manager) {
    lemler1->menuAction()->setVisible(manager);
    Rapor1->menuAction()->setVisible(manager);
}

void TBarkodForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded(this, [this] { FormShow(); });
    }
}

void TBarkodForm1::FormShow() {
    m_paramForm->pushStartupSettings(m_settings);
    const ConnectionSettings connection = ConnectionSettings::readAndComplete();
    m_connection.open(connection);
    StatusBar1->setPanelText(kServerPanel, connection.statusText());
    m_paramForm->openPlsKart();
    StatusBar1->setPanelText(kDepotPanel, m_settings.depo);
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    StatusBar1->setPanelText(kDatePanel, locale.toString(now.date(), QStringLiteral("d MMMM yyyy dddd")));
    StatusBar1->setPanelText(kTimePanel, locale.toString(now.time(), QLocale::LongFormat));
}

void TBarkodForm1::Parametreler1Click() {
    guarded(this, [this] {
        m_paramForm->openPlsKart();
        m_paramForm->exec();
    });
}

void TBarkodForm1::UrunListeAc() { m_bulForm->exec(); }

void TBarkodForm1::k1Click() { close(); }

} // namespace mirvak
