/*
 * Turns the argument list of one mirvak-cli command into typed values through QCommandLineParser.
 * A command first declares its options, flags and operands, then calls parse(), and only after
 * that reads values; each reader turns a bad or missing value into a UsageError that names the
 * option. One moment pattern serves the free date parsers and momentThrough(), which matches the
 * raw text again to tell a date alone from a date with a time. runCommand() wraps a command's body
 * and maps help, usage errors and failures to output and an exit code.
 */
#include "config/CommandLine.h"

#include "config/AppError.h"

#include <QRegularExpression>
#include <QTextStream>

#include <exception>

namespace mirvak {

namespace {

// The long name of the help option the constructor adds; parse() finds help by its spellings
// before the parser runs.
const QString kHelp = QStringLiteral("help");
// Arguments after this marker are operands. parse() looks for help only before it, and the "--"
// hint is left off for an unknown option that already begins with it.
const QString kEndOfOptions = QStringLiteral("--");

// Dates as "YYYY-MM-DD" or "dd.MM.yyyy", then optionally "T" or a blank and the time of day;
// nothing after it, not even a line break ("$" would let one through), and ASCII digits only.
const QRegularExpression kMomentPattern(QStringLiteral(
    R"(^(?:([0-9]{4}-[0-9]{2}-[0-9]{2})|([0-9]{2}\.[0-9]{2}\.[0-9]{4}))(?:[T ]([0-9]{2}):([0-9]{2})(?::([0-9]{2}))?)?\z)"));
// The hour takes one or two digits and the minute exactly two. The numbers are range-checked later
// by QTime, so "7:05" passes while "24:00" or "9:75" give an invalid time.
const QRegularExpression kTimePattern(QStringLiteral(R"(^([0-9]{1,2}):([0-9]{2})\z)"));

// The last second of a day: the end a date alone stands for.
const QTime kEndOfDay(23, 59, 59);

// Only used in error messages, so that every date message names both accepted forms.
QString dateFormats() {
    return QStringLiteral("YYYY-MM-DD or dd.MM.yyyy");
}

// The option as the user wrote it: "--name" or "-name".
QString spelled(const QString& name, const QStringList& arguments) {
    // QCommandLineParser reports unknown names without dashes. Any argument equal to "--name" or
    // starting with "--name=" gives the long form; otherwise the name was given as "-name".
    const QString longForm = QStringLiteral("--") + name;
    for (const QString& argument : arguments)
        if (argument == longForm || argument.startsWith(longForm + QLatin1Char('=')))
            return longForm;
    return QStringLiteral("-") + name;
}

} // namespace

// A date-only reader, so text with a time part (capture 3) is rejected. A day that passes the
// pattern but does not exist, such as the 31st of February, makes QDate::fromString return an
// invalid date.
QDate parseCommandLineDate(const QString& text) {
    const QRegularExpressionMatch match = kMomentPattern.match(text);
    if (!match.hasMatch() || match.hasCaptured(3))
        return {};
    return match.hasCaptured(1) ? QDate::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd"))
                                : QDate::fromString(match.captured(2), QStringLiteral("dd.MM.yyyy"));
}

QDateTime parseCommandLineMoment(const QString& text) {
    const QRegularExpressionMatch match = kMomentPattern.match(text);
    if (!match.hasMatch())
        return {};
    const QDate date = match.hasCaptured(1) ? QDate::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd"))
                                            : QDate::fromString(match.captured(2), QStringLiteral("dd.MM.yyyy"));
    // An absent seconds group captures an empty string, whose toInt() is 0, so "HH:MM" means
    // second zero. Hour 25 makes the QTime invalid, and so does the whole moment.
    const QTime time = match.hasCaptured(3) ? QTime(match.captured(3).toInt(), match.captured(4).toInt(),
                                                    match.captured(5).toInt())
                                            : QTime(0, 0);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

CommandLine::CommandLine(QString command, QStringList arguments, QString summary)
    : m_command(std::move(command)), m_arguments(std::move(arguments)), m_summary(std::move(summary)) {
    m_parser.setApplicationDescription(m_summary);
    // "-12" is one unknown option, not the options "-1" and "-2".
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Declared so that the help lists it and the parser does not reject it as unknown.
    m_parser.addOption(QCommandLineOption({QStringLiteral("h"), kHelp}, QStringLiteral("Shows this help.")));
}

CommandLine& CommandLine::option(const QString& name, const QString& valueName, const QString& description) {
    m_parser.addOption(QCommandLineOption(name, description, valueName));
    return *this;
}

CommandLine& CommandLine::flag(const QString& name, const QString& description) {
    m_parser.addOption(QCommandLineOption(name, description));
    return *this;
}

CommandLine& CommandLine::operand(const QString& name, const QString& description, const QString& syntax) {
    m_parser.addPositionalArgument(name, description, syntax);
    // Kept in declaration order: usageLine() joins them all, the "--" hint names the last one, and
    // singleOperand() names the first.
    m_operandSyntax << syntax;
    return *this;
}

void CommandLine::parse() {
    // With no "--", indexOf gives -1 and mid(0, -1) keeps the whole list. So "-h" after "--" is an
    // operand, not a help request.
    const QStringList options = m_arguments.mid(0, m_arguments.indexOf(kEndOfOptions));
    if (options.contains(QStringLiteral("-h")) || options.contains(QStringLiteral("--help")))
        throw HelpRequested{helpText()};
    // The parser treats its first entry as the program, so a name is put in front. parse() returns
    // false on an unknown option or a missing value.
    if (m_parser.parse(QStringList{QStringLiteral("mirvak-cli")} + m_arguments))
        return;
    // No unknown names means some other failure, such as an option without its value, and the
    // parser's own text is used.
    const QStringList unknown = m_parser.unknownOptionNames();
    if (unknown.isEmpty())
        throw UsageError{m_parser.errorText()};
    const QString option = spelled(unknown.front(), m_arguments);
    QString message = QStringLiteral("unknown option %1").arg(option);
    // A single-dash spelling hints at an operand that begins with "-". For example, an operand
    // "-x" with syntax "[DIR]" gives: unknown option -x (put "--" before a [DIR] that begins with
    // "-").
    if (!m_operandSyntax.isEmpty() && !option.startsWith(kEndOfOptions))
        message += QStringLiteral(" (put \"--\" before a %1 that begins with \"-\")").arg(m_operandSyntax.back());
    throw UsageError{message};
}

QString CommandLine::usageLine() const {
    QString line = QStringLiteral("Usage: mirvak-cli ") + m_command + QStringLiteral(" [options]");
    if (!m_operandSyntax.isEmpty())
        line += QStringLiteral(" [--] ") + m_operandSyntax.join(QLatin1Char(' '));
    return line;
}

QString CommandLine::helpText() const {
    // QCommandLineParser's own usage line names the executable's path; ours names the command.
    const QString text = m_parser.helpText();
    // Drops the parser's first line, its usage line, and puts this command's usage line in its
    // place.
    return usageLine() + text.mid(text.indexOf(QLatin1Char('\n')));
}

bool CommandLine::isSet(const QString& name) const {
    return m_parser.isSet(name);
}

QString CommandLine::value(const QString& name, const QString& fallback) const {
    // An option given with an empty value ("--name=") returns that empty text, not fallback.
    return m_parser.isSet(name) ? m_parser.value(name) : fallback;
}

QString CommandLine::required(const QString& name) const {
    // Missing and empty are treated alike, so "--from=" fails as "--from is required".
    const QString text = value(name);
    if (text.isEmpty())
        throw UsageError{QStringLiteral("--%1 is required").arg(name)};
    return text;
}

QStringList CommandLine::operands() const {
    return m_parser.positionalArguments();
}

QString CommandLine::singleOperand(const QString& fallback) const {
    const QStringList given = operands();
    // The message names the first declared operand's syntax; value(0) gives empty text when no
    // operand was declared.
    if (given.size() > 1)
        throw UsageError{QStringLiteral("only one %1 may be given").arg(m_operandSyntax.value(0))};
    return given.value(0, fallback);
}

QDate CommandLine::date(const QString& name) const {
    const QString text = required(name);
    const QDate date = parseCommandLineDate(text);
    if (!date.isValid())
        throw UsageError{QStringLiteral("--%1 expects a date as %2, not \"%3\"").arg(name, dateFormats(), text)};
    return date;
}

QDate CommandLine::date(const QString& name, const QDate& fallback) const {
    // Only a given option is parsed, so a given but empty value still fails through required().
    return isSet(name) ? date(name) : fallback;
}

QDateTime CommandLine::moment(const QString& name) const {
    const QString text = required(name);
    const QDateTime moment = parseCommandLineMoment(text);
    if (!moment.isValid())
        throw UsageError{QStringLiteral("--%1 expects a date as %2, optionally with THH:MM, not \"%3\"")
                             .arg(name, dateFormats(), text)};
    return moment;
}

QDateTime CommandLine::momentFrom(const QString& name, const QDate& fallback) const {
    // startOfDay() gives midnight of fallback's day in local time.
    return isSet(name) ? moment(name) : fallback.startOfDay();
}

QDateTime CommandLine::momentThrough(const QString& name, const QDate& fallback) const {
    if (!isSet(name))
        return QDateTime(fallback, kEndOfDay);
    const QDateTime end = moment(name);
    // The raw value is matched again to see whether a time was written. A time is kept exactly,
    // while a date alone ends at 23:59:59 of its day: "T18:30" ends at 18:30:00.
    return kMomentPattern.match(value(name)).hasCaptured(3) ? end : QDateTime(end.date(), kEndOfDay);
}

QString CommandLine::time(const QString& name, const QString& fallback) const {
    if (!isSet(name))
        return fallback;
    const QString text = value(name);
    const QRegularExpressionMatch match = kTimePattern.match(text);
    // A text that does not match gives a null QTime, which also fails isValid(), so both paths end
    // in the same error. "9:05" comes out as "09:05".
    const QTime time = match.hasMatch() ? QTime(match.captured(1).toInt(), match.captured(2).toInt()) : QTime();
    if (!time.isValid())
        throw UsageError{QStringLiteral("--%1 expects a time as HH:MM, not \"%2\"").arg(name, text)};
    return time.toString(QStringLiteral("HH:mm"));
}

quint64 CommandLine::number(const QString& name, quint64 minimum, quint64 maximum, quint64 fallback) const {
    if (!isSet(name))
        return fallback;
    const QString text = value(name);
    bool ok = false;
    const quint64 number = text.toULongLong(&ok);
    if (!ok)
        throw UsageError{QStringLiteral("--%1 expects a whole number, not \"%2\"").arg(name, text)};
    // Both bounds are inclusive: with minimum 1 and maximum 10, both 1 and 10 are accepted.
    if (number < minimum || number > maximum)
        throw UsageError{QStringLiteral("--%1 must lie between %2 and %3").arg(name).arg(minimum).arg(maximum)};
    return number;
}

void CommandLine::requireOneOf(std::initializer_list<QString> names) const {
    QStringList spelledNames;
    int given = 0;
    for (const QString& name : names) {
        spelledNames << QStringLiteral("--") + name;
        // An option counts only when it is set with a non-empty value, so "--a=" does not count.
        // Zero, two or more options all fail.
        given += isSet(name) && !value(name).isEmpty() ? 1 : 0;
    }
    if (given == 1)
        return;
    // The last name is joined with "and": names a, b and c give "give exactly one of --a, --b and
    // --c".
    const QString last = spelledNames.takeLast();
    throw UsageError{
        QStringLiteral("give exactly one of %1 and %2").arg(spelledNames.join(QStringLiteral(", ")), last)};
}

void CommandLine::requireOrder(const QString& fromName, const QDateTime& from, const QString& toName,
                               const QDateTime& to) const {
    // Equal moments pass. The message shows each option's raw text, or "today" for an option that
    // was not given.
    if (from > to)
        throw UsageError{QStringLiteral("--%1 (%2) is after --%3 (%4)")
                             .arg(fromName, value(fromName, QStringLiteral("today")), toName,
                                  value(toName, QStringLiteral("today")))};
}

int runCommand(CommandLine& line, const std::function<int(CommandLine&)>& run, QTextStream& out,
               QTextStream& err) {
    // Messages name the command's first word ("mirvak-cli report: ..."), as scripts match them.
    const QString prefix = QStringLiteral("mirvak-cli ") + line.command().section(QLatin1Char(' '), 0, 0) +
                           QStringLiteral(": ");
    try {
        // HelpRequested and UsageError do not derive from std::exception, so each needs its own
        // clause. AppError derives from std::runtime_error, so its clause must come before the
        // std::exception one.
        return run(line);
    } catch (const CommandLine::HelpRequested& help) {
        out << help.text;
        out.flush();
        return kExitDone;
    } catch (const UsageError& error) {
        // The reason, then the usage line, then a pointer to the command's help. Qt::endl flushes
        // the stream.
        err << prefix << error.message << '\n'
            << line.usageLine() << "\n\"mirvak-cli " << line.command() << " --help\" lists the options."
            << Qt::endl;
        return kExitUsage;
    } catch (const AppError& error) {
        err << prefix << error.message() << Qt::endl;
        return kExitFailure;
    } catch (const std::exception& error) {
        // what() is a narrow string and is read in the local 8-bit encoding.
        err << prefix << QString::fromLocal8Bit(error.what()) << Qt::endl;
        return kExitFailure;
    }
}

} // namespace mirvak
