#include "ui/commandline.h"
#include "ui/frm1.h"
#include "ui/frm4.h"
#include "ui/frm7.h"
#include "ui/version.h"
#include "ui/windows.h"
#include "windowtest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <thread>

namespace {

// What the program does before any window: start them, or answer and end.
enum class Start { Windows, Help, Version, NoDisplay };

using Variables = QMap<QByteArray, QByteArray>;

} // namespace

Q_DECLARE_METATYPE(Start)

// The command line before the windows: help, the version and a missing
// display; then a table file given on the command line, as a file manager
// passes it: the splash comes first, then the main window opens the table
// exactly as the file window would.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { closeAllWindows(); }
    void answerBeforeTheWindows_data();
    void answerBeforeTheWindows();
    void probesAskTheRealServers();
    void programEndsWithoutADisplay_data();
    void programEndsWithoutADisplay();
    void refusingXServerLeavesOneLine();
    void startScriptStopsBeforeBuilding();
    void tableGivenOnTheCommandLine_data();
    void tableGivenOnTheCommandLine();
    void noArgumentShowsTheUsualEmptyTable();

private:
    // The main window after the splash started with `argument` gives way.
    frm1 *startWith(const QString &argument);
    // What the file window says when asked to open `path`.
    QString fileWindowMessage(frm1 *main, const QString &path);
};

