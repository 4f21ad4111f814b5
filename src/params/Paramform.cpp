/*
 * Builds the parameters dialog as a fixed-size window with a tool bar, three tab pages and a
 * status bar, with every control placed by absolute geometry. The constructor first reads the
 * controls' design values into a ParamFormSettings, lets loadFrom overwrite what the settings file
 * supplies, and shows the result back. Fields that loadFrom does not touch therefore keep the
 * values the window was built with. Each showing that is not spontaneous refills the code lists
 * from the connection and starts the note's blink timer, and hiding stops it. A save reads the
 * controls again, checks the weighed-barcode layout and any new PIN, writes the file, closes the
 * window and only then emits the save signals.
 */
#include "params/Paramform.h"

#include "config/ButtonFaces.h"

#include "config/ErrorBox.h"
#include "config/IniFile.h"
#include "config/PinHash.h"
#include "data/Connection.h"
#include "main/WeighedLabel.h"
#include "params/ParamStatements.h"

#include <QAction>
#include <QFontMetrics>
#include <QFrame>
#include <QPainter>
#include <QPixmap>
#include <QShowEvent>
#include <array>
#include <limits>

namespace mirvak {

namespace {

// The client area never changes size. The tab control gets the height the tool bar above and the
// status bar below leave free: 438 - 49 - 19 = 370 pixels.
constexpr int kClientWidth = 440;
constexpr int kClientHeight = 438;
constexpr int kToolBarHeight = 49;
constexpr int kStatusBarHeight = 19;
constexpr int kBlinkInterval = 500; // milliseconds in each colour

// "Tahoma" and "MS Sans Serif" are Windows fonts; the condensed DejaVu face keeps their widths
// closest where they are missing.
QFont formFont(int pixelSize, bool bold = false) {
    QFont font;
    // Qt tries these families in order and uses the first one that is installed.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("MS Sans Serif"),
                      QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QLabel* captionLabel(const QString& text, QWidget* parent, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    // Right-aligned, so each caption ends next to the field it names.
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(geometry);
    return label;
}

// A combo box shows a text as its edit text, whether or not it is one of its choices.
void showText(QComboBox* combo, const QString& text) {
    // findText gives -1 for a text that is no choice, and that clears the selection. setEditText
    // then puts the text in the editor in either case.
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    combo->setEditText(text);
}

QComboBox* editableCombo(const QString& name, const QStringList& choices, const QString& text,
                         QWidget* parent, const QRect& geometry) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    // A typed text is a value, not a new choice.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(choices);
    showText(combo, text);
    combo->setGeometry(geometry);
    return combo;
}

// Empties the choices and adds the new ones; the edit text stays what it was.
void refillChoices(QComboBox* combo, const QStringList& choices) {
    // The text is taken before clear() and shown again after the new choices are in. A stored code
    // therefore survives a refill even when the table no longer lists it.
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(choices);
    showText(combo, text);
}

// The caption stands on the left of the box.
QCheckBox* captionLeftCheckBox(const QString& name, const QString& caption, bool checked, QWidget* parent,
                               const QRect& geometry) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setLayoutDirection(Qt::RightToLeft);
    box->setChecked(checked);
    box->setGeometry(geometry);
    return box;
}

QSpinBox* integerSpin(const QString& name, int value, QWidget* parent, const QRect& geometry) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    // The full int range, so a stored voucher type is shown as it is and not clamped to QSpinBox's
    // default range of 0 to 99.
    spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    spin->setValue(value);
    spin->setGeometry(geometry);
    return spin;
}

QLineEdit* textEdit(const QString& name, const QString& text, QWidget* parent, const QRect& geometry) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    return edit;
}

// A box or a line of the weighed-barcode picture.
QFrame* shape(const QString& name, QWidget* parent, const QRect& geometry, bool filled) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    // A filled frame is a solid black bar, used as a line of the picture. An unfilled one is a
    // plain one-pixel outline.
    if (filled) {
        frame->setAutoFillBackground(true);
        QPalette palette = frame->palette();
        palette.setColor(QPalette::Window, Qt::black);
        frame->setPalette(palette);
    } else {
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
    }
    frame->setGeometry(geometry);
    return frame;
}

} // namespace

