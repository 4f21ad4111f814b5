/*
 * Plays a SQL Server for tests over TDS on loopback sockets. The constructor binds a listener
 * whose acceptor thread starts one talker thread per accepted connection. Each talker reads whole
 * messages, answers pre-login and login itself, records every batch, RPC, attention and
 * transaction request under the shared mutex, and builds its reply from the first matching rule.
 * Writer and Reader build and parse the little-endian fields, and readRpc turns an RPC into a
 * statement plus bound values. Each connection keeps its own table of prepared handles, so a later
 * execute is recorded with its statement text.
 */
#include "support/RecordingTdsServer.h"

#include <QHash>
#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mirvak::test {

namespace {

// Code page 1254 is Latin-1 but for six Turkish letters (and signs in 0x80-0x9f, left out here).
constexpr std::pair<char16_t, unsigned char> kTurkishLetters[] = {{u'Ğ', 0xd0}, {u'İ', 0xdd}, {u'Ş', 0xde},
                                                                  {u'ğ', 0xf0}, {u'ı', 0xfd}, {u'ş', 0xfe}};

// Message types from a packet header's first byte, as talk() dispatches them; a message of any
// other type is read and left unanswered.
constexpr char kPreLogin = 0x12, kLogin = 0x10, kBatch = 0x01, kRpc = 0x03, kAttention = 0x06,
               kTransaction = 0x0e;

// Turkish (LCID 0x041f), case-insensitive, accent-sensitive, kana- and width-insensitive.
const QByteArray kTurkishCiAs("\x1f\x04\xd0\x00\x00", 5);

// Builds a payload field by field; every multi-byte integer goes out low byte first, and the calls
// chain.
class Writer {
public:
    Writer& byte(int value) {
        m_bytes.append(char(value));
        return *this;
    }
    // E.g. u16(0x1234) appends 0x34 then 0x12; u32 and u64 repeat the same split on their low and
    // high halves.
    Writer& u16(int value) { return byte(value & 0xff).byte((value >> 8) & 0xff); }
    Writer& u32(qint64 value) { return u16(int(value & 0xffff)).u16(int((value >> 16) & 0xffff)); }
    Writer& u64(qint64 value) { return u32(value & 0xffffffff).u32(value >> 32); }
    Writer& bytes(const QByteArray& data) {
        m_bytes += data;
        return *this;
    }
    // Appends the string's UTF-16 code units as they sit in memory, two bytes each, with no length
    // prefix.
    Writer& utf16(const QString& text) {
        return bytes(QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    }
    // Length prefixes count characters, not bytes: one byte for bVarChar, two for usVarChar.
    Writer& bVarChar(const QString& text) { return byte(int(text.size())).utf16(text); }
    Writer& usVarChar(const QString& text) { return u16(int(text.size())).utf16(text); }
    const QByteArray& data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Reads little-endian fields from an array it only refers to, so the array must outlive it. A read
// past the end sets the failed flag instead of stopping; byte() then yields 0, so callers check
// failed() once after a run of reads.
class Reader {
public:
    explicit Reader(const QByteArray& data, int at = 0) : m_data(data), m_at(at) {}
    bool has(int count) const { return m_at + count <= m_data.size(); }
    int byte() { return has(1) ? quint8(m_data[m_at++]) : (m_failed = true, 0); }
    int u16() {
        const int low = byte();
        // The low byte is read in its own statement because two byte() calls in one expression
        // would have no fixed order.
        return low | (byte() << 8);
    }
    qint64 u32() {
        const qint64 low = u16();
        return low | (qint64(u16()) << 16);
    }
    qint64 u64() {
        const qint64 low = u32();
        return low | (u32() << 32);
    }
    // A negative or too large count fails the reader and moves it to the end, so every later read
    // fails too and loops over it stop.
    QByteArray take(qint64 count) {
        if (count < 0 || !has(int(count))) {
            m_failed = true;
            m_at = int(m_data.size());
            return {};
        }
        const QByteArray part = m_data.mid(m_at, count);
        m_at += int(count);
        return part;
    }
    // Reads `characters` UTF-16 units; after a failed take the result is empty.
    QString utf16(int characters) {
        const QByteArray raw = take(characters * 2);
        return QString(reinterpret_cast<const QChar*>(raw.constData()), raw.size() / 2);
    }
    bool atEnd() const { return m_at >= m_data.size(); }
    bool failed() const { return m_failed; }
    int at() const { return m_at; }

private:
    const QByteArray& m_data;
    int m_at;
    bool m_failed = false;
};

// A value in the PLP form of max-length types: total length, then chunks up to an empty one.
QByteArray readPlp(Reader& in, bool& null) {
    // A total of all ones (read as -1) marks NULL; otherwise chunks, each with a four-byte length,
    // are joined until a zero-length chunk or a failed read.
    const qint64 total = in.u64();
    null = total == -1;
    QByteArray value;
    while (!null && !in.failed()) {
        const qint64 chunk = in.u32();
        if (chunk == 0)
            break;
        value += in.take(chunk);
    }
    return value;
}

// Reads one parameter's type info and value, keeping the type byte in parameter.type. Fixed-size
// types carry no length; the others give a length where 0, or all ones for the long forms, means
// NULL. An unknown type returns false because its size cannot be skipped, and that ends readRpc's
// parameter loop.
bool readTypedValue(Reader& in, TdsParameter& parameter) {
    const int type = parameter.type = in.byte();
    auto fixed = [&](int size) { parameter.value = in.take(size); };
    switch (type) {
    case 0x30:
    case 0x32:
        fixed(1);
        break; // tinyint, bit
    case 0x34:
        fixed(2);
        break; // smallint
    case 0x38:
    case 0x3a:
    case 0x3b:
    case 0x7a:
        fixed(4);
        break;
    case 0x3c:
    case 0x3d:
    case 0x3e:
    case 0x7f:
        fixed(8);
        break;
    case 0x26:
    case 0x68:
    case 0x6d:
    case 0x6e:
    case 0x6f: { // nullable fixed types
        // The first byte is the declared size and is skipped; the second is the value's actual
        // length.
        in.byte();
        const int length = in.byte();
        parameter.null = length == 0;
        parameter.value = in.take(length);
        break;
    }
    case 0x6a:
    case 0x6c: { // decimal, numeric
        // Skips the declared size, precision and scale; the value's own length byte follows.
        in.byte();
        in.byte();
        in.byte();
        const int length = in.byte();
        parameter.null = length == 0;
        parameter.value = in.take(length);
        break;
    }
    case 0x28: { // date
        const int length = in.byte();
        parameter.null = length == 0;
        parameter.value = in.take(length);
        break;
    }
    case 0x29:
    case 0x2a:
    case 0x2b: { // time, datetime2, datetimeoffset: scale, then the value
        in.byte();
        const int length = in.byte();
        parameter.null = length == 0;
        parameter.value = in.take(length);
        break;
    }
    case 0xa7:
    case 0xaf:
    case 0xe7:
    case 0xef:
    case 0xa5:
    case 0xad: { // (n)(var)char, (var)binary
        // A maximum length of 0xffff means the value comes in PLP chunks; otherwise a two-byte
        // length follows, with 0xffff meaning NULL.
        const int maxLength = in.u16();
        if (type != 0xa5 && type != 0xad)
            in.take(5); // collation
        if (maxLength == 0xffff) {
            parameter.value = readPlp(in, parameter.null);
        } else {
            const int length = in.u16();
            parameter.null = length == 0xffff;
            if (!parameter.null)
                parameter.value = in.take(length);
        }
        break;
    }
    case 0x23:
    case 0x63:
    case 0x22: { // text, ntext, image
        // Skips the four-byte declared size and, except for image, the collation.
        in.u32();
        if (type != 0x22)
            in.take(5);
        const qint64 length = in.u32();
        parameter.null = length == 0xffffffff;
        if (!parameter.null)
            parameter.value = in.take(length);
        break;
    }
    default:
        return false;
    }
    // Data that runs short returns false here even when the type was known.
    return !in.failed();
}

// The UTF-16 types are read as raw code units, an odd trailing byte dropped; every other type,
// binary and numeric ones included, is decoded as code page 1254 bytes.
QString parameterText(const TdsParameter& parameter) {
    switch (parameter.type) {
    case 0xe7:
    case 0xef:
    case 0x63:
        return QString(reinterpret_cast<const QChar*>(parameter.value.constData()),
                       parameter.value.size() / 2);
    default:
        return fromCp1254(parameter.value);
    }
}

// The body length takes two bytes: e.g. a 10-byte body gives the type, 0x0a, 0x00, then the body.
QByteArray token(int type, const QByteArray& body) {
    return Writer().byte(type).u16(int(body.size())).bytes(body).data();
}

// Status, a fixed two-byte field, then an eight-byte row count that the client reads only with
// kDoneCount set.
QByteArray done(int tokenType, int status, qint64 rows = 0) {
    return Writer().byte(tokenType).u16(status).u16(0xc1).u64(rows).data();
}

// Status bits are combined per reply: e.g. an RPC's failed statement sends kDoneError | kDoneMore,
// which is 0x03.
constexpr int kDone = 0xfd, kDoneProc = 0xfe, kDoneInProc = 0xff;
constexpr int kDoneMore = 0x01, kDoneError = 0x02, kDoneCount = 0x10, kDoneAttention = 0x20;

// The caller passes the new and old values already length-prefixed.
QByteArray envChange(int type, const QByteArray& newValue, const QByteArray& oldValue) {
    return token(0xe3, Writer().byte(type).bytes(newValue).bytes(oldValue).data());
}

// Only the number and the message vary; every other field of the error is fixed.
QByteArray errorToken(int number, const QString& message) {
    Writer body;
    body.u32(number)
        .byte(1)
        .byte(16)
        .usVarChar(message)
        .bVarChar(QStringLiteral("STANDIN"))
        .bVarChar(QString())
        .u32(1);
    return token(0xaa, body.data());
}

QByteArray preLoginAnswer() {
    // Options VERSION and ENCRYPTION (not supported), then their data.
    QByteArray answer;
    answer.append(char(0x00)).append(char(0)).append(char(11)).append(char(0)).append(char(6));
    answer.append(char(0x01)).append(char(0)).append(char(17)).append(char(0)).append(char(1));
    answer.append(char(0xff));
    answer.append("\x0f\x00\x07\xd0\x00\x00", 6);
    answer.append(char(0x02));
    return answer;
}

// Tells the client its database changed from master to the one it asked for and sets the Turkish
// collation, then acknowledges the login and ends with a plain done.
QByteArray loginAnswer(const QString& database) {
    Writer ack;
    ack.byte(0x01)
        .bytes(QByteArray("\x74\x00\x00\x04", 4))
        .bVarChar(QStringLiteral("StandIn"))
        .bytes(QByteArray("\x0f\x00\x07\xd0", 4));
    const QByteArray databaseName = Writer().bVarChar(database).data();
    return envChange(1, databaseName, Writer().bVarChar(QStringLiteral("master")).data()) +
           envChange(7, QByteArray(1, char(5)) + kTurkishCiAs, QByteArray(1, '\0')) +
           token(0xad, ack.data()) + done(kDone, 0);
}

// The columns' description, then each row; every column is declared varchar(width) with the
// Turkish collation, so every value, numbers included, goes out as code page 1254 text. A row
// shorter than the columns is padded with NULLs, and a null QString is NULL, while an empty
// non-null one is sent as zero bytes.
QByteArray rowsAnswer(const TdsRows& rows) {
    Writer out;
    out.byte(0x81).u16(int(rows.columns.size()));
    for (const TdsColumn& column : rows.columns)
        out.u32(0).u16(0x0009).byte(0xa7).u16(column.width).bytes(kTurkishCiAs).bVarChar(column.name);
    for (const QStringList& row : rows.rows) {
        out.byte(0xd1);
        for (int i = 0; i < rows.columns.size(); ++i) {
            const QString value = i < row.size() ? row[i] : QString();
            if (value.isNull()) {
                out.u16(0xffff);
                continue;
            }
            const QByteArray bytes = toCp1254(value);
            out.u16(int(bytes.size())).bytes(bytes);
        }
    }
    return out.data();
}

// The answer's packets up to half way through the first row not sent whole, none marked last,
// then the end of the connection.
void sendCut(int client, const TdsCut& cut) {
    // Trace with wholeRows 2: `whole` is the size with two rows, `begun` with three, and the
    // payload stops half way into the third row's bytes. With wholeRows at or past the rows given,
    // both sizes match and the whole row data is sent, still without a done.
    TdsRows sent = cut.rows;
    sent.rows = cut.rows.rows.mid(0, cut.wholeRows);
    const qsizetype whole = rowsAnswer(sent).size();
    sent.rows = cut.rows.rows.mid(0, cut.wholeRows + 1);
    const QByteArray begun = rowsAnswer(sent);
    const QByteArray payload = begun.left(whole + (begun.size() - whole) / 2);
    constexpr int kPacketData = 4096 - 8;
    // Splits into packets of at most 4096 bytes with their header, as sendMessage does.
    for (qsizetype at = 0; at < payload.size(); at += kPacketData) {
        const QByteArray part = payload.mid(at, kPacketData);
        const int length = int(part.size()) + 8;
        QByteArray packet;
        packet.append(char(0x04)).append(char(0x00));
        packet.append(char(length >> 8)).append(char(length & 0xff));
        packet.append(QByteArray("\0\0\1\0", 4));
        packet += part;
        ::send(client, packet.constData(), size_t(packet.size()), MSG_NOSIGNAL);
    }
    ::shutdown(client, SHUT_RDWR);
}

// "sp_prepexec" and the like hand back their handle in a return value.
QByteArray handleReturnValue(int handle) {
    // The value is typed tdstype::IntN with four bytes of payload, the handle; the other fields
    // are fixed.
    return Writer()
        .byte(0xac)
        .u16(0)
        .bVarChar(QString())
        .byte(1)
        .u32(0)
        .u16(0)
        .byte(0x26)
        .byte(4)
        .byte(4)
        .u32(handle)
        .data();
}

// Loops because recv may return fewer bytes than asked; an end of stream or an error yields false.
bool readExactly(int client, char* into, int size) {
    for (int done = 0; done < size;) {
        const ssize_t got = ::recv(client, into + done, size_t(size - done), 0);
        if (got <= 0)
            return false;
        done += int(got);
    }
    return true;
}

// A message is one or more packets: an 8-byte header (type, status with 1 on the last packet,
// big-endian length with the header) and the payload.
bool readMessage(int client, char& type, QByteArray& message) {
    // The type reported is the one in the last packet read.
    message.clear();
    for (;;) {
        unsigned char header[8];
        if (!readExactly(client, reinterpret_cast<char*>(header), 8))
            return false;
        type = char(header[0]);
        // The big-endian length counts the 8-byte header, so a packet of length 8 carries no
        // payload.
        const int length = (header[2] << 8) | header[3];
        QByteArray payload(length - 8, '\0');
        if (!readExactly(client, payload.data(), int(payload.size())))
            return false;
        message += payload;
        if (header[1] & 1)
            return true;
    }
}

// A do-while, so an empty payload still goes out as one 8-byte packet marked last. E.g. 5000 bytes
// become 4088 in a packet not marked last, then 912 in one marked last.
void sendMessage(int client, const QByteArray& payload) {
    constexpr int kPacketData = 4096 - 8;
    int at = 0;
    do {
        const QByteArray part = payload.mid(at, kPacketData);
        at += int(part.size());
        const bool last = at >= payload.size();
        QByteArray packet;
        const int length = int(part.size()) + 8;
        packet.append(char(0x04)).append(char(last ? 0x01 : 0x00));
        packet.append(char(length >> 8)).append(char(length & 0xff));
        packet.append(QByteArray("\0\0\1\0", 4));
        packet += part;
        ::send(client, packet.constData(), size_t(packet.size()), MSG_NOSIGNAL);
    } while (at < payload.size());
}

// Each field is found by a two-byte offset and a two-byte character count read at a fixed place in
// the message's fixed part.
TdsLogin readLogin(const QByteArray& message) {
    TdsLogin login;
    Reader header(message);
    auto field = [&](int at, bool password = false) {
        Reader place(message, at);
        const int offset = place.u16();
        const int characters = place.u16();
        QByteArray raw = message.mid(offset, characters * 2);
        if (password) // each byte: nibbles swapped, then xor 0xa5
            for (char& c : raw) {
                // XOR first, then the nibble swap: e.g. byte 0xb3 xor 0xa5 gives 0x16, swapped
                // 0x61.
                const quint8 b = quint8(c) ^ 0xa5;
                c = char(quint8((b << 4) | (b >> 4)));
            }
        return QString(reinterpret_cast<const QChar*>(raw.constData()), raw.size() / 2);
    };
    login.user = field(40);
    login.password = field(44, true);
    login.database = field(68);
    // A Windows login is a flag bit in byte 25; a message too short to hold it counts as an SQL
    // login.
    login.integratedSecurity = message.size() > 25 && (quint8(message[25]) & 0x80);
    // The SSPI data is found the same way, but its length counts bytes, not characters.
    Reader sspi(message, 78);
    const int offset = sspi.u16();
    const int length = sspi.u16();
    login.sspi = message.mid(offset, length);
    return login;
}

// Past ALL_HEADERS: its first four bytes give its whole length.
int afterHeaders(const QByteArray& message) {
    // A length under 4 or beyond the message takes no headers, so reading starts at 0.
    Reader in(message);
    const qint64 length = in.u32();
    return length >= 4 && length <= message.size() ? int(length) : 0;
}

// An RPC; `handle` takes the prepared handle that "sp_execute" names.
TdsRequest readRpc(const QByteArray& message, int& handle) {
    TdsRequest request;
    request.kind = TdsRequest::Kind::Rpc;
    Reader in(message, afterHeaders(message));
    // A name length of 0xffff means the procedure comes by number instead of by name.
    const int nameLength = in.u16();
    if (nameLength == 0xffff)
        request.procedureId = in.u16();
    else
        request.procedureName = in.utf16(nameLength);
    // FreeTDS calls some system procedures by name ("sp_execute"): they count as their numbers.
    static const QHash<QString, int> byName{{QStringLiteral("sp_cursoropen"), tdsproc::CursorOpen},
                                            {QStringLiteral("sp_cursorfetch"), tdsproc::CursorFetch},
                                            {QStringLiteral("sp_cursorclose"), tdsproc::CursorClose},
                                            {QStringLiteral("sp_executesql"), tdsproc::ExecuteSql},
                                            {QStringLiteral("sp_prepare"), tdsproc::Prepare},
                                            {QStringLiteral("sp_execute"), tdsproc::Execute},
                                            {QStringLiteral("sp_prepexec"), tdsproc::PrepExec},
                                            {QStringLiteral("sp_unprepare"), tdsproc::Unprepare}};
    // A procedure sent by number keeps its number, because its empty name is not in the table; a
    // known name gets its number, so later checks serve both forms.
    request.procedureId = byName.value(request.procedureName.toLower(), request.procedureId);
    in.u16(); // option flags
    QList<TdsParameter> arguments;
    while (!in.atEnd() && !in.failed()) {
        const int next = quint8(message[in.at()]);
        if (next == 0x80 || next == 0xff) // another RPC of the same batch: not used by FreeTDS
            break;
        TdsParameter parameter;
        // A parameter name is a one-byte character count, then UTF-16.
        parameter.name = in.utf16(in.byte());
        in.byte(); // status
        if (!readTypedValue(in, parameter))
            break;
        arguments << parameter;
    }
    // The bound values follow the statement and its declaration list ("@P1 VARCHAR(3),..."), or
    // for "sp_execute" the handle; FreeTDS sends them without names.
    const bool execute = request.procedureId == tdsproc::Execute;
    // The handle is taken only when its value is exactly four bytes; otherwise `handle` keeps what
    // the caller set.
    if (execute && !arguments.isEmpty() && arguments[0].value.size() == 4)
        handle = qFromLittleEndian<qint32>(arguments[0].value.constData());
    qsizetype declaration = -1, statement = -1;
    // The first UTF-16 text argument that is empty or starts with '@' is the declaration list; the
    // first other one is the statement. E.g. sp_prepexec sends handle, "@P1 varchar(3)", "SELECT
    // ...", values: declaration 1, statement 2, values from 3.
    for (qsizetype i = 0; i < arguments.size() && !execute && (declaration < 0 || statement < 0); ++i) {
        const TdsParameter& argument = arguments[i];
        if (argument.type != tdstype::NVarChar && argument.type != tdstype::NText)
            continue;
        const QString text = parameterText(argument);
        if (declaration < 0 && (text.isEmpty() || text.startsWith(QLatin1Char('@')))) { // none or "@P1 ..."
            declaration = i;
        } else if (statement < 0) {
            statement = i;
            request.statement = text;
        }
    }
    // For sp_execute the values start after the handle; with no declaration list no argument
    // counts as a bound value.
    const qsizetype firstValue = execute           ? 1
                                 : declaration < 0 ? arguments.size()
                                                   : std::max(declaration, statement) + 1;
    request.parameters = arguments.mid(firstValue);
    return request;
}

} // namespace

// A Turkish letter gets its byte from the table, and a Latin-1 character whose byte the table
// gives to a Turkish letter becomes '?', as does anything in 0x80-0x9f or past 0xff. E.g. 'Ş'
// gives 0xde, while 'Þ' (U+00DE) gives '?'.
QByteArray toCp1254(const QString& text) {
    QByteArray bytes;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        char byte = '?';
        if (u < 0x80 || (u >= 0xa0 && u <= 0xff))
            byte = char(u);
        for (const auto& [letter, code] : kTurkishLetters) {
            if (u == letter)
                byte = char(code);
            else if (u == code)
                byte = '?'; // the Latin-1 letter this place holds elsewhere
        }
        bytes.append(byte);
    }
    return bytes;
}

// Every byte maps to the same code point except the six table bytes, which become their Turkish
// letters.
QString fromCp1254(const QByteArray& bytes) {
    QString text;
    for (const char c : bytes) {
        QChar character = QChar(quint8(c));
        for (const auto& [letter, code] : kTurkishLetters)
            if (quint8(c) == code)
                character = QChar(letter);
        text.append(character);
    }
    return text;
}

QString TdsParameter::text() const {
    return parameterText(*this);
}

QList<int> TdsRequest::parameterTypes() const {
    QList<int> types;
    for (const TdsParameter& parameter : parameters)
        types << parameter.type;
    return types;
}

// Per-connection state used only by its talker thread, so it needs no lock; handles start at 1 and
// are not reused on that connection.
struct RecordingTdsServer::Client {
    int socket = -1;
    int number = 0;
    QHash<int, QString> prepared; // handle -> statement
    int nextHandle = 1;
};

// Only a failure on a free port is fatal; a taken fixed port leaves listening() false for the test
// to check.
RecordingTdsServer::RecordingTdsServer(quint16 port) {
    if (!listenOn(port) && port == 0)
        qFatal("cannot listen on 127.0.0.1");
}

// The order matters: the flag makes the acceptor drop a connection accepted while stopping, the
// acceptor is joined first, and shutting the clients makes each talker's recv return so the joins
// finish.
RecordingTdsServer::~RecordingTdsServer() {
    m_stopping = true;
    stopListening();
    closeConnections();
    for (std::thread& talker : m_talkers)
        talker.join();
}

bool RecordingTdsServer::listenOn(quint16 port) {
    // SO_REUSEADDR lets listenAgain bind the same port again while old connections linger.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const int reuse = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // getsockname learns the port the system chose when 0 was asked for.
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener, 8) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener);
        return false;
    }
    m_port = ntohs(address.sin_port);
    m_listener = listener;
    m_acceptor = std::thread([this, listener] { serve(listener); });
    return true;
}