void CommandLineTest::answerBeforeTheWindows_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<Variables>("environment");
    QTest::addColumn<QByteArrayList>("answering"); // X displays and Wayland sockets that answer
    QTest::addColumn<Start>("outcome");

    const Variables x11{{"DISPLAY", ":0"}};
    const Variables wayland{{"WAYLAND_DISPLAY", "wayland-1"}, {"XDG_RUNTIME_DIR", "/run/user/7"}};
    const QByteArrayList both{":0", "/run/user/7/wayland-1"};
    QTest::newRow("help without a display")
        << QStringList{"--help"} << Variables() << both << Start::Help;
    QTest::newRow("short help after a table file")
        << QStringList{"a.tab", "-h"} << x11 << both << Start::Help;
    QTest::newRow("version without a display")
        << QStringList{"--version"} << Variables() << both << Start::Version;
    QTest::newRow("short version") << QStringList{"-v"} << x11 << both << Start::Version;
    QTest::newRow("a table file that looks like an option")
        << QStringList{"--help.tab"} << x11 << both << Start::Windows;
    QTest::newRow("no display variables")
        << QStringList() << Variables() << both << Start::NoDisplay;
    QTest::newRow("an X server that answers") << QStringList() << x11 << both << Start::Windows;
    QTest::newRow("an X server that is gone")
        << QStringList{"a.tab"} << x11 << QByteArrayList() << Start::NoDisplay;
    QTest::newRow("a Wayland compositor that answers")
        << QStringList() << wayland << both << Start::Windows;
    QTest::newRow("a Wayland compositor that is gone")
        << QStringList() << wayland << QByteArrayList{":0"} << Start::NoDisplay;
    QTest::newRow("a Wayland name without the runtime folder")
        << QStringList() << Variables{{"WAYLAND_DISPLAY", "wayland-1"}} << both << Start::NoDisplay;
    QTest::newRow("a Wayland socket given by its path")
        << QStringList() << Variables{{"WAYLAND_DISPLAY", "/tmp/w"}} << QByteArrayList{"/tmp/w"}
        << Start::Windows;
    QTest::newRow("a Wayland connection handed over")
        << QStringList() << Variables{{"WAYLAND_SOCKET", "5"}} << QByteArrayList()
        << Start::Windows;
    QTest::newRow("a platform that needs no display")
        << QStringList() << Variables{{"QT_QPA_PLATFORM", "offscreen"}} << QByteArrayList()
        << Start::Windows;
    QTest::newRow("X11 chosen, only Wayland answers")
        << QStringList()
        << Variables{{"QT_QPA_PLATFORM", "xcb"},
                     {"DISPLAY", ":0"},
                     {"WAYLAND_DISPLAY", "wayland-1"},
                     {"XDG_RUNTIME_DIR", "/run/user/7"}}
        << QByteArrayList{"/run/user/7/wayland-1"} << Start::NoDisplay;
    QTest::newRow("X11 chosen with an option")
        << QStringList() << Variables{{"QT_QPA_PLATFORM", "xcb:nograb"}, {"DISPLAY", ":0"}} << both
        << Start::Windows;
    QTest::newRow("Wayland chosen, its usual socket answers")
        << QStringList()
        << Variables{{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", "/run/user/7"}}
        << QByteArrayList{"/run/user/7/wayland-0"} << Start::Windows;
    QTest::newRow("Wayland, then X11, and only X11 answers")
        << QStringList() << Variables{{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":0"}}
        << QByteArrayList{":0"} << Start::Windows;
    QTest::newRow("the platform option wins over the variable")
        << QStringList{"-platform", "offscreen"} << Variables{{"QT_QPA_PLATFORM", "xcb"}}
        << QByteArrayList() << Start::Windows;
    QTest::newRow("the display option, with two dashes")
        << QStringList{"--display", ":3"} << x11 << QByteArrayList{":3"} << Start::Windows;
}

void CommandLineTest::answerBeforeTheWindows()
{
    QFETCH(QStringList, arguments);
    QFETCH(Variables, environment);
    QFETCH(QByteArrayList, answering);
    QFETCH(Start, outcome);

    QByteArrayList asked;
    const auto answers = [&](const QByteArray &name) {
        asked.append(name);
        return answering.contains(name);
    };
    const std::optional<commandline::Answer> answer = commandline::answerWithoutWindows(
        QStringList{QStringLiteral("velmar")} + arguments,
        [&](const char *name) { return environment.value(name); }, {answers, answers});

    switch (outcome) {
    case Start::Windows:
        QVERIFY2(!answer, qPrintable(answer->err));
        break;
    case Start::Help:
    case Start::Version:
        // Answered from the command line alone, without asking for a display.
        QVERIFY(answer);
        QCOMPARE(answer->exitCode, 0);
        QCOMPARE(answer->out, outcome == Start::Help ? commandline::usageText()
                                                     : QStringLiteral("Вельмар ") +
                                                           QLatin1String(velmar::kVersion) + '\n');
        QVERIFY(answer->err.isEmpty());
        QVERIFY(asked.isEmpty());
        break;
    case Start::NoDisplay:
        QVERIFY(answer);
        QCOMPARE(answer->exitCode, 1);
        QVERIFY(answer->out.isEmpty());
        QCOMPARE(answer->err, commandline::noDisplayText());
        break;
    }
}

void CommandLineTest::probesAskTheRealServers()
{
    const commandline::Probes probes = commandline::realProbes();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("wayland-9")));
    QVERIFY(!probes.wayland(path));

    const int server = socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(server >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    QCOMPARE(bind(server, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    QCOMPARE(listen(server, 4), 0);
    const bool listening = probes.wayland(path);
    close(server);
    QVERIFY(listening);
    // A file that is no socket, and a path longer than a socket's name can be.
    QVERIFY(!probes.wayland(QFile::encodeName(dir.path())));
    QVERIFY(!probes.wayland("/tmp/" + QByteArray(200, 'w')));

    QVERIFY(!probes.x11(":65000"));
    QVERIFY(!probes.x11("not a display"));
}

void CommandLineTest::programEndsWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QString noDisplay = commandline::noDisplayText();
    QTest::newRow("no display") << QStringList() << QStringList() << 1 << "" << noDisplay;
    QTest::newRow("no display, a table given")
        << QStringList{"three_teams.tab"} << QStringList() << 1 << "" << noDisplay;
    QTest::newRow("an X display that is not there")
        << QStringList() << QStringList{"DISPLAY=:65000"} << 1 << "" << noDisplay;
    QTest::newRow("Wayland asked for, nothing there")
        << QStringList() << QStringList{"QT_QPA_PLATFORM=wayland", "XDG_RUNTIME_DIR=/nonexistent"}
        << 1 << "" << noDisplay;
    QTest::newRow("help") << QStringList{"--help"} << QStringList() << 0 << commandline::usageText()
                          << "";
    QTest::newRow("version") << QStringList{"--version"} << QStringList() << 0
                             << commandline::versionText() << "";
}

// The real program, started as from a terminal with nothing but the given
// variables: it answers and ends normally, never through Qt's abort.
void CommandLineTest::programEndsWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QProcess program;
    program.setEnvironment(environment + QStringList{QStringLiteral("LC_ALL=C.UTF-8")});
    program.start(QStringLiteral(VELMAR_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()), err);
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()), out);
    QCOMPARE(program.exitCode(), exitCode);
}