TParamForm1::TParamForm1(Connection& connection, QString settingsPath, QWidget* parent)
    : QDialog(parent), m_connection(connection), m_settingsPath(std::move(settingsPath)) {
    setObjectName(QStringLiteral("ParamForm1"));
    setWindowTitle(QStringLiteral("Parametreler"));
    // The title bar carries only a close button, with no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(formFont(11));
    setFixedSize(kClientWidth, kClientHeight);

    buildToolBar();
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, kToolBarHeight, kClientWidth,
                              kClientHeight - kToolBarHeight - kStatusBarHeight);
    PageControl1->addTab(buildGeneralPage(), QStringLiteral("Genel Tanımlar"));
    PageControl1->addTab(buildVoucherTypesPage(), QStringLiteral("Fiş Tip Tanımları"));
    PageControl1->addTab(buildWeighedProductsPage(), QStringLiteral("Tartılı Ürünler"));
    PageControl1->setCurrentIndex(0);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, kClientHeight - kStatusBarHeight, kClientWidth, kStatusBarHeight);

    m_blinkTimer = new QTimer(this);
    m_blinkTimer->setObjectName(QStringLiteral("NoteBlinkTimer"));
    m_blinkTimer->setInterval(kBlinkInterval);
    connect(m_blinkTimer, &QTimer::timeout, this, &TParamForm1::blinkNote);

    // The constructor starts from the controls' own values, so fields loadFrom never loads (the
    // voucher types and "Para Kasası:") keep their design values. This call needs every control to
    // exist already, so it must stay after the pages are built.
    ParamFormSettings settings = settingsInControls();
    settings.loadFrom(IniFile(m_settingsPath));
    showSettings(settings);
}

void TParamForm1::buildToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setGeometry(0, 0, kClientWidth, kToolBarHeight);

    ToolButton1 = new QToolButton(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setText(QStringLiteral("   Kaydet   "));
    ToolButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolButton1->setFont(formFont(19, true));
    // A raised face with a border, so that it reads as the button it is and not as a heading.
    ToolButton1->setAutoRaise(false);
    ToolButton1->setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid #5a6b80; border-radius: 4px; padding: 0px 6px; "
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #d4dce6); }"
        "QToolButton:pressed { background: #b8c4d2; }"));
    ToolButton1->setFixedSize(107, 32);
    ToolBar1->addWidget(ToolButton1);
    connect(ToolButton1, &QToolButton::clicked, this, &TParamForm1::ToolButton1Click);

    // A fixed-width empty widget that only spaces the manager box away from the save button.
    auto* ToolButton2 = new QWidget(ToolBar1);
    ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
    ToolButton2->setFixedWidth(192);
    ToolBar1->addWidget(ToolButton2);

    CheckBox2 = new QCheckBox(QStringLiteral("Yönetici:"), ToolBar1);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setLayoutDirection(Qt::RightToLeft);
    // Checked by design. The constructor replaces this with the file's value, and a save writes it
    // back and emits it through managerFlagSaved.
    CheckBox2->setChecked(true);
    // A widget on a tool bar is hidden through its action.
    ToolBar1->addWidget(CheckBox2)->setVisible(false);
}

