/*
 * Drives the main window of a league-table program as a user would, by clicking, typing and moving
 * the pointer, then reads the result back from the widgets or from a table snapshot. Most widgets
 * are reached by object name, so renaming one in the window breaks the lookups here. A test
 * usually fills the grid, presses a button and compares texts, visibility, heights or recorded
 * messages. The tests of decided places go through the window's document instead: they apply whole
 * leagues as undoable steps, and wait for the places to be worked out before they read the marks.
 */
#include "leagues.h"
#include "ui/caption_bar/captionbar.h"
#include "ui/document.h"
#include "ui/frm1.h"
#include "ui/frm3.h"
#include "ui/frm5.h"
#include "ui/frm6.h"
#include "ui/spinscrollbar.h"
#include "ui/twips.h"
#include "ui/windows.h"
#include "windowtest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <QUndoStack>

// Qt Test runs the private slots as tests. A slot whose name ends in _data only supplies the rows
// for the slot of the same name without that ending, so the two must be renamed together, and the
// columns must match the QFETCH types and names.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and again before each data row, so a row starts from the
    // window opened here and not from what the previous row typed.
    void init() { m_main = openMainWindow(); }
    // Runs once, after the last test.
    void cleanupTestCase() { closeAllWindows(); }

    void startsWithTwentyEmptyRowsAndNoPriority();
    void applyingACountShowsRowsAndSetsTheHeight_data();
    void applyingACountShowsRowsAndSetsTheHeight();
    void hiddenRowsKeepTheirTexts();
    void unusableCountsChangeNoRows_data();
    void unusableCountsChangeNoRows();
    void spinnerChangesTheCountOnlyUntilApplied();
    void cellToolTipsNameTeamAndColumn_data();
    void cellToolTipsNameTeamAndColumn();
    void headersShowTheLettersOfTheirColumns_data();
    void headersShowTheLettersOfTheirColumns();
    void headerButtonsAppearUnderThePointer();
    void typingStopsAtThreeCharactersButProgramTextsStayWhole();
    void clearingEmptiesOnlyTheCells();
    void sortButtonsWriteTheGridBack_data();
    void sortButtonsWriteTheGridBack();
    void championIsAnnouncedAfterTheSort();
    void refusedSortChangesNothing_data();
    void refusedSortChangesNothing();
    void captionBarKeepsTheTournamentName();
    void activatingTheMainWindowClosesTheMatchDialog();
    void exitClosesEveryWindow_data();
    void exitClosesEveryWindow();
    void decidedPlacesAreMarkedByTheNumber_data();
    void decidedPlacesAreMarkedByTheNumber();
    void withoutACalendarNothingIsMarked();

private:
    // Puts teams into the grid without sorting. A row is the name, then wins, draws, losses, goals
    // for and goals against, with semicolons between teams; games and points are left for the sort
    // to work out.
    void enterLeague(const QString &rows);
    // The league of `rows` with its points worked out and the calendar of
    // `fixtures` ("A-B C-D"), round 1 each.
    static League withCalendar(const QString &rows, const QString &fixtures);
    // The tooltips of the place numbers 1 to `rows`, in row order.
    QStringList placeTips(int rows) const;

    // Replaced by init() for each run, so pointers to its child widgets must not be kept from one
    // test to the next.
    frm1 *m_main = nullptr;
};

void MainWindowTest::enterLeague(const QString &rows)
{
    // Starting from the window's own snapshot keeps what the league text does not give, such as
    // the priority and the tournament name.
    Table table = m_main->snapshot();
    // The `::` is required: the new variable is already in scope in its own initializer and would
    // hide the function league().
    const Table league = ::league(rows);
    table.cells = league.cells;
    table.names = league.names;
    table.teamCount = league.teamCount;
    loadTable(m_main, table);
}

