/*
 * Implements the amount editor that accepts a typed sum or a result from a drop-down calculator.
 * The typed text is evaluated when editing finishes. The popup is built on its first opening and
 * kept, its own line edit holding the expression that the keys extend. Both paths pass a valid
 * result to setValue, which shows it in amount format, and emit valueCommitted.
 */
#include "backoffice/CalcEdit.h"

#include "backoffice/ChangeCalculator.h"
#include "config/ButtonFaces.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QLocale>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace mirvak {

CalcEdit::CalcEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight);
    setText(amountText(0));
    m_dropDown = addAction(standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    m_dropDown->setObjectName(QStringLiteral("dropDown"));
    m_dropDown->setToolTip(QStringLiteral("Hesap Makinesi"));
    connect(m_dropDown, &QAction::triggered, this, &CalcEdit::showCalculator);
    connect(this, &QLineEdit::editingFinished, this, &CalcEdit::commit);
}

double CalcEdit::value() const {
    // Text that is no valid expression reads as 0, so value() never fails.
    return evaluateExpression(text()).value_or(0.0);
}

void CalcEdit::setValue(double value) {
    setText(amountText(value));
}

void CalcEdit::commit() {
    const std::optional<double> result = evaluateExpression(text());
    // An invalid sum stays as typed, and no value is committed.
    if (!result)
        return;
    setValue(*result);
    emit valueCommitted(*result);
}

void CalcEdit::showCalculator() {
    // Built once, the popup keeps its keys and display for later openings.
    if (!m_calculator)
        m_calculator = buildCalculator();
    m_display->setText(text());
    m_display->selectAll(); // the first key starts a new sum
    // Right-aligns the popup under the editor: with an editor 200 wide and a popup hint of 180, it
    // opens at x 20 just below the editor's bottom edge.
    m_calculator->move(mapToGlobal(QPoint(width() - m_calculator->sizeHint().width(), height())));
    m_calculator->show();
    m_display->setFocus();
}

QFrame* CalcEdit::buildCalculator() {
    auto* frame = new QFrame(this, Qt::Popup);
    frame->setObjectName(QStringLiteral("calculator"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(frame);
    m_display = new QLineEdit(frame);
    m_display->setObjectName(QStringLiteral("display"));
    m_display->setAlignment(Qt::AlignRight);
    layout->addWidget(m_display);
    auto* keys = new QGridLayout;
    layout->addLayout(keys);

    // The point key inserts the regional decimal separator; numbers accept both a point and a
    // comma.
    const QString point = QLocale().decimalPoint();
    const QStringList captions = {QStringLiteral("7"), QStringLiteral("8"),
                                  QStringLiteral("9"), QStringLiteral("/"),
                                  QStringLiteral("4"), QStringLiteral("5"),
                                  QStringLiteral("6"), QStringLiteral("*"),
                                  QStringLiteral("1"), QStringLiteral("2"),
                                  QStringLiteral("3"), QStringLiteral("-"),
                                  QStringLiteral("0"), point,
                                  QStringLiteral("C"), QStringLiteral("+")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* key = new QToolButton(frame);
        key->setText(captions[i]);
        key->setObjectName(QStringLiteral("key") + captions[i]);
        key->setMinimumSize(32, 28);
        // Keys take no focus, so typing and Return stay in the display.
        key->setFocusPolicy(Qt::NoFocus);
        // Four keys per row: key 13, the decimal point, lands in row 3, column 1.
        keys->addWidget(key, i / 4, i % 4);
        const QString caption = captions[i];
        connect(key, &QToolButton::clicked, this, [this, caption] {
            if (caption == QLatin1String("C"))
                m_display->clear();
            else
                m_display->insert(caption);
        });
    }
    auto* equals = new QToolButton(frame);
    equals->setText(QStringLiteral("="));
    equals->setObjectName(QStringLiteral("key="));
    equals->setFocusPolicy(Qt::NoFocus);
    equals->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The equals key sits in row 4 under all four columns.
    keys->addWidget(equals, 4, 0, 1, 4);
    const auto takeResult = [this] {
        const std::optional<double> result = evaluateExpression(m_display->text());
        // An invalid expression leaves the popup open with its text for correction.
        if (!result)
            return;
        m_calculator->hide();
        setValue(*result);
        emit valueCommitted(*result);
        // Focus returns to the editor after the popup hides.
        setFocus();
    };
    connect(equals, &QToolButton::clicked, this, takeResult);
    connect(m_display, &QLineEdit::returnPressed, this, takeResult);
    return frame;
}

} // namespace mirvak
