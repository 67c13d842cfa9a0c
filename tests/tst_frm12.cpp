#include "leagues.h"
#include "model/crosstable.h"
#include "model/sort.h"
#include "previewwatch.h"
#include "seasons.h"
#include "ui/crosstablemodel.h"
#include "ui/document.h"
#include "ui/frm1.h"
#include "ui/frm12.h"
#include "ui/printing.h"
#include "ui/windows.h"
#include "windowtest.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace {

Match played(const QString &home, const QString &away, int homeGoals, int awayGoals)
{
    Match match;
    match.home = home;
    match.away = away;
    match.homeGoals = homeGoals;
    match.awayGoals = awayGoals;
    return match;
}

League seasonLeague()
{
    const Table typed = premierLeague2023();
    League league;
    league.table = sortStandings(typed, keysForPriority(typed.priority)).value();
    league.matches = premierLeague2023Matches();
    return league;
}

// Alt and a letter as a keyboard with a Russian layout sends them, to the
// widget with the focus.
void pressAlt(QChar letter)
{
    QWidget *target = QApplication::focusWidget();
    // Non-Latin keys need their text given; QTest only spells Latin ones.
    const QString text(letter.toLower());
    for (QTest::KeyAction action : {QTest::Press, QTest::Release})
        QTest::sendKeyEvent(action, target, Qt::Key(letter.toUpper().unicode()), text,
                            Qt::AltModifier);
}

QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, "-"});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class Frm12Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { printing::searchFirst(QStringLiteral(VELMAR_PRINT_MODULE_FOLDER)); }
    void init();
    void cleanupTestCase() { closeAllWindows(); }

    void menuOpensOneModelessWindow();
    void gridShowsTheSeasonInTheTablesOrder();
    void gridFollowsEveryChangeOfTheDocument();
    void aScreenReaderReadsATableWithTeamsAsHeaders();
    void matchesOfTeamsNotInTheTableAreNamed();
    void printingByKeyboardPreviewsTheCrossTable();

private:
    frm12 *openCrossTable();
    QTableView *grid() const { return m_window->findChild<QTableView *>(QStringLiteral("grdx")); }
    QString cell(int row, int column) const
    {
        return grid()->model()->index(row, column).data().toString();
    }

    frm1 *m_main = nullptr;
    frm12 *m_window = nullptr;
};

void Frm12Test::init()
{
    closeAllWindows();
    m_main = openMainWindow();
    m_main->document()->reset(seasonLeague());
}

frm12 *Frm12Test::openCrossTable()
{
    m_main->findChild<QAction *>(QStringLiteral("mnux"))->trigger();
    m_window = qobject_cast<frm12 *>(windows::window(frm12::kNumber));
    if (m_window)
        activate(m_window);
    return m_window;
}

void Frm12Test::menuOpensOneModelessWindow()
{
    auto *menu = m_main->findChild<QMenu *>(QStringLiteral("mnutour"));
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("Т&урнир"));
    auto *item = m_main->findChild<QAction *>(QStringLiteral("mnux"));
    QVERIFY(menu->actions().contains(item));
    QCOMPARE(item->text(), QStringLiteral("&Шахматка..."));

    frm12 *window = openCrossTable();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Шахматка"));
    QVERIFY(!window->isModal());
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(QApplication::focusWidget(), grid());
    QCOMPARE(openCrossTable(), window);
    const QWidgetList windowsNow = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windowsNow.cbegin(), windowsNow.cend(),
                           [](QWidget *w) { return w->objectName() == QStringLiteral("frm12"); }),
             1);

    // Escape closes it, and it is gone.
    QPointer<frm12> closed = window;
    QTest::keyClick(grid(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(closed.isNull());
    QVERIFY(!windows::window(frm12::kNumber));
}

void Frm12Test::gridShowsTheSeasonInTheTablesOrder()
{
    QVERIFY(openCrossTable());
    QAbstractItemModel *model = grid()->model();
    QCOMPARE(model->rowCount(), 20);
    QCOMPARE(model->columnCount(), 22);
    QCOMPARE(model->headerData(0, Qt::Vertical).toString(), QStringLiteral("1. Манчестер Сити"));
    QCOMPARE(model->headerData(19, Qt::Vertical).toString(), QStringLiteral("20. Шеффилд Юнайтед"));
    QCOMPARE(model->headerData(18, Qt::Horizontal).toString(), QStringLiteral("19"));
    QCOMPARE(model->headerData(20, Qt::Horizontal).toString(), QStringLiteral("И"));
    QCOMPARE(model->headerData(21, Qt::Horizontal).toString(), QStringLiteral("О"));

    // Бернли (19th) at home to Манчестер Сити (1st); Арсенал (2nd) to Сити.
    QCOMPARE(cell(18, 0), QStringLiteral("0:3"));
    QCOMPARE(cell(1, 0), QStringLiteral("1:0"));
    QCOMPARE(cell(0, 1), QStringLiteral("0:0"));
    QCOMPARE(cell(19, 6), QStringLiteral("0:8"));
    for (int row = 0; row < 20; ++row) {
        QCOMPARE(cell(row, row), QString());
        QVERIFY(model->index(row, row).data(Qt::BackgroundRole).isValid());
        QVERIFY(!model->index(row, (row + 1) % 20).data(Qt::BackgroundRole).isValid());
        QCOMPARE(cell(row, 20), QStringLiteral("38"));
    }
    QCOMPARE(cell(0, 21), QStringLiteral("91"));
    QCOMPARE(cell(14, 21), QStringLiteral("40")); // Эвертон, 8 points deducted
    QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("labx"))->text(), QString());

    // Every column is wide enough for its results.
    const QFontMetrics metrics = grid()->fontMetrics();
    QVERIFY(grid()->columnWidth(0) > metrics.horizontalAdvance(QStringLiteral("10:0")));
}