QWidget* TParamForm1::buildGeneralPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    constexpr int labelLeft = 8, labelWidth = 96, fieldLeft = 110, fieldWidth = 170, height = 21;
    constexpr int boxLeft = 296, boxWidth = 120, firstRow = 14, rowStep = 30;
    // Row n stands at 14 + 30n pixels, so row 9, the PIN row, is at 284.
    const auto row = [](int index) { return firstRow + index * rowStep; };
    const auto caption = [&](const QString& text, int index) {
        captionLabel(text, page, QRect(labelLeft, row(index), labelWidth, height));
    };
    const auto field = [&](int index) { return QRect(fieldLeft, row(index), fieldWidth, height); };
    // The boxes stand a little higher than the fields of their row.
    const auto box = [&](int index) { return QRect(boxLeft, row(index) - 2, boxWidth, height); };

    caption(QStringLiteral("Stok Bakiye:"), 0);
    cxComboBox6 = editableCombo(QStringLiteral("cxComboBox6"),
                                {QStringLiteral("Devam"), QStringLiteral("Uyar"), QStringLiteral("Dur")},
                                QStringLiteral("Devam"), page, field(0));
    CheckBox1 =
        captionLeftCheckBox(QStringLiteral("CheckBox1"), QStringLiteral("Stok Detayı:"), false, page, box(0));
    // Hidden, but still read, loaded and saved with the other settings.
    CheckBox1->hide();
    // Kdv_Onay1 and Kasa_Check1 are not part of ParamFormSettings. Only pushStartupSettings sets
    // them, and a save does not store them.
    Kdv_Onay1 =
        captionLeftCheckBox(QStringLiteral("Kdv_Onay1"), QStringLiteral("Kdv Dahil:"), true, page, box(1));

    caption(QStringLiteral("Yazdır :"), 1);
    ComboBox1 = editableCombo(QStringLiteral("ComboBox1"), {QStringLiteral("Evet"), QStringLiteral("Hayır")},
                              QStringLiteral("Hayır"), page, field(1));
    CheckBox3 =
        captionLeftCheckBox(QStringLiteral("CheckBox3"), QStringLiteral("Para Üstü:"), true, page, box(2));

    caption(QStringLiteral("Fiyat Gir :"), 2);
    ComboBox3 = editableCombo(QStringLiteral("ComboBox3"), {QStringLiteral("Açık"), QStringLiteral("Kapalı")},
                              QStringLiteral("Kapalı"), page, field(2));

    caption(QStringLiteral("İş Yeri :"), 3);
    cxComboBox5 =
        editableCombo(QStringLiteral("cxComboBox5"), {QStringLiteral("MD")}, QString(), page, field(3));

    caption(QStringLiteral("Kasa :"), 4);
    cxComboBox2 = editableCombo(QStringLiteral("cxComboBox2"), {QStringLiteral("Merkez Kasa")},
                                QStringLiteral("Merkez Kasa"), page, field(4));
    Kasa_Check1 = captionLeftCheckBox(QStringLiteral("Kasa_Check1"), QStringLiteral("Kasa Tahsil:"), true,
                                      page, box(4));

    caption(QStringLiteral("Depo :"), 5);
    cxComboBox1 = editableCombo(QStringLiteral("cxComboBox1"), {QStringLiteral("MD")}, QStringLiteral("MD"),
                                page, field(5));
    // Every change of the edit text is emitted as depotEdited, whether it was typed or set by
    // showText or a refill. The look-up therefore follows the field before any save.
    connect(cxComboBox1, &QComboBox::currentTextChanged, this, &TParamForm1::depotEdited);

    caption(QStringLiteral("Cari Kod:"), 6);
    cxComboBox3 =
        editableCombo(QStringLiteral("cxComboBox3"), {QStringLiteral("120 0001")}, QString(), page, field(6));

    caption(QStringLiteral("Departman:"), 7);
    cxComboBox7 =
        editableCombo(QStringLiteral("cxComboBox7"), {QStringLiteral("MD")}, QString(), page, field(7));

    caption(QStringLiteral("Para Kasası:"), 8);
    // loadFrom never replaces this field, so this design value is what a save writes unless the
    // user edits it.
    cxButtonEdit1 = textEdit(QStringLiteral("cxButtonEdit1"), QStringLiteral("c:\\"), page, field(8));
    // The ellipsis button is part of the look only: nothing is bound to it.
    cxButtonEdit1->addAction(ellipsisIcon(), QLineEdit::TrailingPosition);

    CheckBox4 =
        captionLeftCheckBox(QStringLiteral("CheckBox4"), QStringLiteral("Kiosk modu"), false, page, box(6));
    // Spoken prices and their volume, beside the department and the cash drawer.
    CheckBox5 =
        captionLeftCheckBox(QStringLiteral("CheckBox5"), QStringLiteral("Sesli fiyat"), false, page, box(7));
    CheckBox5->setToolTip(QStringLiteral("Fiyat ekranda gösterildikten sonra sesli okunur; boş giriş alanında "
                                         "Enter son cevabı tekrarlar."));
    // Placed on row 8 of the box column. The caption takes 70 pixels and the spin box takes the
    // remaining 120 - 74 = 46.
    captionLabel(QStringLiteral("Ses düzeyi:"), page, QRect(boxLeft, row(8), 70, height));
    SesDuzeyi1 = new QSpinBox(page);
    SesDuzeyi1->setObjectName(QStringLiteral("SesDuzeyi1"));
    SesDuzeyi1->setRange(0, 100);
    SesDuzeyi1->setSuffix(QStringLiteral(" %"));
    SesDuzeyi1->setGeometry(boxLeft + 74, row(8), boxWidth - 74, height);

    // Only a new PIN is typed here: the stored one is a hash that cannot be shown.
    caption(QStringLiteral("Yönetici PIN:"), 9);
    YeniPin1 = textEdit(QStringLiteral("YeniPin1"), QString(), page, field(9));
    YeniPin1->setEchoMode(QLineEdit::Password);
    // Twelve characters is also the upper bound the save's check demands. The lower bound of six
    // digits is checked only when saving.
    YeniPin1->setMaxLength(12);
    YeniPin1->setPlaceholderText(QStringLiteral("değiştirmek için yeni PIN"));
    return page;
}

