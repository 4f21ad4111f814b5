#pragma once

#include <QWidget>

class QLabel;
class QImageReader;

namespace mirvak {

// Shows one picture at its natural size; the window fits itself to the picture each time it
// becomes active, and shows the loading progress in its caption.
class TResim1 : public QWidget {
    Q_OBJECT
public:
    explicit TResim1(QWidget* parent = nullptr);

    // Loads a picture file into Image1; false when it cannot be read.
    bool loadPicture(const QString& path);

    void FormActivate();
    void Image1Progress(int percentDone);

protected:
    bool event(QEvent* event) override;

private:
    QLabel* Image1 = nullptr;
};

} // namespace mirvak