void MainWindowTest::startsWithTwentyEmptyRowsAndNoPriority()
{
    QCOMPARE(m_main->kolvo()->text(), QStringLiteral("20"));
    QVERIFY(m_main->kolvo()->isReadOnly());
    QVERIFY(m_main->txtgam()->text().isEmpty());
    QVERIFY(!m_main->txtgam()->isVisible());
    // Cells are numbered row by row, seven to a row, from 1: cell 140 is (20 - 1) * 7 + 7, the
    // points of the last row.
    QVERIFY(m_main->txt(140)->isVisible());
    QCOMPARE(m_main->findChild<QLabel *>(QStringLiteral("labnum(20)"))->text(),
             QStringLiteral("20."));
    QCOMPARE(m_main->findChild<QLabel *>(QStringLiteral("labm(1)"))->text(), QStringLiteral("  -"));
    QCOMPARE(m_main->snapshot().priority, Priority::None);
    // The height for 20 teams, 8205, less the 690 twips of title bar, menu bar and borders.
    QCOMPARE(m_main->clientHeight(), twips(7515));
    QCOMPARE(m_main->findChild<QPushButton *>(QStringLiteral("cmd3"))->text(),
             QStringLiteral("&сортировать"));
    QCOMPARE(m_main->findChild<QAction *>(QStringLiteral("mnus"))->text(),
             QStringLiteral("С&охранить таблицу"));
}

void MainWindowTest::applyingACountShowsRowsAndSetsTheHeight_data()
{
    QTest::addColumn<int>("teams");
    QTest::addColumn<int>("height"); // the window height of the rule, title and menu included
    // Up to 12 teams the height stays at 5365; each further team adds 355. For 16 teams that is
    // 5365 + 4 * 355 = 6785, and for 20 it is 5365 + 8 * 355 = 8205.
    QTest::newRow("2") << 2 << 5365;
    QTest::newRow("12") << 12 << 5365;
    QTest::newRow("13") << 13 << 5720;
    QTest::newRow("16") << 16 << 6785;
    QTest::newRow("20") << 20 << 8205;
}

void MainWindowTest::applyingACountShowsRowsAndSetsTheHeight()
{
    QFETCH(int, teams);
    QFETCH(int, height);
    // The field is read-only for the user, but setText() still works. The new count takes effect
    // on the grid only with the click on cmd6.
    m_main->kolvo()->setText(QString::number(teams));
    clickNamed(m_main, QStringLiteral("cmd6"));
    for (int row = 1; row <= kRows; ++row) {
        QCOMPARE(m_main->lab(row)->isVisible(), row <= teams);
        QCOMPARE(m_main->txt(Table::cellIndex(row, Points))->isVisible(), row <= teams);
    }
    // 690 twips of the rule's height are title bar, menu bar and borders.
    QCOMPARE(m_main->clientHeight(), twips(height - 690));
    QVERIFY(m_main->height() >= m_main->clientHeight());
}

void MainWindowTest::hiddenRowsKeepTheirTexts()
{
    // Row 12 is hidden by the count of 8 and shown again by 15, so its texts must survive being
    // out of sight.
    m_main->txt(Table::cellIndex(12, Wins))->setText(QStringLiteral("5"));
    m_main->lab(12)->setText(QStringLiteral("Заря"));
    m_main->kolvo()->setText(QStringLiteral("8"));
    clickNamed(m_main, QStringLiteral("cmd6"));
    QVERIFY(!m_main->lab(9)->isVisible());
    m_main->kolvo()->setText(QStringLiteral("15"));
    clickNamed(m_main, QStringLiteral("cmd6"));
    QVERIFY(m_main->lab(15)->isVisible());
    QVERIFY(!m_main->lab(16)->isVisible());
    QCOMPARE(m_main->lab(12)->text(), QStringLiteral("Заря"));
    QCOMPARE(m_main->txt(Table::cellIndex(12, Wins))->text(), QStringLiteral("5"));
}

void MainWindowTest::unusableCountsChangeNoRows_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("countAfter");
    // Two outcomes are told apart: whole numbers below 2 clear the field, while the other unusable
    // entries are left as typed. In neither case may the grid change.
    QTest::newRow("one empties the count") << "1"
                                           << "";
    QTest::newRow("zero empties the count") << "0"
                                            << "";
    QTest::newRow("above twenty stays") << "25"
                                        << "25";
    QTest::newRow("fraction stays") << "7.5"
                                    << "7.5";
    QTest::newRow("empty stays") << ""
                                 << "";
}