QWidget* TParamForm1::buildVoucherTypesPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet3"));
    RzLabel1 = new QLabel(QStringLiteral("Bu bölüm ZEOSQL fatura fiş tiplerine göre ayarlanacak"), page);
    RzLabel1->setObjectName(QStringLiteral("RzLabel1"));
    RzLabel1->setFont(formFont(12, true));
    RzLabel1->setGeometry(12, 16, 410, 24);
    QPalette black = RzLabel1->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    // The note starts black, and blinkNote's first tick turns it red.
    RzLabel1->setPalette(black);

    constexpr int labelLeft = 8, labelWidth = 180, spinLeft = 194, spinWidth = 90, height = 21;
    constexpr int firstRow = 64, rowStep = 32;
    const auto place = [&](const QString& caption, const QString& name, int value, int index) {
        // Row n stands at 64 + 32n pixels.
        const int top = firstRow + index * rowStep;
        captionLabel(caption, page, QRect(labelLeft, top, labelWidth, height));
        return integerSpin(name, value, page, QRect(spinLeft, top, spinWidth, height));
    };
    cxSpinEdit1 = place(QStringLiteral("Perakende Fiş Tipi:"), QStringLiteral("cxSpinEdit1"), 11, 0);
    cxSpinEdit2 = place(QStringLiteral("Satış Faturası Fiş Tipi:"), QStringLiteral("cxSpinEdit2"), 3, 1);
    cxSpinEdit3 = place(QStringLiteral("Proforma Faturası Fiş Tipi:"), QStringLiteral("cxSpinEdit3"), 6, 2);
    // cxSpinEdit4 is in neither ParamFormSettings nor the startup settings. Nothing here sets it
    // after construction, so it keeps its design value 4.
    cxSpinEdit4 = place(QStringLiteral("Satış İade Fiş Tipi:"), QStringLiteral("cxSpinEdit4"), 4, 3);
    return page;
}

