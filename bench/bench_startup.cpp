// Start-up from the moment the process is started (exec) to its first painted
// window, and the peak memory once every window is open, for the program
// (started as main.cpp starts it, Qt's Russian texts included) and for a bare
// Qt Widgets program (bench_bare), run as interleaved pairs:
//   bench_startup [pairs]          the table of both, 15 pairs by default
//   bench_startup program          one run of the program alone
//   bench_startup program TABLE    one run of the program given a table file,
//                                  timed to the main window painted with it
//   bench_startup prepare FOLDER   writes FOLDER/liga.tab and FOLDER/controls,
//                                  for one run of either alone:
//                                  bench_bare table FOLDER/controls FOLDER/liga.tab
// The children keep the splash's picture in a folder of the benchmark's own
// (XDG_CACHE_HOME), kept by one untimed start before the pairs; against a
// bare program drawing text, and one drawing the splash's picture alone
// (bench_bare picture).
// A child prints "paint <ms from exec> <cpu ms>" at its first paint and
// "memory <MiB>" once all its windows are open. With VELMAR_BENCH_QUIT_AT_PAINT
// set it quits at the first paint, to count instructions under callgrind.
// Given a table, the floor is a bare program that reads the file with QFile
// and shows one window of bare Qt controls of the main window's kinds,
// places and texts, the table's texts in them (bench_bare table).
#include "bench/barecontrols.h"
#include "bench/startupprobe.h"
#include "model/table.h"
#include "storage/tablefile.h"
#include "ui/application.h"
#include "ui/commandline.h"
#include "ui/document.h"
#include "ui/frm1.h"
#include "ui/frm2.h"
#include "ui/frm3.h"
#include "ui/frm4.h"
#include "ui/frm5.h"
#include "ui/frm6.h"
#include "ui/frm7.h"
#include "ui/frm8.h"
#include "ui/frm9.h"
#include "ui/look.h"
#include "ui/windows.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct Run {
    double paintMs = 0;
    double cpuMs = 0;
    double memoryMiB = 0;
};

// Starts `path` with `arguments`, the start time in its environment, and
// reads what it prints.
Run runChild(const std::string &path, const std::vector<std::string> &arguments)
{
    int channel[2];
    if (pipe(channel) != 0)
        std::exit(2);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);

    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, startupprobe::kStartedVariable,
                         std::strlen(startupprobe::kStartedVariable)) != 0)
            environment.emplace_back(*entry);
    }
    environment.emplace_back();
    std::vector<char *> envp;
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<char *> argv = {const_cast<char *>(path.c_str())};
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = 0;
    // The clock is read last, just before the exec.
    environment.back() = std::string(startupprobe::kStartedVariable) + "=" +
                         std::to_string(startupprobe::monotonicNs());
    envp[envp.size() - 2] = environment.back().data();
    if (posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
        std::fprintf(stderr, "cannot start %s\n", path.c_str());
        std::exit(2);
    }
    close(channel[1]);
    std::string output;
    char buffer[256];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(got));
    close(channel[0]);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(child, &status, 0);

    Run run;
    const char *paint = std::strstr(output.c_str(), "paint ");
    const char *memory = std::strstr(output.c_str(), "memory ");
    if (!paint || !memory || std::sscanf(paint, "paint %lf %lf", &run.paintMs, &run.cpuMs) != 2 ||
        std::sscanf(memory, "memory %lf", &run.memoryMiB) != 1) {
        std::fprintf(stderr, "%s %s printed: %s\n", path.c_str(), arguments.front().c_str(),
                     output.c_str());
        std::exit(2);
    }
    return run;
}

struct Spread {
    double min, median, max;
};

Spread spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

void row(const char *what, const char *unit, const std::vector<double> &ours,
         const std::vector<double> &floor)
{
    const Spread a = spread(ours);
    const Spread b = spread(floor);
    std::printf("%-30s %7.1f %s (%6.1f–%6.1f)   floor %7.1f %s (%6.1f–%6.1f)   ratio %.2f\n", what,
                a.median, unit, a.min, a.max, b.median, unit, b.min, b.max, a.median / b.median);
}

// A table of 20 teams with every cell filled, as a season's file holds it.
Table twentyTeams()
{
    Table table;
    for (int row = 1; row <= kRows; ++row) {
        table.name(row) = QStringLiteral("Команда %1").arg(row);
        for (int column = 1; column <= kColumns; ++column)
            table.cell(row, column) = QString::number((row * 7 + column * 3) % 40);
    }
    table.teamCount = QStringLiteral("20");
    table.gamesPerTeam = QStringLiteral("38");
    table.priority = Priority::PointsGoalsWins;
    table.tournament = QStringLiteral("Первенство района");
    return table;
}

bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Writes the table file, and the main window's controls holding that table
// (the window's size first) for the bare program; false if it cannot.
bool prepareTable(int argc, char *argv[], const QString &tablePath, const QString &controlsPath)
{
    if (!writeWhole(tablePath, writeTableFile(twentyTeams()).value()))
        return false;
    QApplication app(argc, argv);
    prepareApplication();
    frm1 main;
    League league;
    league.table = twentyTeams();
    main.document()->reset(league);
    std::vector<Control> controls = {
        {QStringLiteral("window"), QRect(QPoint(), main.sizeHint()), QString()}};
    for (const Control &control : controlsOf(&main))
        controls.push_back(control);
    return writeWhole(controlsPath, controlsBytes(controls));
}

// Runs `ours` and `floor` as interleaved pairs and prints their rows.
void pairsOf(const char *paintRow, int pairs, const std::string &self,
             const std::vector<std::string> &ours, const std::string &bare,
             const std::vector<std::string> &floor, bool withMemory)
{
    std::vector<double> paint[2], cpu[2], memory[2];
    for (int pair = 0; pair < pairs; ++pair) {
        // Which goes first alternates, so neither always meets a warmer cache.
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (pair + turn) % 2; // 0: the program, 1: bare
            const Run run = which == 0 ? runChild(self, ours) : runChild(bare, floor);
            paint[which].push_back(run.paintMs);
            cpu[which].push_back(run.cpuMs);
            memory[which].push_back(run.memoryMiB);
        }
    }
    row(paintRow, "ms", paint[0], paint[1]);
    row("processor time to it", "ms", cpu[0], cpu[1]);
    if (withMemory)
        row("peak memory, all windows", "MiB", memory[0], memory[1]);
}

int driver(int argc, char *argv[], int pairs)
{
    const std::string self = argv[0];
    const std::string bare = self.substr(0, self.find_last_of('/') + 1) + "bench_bare";
    std::printf("%d interleaved pairs; median (min–max)\n", pairs);
    // The splash's picture in a folder of the benchmark's own, kept by one
    // untimed start, as a start after the first finds it.
    QTemporaryDir cache;
    if (!cache.isValid() || setenv("XDG_CACHE_HOME", qPrintable(cache.path()), 1) != 0)
        return 2;
    // And what the windows remember between runs, not in the user's settings.
    QTemporaryDir config;
    if (!config.isValid() || setenv("XDG_CONFIG_HOME", qPrintable(config.path()), 1) != 0)
        return 2;
    runChild(self, {"program"});
    pairsOf("exec to the first paint", pairs, self, {"program"}, bare, {"bare"}, true);
    pairsOf("the same, floor the picture alone", pairs, self, {"program"}, bare, {"picture"},
            false);

    QTemporaryDir dir;
    const QString tablePath = dir.filePath(QStringLiteral("liga.tab"));
    const QString controlsPath = dir.filePath(QStringLiteral("controls"));
    if (!dir.isValid() || !prepareTable(argc, argv, tablePath, controlsPath)) {
        std::fprintf(stderr, "cannot write the table for the start with a table\n");
        return 2;
    }
    const std::string table = tablePath.toStdString();
    pairsOf("given a table, to it painted", pairs, self, {"program", table}, bare,
            {"table", controlsPath.toStdString(), table}, false);
    return 0;
}

void openEverything()
{
    // The program's font first, as the splash sets it before it builds or
    // opens the main window. This runs at the splash's first paint, and a
    // splash drawn from a kept picture sets the font only after that paint:
    // windows built before it measured their texts in Qt's default font,
    // whose file stayed mapped, and then all changed font (0.25 MiB more
    // than a first start at the peak, which the program never does).
    useClassicFont();
    frm1 *main = windows::open<frm1>();
    windows::open<frm2>(main);
    windows::open<frm3>(main);
    windows::open<frm4>(main)->saveMode();
    windows::open<frm5>(main);
    windows::open<frm6>(main);
    windows::open<frm8>(main);
    windows::open<frm9>(main);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 2 && std::strcmp(argv[1], "prepare") == 0) {
        const QString folder = QString::fromLocal8Bit(argv[2]);
        return prepareTable(argc, argv, folder + QStringLiteral("/liga.tab"),
                            folder + QStringLiteral("/controls"))
                   ? 0
                   : 2;
    }
    if (argc < 2 || std::strcmp(argv[1], "program") != 0)
        return driver(argc, argv, argc > 1 ? std::max(1, std::atoi(argv[1])) : 15);
    const QString tableFile = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    // What main.cpp does, the display check included, then the splash.
    if (const auto answer = commandline::answerWithoutWindows(commandline::arguments(1, argv),
                                                              commandline::processEnvironment(),
                                                              commandline::realProbes()))
        return commandline::deliver(*answer);
    QApplication app(argc, argv);
    prepareApplication(FontBy::Splash);
    if (!tableFile.isEmpty()) {
        // Until the main window, holding the table, is painted.
        startupprobe::FirstPaint probe([] {},
                                       [](QObject *watched) {
                                           auto *widget = qobject_cast<QWidget *>(watched);
                                           return widget && qobject_cast<frm1 *>(widget->window());
                                       });
        windows::open<frm7>(tableFile);
        return QApplication::exec();
    }
    startupprobe::FirstPaint probe(openEverything);
    windows::open<frm7>();
    return QApplication::exec();
}