// Shutting the listener makes the blocked accept fail, so the acceptor returns and is joined
// before the socket is closed; m_port stays for listenAgain.
void RecordingTdsServer::stopListening() {
    if (m_listener < 0)
        return;
    ::shutdown(m_listener, SHUT_RDWR);
    m_acceptor.join();
    ::close(m_listener);
    m_listener = -1;
}

// Already listening counts as success.
bool RecordingTdsServer::listenAgain() {
    return m_listener >= 0 || listenOn(m_port);
}

// Shuts rather than closes: each talker sees its stream end, then closes its own socket.
void RecordingTdsServer::closeConnections() {
    std::lock_guard lock(m_mutex);
    for (const int client : m_clients)
        ::shutdown(client, SHUT_RDWR);
    m_clients.clear();
}

QString RecordingTdsServer::address() const {
    return QStringLiteral("127.0.0.1,%1").arg(m_port);
}

ConnectionSettings RecordingTdsServer::settings(int commandTimeoutSeconds) const {
    ConnectionSettings settings;
    settings.sunucu = address();
    settings.cString1 =
        QStringLiteral(
            "Provider=SQLNCLI10.1;Persist Security Info=False;Connect Timeout=5;Command Timeout=%1;")
            .arg(commandTimeoutSeconds);
    settings.cString2 = settings.cString1;
    return settings;
}