void Frm12Test::gridFollowsEveryChangeOfTheDocument()
{
    Document *document = m_main->document();
    League small;
    small.table = league(QStringLiteral("A 0 0 0 0 0; B 0 0 0 0 0; C 0 0 0 0 0"));
    document->reset(small);
    QVERIFY(openCrossTable());
    QLabel *labx = m_window->findChild<QLabel *>(QStringLiteral("labx"));
    QCOMPARE(labx->text(), QStringLiteral("В журнале нет матчей: шахматка пуста."));
    QCOMPARE(cell(0, 1), QString());
    // The cursor starts on the first cell, and stays where it is moved.
    QCOMPARE(grid()->currentIndex(), grid()->model()->index(0, 0));
    grid()->setCurrentIndex(grid()->model()->index(2, 4));

    League played1 = document->draft();
    played1.matches << played(QStringLiteral("A"), QStringLiteral("B"), 2, 1);
    document->applyStep(QStringLiteral("матч"), played1);
    QCOMPARE(cell(0, 1), QStringLiteral("2:1"));
    QCOMPARE(grid()->currentIndex(), grid()->model()->index(2, 4));
    QCOMPARE(cell(0, 4), QStringLiteral("3"));
    QCOMPARE(labx->text(), QString());

    League played2 = document->draft();
    played2.matches << played(QStringLiteral("A"), QStringLiteral("B"), 0, 0);
    document->applyStep(QStringLiteral("матч"), played2);
    QCOMPARE(cell(0, 1), QStringLiteral("2:1, 0:0"));

    // The rows follow the table's order.
    League moved = document->draft();
    std::swap(moved.table.name(1), moved.table.name(3));
    document->applyStep(QStringLiteral("сортировка"), moved);
    QCOMPARE(grid()->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("1. C"));
    QCOMPARE(cell(2, 1), QStringLiteral("2:1, 0:0"));
    QCOMPARE(cell(0, 1), QString());

    document->undoStack()->undo();
    document->undoStack()->undo();
    QCOMPARE(cell(0, 1), QStringLiteral("2:1"));
    document->undoStack()->undo();
    QCOMPARE(cell(0, 1), QString());
    QCOMPARE(labx->text(), QStringLiteral("В журнале нет матчей: шахматка пуста."));
}

void Frm12Test::aScreenReaderReadsATableWithTeamsAsHeaders()
{
    QVERIFY(openCrossTable());
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid());
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Шахматка"));
    QAccessibleTableInterface *cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), 20);
    QCOMPARE(cells->columnCount(), 22);

    struct Read {
        int row, column;
        QString rowHeader, columnHeader, text;
    };
    const Read reads[] = {
        {18, 0, "Бернли", "Манчестер Сити", "0:3"},
        {0, 0, "Манчестер Сити", "Манчестер Сити", "та же команда"},
        {14, 20, "Эвертон", "игры", "38"},
        {14, 21, "Эвертон", "очки", "40"},
    };
    for (const Read &read : reads) {
        QAccessibleInterface *cell = cells->cellAt(read.row, read.column);
        QVERIFY(cell);
        QAccessibleTableCellInterface *place = cell->tableCellInterface();
        QVERIFY(place);
        QCOMPARE(place->rowHeaderCells().size(), 1);
        QCOMPARE(place->rowHeaderCells().first()->text(QAccessible::Name), read.rowHeader);
        QCOMPARE(place->columnHeaderCells().size(), 1);
        QCOMPARE(place->columnHeaderCells().first()->text(QAccessible::Name), read.columnHeader);
        QCOMPARE(cell->text(QAccessible::Name), read.text);
    }
}

void Frm12Test::matchesOfTeamsNotInTheTableAreNamed()
{
    Document *document = m_main->document();
    League season = seasonLeague();
    season.matches << played(QStringLiteral("Лестер Сити"), QStringLiteral("Бернли"), 2, 0)
                   << played(QStringLiteral("Бернли"), QStringLiteral("Бернли"), 1, 1);
    document->reset(season);
    QVERIFY(openCrossTable());
    QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("labx"))->text(),
             QStringLiteral("Не показано матчей: 2 — в них названа команда, которой нет в "
                            "таблице или которая в ней не одна."));
    QCOMPARE(cell(18, 20), QStringLiteral("38"));
}

void Frm12Test::printingByKeyboardPreviewsTheCrossTable()
{
    QVERIFY(openCrossTable());
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("cross.pdf"));
    MessageRecorder recorder;
    PreviewWatch watch(pdf);
    pressAlt(u'п');
    QTRY_COMPARE(watch.opened, 1);
    QVERIFY2(recorder.messages.isEmpty(), qPrintable(recorder.lastText()));
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Премьер-лига 2023/24. Шахматка")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("19. Бернли")), qPrintable(text));
    // The window stays open.
    QCOMPARE(windows::window(frm12::kNumber), m_window);
}

QTEST_MAIN(Frm12Test)
#include "tst_frm12.moc"
