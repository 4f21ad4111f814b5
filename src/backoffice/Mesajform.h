#pragma once

#include <QWidget>

class QLabel;

namespace mirvak {

// The borderless notice "Kayıt Yapılıyor" shown while a record is being saved; a click on the
// text hides it.
class TMesajForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TMesajForm1(QWidget* parent = nullptr);

    void FormShow();
    void Label1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* Label1 = nullptr;
};

// Shows the notice for the lifetime of a save, so that it is drawn before the save blocks the
// window and goes away however the save ends. A null notice shows nothing.
class NoticeWhileSaving {
public:
    explicit NoticeWhileSaving(TMesajForm1* notice);
    ~NoticeWhileSaving();
    NoticeWhileSaving(const NoticeWhileSaving&) = delete;
    NoticeWhileSaving& operator=(const NoticeWhileSaving&) = delete;

private:
    TMesajForm1* m_notice;
};

} // namespace mirvak