// A fixed answer becomes a maker that returns a copy of it for every request.
void RecordingTdsServer::answer(const QString& statementPart, const TdsAnswer& answer) {
    this->answer(statementPart, [answer](const TdsRequest&) { return answer; });
}

// Rules are appended, so an earlier rule for overlapping text wins.
void RecordingTdsServer::answer(const QString& statementPart, TdsAnswerMaker maker) {
    std::lock_guard lock(m_mutex);
    m_rules.emplace_back(statementPart, std::move(maker));
}

void RecordingTdsServer::clearAnswers() {
    std::lock_guard lock(m_mutex);
    m_rules.clear();
}

QList<TdsRequest> RecordingTdsServer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

QList<TdsRequest> RecordingTdsServer::requestsFor(const QString& statementPart) const {
    QList<TdsRequest> found;
    for (const TdsRequest& request : requests())
        if (request.statement.contains(statementPart, Qt::CaseInsensitive))
            found << request;
    return found;
}

QList<TdsLogin> RecordingTdsServer::logins() const {
    std::lock_guard lock(m_mutex);
    return m_logins;
}

void RecordingTdsServer::clearRecords() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
    m_logins.clear();
}

void RecordingTdsServer::record(const TdsRequest& request) {
    std::lock_guard lock(m_mutex);
    m_requests << request;
}

