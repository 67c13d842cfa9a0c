// Times each user action on a table of 20 teams beside its floor: the least
// the same visible work can cost (the same texts written into the same
// controls; the same file read and the same texts put into the grid; the same
// bytes saved so as to survive a power loss; an empty window of the same size
// built and shown; Qt's own preview and PDF writer with the same lines). The
// action and its floor run in turns, so that a busy machine slows both alike;
// each prints its median with the minimum and maximum of the runs, and the
// ratio of the medians.
// Usage: bench_actions [runs, 41 by default] [only the rows whose name holds this]
#include "bench/barecontrols.h"
#include "bench/benchstart.h"
#include "model/match.h"
#include "model/perspective.h"
#include "model/sort.h"
#include "print/standingspage.h"
#include "storage/tablefile.h"
#include "storage/texttable.h"
#include "ui/document.h"
#include "ui/frm1.h"
#include "ui/frm10.h"
#include "ui/frm11.h"
#include "ui/frm12.h"
#include "ui/frm4.h"
#include "ui/frm7.h"
#include "ui/frm9.h"
#include "ui/messages.h"
#include "ui/printing.h"
#include "ui/printpreview.h"
#include "ui/windows.h"

#include <QApplication>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
// Without valgrind's headers the requests are statements that do nothing.
#define CALLGRIND_TOGGLE_COLLECT                                                                   \
    do {                                                                                           \
    } while (false)
#endif
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

int runs = 41;
// Under callgrind with --collect-atstart=no, VELMAR_BENCH_COLLECT=ours or
// =floor counts the instructions of that side's timed runs alone.
bool collecting = false;
// Only the rows whose name holds this text, when given (for a profiler).
const char *only = nullptr;

// One timed run: `prepare` untimed, then `action` and the events it posted.
struct Step {
    std::function<void()> action;
    std::function<void()> prepare = {};
    // Times the run itself when set (the action returns before its end is seen).
    std::function<double()> timed = {};

    double run() const
    {
        if (prepare)
            prepare();
        if (timed)
            return timed();
        QElapsedTimer timer;
        timer.start();
        if (collecting)
            CALLGRIND_TOGGLE_COLLECT;
        action();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (collecting)
            CALLGRIND_TOGGLE_COLLECT;
        return timer.nsecsElapsed() / 1e6;
    }
};

struct Spread {
    double min, median, max;
};

Spread spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

// Runs the action and its floor in turns, the first of each pair alternating.
void compare(const char *what, const Step &ours, const Step &floor)
{
    if (only && !std::strstr(what, only))
        return;
    const QByteArray side = qgetenv("VELMAR_BENCH_COLLECT");
    auto timed = [&](const Step &step, const char *name) {
        collecting = side == name;
        const double ms = step.run();
        collecting = false;
        // What the run left to the window system (a window under a closed
        // one repainting, say) is done before the next run, untimed, so that
        // neither side is charged with the other's leftovers. The processor
        // is kept busy meanwhile: one left idle wakes up slowly in a virtual
        // machine, and the next run would pay for that instead.
        QElapsedTimer settling;
        settling.start();
        while (settling.elapsed() < 20)
            QCoreApplication::processEvents();
        return ms;
    };
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        if (i % 2) {
            a.push_back(timed(ours, "ours"));
            b.push_back(timed(floor, "floor"));
        } else {
            b.push_back(timed(floor, "floor"));
            a.push_back(timed(ours, "ours"));
        }
    }
    const Spread x = spread(a);
    const Spread y = spread(b);
    std::printf("%-30s %8.3f ms (%7.3f–%8.3f)  floor %8.3f ms (%7.3f–%8.3f)  ratio %5.2f\n", what,
                x.median, x.min, x.max, y.median, y.min, y.max, x.median / y.median);
    std::fflush(stdout);
}