QWidget* TParamForm1::buildWeighedProductsPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    constexpr int labelLeft = 8, labelWidth = 90, editLeft = 104, editWidth = 44, height = 21;
    constexpr int firstRow = 120, rowStep = 40;
    const auto place = [&](const QString& caption, const QString& name, const QString& text, int index) {
        // Rows stand at 120 + 40n pixels. drawWeighedBarcode reads each edit's geometry, so the
        // edits must be placed before it runs.
        const int top = firstRow + index * rowStep;
        captionLabel(caption, page, QRect(labelLeft, top, labelWidth, height));
        return textEdit(name, text, page, QRect(editLeft, top, editWidth, height));
    };
    Edit1 = place(QStringLiteral("Flag Tanımı:"), QStringLiteral("Edit1"), QStringLiteral("27"), 0);
    Edit1->setFont(formFont(11, true));
    Edit2 = place(QStringLiteral("Kod:"), QStringLiteral("Edit2"), QStringLiteral("5"), 1);
    Edit3 = place(QStringLiteral("Miktar:"), QStringLiteral("Edit3"), QStringLiteral("2"), 2);
    Edit4 = place(QStringLiteral("Ondalık:"), QStringLiteral("Edit4"), QStringLiteral("3"), 3);
    // The edits are passed in the same order as the digit groups: edit i gets a line to group i.
    drawWeighedBarcode(page, {Edit1, Edit2, Edit3, Edit4});
    return page;
}

// The example barcode with a box around each digit group and a line from each edit, right and
// then up, to the group it describes. Edits lower down lead to groups further right, so no two
// lines cross.
void TParamForm1::drawWeighedBarcode(QWidget* page, const QList<QLineEdit*>& edits) {
    const QStringList groups{QStringLiteral("27"), QStringLiteral("10001"), QStringLiteral("23"),
                             QStringLiteral("410")};
    Label9 = new QLabel(groups.join(QString()), page);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setFont(formFont(26, true));
    const QFontMetrics metrics(Label9->font());
    constexpr int pictureLeft = 170, pictureWidth = 255, top = 36;
    // Centres the text in the 255-pixel picture area. For example, a text 195 pixels wide gives
    // left = 170 + (255 - 195) / 2 = 200.
    const int left = pictureLeft + (pictureWidth - metrics.horizontalAdvance(Label9->text())) / 2;
    Label9->setGeometry(left, top, metrics.horizontalAdvance(Label9->text()), metrics.height());

    int groupLeft = left;
    for (int i = 0; i < groups.size(); ++i) {
        const int width = metrics.horizontalAdvance(groups[i]);
        // Neighbouring boxes share their border line.
        const QRect box(groupLeft - 1, top - 2, width + 1, metrics.height() + 4);
        shape(QStringLiteral("Shape%1").arg(2 + i), page, box, false);
        const int lineX = box.center().x();
        const QRect edit = edits[i]->geometry();
        const int lineY = edit.center().y();
        // The horizontal bar runs from 3 pixels past the edit's right edge and ends exactly at
        // lineX. The vertical bar runs from just below the box down to lineY, so the two bars meet
        // at (lineX, lineY). The boxes are named Shape2 to Shape5 and the bars Shape6 to Shape13.
        shape(QStringLiteral("Shape%1").arg(6 + 2 * i), page,
              QRect(edit.right() + 3, lineY, lineX - edit.right() - 2, 1), true);
        shape(QStringLiteral("Shape%1").arg(7 + 2 * i), page,
              QRect(lineX, box.bottom() + 1, 1, lineY - box.bottom()), true);
        groupLeft += width;
    }
}

// The PIN hash comes from m_storedPin, because YeniPin1 holds only a new PIN. Kdv_Onay1,
// Kasa_Check1 and cxSpinEdit4 are not read.
ParamFormSettings TParamForm1::settingsInControls() const {
    ParamFormSettings s;
    s.flag = Edit1->text();
    s.kod = Edit2->text();
    s.miktar = Edit3->text();
    s.ondalik = Edit4->text();
    s.yaz = ComboBox1->currentText();
    s.stokBakiye = cxComboBox6->currentText();
    s.fiyatGir = ComboBox3->currentText();
    s.kasa = cxComboBox2->currentText();
    s.depo = cxComboBox1->currentText();
    s.cariKod = cxComboBox3->currentText();
    s.isYeri = cxComboBox5->currentText();
    s.depart = cxComboBox7->currentText();
    s.stokDetay = CheckBox1->isChecked();
    s.paraUstu = CheckBox3->isChecked();
    s.yonetici = CheckBox2->isChecked();
    s.perFisTipi = cxSpinEdit1->value();
    s.satFisTipi = cxSpinEdit2->value();
    s.proFisTipi = cxSpinEdit3->value();
    s.kasaAc = cxButtonEdit1->text();
    s.kiosk = CheckBox4->isChecked();
    s.sesliFiyat = CheckBox5->isChecked();
    s.sesDuzeyi = SesDuzeyi1->value();
    s.yoneticiPin = m_storedPin;
    return s;
}