void RecordingTdsServer::recordSignal(TdsRequest::Kind kind, int connection) {
    TdsRequest request;
    request.kind = kind;
    request.connection = connection;
    record(request);
}

// The maker is chosen under the lock but called after it is released, so a maker may call
// requests() or logins() without deadlock. The statement is tried first, then each bound value's
// text, before the next rule; with no match the answer is rows without columns, which talk() sends
// as a plain done.
TdsAnswer RecordingTdsServer::answerFor(const TdsRequest& request) const {
    const TdsAnswerMaker maker = [&]() -> TdsAnswerMaker {
        std::lock_guard lock(m_mutex);
        for (const auto& [part, rule] : m_rules) {
            if (request.statement.contains(part, Qt::CaseInsensitive))
                return rule;
            for (const TdsParameter& parameter : request.parameters)
                if (parameter.text().contains(part, Qt::CaseInsensitive))
                    return rule;
        }
        return {};
    }();
    return maker ? maker(request) : TdsAnswer(TdsRows{});
}

// Accepts until the listener is shut down; the stopping flag is checked again under the lock, so
// no thread is started after the destructor began.
void RecordingTdsServer::serve(int listener) {
    while (!m_stopping) {
        const int socket = ::accept(listener, nullptr, nullptr);
        if (socket < 0)
            return;
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            ::close(socket);
            return;
        }
        m_clients.push_back(socket);
        // The socket is removed from m_clients and closed under the lock, so closeConnections
        // never shuts a number the system already reused.
        m_talkers.emplace_back([this, socket] {
            Client client;
            client.socket = socket;
            talk(client);
            ::shutdown(socket, SHUT_RDWR);
            std::lock_guard lock(m_mutex);
            std::erase(m_clients, socket);
            ::close(socket);
        });
    }
}

