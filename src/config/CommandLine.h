#pragma once

#include <QCommandLineParser>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QTextStream;

namespace mirvak {

// A wrong command line: the command ends with the reason, its usage line and exit code 2.
struct UsageError {
    QString message;
};

// The exit codes of mirvak-cli: done, failed (the reason on stderr), a wrong command line.
enum CommandExit { kExitDone = 0, kExitFailure = 1, kExitUsage = 2 };

// The options and operands of one mirvak-cli command, read by QCommandLineParser. A command
// declares its options, calls parse() and reads typed values; every reader throws UsageError
// with the option's name, so that every command rejects a wrong line the same way.
//
// Options take "--name value" and "--name=value"; "--" ends the options, so an operand may
// begin with "-". "-h" and "--help" before "--" show the command's help.
class CommandLine {
public:
    // command: the words after "mirvak-cli" that name it ("lookup", "report daily-sales");
    // summary: what it does, the first lines of its help.
    CommandLine(QString command, QStringList arguments, QString summary);

    CommandLine& option(const QString& name, const QString& valueName, const QString& description);
    CommandLine& flag(const QString& name, const QString& description);
    // syntax: how the usage line shows it, "[DIR]" for one that may be left out.
    CommandLine& operand(const QString& name, const QString& description, const QString& syntax);

    // Reads the arguments; throws UsageError for an unknown option or a missing value, and
    // HelpRequested when -h or --help comes before "--".
    void parse();

    const QString& command() const { return m_command; }
    const QStringList& arguments() const { return m_arguments; }
    QString usageLine() const;
    QString helpText() const;

    bool isSet(const QString& name) const;
    // The option's value; fallback when it is not given.
    QString value(const QString& name, const QString& fallback = {}) const;
    // The option's value; a UsageError when it is missing or empty.
    QString required(const QString& name) const;
    QStringList operands() const;
    // The one operand, fallback when there is none; a UsageError for more than one.
    QString singleOperand(const QString& fallback = {}) const;

    // A required date: "YYYY-MM-DD" or "dd.MM.yyyy".
    QDate date(const QString& name) const;
    // The same, fallback when the option is not given.
    QDate date(const QString& name, const QDate& fallback) const;
    // A required date with an optional time of day: the date, then "T" or a blank and "HH:MM"
    // or "HH:MM:SS"; a date alone is the start of its day.
    QDateTime moment(const QString& name) const;
    // The start of a range: as moment(), the start of fallback's day when not given.
    QDateTime momentFrom(const QString& name, const QDate& fallback) const;
    // The end of a range: a date alone stands for its whole day (to its last second), and so does
    // fallback when the option is not given.
    QDateTime momentThrough(const QString& name, const QDate& fallback) const;
    // An optional time of day "HH:MM" (also "H:MM"), as "HH:MM"; fallback when not given.
    QString time(const QString& name, const QString& fallback = QStringLiteral("00:00")) const;
    // An optional whole number from minimum to maximum; fallback when not given.
    quint64 number(const QString& name, quint64 minimum, quint64 maximum, quint64 fallback) const;
    // A UsageError unless exactly one of the options is given.
    void requireOneOf(std::initializer_list<QString> names) const;
    // A UsageError when the range runs backwards.
    void requireOrder(const QString& fromName, const QDateTime& from, const QString& toName,
                      const QDateTime& to) const;

    // The help text, thrown by parse() when the user asks for it.
    struct HelpRequested {
        QString text;
    };

private:
    QString m_command;
    QStringList m_arguments;
    QString m_summary;
    QStringList m_operandSyntax;
    QCommandLineParser m_parser;
};

// Dates and moments as the command lines take them; invalid when the text is anything else.
QDate parseCommandLineDate(const QString& text);
QDateTime parseCommandLineMoment(const QString& text);

// Runs a command on its command line: its help goes to out (exit 0), a UsageError to err with
// the usage line (exit 2) and an AppError to err (exit 1), the same way for every command.
int runCommand(CommandLine& line, const std::function<int(CommandLine&)>& run, QTextStream& out,
               QTextStream& err);

} // namespace mirvak
