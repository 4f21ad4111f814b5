#include "config/IniFile.h"

#include "config/AppError.h"
#include "config/FileReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <utility>

namespace mirvak {

namespace {

constexpr const char* fileEncoding = "windows-1254";
constexpr qsizetype maximumValueLength = 2047;
const QString newLine = QStringLiteral("\r\n");

QString decodeFileText(const QByteArray& bytes) {
    QStringDecoder decoder(fileEncoding);
    return decoder.decode(bytes);
}

QByteArray encodeFileText(const QString& text) {
    QStringEncoder encoder(fileEncoding);
    return encoder.encode(text);
}

QString withoutTrailingBlanks(QString text) {
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// "[Name]" with optional blanks around; the name is what stands between the brackets.
std::optional<QString> sectionHeader(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    return trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

struct KeyValue {
    QString key;
    QString value;
};

// "Key=Value". Blanks in front of the key belong to it (" KasaTahsil" is a key of its own);
// blanks between key and "=" and around the value do not.
std::optional<KeyValue> keyValue(const QString& line) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    return KeyValue{withoutTrailingBlanks(line.left(equals)),
                    line.mid(equals + 1).trimmed().left(maximumValueLength)};
}

bool isHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

bool isHexDigits(QStringView digits) {
    return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), isHexDigit);
}

// Decimal with an optional sign, or "0x"/"0X" followed by up to 32 bits of hexadecimal digits
// (which may wrap to a negative number, as the host's integer reader does).
std::optional<int> parseInteger(const QString& text) {
    bool ok = false;
    if (text.size() > 2 && (text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X")))) {
        const QStringView digits = QStringView(text).mid(2);
        if (!isHexDigits(digits))
            return std::nullopt;
        const uint value = digits.toUInt(&ok, 16);
        return ok ? std::optional<int>(static_cast<int>(value)) : std::nullopt;
    }
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {
    // No name: the defaults (opening it would only make Qt complain on stderr).
    if (m_path.isEmpty())
        return;
    // A pipe would hold the open until something writes into it; what is no file reads as empty.
    if (!QFileInfo(m_path).isFile())
        return;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QStringList pieces = decodeFileText(file.readAll()).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString& piece = pieces[i];
        const bool last = i == pieces.size() - 1;
        if (last && piece.isEmpty())
            break;
        if (last)
            m_lines.push_back({piece, QString()});
        else if (piece.endsWith(QLatin1Char('\r')))
            m_lines.push_back({piece.chopped(1), newLine});
        else
            m_lines.push_back({piece, QStringLiteral("\n")});
    }
}

std::optional<qsizetype> IniFile::findKeyLine(const QString& section, const QString& key) const {
    bool inSection = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (const auto header = sectionHeader(m_lines[i].text)) {
            inSection = sameName(*header, section);
            continue;
        }
        if (!inSection)
            continue;
        if (const auto entry = keyValue(m_lines[i].text); entry && sameName(entry->key, key))
            return i;
    }
    return std::nullopt;
}

std::optional<QString> IniFile::rawValue(const QString& section, const QString& key) const {
    const auto line = findKeyLine(section, key);
    if (!line)
        return std::nullopt;
    return keyValue(m_lines[*line].text)->value;
}

bool IniFile::hasKey(const QString& section, const QString& key) const {
    return findKeyLine(section, key).has_value();
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    return rawValue(section, key).value_or(defaultValue);
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    const auto text = rawValue(section, key);
    if (!text)
        return defaultValue;
    return parseInteger(*text).value_or(defaultValue);
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::appendLine(qsizetype position, const QString& text) {
    // A last line without a line break gets one before anything is put after it.
    if (position > 0 && m_lines[position - 1].ending.isEmpty())
        m_lines[position - 1].ending = newLine;
    m_lines.insert(position, {text, newLine});
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    if (const auto line = findKeyLine(section, key)) {
        m_lines[*line].text = keyValue(m_lines[*line].text)->key + QLatin1Char('=') + value;
        return;
    }
    const QString entry = key + QLatin1Char('=') + value;
    std::optional<qsizetype> insertAt;
    bool inSection = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (const auto header = sectionHeader(m_lines[i].text)) {
            if (inSection)
                break;
            inSection = sameName(*header, section);
            if (inSection)
                insertAt = i + 1;
        } else if (inSection && keyValue(m_lines[i].text)) {
            insertAt = i + 1;
        }
    }
    if (!insertAt) {
        appendLine(m_lines.size(), QLatin1Char('[') + section + QLatin1Char(']'));
        insertAt = m_lines.size();
    }
    appendLine(*insertAt, entry);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::save() const {
    QString text;
    for (const Line& line : m_lines)
        text += line.text + line.ending;
    const QByteArray bytes = encodeFileText(text);
    // A pipe, a device or a folder at the path is refused there too (replacePrivateFileContent).
    if (!replacePrivateFileContent(m_path, bytes))
        throw AppError(QStringLiteral("Unable to write to ") + m_path);
}

} // namespace mirvak
