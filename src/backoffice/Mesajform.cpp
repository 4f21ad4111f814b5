/*
 * A small frameless, always-on-top tool window that shows a bold blue notice, and a scope guard
 * for it. Each time the window is shown, showEvent calls FormShow, which centres it on the primary
 * screen and repaints at once. A mouse release on the label reaches eventFilter and hides the
 * window. NoticeWhileSaving shows and raises the notice on construction and hides it on
 * destruction.
 */
#include "backoffice/Mesajform.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace mirvak {

TMesajForm1::TMesajForm1(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("MesajForm1"));
    setWindowTitle(QStringLiteral("MesajForm1"));
    setFixedSize(297, 49);
    // Without autoFillBackground the Window colour set below would not be painted behind the
    // frame.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(150, 233, 228));
    setPalette(colours);

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Label1 = new QLabel(QStringLiteral("Kayıt Yapılıyor"), bevel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSize(12);
    Label1->setFont(bold);
    QPalette blue = Label1->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label1->setPalette(blue);
    // QLabel has no click signal, so the window filters the label's own events to catch a release.
    Label1->installEventFilter(this);

    auto* inner = new QVBoxLayout(bevel);
    inner->addWidget(Label1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bevel);
}

void TMesajForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

bool TMesajForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease)
        Label1Click();
    // The event is not consumed: passing it on lets the label still handle it.
    return QWidget::eventFilter(watched, event);
}

void TMesajForm1::FormShow() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    repaint();
}

void TMesajForm1::Label1Click() {
    hide();
}

NoticeWhileSaving::NoticeWhileSaving(TMesajForm1* notice) : m_notice(notice) {
    if (!m_notice)
        return;
    m_notice->show();
    m_notice->raise();
}

NoticeWhileSaving::~NoticeWhileSaving() {
    if (m_notice)
        m_notice->hide();
}

} // namespace mirvak