void MainWindowTest::unusableCountsChangeNoRows()
{
    QFETCH(QString, count);
    QFETCH(QString, countAfter);
    // Applying 5 first gives a state that differs from the 20 rows at the start, so a fallback to
    // the default would show up as a changed height or a visible row 6.
    m_main->kolvo()->setText(QStringLiteral("5"));
    clickNamed(m_main, QStringLiteral("cmd6"));
    const int height = m_main->clientHeight();
    m_main->kolvo()->setText(count);
    clickNamed(m_main, QStringLiteral("cmd6"));
    QCOMPARE(m_main->kolvo()->text(), countAfter);
    QCOMPARE(m_main->clientHeight(), height);
    QVERIFY(m_main->lab(5)->isVisible());
    QVERIFY(!m_main->lab(6)->isVisible());
}

void MainWindowTest::spinnerChangesTheCountOnlyUntilApplied()
{
    auto *hsck = m_main->findChild<SpinScrollBar *>(QStringLiteral("hsck"));
    // The arrows have no widgets of their own, so their positions are asked from the style. The
    // option has to describe the real scroll bar, above all its vertical orientation, or the
    // rectangles would lie elsewhere and the clicks would miss.
    QStyleOptionSlider option;
    option.initFrom(hsck);
    option.orientation = Qt::Vertical;
    option.minimum = hsck->minimum();
    option.maximum = hsck->maximum();
    option.sliderPosition = hsck->sliderPosition();
    option.sliderValue = hsck->value();
    option.singleStep = 1;
    option.pageStep = 1;
    option.subControls = QStyle::SC_All;
    const QRect upArrow = hsck->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                        QStyle::SC_ScrollBarSubLine, hsck);
    const QRect downArrow = hsck->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                          QStyle::SC_ScrollBarAddLine, hsck);

    // The up arrow raises the count and the down arrow lowers it, so the scroll bar's value runs
    // against the count. From 20 an up click changes nothing, and two down clicks give 18.
    QTest::mouseClick(hsck, Qt::LeftButton, {}, upArrow.center());
    QCOMPARE(m_main->kolvo()->text(), QStringLiteral("20")); // the top end
    QTest::mouseClick(hsck, Qt::LeftButton, {}, downArrow.center());
    QTest::mouseClick(hsck, Qt::LeftButton, {}, downArrow.center());
    QCOMPARE(m_main->kolvo()->text(), QStringLiteral("18"));
    // The page step is one team, the same as an arrow click: 18 becomes 17.
    hsck->triggerAction(QAbstractSlider::SliderPageStepAdd); // a click in the track
    QCOMPARE(m_main->kolvo()->text(), QStringLiteral("17"));
    QTest::mouseClick(hsck, Qt::LeftButton, {}, upArrow.center());
    QCOMPARE(m_main->kolvo()->text(), QStringLiteral("18"));
    QVERIFY(m_main->lab(20)->isVisible()); // not applied yet
    clickNamed(m_main, QStringLiteral("cmd6"));
    QVERIFY(m_main->lab(18)->isVisible());
    QVERIFY(!m_main->lab(19)->isVisible());
    // From 18 only 16 steps are needed to reach 2; the remaining 14 check that the count stops
    // there.
    for (int i = 0; i < 30; ++i)
        hsck->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(m_main->kolvo()->text(), QStringLiteral("2")); // the bottom end
}

void MainWindowTest::cellToolTipsNameTeamAndColumn_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("toolTip");
    // Cell 9 is the second cell of row 2, as 9 = 7 + 2. The tip joins the row's team name and the
    // column's name with " - "; a row without a name keeps the separator.
    QTest::newRow("cell 9: row 2, wins") << "20" << 9 << "Заря - победы";
    QTest::newRow("cell 7: row 1, points") << "20" << 7 << "Искра - очки";
    QTest::newRow("unnamed row") << "20" << 21 << " - очки";
    QTest::newRow("goals against") << "20" << 13 << "Заря - пропущеные мячи";
    // With a count of 15, cell 106 = 15 * 7 + 1 opens row 16 and still gets its column name. Cell
    // 113 opens row 17 and gets neither name nor column.
    QTest::newRow("cell 106 just beyond a count of 15") << "15" << 106 << " - игры";
    QTest::newRow("cell 113 further beyond") << "15" << 113 << " - ";
}

