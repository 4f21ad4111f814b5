#pragma once

#include <QFont>
#include <QHash>
#include <QString>

class QPaintDevice;

namespace mirvak::report {

// Characters that no installed font can draw (a script the shop's fonts do not cover, such as
// Devanagari or Khmer). Qt lays them out in a stand-in font that has neither outlines nor a name,
// which no PDF can embed; they print as a visible mark instead, and each is named on stderr the
// first time a process meets it, so that the shop knows which fonts to install.
class UndrawableText {
public:
    explicit UndrawableText(const QPaintDevice* device) : m_device(device) {}

    // The text with every character that no font can draw replaced by mark.
    QString drawable(const QString& text, const QFont& font, QChar mark);

private:
    bool drawable(char32_t character, const QFont& font);

    const QPaintDevice* m_device;
    QHash<char32_t, bool> m_known; // character -> whether some font draws it
};

} // namespace mirvak::report
