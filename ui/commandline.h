#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What the program does with its command line before any window exists:
// "--help" and "--version" are answered on the terminal, and a missing
// display is reported in one Russian line instead of Qt's abort. Any other
// argument is a table file to open.
namespace commandline {

// Reads one environment variable; empty when it is not set.
using Environment = std::function<QByteArray(const char *name)>;

// Whether a display server answers: an X server by its display name, a
// Wayland compositor by its socket's path.
struct Probes {
    std::function<bool(const QByteArray &display)> x11;
    std::function<bool(const QByteArray &socket)> wayland;
};

struct Answer {
    int exitCode = 0;
    QString out; // for the standard output
    QString err; // for the standard error
};

// The command line as Qt would read it.
QStringList arguments(int argc, char *argv[]);

// The answer when the program must end without a window: help, the version,
// or no display to draw on. Nothing when the windows may start.
std::optional<Answer> answerWithoutWindows(const QStringList &arguments,
                                           const Environment &environment, const Probes &probes);

// The process's own environment and real connections to the display servers.
Environment processEnvironment();
Probes realProbes();

// Writes the answer to the standard output and error; returns its exit status.
int deliver(const Answer &answer);

// The table file named on the command line, if any, once Qt has taken its
// own options out of it.
QString tableFile(const QStringList &arguments);

QString usageText();
QString versionText();
QString noDisplayText();

} // namespace commandline