void MainWindowTest::cellToolTipsNameTeamAndColumn()
{
    QFETCH(QString, count);
    QFETCH(int, cell);
    QFETCH(QString, toolTip);
    m_main->lab(1)->setText(QStringLiteral("Искра"));
    m_main->lab(2)->setText(QStringLiteral("Заря"));
    m_main->kolvo()->setText(count); // not applied: all 20 rows stay visible
    movePointer(m_main->txt(cell));
    QCOMPARE(m_main->txt(cell)->toolTip(), toolTip);
}

void MainWindowTest::headersShowTheLettersOfTheirColumns_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("label");
    // There are six headers for seven cell columns: the fifth stands over both goals for and goals
    // against, so points are header 6 but cell 7 of a row.
    QTest::newRow("games") << 1 << "   И";
    QTest::newRow("wins") << 2 << "   В";
    QTest::newRow("draws") << 3 << "   Н";
    QTest::newRow("losses") << 4 << "   П";
    QTest::newRow("goals") << 5 << "         М";
    QTest::newRow("points") << 6 << "  О";
}

// Each header reads as its column's letter, set over the numbers, and its
// sort button shows the letter alone.
void MainWindowTest::headersShowTheLettersOfTheirColumns()
{
    QFETCH(int, column);
    QFETCH(QString, label);
    QCOMPARE(m_main->findChild<QLabel *>(QStringLiteral("labup%1").arg(column))->text(), label);
    QCOMPARE(m_main->sortButton(column)->text(), label.trimmed());
}

void MainWindowTest::headerButtonsAppearUnderThePointer()
{
    // Joins the names of all visible sort buttons, so a comparison also fails when the button of
    // the previous header has not gone away.
    auto visibleButtons = [this] {
        QStringList names;
        for (const char *name : {"comi", "comv", "comn", "comp", "comm", "como"}) {
            if (m_main->findChild<QPushButton *>(QLatin1String(name))->isVisible())
                names << QLatin1String(name);
        }
        return names.join(QLatin1Char(','));
    };
    QCOMPARE(visibleButtons(), QString());
    movePointer(m_main->findChild<QLabel *>(QStringLiteral("labup1")));
    QCOMPARE(visibleButtons(), QStringLiteral("comi"));
    movePointer(m_main->findChild<QLabel *>(QStringLiteral("labup2")));
    QCOMPARE(visibleButtons(), QStringLiteral("comv"));
    // Neither the grid nor another button hides the shown button. It goes when the pointer reaches
    // the bare surface, or gives way when another header is entered.
    movePointer(m_main->txt(5)); // over the grid the button stays
    movePointer(m_main->findChild<QPushButton *>(QStringLiteral("cmd3")));
    QCOMPARE(visibleButtons(), QStringLiteral("comv"));
    // The bare window between the header row and row 1.
    QWidget *surface = m_main->findChild<QWidget *>(QStringLiteral("surface"));
    movePointer(surface, twipsRect(5100, 290, 1, 1).topLeft());
    QCOMPARE(visibleButtons(), QString());
    movePointer(m_main->findChild<QLabel *>(QStringLiteral("labup6")));
    QCOMPARE(visibleButtons(), QStringLiteral("como"));
}

void MainWindowTest::typingStopsAtThreeCharactersButProgramTextsStayWhole()
{
    QLineEdit *cell = m_main->txt(12);
    QTest::keyClicks(cell, QStringLiteral("1234"));
    QCOMPARE(cell->text(), QStringLiteral("123"));
    // The limit of three holds for typing only. QLineEdit's own maximum length would cut this text
    // to "100", so it cannot stand in for the limit checked here.
    cell->setText(QStringLiteral("1000"));
    QCOMPARE(cell->text(), QStringLiteral("1000"));
    // Puts the cursor behind the last digit so that Backspace removes that one. Deleting has to
    // work in a text above the limit, and at three characters typing is refused again.
    cell->setCursorPosition(4);
    QTest::keyClick(cell, Qt::Key_Backspace);
    QCOMPARE(cell->text(), QStringLiteral("100"));
    QTest::keyClicks(cell, QStringLiteral("5"));
    QCOMPARE(cell->text(), QStringLiteral("100"));
}