// The inverse of settingsInControls, field for field. Combo texts are shown even when they are not
// choices, while a volume outside 0 to 100 is clamped by the spin box.
void TParamForm1::showSettings(const ParamFormSettings& s) {
    Edit1->setText(s.flag);
    Edit2->setText(s.kod);
    Edit3->setText(s.miktar);
    Edit4->setText(s.ondalik);
    showText(ComboBox1, s.yaz);
    showText(cxComboBox6, s.stokBakiye);
    showText(ComboBox3, s.fiyatGir);
    showText(cxComboBox2, s.kasa);
    showText(cxComboBox1, s.depo);
    showText(cxComboBox3, s.cariKod);
    showText(cxComboBox5, s.isYeri);
    showText(cxComboBox7, s.depart);
    CheckBox1->setChecked(s.stokDetay);
    CheckBox3->setChecked(s.paraUstu);
    CheckBox2->setChecked(s.yonetici);
    cxSpinEdit1->setValue(s.perFisTipi);
    cxSpinEdit2->setValue(s.satFisTipi);
    cxSpinEdit3->setValue(s.proFisTipi);
    cxButtonEdit1->setText(s.kasaAc);
    CheckBox4->setChecked(s.kiosk);
    CheckBox5->setChecked(s.sesliFiyat);
    SesDuzeyi1->setValue(s.sesDuzeyi);
    // Kept so that a later save without a new PIN writes the same hash back.
    m_storedPin = s.yoneticiPin;
}

// Sets twelve controls and writes nothing to the file; only a save stores them. Setting
// cxComboBox1 here emits depotEdited like any other change.
void TParamForm1::pushStartupSettings(const ProgramSettings& settings) {
    Edit1->setText(settings.flag);
    Kasa_Check1->setChecked(settings.kasaTahsil);
    Kdv_Onay1->setChecked(settings.kdvDahil);
    showText(ComboBox1, settings.yaz);
    showText(ComboBox3, settings.fiyatGir);
    showText(cxComboBox1, settings.depo);
    showText(cxComboBox2, settings.kasa);
    showText(cxComboBox3, settings.cariKod);
    showText(cxComboBox5, settings.isYeri);
    cxSpinEdit1->setValue(settings.perFisTipi);
    cxSpinEdit2->setValue(settings.satFisTipi);
    cxSpinEdit3->setValue(settings.proFisTipi);
}

void TParamForm1::openPlsKart() {
    // No control shows the rows and nothing reads them; opening checks the table. The result is
    // not kept open, because a pending result set would block the shared connection.
    m_connection.exec(paramsql::plsKart);
}

void TParamForm1::openFromMenu() {
    // If the table check throws, the lambda stops there, so the window is neither focused nor
    // shown.
    guarded(this, [this] {
        openPlsKart();
        focusFirstField();
        // Modal: returns only when the window is closed.
        exec();
    });
}

// The window opens with the focus in the first field of the page shown, not on "Kaydet".
void TParamForm1::focusFirstField() {
    QWidget* page = PageControl1->currentWidget();
    // Walks the focus chain from the page until it comes back round to the page. It takes the
    // first descendant that accepts Tab focus, is enabled and is not explicitly hidden; on the
    // first page this skips the hidden CheckBox1. If no widget qualifies, the focus stays where it
    // was.
    for (QWidget* next = page->nextInFocusChain(); next != page; next = next->nextInFocusChain())
        if (page->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isEnabled() &&
            !next->isHidden()) {
            next->setFocus();
            return;
        }
}