// The time from `open` until a print preview has painted its page; the
// preview is then closed. `open` runs the preview's own event loop.
double untilPreviewPainted(const std::function<void()> &open)
{
    struct Watcher : QObject {
        QElapsedTimer timer;
        double ms = -1;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (event->type() == QEvent::Paint && ms < 0 && widget &&
                qobject_cast<QGraphicsView *>(widget->parentWidget())) {
                ms = 0;
                // Once the paint has been handled and flushed.
                QTimer::singleShot(0, this, [this, widget] {
                    ms = timer.nsecsElapsed() / 1e6;
                    if (auto *dialog = qobject_cast<QDialog *>(widget->window()))
                        dialog->reject();
                });
            }
            return false;
        }
    } watcher;
    QCoreApplication::instance()->installEventFilter(&watcher);
    watcher.timer.start();
    open();
    QCoreApplication::instance()->removeEventFilter(&watcher);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return watcher.ms;
}

// The least a save that survives a power loss does: the bytes written aside
// and flushed to the disk, renamed over the file, and the folder flushed.
void durableWrite(const QString &path, const QByteArray &bytes)
{
    const QString aside = path + QStringLiteral(".new");
    QFile file(aside);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        fsync(file.handle()) != 0)
        std::printf("cannot write %s\n", qPrintable(aside));
    file.close();
    if (std::rename(QFile::encodeName(aside).constData(), QFile::encodeName(path).constData()) != 0)
        std::printf("cannot rename %s\n", qPrintable(aside));
    const int folder = open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || fsync(folder) != 0)
        std::printf("cannot flush the folder of %s\n", qPrintable(path));
    if (folder >= 0)
        close(folder);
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

// The same lines as the printed page, in the same fonts, as plain text.
void paintPlainLines(QPainter &painter, const QStringList &lines)
{
    QFont heading(QStringLiteral("Liberation Sans"));
    heading.setPointSizeF(16);
    heading.setBold(true);
    QFont mono(QStringLiteral("Liberation Mono"));
    mono.setPointSizeF(11);
    QFont foot(QStringLiteral("Liberation Sans"));
    foot.setPointSizeF(9);
    const qreal line = painter.device()->logicalDpiY() / 72.0 * 16;
    painter.setFont(heading);
    painter.drawText(QPointF(0, line), lines.first());
    painter.setFont(mono);
    for (int i = 1; i < lines.size() - 1; ++i)
        painter.drawText(QPointF(0, line * (i + 2)), lines.at(i));
    painter.setFont(foot);
    painter.drawText(QPointF(0, line * (lines.size() + 3)), lines.last());
}