void MainWindowTest::clearingEmptiesOnlyTheCells()
{
    // A step of 3 through rows of seven cells reaches every column within the first seven cells
    // filled, as 3 and 7 share no factor.
    for (int index = 1; index <= kCells; index += 3)
        m_main->txt(index)->setText(QStringLiteral("4"));
    m_main->lab(20)->setText(QStringLiteral("Восход"));
    m_main->kolvo()->setText(QStringLiteral("3"));
    clickNamed(m_main, QStringLiteral("cmd6")); // rows 4..20 hidden, still cleared
    clickNamed(m_main, QStringLiteral("cmd5"));
    for (int index = 1; index <= kCells; ++index)
        QVERIFY(m_main->txt(index)->text().isEmpty());
    QCOMPARE(m_main->lab(20)->text(), QStringLiteral("Восход"));
    QCOMPARE(m_main->kolvo()->text(), QStringLiteral("3"));
}

void MainWindowTest::sortButtonsWriteTheGridBack_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("hover");
    QTest::addColumn<QStringList>("rows");
    // The expected rows are name, games, wins, draws, losses, goals for, goals against and points.
    // C with 2 wins and 1 draw has 3 games and 2 * 3 + 1 = 7 points.
    QTest::newRow("sort by priority: points first")
        << "cmd3" << false
        << QStringList({"C 3 2 1 0 1 0 7", "A 3 1 0 2 2 6 3", "B 3 0 0 3 1 4 0"});
    // The losses header puts the largest number first: B with 3, A with 2, C with 0.
    QTest::newRow("losses header")
        << "comp" << true << QStringList({"B 3 0 0 3 1 4 0", "A 3 1 0 2 2 6 3", "C 3 2 1 0 1 0 7"});
}

void MainWindowTest::sortButtonsWriteTheGridBack()
{
    QFETCH(QString, button);
    QFETCH(bool, hover);
    QFETCH(QStringList, rows);
    enterLeague(QStringLiteral("A 1 0 2 2 6; B 0 0 3 1 4; C 2 1 0 1 0"));
    // The sort works points out afresh: A has one win and two losses, so the typed 7 must come
    // back as 3. If it were kept, A would stand level with C.
    m_main->txt(Table::cellIndex(1, Points))->setText(QStringLiteral("7")); // typed by hand
    // The header's button is hidden until the pointer is over its label, so it has to be brought
    // up before the click.
    if (hover)
        movePointer(m_main->findChild<QLabel *>(QStringLiteral("labup4")));
    clickNamed(m_main, button);
    QCOMPARE(gridRows(m_main, 3), rows);
    // Row 4 lies below the three teams, yet its wins cell reads 0 after the sort.
    QCOMPARE(m_main->txt(Table::cellIndex(4, Wins))->text(), QStringLiteral("0"));
}

void MainWindowTest::championIsAnnouncedAfterTheSort()
{
    // Has to exist before the click, as the message appears during the sort.
    MessageRecorder recorder;
    enterLeague(QStringLiteral("A 0 1 1 1 2; B 1 1 0 2 1"));
    // Both teams have played two games, which matches the 2 entered here, so the sort ends with
    // the champion. B wins with 3 + 1 = 4 points against A's 1.
    m_main->txtgam()->setText(QStringLiteral("2"));
    clickNamed(m_main, QStringLiteral("cmd3"));
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages.first().title, QStringLiteral("Чемпионат закончился."));
    QCOMPARE(recorder.messages.first().text, QStringLiteral("B - Чемпион !!!"));
    QCOMPARE(recorder.messages.first().icon, messages::Icon::Exclamation);
}

void MainWindowTest::refusedSortChangesNothing_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("mentions");
    // The mentions are fragments the warning must contain: the team, the column and the offending
    // text, so that the user can find the cell.
    QTest::newRow("a cell that is no number") << "A 1 0 0 2 0; B 0 0 1 x 2"
                                              << "2" << QStringList({"«B»", "забитые мячи", "«x»"});
    // 20000 wins make 60000 points, above the 32767 named in the warning, although the typed
    // number itself is below it.
    QTest::newRow("points beyond the cells' range") << "A 20000 0 0 2 0; B 0 0 1 0 2"
                                                    << "2" << QStringList({"«A»", "очки", "32767"});
    QTest::newRow("a count the spinner cannot give") << "A 1 0 0 2 0; B 0 0 1 0 2"
                                                     << "25" << QStringList({"«25»", "от 2 до 20"});
}