void TParamForm1::FormActivate() {
    // The depot query fills both the depot and the department lists. The lists are refilled in
    // order, so if a later query throws, the lists refilled before it keep their new choices.
    refillChoices(cxComboBox2, columnTexts(m_connection, paramsql::kasaKart, QStringLiteral("KASKOD")));
    const QStringList depots = columnTexts(m_connection, paramsql::depo, QStringLiteral("DEPKOD"));
    refillChoices(cxComboBox1, depots);
    refillChoices(cxComboBox7, depots);
    refillChoices(cxComboBox5, columnTexts(m_connection, paramsql::isyKart, QStringLiteral("ISYKOD")));
}

void TParamForm1::ToolButton1Click() {
    guarded(this, [this] {
        ParamFormSettings saved = settingsInControls();
        // The layout is checked before the PIN, and both are checked before anything is written,
        // so a refused value leaves the file as it was.
        if (!acceptWeighedLayout(saved))
            return;
        const QString newPin = YeniPin1->text();
        // An empty field means keep the stored hash. A non-empty one must pass isValidPin, or the
        // save stops with this error.
        if (!newPin.isEmpty() && !isValidPin(newPin))
            throw AppError(QStringLiteral("Yönetici PIN'i 6 ile 12 arası rakamdan oluşmalıdır"));
        if (!newPin.isEmpty())
            saved.yoneticiPin = hashPin(newPin);
        // If this throws, nothing after it runs: the window stays open, the typed PIN stays in
        // place, the stored hash is unchanged and no signal is emitted.
        saved.save(m_settingsPath);
        YeniPin1->clear();
        // The new hash becomes the stored one, so the next settingsInControls carries it.
        m_storedPin = saved.yoneticiPin;
        close();
        // The signals are emitted after close(), so receivers act with the window already closed.
        emit managerFlagSaved(saved.yonetici);
        emit depotSaved(saved.depo);
        emit speechSaved(saved.sesliFiyat, saved.sesDuzeyi);
        if (!newPin.isEmpty())
            emit pinSaved(saved.yoneticiPin);
    });
}

bool TParamForm1::acceptWeighedLayout(const ParamFormSettings& settings) {
    const WeighedLayout layout(settings.flag, settings.kod, settings.miktar, settings.ondalik);
    if (!layout.problem())
        return true;
    const std::array<QLineEdit*, 4> edits{Edit1, Edit2, Edit3, Edit4};
    // problem()->field indexes the edits in the order flag, code, quantity, decimals.
    // std::array::at throws std::out_of_range for any index outside 0 to 3.
    QLineEdit* field = edits.at(std::size_t(layout.problem()->field));
    // Switches to the "Tartılı Ürünler" page so the faulty field can be seen.
    PageControl1->setCurrentWidget(field->parentWidget());
    field->setFocus();
    field->selectAll();
    showNotice(this, QStringLiteral("Tartılı Ürünler: ") + layout.problem()->message);
    return false;
}

void TParamForm1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Started on every show, spontaneous or not; a restore restarts the running timer.
    m_blinkTimer->start();
    // A spontaneous show is the system restoring the window, not a new showing.
    if (!event->spontaneous())
        guarded(this, [this] { FormActivate(); });
}

void TParamForm1::hideEvent(QHideEvent* event) {
    // Stopped before the base handler runs, so the note does not blink while the window is hidden.
    m_blinkTimer->stop();
    QDialog::hideEvent(event);
}

void TParamForm1::blinkNote() {
    // Each tick flips the colour, so the note is red for 500 ms, then black for 500 ms. It blinks
    // whenever the window is shown, whichever page is open.
    m_noteRed = !m_noteRed;
    QPalette palette = RzLabel1->palette();
    palette.setColor(QPalette::WindowText, m_noteRed ? Qt::red : Qt::black);
    RzLabel1->setPalette(palette);
}

} // namespace mirvak
