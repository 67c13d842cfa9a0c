#include "ui/commandline.h"

#include "ui/version.h"

#include <QByteArrayList>

#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace commandline {
namespace {

bool isOneOf(const QString &argument, std::initializer_list<const char *> spellings)
{
    for (const char *spelling : spellings) {
        if (argument == QLatin1String(spelling))
            return true;
    }
    return false;
}

// The value of one of Qt's own options ("-platform xcb"), which Qt also
// accepts with two dashes; empty when the option is not given.
QByteArray qtOption(const QStringList &arguments, const char *name)
{
    const QString oneDash = QLatin1Char('-') + QLatin1String(name);
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == oneDash || arguments.at(i) == QLatin1Char('-') + oneDash)
            return arguments.at(i + 1).toLocal8Bit();
    }
    return {};
}

bool x11Answers(const QByteArray &display, const Probes &probes)
{
    return !display.isEmpty() && probes.x11(display);
}

// Where the Wayland library connects: WAYLAND_DISPLAY, a name in the user's
// runtime folder or a path, or "wayland-0" when Wayland is asked for by name
// and the variable is empty.
bool waylandAnswers(const Environment &environment, const Probes &probes, bool askedFor)
{
    if (!environment("WAYLAND_SOCKET").isEmpty())
        return true; // a connection handed over by the compositor that started the program
    QByteArray socket = environment("WAYLAND_DISPLAY");
    if (socket.isEmpty() && !askedFor)
        return false;
    if (socket.isEmpty())
        socket = QByteArrayLiteral("wayland-0");
    if (!socket.startsWith('/')) {
        const QByteArray runtime = environment("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        socket = runtime + '/' + socket;
    }
    return probes.wayland(socket);
}

// Qt tries the platforms of "-platform" or QT_QPA_PLATFORM in turn
// ("wayland;xcb"), each possibly with options after a colon; without either it
// draws on X11 or Wayland. Platforms other than these two (offscreen, vnc)
// need no display server.
bool displayAnswers(const QStringList &arguments, const Environment &environment,
                    const Probes &probes)
{
    QByteArray chosen = qtOption(arguments, "platform");
    if (chosen.isEmpty())
        chosen = environment("QT_QPA_PLATFORM");
    QByteArray display = qtOption(arguments, "display");
    if (display.isEmpty())
        display = environment("DISPLAY");

    QByteArrayList platforms;
    for (const QByteArray &entry : chosen.split(';')) {
        const QByteArray name = entry.split(':').constFirst().trimmed();
        if (!name.isEmpty())
            platforms.append(name);
    }
    if (platforms.isEmpty())
        return x11Answers(display, probes) || waylandAnswers(environment, probes, false);
    for (const QByteArray &platform : platforms) {
        if (platform == "xcb"                ? x11Answers(display, probes)
            : platform.startsWith("wayland") ? waylandAnswers(environment, probes, true)
                                             : true)
            return true;
    }
    return false;
}

// libxcb writes a refusing server's reason ("Authorization required…") to
// the standard error itself; the program's own line says what matters, so
// that reason is set aside while the program asks.
bool x11ServerAnswers(const QByteArray &display)
{
    std::fflush(stderr);
    const int savedError = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (savedError >= 0 && nowhere >= 0)
        ::dup2(nowhere, STDERR_FILENO);
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (savedError >= 0 && nowhere >= 0)
        ::dup2(savedError, STDERR_FILENO);
    for (int descriptor : {savedError, nowhere}) {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    return answers;
}

bool socketAnswers(const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool answers =
        ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(socket);
    return answers;
}

} // namespace

QStringList arguments(int argc, char *argv[])
{
    QStringList given;
    for (int i = 0; i < argc; ++i)
        given.append(QString::fromLocal8Bit(argv[i]));
    return given;
}

std::optional<Answer> answerWithoutWindows(const QStringList &arguments,
                                           const Environment &environment, const Probes &probes)
{
    for (const QString &argument : arguments.mid(1)) {
        if (isOneOf(argument, {"--help", "-h"}))
            return Answer{0, usageText(), {}};
        if (isOneOf(argument, {"--version", "-v"}))
            return Answer{0, versionText(), {}};
    }
    if (!displayAnswers(arguments, environment, probes))
        return Answer{1, {}, noDisplayText()};
    return std::nullopt;
}

Environment processEnvironment()
{
    return [](const char *name) { return qgetenv(name); };
}

Probes realProbes()
{
    return {x11ServerAnswers, socketAnswers};
}

int deliver(const Answer &answer)
{
    std::fputs(answer.out.toUtf8().constData(), stdout);
    std::fputs(answer.err.toUtf8().constData(), stderr);
    return answer.exitCode;
}

QString tableFile(const QStringList &arguments)
{
    return arguments.size() > 1 ? arguments.at(1) : QString();
}

QString usageText()
{
    return QStringLiteral(
        "Использование: velmar [ФАЙЛ]\n"
        "Турнирная таблица футбольного чемпионата: от 2 до 20 команд, 3 очка за победу,\n"
        "1 очко за ничью.\n"
        "\n"
        "  ФАЙЛ            таблица (*.tab), которую открыть после заставки\n"
        "  --help, -h      показать эту справку и выйти\n"
        "  --version, -v   показать версию программы и выйти\n"
        "\n"
        "Программе нужен графический дисплей: X11 (переменная DISPLAY) или Wayland\n"
        "(WAYLAND_DISPLAY). Код выхода: 0, когда программа закрыта командой «Выход»,\n"
        "справка или версия показаны; 1, когда дисплея нет.\n"
        "Подробнее: man velmar.\n");
}

QString versionText()
{
    return QStringLiteral("Вельмар %1\n").arg(QLatin1String(velmar::kVersion));
}

QString noDisplayText()
{
    return QStringLiteral("Вельмар: не найден графический дисплей (переменные DISPLAY и "
                          "WAYLAND_DISPLAY пусты или дисплей недоступен).\n");
}

} // namespace commandline