void MainWindowTest::refusedSortChangesNothing()
{
    QFETCH(QString, rows);
    QFETCH(QString, count);
    QFETCH(QStringList, mentions);
    MessageRecorder recorder;
    enterLeague(rows);
    // Set after enterLeague(), which loads a team count of its own and would overwrite this one.
    m_main->kolvo()->setText(count);
    const Table before = m_main->snapshot();
    clickNamed(m_main, QStringLiteral("cmd3"));
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages.first().title, QStringLiteral("Предупреждение"));
    QCOMPARE(recorder.messages.first().icon, messages::Icon::Warning);
    for (const QString &mention : mentions)
        QVERIFY2(recorder.lastText().contains(mention), qPrintable(recorder.lastText()));
    QVERIFY(m_main->snapshot() == before);
    // enterLeague() leaves games empty and a sort fills them in, so an empty cell shows that the
    // refusal came before anything was written.
    QVERIFY(m_main->txt(Table::cellIndex(1, Games))->text().isEmpty());
}

void MainWindowTest::captionBarKeepsTheTournamentName()
{
    CaptionBar *bar = m_main->captionBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->caption(), QStringLiteral("Вельмар"));
    // The name is read back through the snapshot, which shows that the caption bar's text is what
    // ends up in the table's data.
    bar->setCaption(QStringLiteral("Кубок района"));
    QCOMPARE(m_main->snapshot().tournament, QStringLiteral("Кубок района"));
}

void MainWindowTest::activatingTheMainWindowClosesTheMatchDialog()
{
    clickNamed(m_main, QStringLiteral("cmd4"));
    // A QPointer turns null when the dialog is deleted, so it can be tested after the dialog has
    // gone.
    QPointer<frm3> match = windows::find<frm3>();
    QVERIFY(match);
    // The dialog is made active first, so that the later activation of the main window is a real
    // change of window.
    activate(match);
    windows::open<frm5>(m_main);
    activate(m_main);
    // Polls, because the dialog need not be gone by the time activate() returns.
    QTRY_VERIFY(!match);
    QVERIFY(windows::find<frm5>()); // other windows stay open
}

void MainWindowTest::exitClosesEveryWindow_data()
{
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("menu Выход") << false;
    QTest::newRow("the main window's close box") << true;
}

void MainWindowTest::exitClosesEveryWindow()
{
    QFETCH(bool, byCloseBox);
    windows::open<frm5>(m_main);
    windows::open<frm6>(m_main);
    clickNamed(m_main, QStringLiteral("cmd2"));
    if (byCloseBox)
        m_main->close();
    else
        m_main->findChild<QAction *>(QStringLiteral("mnuv"))->trigger();
    // Widgets released with deleteLater() live until their DeferredDelete event is handled. No
    // event loop runs here, so those events are delivered by hand before the windows are looked
    // for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int number = 1; number <= windows::count(); ++number)
        QVERIFY2(!windows::window(number), qPrintable(QString::number(number)));
    QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
            std::none_of(QApplication::topLevelWidgets().cbegin(),
                         QApplication::topLevelWidgets().cend(),
                         [](QWidget *w) { return w->isVisible(); }));
}

League MainWindowTest::withCalendar(const QString &rows, const QString &fixtures)
{
    League result = leagueOf(league(rows));
    Table &table = result.table;
    // Three points a win and one a draw: "A 1 1 0 2 1" gives 4. They are written here because
    // these leagues go straight to the document, without the sort that would fill them in.
    for (int row = 1; row <= table.teamCount.toInt(); ++row)
        table.cell(row, Points) =
            QString::number(3 * table.cell(row, Wins).toInt() + table.cell(row, Draws).toInt());
    // Spaces separate fixtures and a hyphen separates the sides, so team names may contain
    // neither, and each fixture needs its hyphen or sides.at(1) is out of range.
    for (const QString &pair : fixtures.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList sides = pair.split(QLatin1Char('-'));
        result.calendar << Fixture{1, sides.at(0), sides.at(1), QDate()};
    }
    return result;
}