// The floor of a window's opening: an empty window of the same size, shown
// and waited for until the server has exposed it.
void showEmptyWindow(QSize size)
{
    auto *empty = new QWidget;
    empty->setAttribute(Qt::WA_DeleteOnClose);
    empty->resize(size);
    empty->show();
    if (!QTest::qWaitForWindowExposed(empty))
        std::printf("empty window not exposed\n");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    startBenchmark();
    if (argc > 1)
        runs = std::max(3, std::atoi(argv[1]));
    if (argc > 2)
        only = argv[2];
    QTemporaryDir dir;
    std::printf("%d runs of each, in turns with the floor; median (min–max)\n", runs);

    QSize size;
    {
        frm1 main;
        size = main.sizeHint();
    }
    compare("main window built and shown",
            {[] {
                 frm1 *main = windows::open<frm1>();
                 if (!QTest::qWaitForWindowExposed(main))
                     std::printf("main window not exposed\n");
             },
             [] {
                 windows::exitProgram();
                 QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             }},
            {[&] { showEmptyWindow(size); },
             [] {
                 for (QWidget *window : QApplication::topLevelWidgets()) {
                     if (window->testAttribute(Qt::WA_DeleteOnClose))
                         window->close();
                 }
                 QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             }});
    windows::exitProgram();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Qt's own floor for the main window's controls: bare controls of the same
    // kinds, places and texts in an empty window of the same size.
    std::vector<Control> controls;
    {
        frm1 model;
        controls = controlsOf(&model);
    }
    auto closeBare = [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->testAttribute(Qt::WA_DeleteOnClose))
                window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    auto buildBare = [&] {
        auto *window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->resize(size);
        addBareControls(window, controls);
        return window;
    };
    auto showAndWait = [](QWidget *window) {
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            std::printf("%s not exposed\n", qPrintable(window->objectName()));
    };
    compare("bare controls built and shown", {[&] { showAndWait(buildBare()); }, closeBare},
            {[&] { showEmptyWindow(size); }, closeBare});
    QWidget *prebuilt = nullptr;
    compare("bare controls built before, shown",
            {[&] { showAndWait(prebuilt); },
             [&] {
                 closeBare();
                 prebuilt = buildBare();
                 prebuilt->ensurePolished();
                 prebuilt->winId();
             }},
            {[&] { showEmptyWindow(size); }, closeBare});
    closeBare();

    // What the user waits for when the splash gives way: the main window was
    // built while the splash was up.
    frm7 *splash = nullptr;
    compare("main window after the splash",
            {[&] {
                 QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(2, 2));
                 frm1 *main = windows::find<frm1>();
                 if (!main || !QTest::qWaitForWindowExposed(main))
                     std::printf("main window not exposed\n");
             },
             [&] {
                 windows::exitProgram();
                 QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                 splash = windows::open<frm7>();
                 if (!QTest::qWaitForWindowExposed(splash))
                     std::printf("splash not exposed\n");
                 // Until the splash has built the main window.
                 QElapsedTimer waited;
                 waited.start();
                 while (waited.elapsed() < 1000) {
                     QCoreApplication::processEvents();
                     bool built = false;
                     for (QWidget *window : QApplication::topLevelWidgets())
                         built = built || qobject_cast<frm1 *>(window);
                     if (built)
                         break;
                 }
             }},
            {[&] { showEmptyWindow(size); }, closeBare});
    windows::exitProgram();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    frm1 *main = windows::open<frm1>();
    if (!QTest::qWaitForWindowExposed(main))
        std::printf("main window not exposed\n");
    const Table unsorted = twentyTeams(1);
    const Table sorted = sortStandings(unsorted, keysForPriority(unsorted.priority)).value();
    const Table blank;
    // A table loaded as the program takes one it starts with.
    auto load = [&](const Table &table) {
        League league;
        league.table = table;
        main->document()->reset(league);
    };
    auto reset = [&] { load(unsorted); };
    compare("sort (сортировать)",
            {[&] { main->sortirovka(MatrixPoints, MatrixGoalDifference, MatrixWins); }, reset},
            {[&] { writeTexts(main, sorted); }, [&] { writeTexts(main, unsorted); }});

    const MatchResult match{QStringLiteral("Команда 3"), QStringLiteral("2"),
                            QStringLiteral("Команда 7"), QStringLiteral("1")};
    const Table played = applyMatch(unsorted, match).value();
    compare("one match applied",
            {[&] {
                 Document *document = main->document();
                 League league = document->draft();
                 league.table = applyMatch(league.table, match).value();
                 league.matches << journalEntry(match);
                 document->applyStep(QStringLiteral("матч"), league);
             },
             reset},
            {[&] { writeTexts(main, played); }, [&] { writeTexts(main, unsorted); }});

    load(sorted);
    QSize statsSize;
    {
        frm9 stats(main);
        statsSize = stats.sizeHint();
    }
    auto closeAll = [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->testAttribute(Qt::WA_DeleteOnClose) && window->objectName() != "frm1")
                window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    compare("statistics window loaded",
            {[&] {
                 frm9 *stats = windows::open<frm9>(main);
                 if (!QTest::qWaitForWindowExposed(stats))
                     std::printf("statistics not exposed\n");
             },
             closeAll},
            {[&] { showEmptyWindow(statsSize); }, closeAll});

    // The journal and the cross table of a whole season of 380 matches:
    // every team has met every other at home and away.
    {
        League season;
        season.table = twentyTeams(1);
        for (int row = 1; row <= kRows; ++row) {
            for (int column = 1; column <= kColumns; ++column)
                season.table.cell(row, column) = QStringLiteral("0");
        }
        for (int home = 1; home <= kRows; ++home) {
            for (int away = 1; away <= kRows; ++away) {
                if (away == home)
                    continue;
                const MatchResult result{
                    season.table.name(home), QString::number((home * away) % 4),
                    season.table.name(away), QString::number((home + away) % 3)};
                season.table = applyMatch(season.table, result).value();
                season.matches << journalEntry(result);
            }
        }
        main->document()->reset(season);
    }
    // A window of the journal or the cross table as its menu command opens
    // it, and its floor: bare Qt controls of the same kinds, places, texts
    // and cells (a plain table widget for its table) in a window of its size.
    auto compareWindow = [&](const char *what, const std::function<QWidget *()> &open) {
        std::vector<Control> copied;
        QSize windowSize;
        {
            QWidget *model = open();
            copied = controlsOf(model);
            windowSize = model->size();
            closeAll();
        }
        compare(what,
                {[&] {
                     if (!QTest::qWaitForWindowExposed(open()))
                         std::printf("%s not exposed\n", what);
                 },
                 closeAll},
                {[&] {
                     auto *window = new QWidget;
                     window->setAttribute(Qt::WA_DeleteOnClose);
                     window->resize(windowSize);
                     addBareControls(window, copied);
                     window->show();
                     if (!QTest::qWaitForWindowExposed(window))
                         std::printf("bare %s not exposed\n", what);
                 },
                 closeAll});
    };
    compareWindow("journal window (Матчи) loaded", [&] { return windows::open<frm11>(main); });
    compareWindow("cross table window (Шахматка) loaded",
                  [&] { return windows::open<frm12>(main); });
    load(sorted);

    QLabel answer;
    answer.show();
    const QString text = perspectiveOfTeam(sorted, QStringLiteral("Команда 5"), 3).value();
    compare("one perspective answer",
            {[&] {
                 answer.setText(
                     perspectiveOfTeam(main->snapshot(), QStringLiteral("Команда 5"), 3).value());
             },
             [&] { answer.clear(); }},
            {[&] { answer.setText(text); }, [&] { answer.clear(); }});
    answer.hide();

    // Points deducted from one team in «Снятие очков», the window open with
    // the number typed; the floor writes that team's points and their
    // tooltip as the grid shows them.
    const int deducted = 3;
    const QString deductedPoints = QString::number(sorted.cell(deducted, Points).toInt() - 2);
    const QString deductedTip = sorted.name(deducted) + QStringLiteral(" - очки\nСнято очков: 2");
    const Step applyDeductions = {
        [&] {
            QTest::mouseClick(
                windows::window(frm10::kNumber)->findChild<QPushButton *>(QStringLiteral("cmd1")),
                Qt::LeftButton);
        },
        [&] {
            closeAll();
            load(sorted);
            auto *window = windows::open<frm10>(main);
            window->txtd(deducted)->setText(QStringLiteral("2"));
            if (!QTest::qWaitForWindowExposed(window))
                std::printf("deductions not exposed\n");
            QCoreApplication::processEvents();
        }};
    auto writeDeducted = [&] {
        QLineEdit *points = main->txt(Table::cellIndex(deducted, Points));
        points->setText(deductedPoints);
        points->setToolTip(deductedTip);
    };
    auto unwriteDeducted = [&] {
        QLineEdit *points = main->txt(Table::cellIndex(deducted, Points));
        points->setText(sorted.cell(deducted, Points));
        points->setToolTip(QString());
    };
    compare("deductions applied (Снятие очков)", applyDeductions, {writeDeducted, unwriteDeducted});
    // The same against a floor pressed as «Применить» is: a bare button, at
    // its place in a bare window of the deductions window's size, writes the
    // points and their tooltip.
    {
        const QWidget *model = windows::open<frm10>(main);
        const QWidget *apply = model->findChild<QPushButton *>(QStringLiteral("cmd1"));
        QWidget bareWindow;
        bareWindow.resize(model->size());
        QPushButton bareApply(QStringLiteral("&Применить"), &bareWindow);
        bareApply.setGeometry(QRect(apply->mapTo(model, QPoint()), apply->size()));
        QObject::connect(&bareApply, &QPushButton::clicked, &bareWindow, writeDeducted);
        closeAll();
        compare("deductions, floor a bare button pressed", applyDeductions,
                {[&] { QTest::mouseClick(&bareApply, Qt::LeftButton); },
                 [&] {
                     unwriteDeducted();
                     if (!bareWindow.isVisible()) {
                         bareWindow.show();
                         if (!QTest::qWaitForWindowExposed(&bareWindow))
                             std::printf("bare deductions not exposed\n");
                     }
                     QCoreApplication::processEvents();
                 }});
    }
    closeAll();
    load(sorted);

    const QString tablePath = dir.filePath(QStringLiteral("t.tab"));
    const QString textPath = dir.filePath(QStringLiteral("t.txt"));
    const QByteArray tableBytes = writeTableFile(sorted).value();
    const QByteArray textBytes = writeTextTable(sorted).value();
    durableWrite(tablePath, tableBytes);

    // The file window as the menu opens it, with the type and the path chosen.
    auto fileWindow = [&](bool save, bool text, const QString &path) {
        frm4 *window = windows::open<frm4>(main);
        save ? window->saveMode() : window->openMode();
        window->findChild<QRadioButton *>(text ? QStringLiteral("opt2") : QStringLiteral("opt1"))
            ->setChecked(true);
        window->findChild<QLineEdit *>(QStringLiteral("txtf"))->setText(path);
        // The user sees the window drawn before pressing its button.
        if (!QTest::qWaitForWindowExposed(window))
            std::printf("file window not exposed\n");
        QCoreApplication::processEvents();
    };
    auto pressAction = [] {
        QTest::mouseClick(windows::window(4)->findChild<QPushButton *>(QStringLiteral("cmd1")),
                          Qt::LeftButton);
    };
    auto openThroughFileWindow = [&] {
        // The grid in step with the undo history, as after any action.
        load(blank);
        fileWindow(false, false, tablePath);
    };
    // Opening ends with the same texts in the grid as its floor.
    compare("opening a table", {pressAction, openThroughFileWindow},
            {[&] {
                 QFile file(tablePath);
                 if (!file.open(QIODevice::ReadOnly) || file.readAll().size() != tableBytes.size())
                     std::printf("cannot read %s\n", qPrintable(tablePath));
                 writeTexts(main, sorted);
             },
             [&] { load(blank); }});
    load(sorted);
    compare("saving a table",
            {pressAction, [&] { fileWindow(true, false, dir.filePath(QStringLiteral("s.tab"))); }},
            {[&] { durableWrite(dir.filePath(QStringLiteral("r.tab")), tableBytes); }});
    compare("exporting a text table", {pressAction, [&] { fileWindow(true, true, textPath); }},
            {[&] { durableWrite(dir.filePath(QStringLiteral("r.txt")), textBytes); }});

    // What Qt alone costs for the same: a bare dialog of the file window's
    // size over the main window, whose button does the floor's work and
    // closes it. The ours of these rows is the least a button in a window
    // that closes can cost.
    // A bare dialog over the main window, of the given size and bare
    // controls, whose action button ("cmd1" among them) does `work` and
    // closes it; the path field, if any, has the focus, as in the file window.
    auto bareDialog = [&](QSize size, const std::vector<Control> &controls,
                          const std::function<void()> &work) {
        auto *dialog = new QDialog(main);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->resize(size);
        const QHash<QString, QWidget *> made = addBareControls(dialog, controls);
        auto *action = qobject_cast<QPushButton *>(made.value(QStringLiteral("cmd1")));
        action->setObjectName(QStringLiteral("bare"));
        QObject::connect(action, &QPushButton::clicked, dialog, [dialog, work] {
            work();
            dialog->close();
        });
        dialog->show();
        dialog->activateWindow();
        if (QWidget *path = made.value(QStringLiteral("txtf")))
            path->setFocus();
        if (!QTest::qWaitForWindowExposed(dialog))
            std::printf("bare dialog not exposed\n");
        QCoreApplication::processEvents();
    };
    // The least: one button in a dialog of half the main window's width.
    const QSize oneButtonSize(windows::window(1)->size().width() / 2, 290);
    const std::vector<Control> oneButton = {{QStringLiteral("button"),
                                             QRect(8, 240, 113, 33),
                                             QStringLiteral("&Открыть файл"),
                                             {},
                                             QStringLiteral("cmd1")}};
    auto bareButton = [&](const std::function<void()> &work) {
        bareDialog(oneButtonSize, oneButton, work);
    };
    auto pressBare = [main] {
        QTest::mouseClick(main->findChild<QPushButton *>(QStringLiteral("bare")), Qt::LeftButton);
    };
    auto readAndWrite = [&] {
        QFile file(tablePath);
        if (!file.open(QIODevice::ReadOnly) || file.readAll().size() != tableBytes.size())
            std::printf("cannot read %s\n", qPrintable(tablePath));
        writeTexts(main, sorted);
    };
    compare("opening, from a bare Qt dialog",
            {pressBare,
             [&] {
                 load(blank);
                 bareButton(readAndWrite);
             }},
            {readAndWrite, [&] { load(blank); }});
    load(sorted);
    auto writeText = [&] { durableWrite(dir.filePath(QStringLiteral("r.txt")), textBytes); };
    compare("exporting, from a bare Qt dialog", {pressBare, [&] { bareButton(writeText); }},
            {writeText});

    // Qt's own floor for the file window: bare controls of the same kinds,
    // places, texts and items in a dialog of the same size, the path typed
    // into the bare path field, whose action button does the floor's work and
    // closes the dialog.
    std::vector<Control> fileControls;
    QSize fileWindowSize;
    {
        fileWindow(true, true, textPath);
        QWidget *model = windows::window(4);
        fileControls = controlsOf(model);
        fileWindowSize = model->size();
        model->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    auto bareFileWindow = [&](const std::function<void()> &work) {
        bareDialog(fileWindowSize, fileControls, work);
    };
    compare("opening, from bare Qt controls",
            {pressBare,
             [&] {
                 load(blank);
                 bareFileWindow(readAndWrite);
             }},
            {readAndWrite, [&] { load(blank); }});
    // Opening through the file window against the same opening through a
    // bare dialog, each pressed in a window drawn before: what the file
    // window adds to what any dialog that closes costs.
    compare("opening, floor a bare Qt dialog", {pressAction, openThroughFileWindow},
            {pressBare, [&] {
                 load(blank);
                 bareButton(readAndWrite);
             }});
    compare("opening, floor bare Qt controls", {pressAction, openThroughFileWindow},
            {pressBare, [&] {
                 load(blank);
                 bareFileWindow(readAndWrite);
             }});
    load(sorted);
    auto writeTable = [&] { durableWrite(dir.filePath(QStringLiteral("r.tab")), tableBytes); };
    compare("saving, from bare Qt controls", {pressBare, [&] { bareFileWindow(writeTable); }},
            {writeTable});
    compare("exporting, from bare Qt controls", {pressBare, [&] { bareFileWindow(writeText); }},
            {writeText});

    // Printing: the page of the table, and the same lines drawn plainly.
    const StandingsPage page = StandingsPage::of(sorted, QDate::currentDate()).value();
    QStringList lines = {sorted.tournament};
    for (int row = 0; row <= 20; ++row) {
        QString line = row ? sorted.name(row) : QString(22, QLatin1Char(' '));
        for (int column = 1; column <= kColumns; ++column)
            line += QStringLiteral("  ") + (row ? sorted.cell(row, column) : QStringLiteral("И"));
        lines << line;
    }
    lines << QStringLiteral("Дата печати: 17.12.2026");
    const QSize previewSize = [&] {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        return QSize(std::min(screen.width(), screen.height() * 3 / 4), screen.height() * 7 / 8);
    }();
    compare("print preview, open to page",
            {{}, {}, [&] { return untilPreviewPainted([&] { printing::preview(main, sorted); }); }},
            {{}, {}, [&] {
                 return untilPreviewPainted([&] {
                     QPrinter printer(QPrinter::HighResolution);
                     printer.setPageLayout(StandingsPage::pageLayout());
                     QPrintPreviewDialog preview(&printer, main);
                     preview.resize(previewSize);
                     QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                                      [&](QPrinter *target) {
                                          QPainter painter(target);
                                          paintPlainLines(painter, lines);
                                      });
                     preview.exec();
                 });
             }});

    const QString pdfPath = dir.filePath(QStringLiteral("t.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(StandingsPage::pageLayout());
    printer.setDocName(sorted.tournament);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    const QString plainPdfPath = dir.filePath(QStringLiteral("r.pdf"));
    compare("printing into a PDF file", {[&] { printPage(main, page, &printer, &messages::warn); }},
            {[&] {
                QBuffer buffer;
                buffer.open(QIODevice::WriteOnly);
                {
                    QPdfWriter writer(&buffer);
                    writer.setPageLayout(StandingsPage::pageLayout());
                    writer.setTitle(sorted.tournament);
                    QPainter painter(&writer);
                    paintPlainLines(painter, lines);
                }
                durableWrite(plainPdfPath, buffer.data());
            }});
    windows::exitProgram();
    return 0;
}