// An X server that refuses the connection, as one does without its cookie:
// libxcb would print the server's reason, and the program says only its own
// line.
void CommandLineTest::refusingXServerLeavesOneLine()
{
    const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(server >= 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int display = 60; // X display n listens on TCP port 6000 + n
    for (; display < 200; ++display) {
        address.sin_port = htons(quint16(6000 + display));
        if (bind(server, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
            break;
    }
    QVERIFY(display < 200);
    QCOMPARE(listen(server, 1), 0);
    std::thread refusing([server] {
        const int client = accept(server, nullptr, nullptr);
        if (client < 0)
            return;
        char request[256];
        if (read(client, request, sizeof request) > 0) {
            // Failed (0), the reason's length, protocol 11.0, the reason in 4-byte units.
            const QByteArray reason("Authorization required");
            QByteArray reply("\0", 1);
            reply += char(reason.size());
            reply += QByteArray("\x0b\0\0\0", 4);
            reply += char((reason.size() + 3) / 4);
            reply += '\0';
            reply += reason.leftJustified((reason.size() + 3) / 4 * 4, '\0');
            if (write(client, reply.constData(), size_t(reply.size())) < 0)
                qWarning("the refusal was not sent");
        }
        close(client);
    });
    QProcess program;
    program.setEnvironment({QStringLiteral("DISPLAY=127.0.0.1:%1").arg(display)});
    program.start(QStringLiteral(VELMAR_PROGRAM), QStringList());
    const bool finished = program.waitForFinished(20000);
    shutdown(server, SHUT_RDWR);
    refusing.join();
    close(server);
    QVERIFY(finished);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()), commandline::noDisplayText());
    QCOMPARE(program.exitCode(), 1);
}

// scripts/start says what the program would say, at once instead of after a
// minute of building.
void CommandLineTest::startScriptStopsBeforeBuilding()
{
    QProcess script;
    script.setEnvironment({QStringLiteral("PATH=/usr/bin:/bin"), QStringLiteral("DISPLAY=:65000")});
    script.start(QStringLiteral(VELMAR_TEST_DATA "/../../scripts/start"), QStringList());
    QVERIFY(script.waitForFinished(10000));
    QCOMPARE(QString::fromUtf8(script.readAllStandardError()), commandline::noDisplayText());
    QVERIFY(script.readAllStandardOutput().isEmpty());
    QCOMPARE(script.exitCode(), 1);
}

frm1 *CommandLineTest::startWith(const QString &argument)
{
    closeAllWindows();
    frm7 *splash = windows::open<frm7>(argument);
    if (!QTest::qWaitForWindowExposed(splash))
        qWarning("splash not exposed");
    if (windows::find<frm1>())
        qWarning("the main window came before the splash gave way");
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(2, 2));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return windows::find<frm1>();
}

QString CommandLineTest::fileWindowMessage(frm1 *main, const QString &path)
{
    MessageRecorder recorder;
    main->findChild<QAction *>(QStringLiteral("mnuo"))->trigger();
    frm4 *window = windows::find<frm4>();
    window->findChild<QLineEdit *>(QStringLiteral("txtf"))->setText(path);
    clickNamed(window, QStringLiteral("cmd1"));
    window->close();
    return recorder.lastText();
}

void CommandLineTest::tableGivenOnTheCommandLine_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("rows"); // the rows shown afterwards; none when refused
    QTest::addColumn<QString>("reason");   // part of the message when refused
    QTest::newRow("a table file opens")
        << "three_teams.tab"
        << QStringList({"Искра 2 2 0 0 5 1 6", "Заря 2 0 1 1 2 4 1", "Восход 2 0 1 1 1 3 1"}) << "";
    QTest::newRow("a missing file is refused") << "none.tab" << QStringList() << "не найден";
    QTest::newRow("a folder is refused") << "folder" << QStringList() << "папка";
    QTest::newRow("a text table is refused")
        << "three_teams.txt" << QStringList() << "Это не таблица";
}

void CommandLineTest::tableGivenOnTheCommandLine()
{
    QFETCH(QString, target);
    QFETCH(QStringList, rows);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    for (const char *name : {"three_teams.tab", "three_teams.txt"})
        QVERIFY(QFile::copy(QStringLiteral(VELMAR_TEST_DATA "/") + QLatin1String(name),
                            dir.filePath(QLatin1String(name))));
    const QString path = dir.filePath(target);

    frm1 *fresh = startWith(QString());
    QVERIFY(fresh);
    const Table untouched = fresh->snapshot();

    MessageRecorder recorder;
    frm1 *main = startWith(path);
    QVERIFY(main && main->isVisible());
    if (!rows.isEmpty()) {
        QVERIFY2(recorder.messages.isEmpty(), qPrintable(recorder.lastText()));
        QCOMPARE(gridRows(main, rows.size()), rows);
        QCOMPARE(main->kolvo()->text(), QString::number(rows.size()));
        QVERIFY(!main->lab(rows.size() + 1)->isVisible());
        return;
    }
    QCOMPARE(recorder.messages.size(), 1);
    const messages::Message message = recorder.messages.first();
    QCOMPARE(message.title, QStringLiteral("Предупреждение"));
    QCOMPARE(message.parent.data(), main);
    QVERIFY2(message.text.contains(path) && message.text.contains(reason),
             qPrintable(message.text));
    QVERIFY(main->snapshot() == untouched);
    QCOMPARE(message.text, fileWindowMessage(main, path));
}

void CommandLineTest::noArgumentShowsTheUsualEmptyTable()
{
    MessageRecorder recorder;
    frm1 *main = startWith(QString());
    QVERIFY(main);
    QVERIFY(recorder.messages.isEmpty());
    QCOMPARE(main->kolvo()->text(), QStringLiteral("20"));
    QVERIFY(main->lab(20)->isVisible());
}

QTEST_MAIN(CommandLineTest)
#include "tst_commandline.moc"