QStringList MainWindowTest::placeTips(int rows) const
{
    QStringList tips;
    for (int row = 1; row <= rows; ++row)
        tips << m_main->findChild<QLabel *>(QStringLiteral("labnum(%1)").arg(row))->toolTip();
    return tips;
}

void MainWindowTest::decidedPlacesAreMarkedByTheNumber_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("fixtures");
    QTest::addColumn<bool>("aBeatB");
    QTest::addColumn<QStringList>("tips");
    // A and B on 4 points still meet, as do C on 1 and D on 0: whoever
    // loses that match, C can only draw level with it.
    const QString rivals = QStringLiteral("A 1 1 0 2 1; B 1 1 0 2 1; C 0 1 1 1 2; D 0 0 2 0 2");
    // D can reach 0 + 3 = 3 points at most and stays below A and B, hence no higher than 3rd. C
    // can reach 4, but A and B cannot both stay on 4, so C gets no higher than 2nd.
    QTest::newRow("two rivals still to meet")
        << rivals << "A-B C-D" << false
        << QStringList{"Место не ниже 3-го гарантировано", "Место не ниже 3-го гарантировано",
                       "Не может подняться выше 2-го", "Не может подняться выше 3-го"};
    // With A-B played only C-D is open. A's 7 points are out of reach, as B stays on 4. C can
    // still draw level with B at 1 + 3 = 4, so B ends 2nd or 3rd and carries both sentences.
    QTest::newRow("A has beaten B")
        << "A 2 1 0 4 1; B 1 1 1 2 3; C 0 1 1 1 2; D 0 0 2 0 2"
        << "A-B C-D" << true
        << QStringList{"Чемпион досрочно",
                       "Место не ниже 3-го гарантировано; Не может подняться выше 2-го",
                       "Не может подняться выше 2-го", "Не может подняться выше 3-го"};
    // The final table forecasts nothing: no champion "before the end".
    QTest::newRow("all played: the table is final")
        << "A 2 1 0 4 1; B 1 1 1 2 3; C 0 1 1 1 2; D 0 0 2 0 2"
        << "A-B" << true << QStringList{"", "", "", ""};
    // All four have 0 points and a match to come, so a win can still lift any of them to the top
    // and a loss can drop it to the bottom.
    QTest::newRow("nothing decided: four level with a match each")
        << "A 0 0 0 0 0; B 0 0 0 0 0; C 0 0 0 0 0; D 0 0 0 0 0"
        << "A-B C-D" << false << QStringList{"", "", "", ""};
}

void MainWindowTest::decidedPlacesAreMarkedByTheNumber()
{
    QFETCH(QString, rows);
    QFETCH(QString, fixtures);
    QFETCH(bool, aBeatB);
    QFETCH(QStringList, tips);
    // The marks are worked out afresh after each step, here the match.
    m_main->document()->reset(
        withCalendar(QStringLiteral("A 1 1 0 2 1; B 1 1 0 2 1; C 0 1 1 1 2; D 0 0 2 0 2"),
                     QStringLiteral("A-B C-D")));
    // The places are worked out in the background. Reading the marks before decidingPlaces() turns
    // false could catch those of an earlier league.
    QTRY_VERIFY(!m_main->decidingPlaces());
    League after = withCalendar(rows, fixtures);
    // The row's figures already include this 2:0 win: A's goals go from 2:1 to 4:1 and B's from
    // 2:1 to 2:3. The match is added so that the fixture A-B counts as played.
    if (aBeatB)
        after.matches << Match{QStringLiteral("A"), QStringLiteral("B"), 2, 0, 1, QDate()};
    m_main->document()->applyStep(QStringLiteral("матч"), after);
    QTRY_VERIFY(!m_main->decidingPlaces());
    QCOMPARE(placeTips(4), tips);
    for (int row = 1; row <= 4; ++row) {
        QCOMPARE(m_main->decided(row), tips.at(row - 1));
        // A screen reader hears it after the place, on every cell of the row.
        const QString place = QStringLiteral("место %1").arg(row);
        for (int column : {int(Wins), int(Points)}) {
            QCOMPARE(m_main->txt(Table::cellIndex(row, column))->accessibleDescription(),
                     tips.at(row - 1).isEmpty() ? place : place + ", " + tips.at(row - 1));
        }
        // The mark may be missing or merely hidden when nothing is decided; both count as not
        // marked.
        auto *mark = m_main->findChild<QWidget *>(QStringLiteral("labk(%1)").arg(row));
        QCOMPARE(mark && mark->isVisible(), !tips.at(row - 1).isEmpty());
        if (mark && mark->isVisible()) {
            QCOMPARE(mark->toolTip(), tips.at(row - 1));
            // By the place number, left of it.
            const QWidget *number =
                m_main->findChild<QLabel *>(QStringLiteral("labnum(%1)").arg(row));
            QVERIFY(mark->geometry().right() < number->x());
            QVERIFY(mark->geometry().top() >= number->geometry().top());
        }
    }
    // Undone, the marks are those of the step before.
    m_main->document()->undoStack()->undo();
    QTRY_VERIFY(!m_main->decidingPlaces());
    // Back in the league given to reset(), D has 0 points and one match left, so it cannot pass A
    // and B on 4.
    QCOMPARE(m_main->decided(4), QStringLiteral("Не может подняться выше 3-го"));
}

