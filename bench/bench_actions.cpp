// Times each user action on a table of 20 teams beside its floor: the least
// the same visible work can cost (the same texts written into the same
// controls, the same bytes read or written with QFile, an empty window of the
// same size built and shown). Prints milliseconds per action and the ratio.
#include "model/match.h"
#include "model/perspective.h"
#include "model/sort.h"
#include "storage/tablefile.h"
#include "storage/texttable.h"
#include "ui/frm1.h"
#include "ui/frm4.h"
#include "ui/frm9.h"
#include "ui/look.h"
#include "ui/messages.h"
#include "ui/windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The median of many runs, in milliseconds; `prepare` runs untimed before each.
double measure(const std::function<void()> &action, const std::function<void()> &prepare = {})
{
    std::vector<double> runs;
    for (int i = 0; i < 41; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        action();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        runs.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    return runs[runs.size() / 2];
}

void report(const char *action, double time, double floor)
{
    std::printf("%-34s %8.3f ms   floor %8.3f ms   ratio %5.2f\n", action, time, floor,
                floor > 0 ? time / floor : 0.0);
}

Table twentyTeams(int seed)
{
    Table table;
    for (int row = 1; row <= kRows; ++row) {
        table.name(row) = QStringLiteral("Команда %1").arg(row);
        const int wins = (row * 7 + seed) % 11;
        const int draws = (row * 3 + seed) % 5;
        const int losses = (row + seed) % 9;
        const QStringList cells = {QString::number(wins + draws + losses),
                                   QString::number(wins),
                                   QString::number(draws),
                                   QString::number(losses),
                                   QString::number(wins * 2 + row),
                                   QString::number(losses * 2),
                                   QString::number(3 * wins + draws)};
        for (int column = 1; column <= kColumns; ++column)
            table.cell(row, column) = cells.at(column - 1);
    }
    table.teamCount = QStringLiteral("20");
    table.gamesPerTeam = QStringLiteral("38");
    table.priority = Priority::PointsGoalsWins;
    table.tournament = QStringLiteral("Первенство района");
    return table;
}

// What a window action costs at the least: writing the texts it changes.
void writeTexts(frm1 *main, const Table &table)
{
    for (int index = 1; index <= kCells; ++index)
        main->txt(index)->setText(table.cell(index));
    for (int row = 1; row <= kRows; ++row)
        main->lab(row)->setText(table.name(row));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUpClassicLook();
    messages::setSink([](const messages::Message &) { return true; });
    QTemporaryDir dir;

    const double shown = measure(
        [] {
            frm1 *main = windows::open<frm1>();
            if (!QTest::qWaitForWindowExposed(main))
                std::printf("main window not exposed\n");
        },
        [] {
            windows::exitProgram();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
    QSize size;
    {
        frm1 main;
        size = main.sizeHint();
    }
    const double emptyShown = measure([&] {
        auto *empty = new QWidget;
        empty->setAttribute(Qt::WA_DeleteOnClose);
        empty->resize(size);
        empty->show();
        if (!QTest::qWaitForWindowExposed(empty))
            std::printf("empty window not exposed\n");
        empty->close();
    });
    report("main window built and shown", shown, emptyShown);

    frm1 *main = windows::open<frm1>();
    const Table unsorted = twentyTeams(1);
    const Table sorted = sortStandings(unsorted, keysForPriority(unsorted.priority)).value();
    const Table blank;
    auto reset = [&] { main->showTable(unsorted); };
    report(
        "sort (сортировать)",
        measure([&] { main->sortirovka(MatrixPoints, MatrixGoalDifference, MatrixWins); }, reset),
        measure([&] { writeTexts(main, sorted); }, [&] { writeTexts(main, unsorted); }));

    const MatchResult match{QStringLiteral("Команда 3"), QStringLiteral("2"),
                            QStringLiteral("Команда 7"), QStringLiteral("1")};
    const Table played = applyMatch(unsorted, match).value();
    report("one match applied",
           measure([&] { main->showTable(applyMatch(main->snapshot(), match).value()); }, reset),
           measure([&] { writeTexts(main, played); }, [&] { writeTexts(main, unsorted); }));

    main->showTable(sorted);
    QSize statsSize;
    {
        frm9 stats(main);
        statsSize = stats.sizeHint();
    }
    report("statistics window loaded",
           measure(
               [&] {
                   frm9 *stats = windows::open<frm9>(main);
                   if (!QTest::qWaitForWindowExposed(stats))
                       std::printf("statistics not exposed\n");
               },
               [] {
                   if (QWidget *stats = windows::window(9))
                       stats->close();
                   QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
               }),
           measure([&] {
               auto *empty = new QWidget;
               empty->setAttribute(Qt::WA_DeleteOnClose);
               empty->resize(statsSize);
               empty->show();
               if (!QTest::qWaitForWindowExposed(empty))
                   std::printf("empty window not exposed\n");
               empty->close();
           }));

    QLabel answer;
    answer.show();
    const QString text = perspectiveOfTeam(sorted, QStringLiteral("Команда 5"), 3).value();
    report("one perspective answer",
           measure(
               [&] {
                   answer.setText(
                       perspectiveOfTeam(main->snapshot(), QStringLiteral("Команда 5"), 3).value());
               },
               [&] { answer.clear(); }),
           measure([&] { answer.setText(text); }, [&] { answer.clear(); }));

    const QString tablePath = dir.filePath(QStringLiteral("t.tab"));
    const QString textPath = dir.filePath(QStringLiteral("t.txt"));
    const QByteArray tableBytes = writeTableFile(sorted).value();
    const QByteArray textBytes = writeTextTable(sorted).value();
    auto rawWrite = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::printf("cannot write %s\n", qPrintable(path));
    };
    rawWrite(tablePath, tableBytes);

    auto fileWindow = [&](bool save, bool text, const QString &path) {
        frm4 *window = windows::open<frm4>(main);
        save ? window->saveMode() : window->openMode();
        window->findChild<QRadioButton *>(text ? QStringLiteral("opt2") : QStringLiteral("opt1"))
            ->setChecked(true);
        window->findChild<QLineEdit *>(QStringLiteral("txtf"))->setText(path);
        return window;
    };
    auto pressAction = [] {
        QTest::mouseClick(windows::window(4)->findChild<QPushButton *>(QStringLiteral("cmd1")),
                          Qt::LeftButton);
    };
    const QString openedPath = tablePath;
    report("opening a table",
           measure(pressAction,
                   [&] {
                       main->showTable(blank);
                       fileWindow(false, false, openedPath);
                   }),
           measure([&] {
               QFile file(openedPath);
               if (file.open(QIODevice::ReadOnly))
                   file.readAll();
           }));
    report("saving a table",
           measure(pressAction,
                   [&] { fileWindow(true, false, dir.filePath(QStringLiteral("s.tab"))); }),
           measure([&] { rawWrite(dir.filePath(QStringLiteral("r.tab")), tableBytes); }));
    report("exporting a text table",
           measure(pressAction, [&] { fileWindow(true, true, textPath); }),
           measure([&] { rawWrite(dir.filePath(QStringLiteral("r.txt")), textBytes); }));
    windows::exitProgram();
    return 0;
}