// Serves one connection until its stream ends or a cut answer ends it. Pre-login and login are
// answered directly; attention and transaction messages are recorded and get a bare done; batches
// and RPCs are recorded, then answered from the rules.
void RecordingTdsServer::talk(Client& client) {
    for (;;) {
        char type = 0;
        QByteArray message;
        if (!readMessage(client.socket, type, message))
            return;
        if (type == kPreLogin) {
            sendMessage(client.socket, preLoginAnswer());
            continue;
        }
        if (type == kLogin) {
            const TdsLogin login = readLogin(message);
            {
                std::lock_guard lock(m_mutex);
                m_logins << login;
                // Numbers count logins, so a refused Windows login also takes a number.
                client.number = ++m_connections;
            }
            // The Windows login is refused with an error and a failed done, but the connection
            // stays open for further messages.
            if (login.integratedSecurity)
                sendMessage(
                    client.socket,
                    errorToken(18452, QStringLiteral("Login failed: the stand-in takes no Windows login.")) +
                        done(kDone, kDoneError));
            else
                sendMessage(client.socket, loginAnswer(login.database));
            continue;
        }
        if (type == kAttention) {
            recordSignal(TdsRequest::Kind::Attention, client.number);
            sendMessage(client.socket, done(kDone, kDoneAttention));
            continue;
        }
        if (type == kTransaction) {
            recordSignal(TdsRequest::Kind::Transaction, client.number);
            sendMessage(client.socket, done(kDone, 0));
            continue;
        }
        TdsRequest request;
        int executed = 0;
        if (type == kBatch) {
            const int at = afterHeaders(message);
            // The batch text is the UTF-16 rest after the headers; an odd last byte is dropped.
            request.statement =
                QString(reinterpret_cast<const QChar*>(message.constData() + at), (message.size() - at) / 2);
        } else if (type == kRpc) {
            request = readRpc(message, executed);
        } else {
            continue;
        }
        request.connection = client.number;
        const bool rpc = request.kind == TdsRequest::Kind::Rpc;
        // Prepare and prepexec get this connection's next handle and remember their statement; an
        // execute is recorded with the statement of the handle it names, empty if unknown.
        const bool hasHandle =
            rpc && (request.procedureId == tdsproc::PrepExec || request.procedureId == tdsproc::Prepare);
        int handle = 0;
        if (hasHandle) {
            handle = client.nextHandle++;
            client.prepared.insert(handle, request.statement);
        } else if (rpc && request.procedureId == tdsproc::Execute) {
            request.statement = client.prepared.value(executed);
        }
        // Recorded before answering, so silenced and cut requests show in requests() too.
        record(request);
        const TdsAnswer answer = answerFor(request);
        if (std::holds_alternative<TdsSilence>(answer))
            continue; // only a cancel is answered
        if (const auto* cut = std::get_if<TdsCut>(&answer)) {
            sendCut(client.socket, *cut);
            // A cut ends this talker; its thread then closes the socket.
            return;
        }
        QByteArray reply;
        // An RPC's statement result uses the in-procedure done with the more flag, since the
        // return status, any handle and the procedure's own done follow.
        const int doneType = rpc ? kDoneInProc : kDone;
        const int more = rpc ? kDoneMore : 0;
        bool failed = false;
        if (const auto* error = std::get_if<TdsError>(&answer)) {
            reply = errorToken(error->number, error->message) + done(doneType, kDoneError | more);
            failed = true;
        } else {
            const auto& rows = std::get<TdsRows>(answer);
            // With columns the count is the rows sent; without, a rowsChanged of 0 or more is sent
            // as a count; otherwise the done has no count.
            if (!rows.columns.isEmpty())
                reply = rowsAnswer(rows) + done(doneType, kDoneCount | more, rows.rows.size());
            else if (rows.rowsChanged >= 0)
                reply = done(doneType, kDoneCount | more, rows.rowsChanged);
            else
                reply = done(doneType, more);
        }
        if (rpc) {
            // Return status 1 for an error answer, 0 otherwise.
            reply += Writer().byte(0x79).u32(failed ? 1 : 0).data(); // return status
            if (hasHandle)
                reply += handleReturnValue(handle);
            reply += done(kDoneProc, failed ? kDoneError : 0);
        }
        sendMessage(client.socket, reply);
    }
}

} // namespace mirvak::test