void MainWindowTest::withoutACalendarNothingIsMarked()
{
    enterLeague(QStringLiteral("A 3 0 0 3 0; B 0 0 3 0 3"));
    // The place numbers of both rows and what stands left of them.
    const QWidget *number = m_main->findChild<QLabel *>(QStringLiteral("labnum(1)"));
    // Covers two rows of 360 twips, from 240 twips left of the place numbers to their right edge,
    // in the main window's coordinates as grab() expects.
    const QRect strip(number->mapTo(m_main, QPoint(-twips(240), 0)),
                      QSize(number->width() + twips(240), twips(2 * 360)));
    const QImage before = m_main->grab(strip).toImage();
    const QStringList tipsBefore = placeTips(2);

    // A calendar decides A's first place; taken back, every mark goes.
    League league = m_main->document()->draft();
    // Points follow from three wins and three losses: 3 * 3 = 9 and 0. They are set by hand as no
    // sort has run.
    league.table.cell(1, Points) = QStringLiteral("9");
    league.table.cell(2, Points) = QStringLiteral("0");
    // Copied before the calendar is added, so the later step back to it differs from the league
    // with a calendar in nothing but the calendar.
    const League plain = league;
    // One match is left. B can reach 3 points at most, against A's 9, so A is champion early.
    league.calendar = {Fixture{4, QStringLiteral("A"), QStringLiteral("B"), QDate()}};
    m_main->document()->applyStep(QStringLiteral("календарь"), league);
    QTRY_VERIFY(!m_main->decidingPlaces());
    QCOMPARE(m_main->decided(1), QStringLiteral("Чемпион досрочно"));
    QVERIFY(m_main->findChild<QWidget *>(QStringLiteral("labk(1)"))->isVisible());
    // Shows that the strip does take in the mark; otherwise the equality at the end would prove
    // nothing.
    QVERIFY(m_main->grab(strip).toImage() != before);

    m_main->document()->applyStep(QStringLiteral("без календаря"), plain);
    // Checked without waiting: with no calendar there is nothing to work out, and the marks must
    // be gone as soon as the step is applied.
    QVERIFY(!m_main->decidingPlaces());
    QVERIFY(m_main->decided(1).isEmpty());
    QVERIFY(!m_main->findChild<QWidget *>(QStringLiteral("labk(1)"))->isVisible());
    // The first undo brings the calendar back and the second removes it again, with no wait
    // between them. No mark from the league in the middle may remain in the tips or the picture.
    m_main->document()->undoStack()->undo();
    m_main->document()->undoStack()->undo();
    QCOMPARE(placeTips(2), tipsBefore);
    QCOMPARE(m_main->grab(strip).toImage(), before);

    // A window that never had a calendar has no marks at all.
    QVERIFY(openMainWindow()->findChildren<QWidget *>(QStringLiteral("labk(1)")).isEmpty());
}

// Supplies main() with the application object the widgets need. The .moc file is included after it
// because a class with Q_OBJECT is declared in a .cpp file, and its generated code needs the full
// class.
QTEST_MAIN(MainWindowTest)
#include "tst_frm1.moc"
