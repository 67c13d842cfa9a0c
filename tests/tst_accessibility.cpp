/*
 * Drives the program's windows and checks what a screen reader would get from them, through the
 * accessible interfaces it can query and the events Qt sends it. Before every test function and
 * data row, init() opens the main window with the same three-team table. Tests that listen for
 * events put a lambda into eventSink(), which passEvent() calls for each event, and cleanup()
 * takes it out again. A sink has to be in place before the action it listens to, and is often
 * cleared between steps so that a check covers one action. Expected texts are whole strings, so a
 * changed wording or order in the program shows up here.
 */
#include "leagues.h"
#include "model/standings.h"
#include "storage/tablefile.h"
#include "ui/controls.h"
#include "ui/document.h"
#include "ui/frm1.h"
#include "ui/frm10.h"
#include "ui/frm13.h"
#include "ui/frm2.h"
#include "ui/frm3.h"
#include "ui/frm4.h"
#include "ui/frm5.h"
#include "ui/frm6.h"
#include "ui/frm8.h"
#include "ui/frm9.h"
#include "ui/spinscrollbar.h"
#include "ui/version.h"
#include "ui/windows.h"
#include "windowtest.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// Qt tells a screen reader of changes only once one has asked for them; the
// platform's accessibility is switched on here as Qt's own tests do.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>

namespace {

// Gives the accessible interface of an object and does not return null: without one the whole run
// ends through qFatal, since a plain helper cannot use QVERIFY to fail its caller. Qt owns and
// caches the interface, so callers must not delete it. Asking twice for the same object gives the
// same pointer, which gridIsATableWithHeaders relies on when it compares interfaces.
QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(object);
    if (!interface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return interface;
}

QString nameOf(QObject *object)
{
    return accessible(object)->text(QAccessible::Name);
}

// The names of the texts and frames a screen reader reaches below `root`.
QStringList textsBelow(QAccessibleInterface *root)
{
    // Depth first, a parent before its children, so the list follows the order of the accessible
    // tree. The name of the root itself is not in it.
    QStringList texts;
    for (int index = 0; index < root->childCount(); ++index) {
        QAccessibleInterface *child = root->child(index);
        // The jump comes before the recursion, so an invisible child drops out with everything
        // below it, even if something there would report itself visible.
        if (!child || child->state().invisible)
            continue;
        if (child->role() == QAccessible::StaticText || child->role() == QAccessible::Grouping)
            texts << child->text(QAccessible::Name);
        texts << textsBelow(child);
    }
    return texts;
}

// The events Qt sends to a screen reader, as a test wants them.
std::function<void(QAccessibleEvent *)> &eventSink()
{
    // The one sink shared by passEvent() and the tests. It is returned by reference so that a test
    // can assign to it, and it starts out empty, which counts as "nobody is listening".
    static std::function<void(QAccessibleEvent *)> sink;
    return sink;
}

// Qt takes a plain function pointer as its update handler, and a lambda with captures cannot be
// one. This function is installed once and hands each event on to whatever sink the running test
// has set; with an empty sink the event is dropped, as calling an empty std::function would throw.
void passEvent(QAccessibleEvent *event)
{
    if (eventSink())
        eventSink()(event);
}

// Writes `table` as a table file in `folder` and opens it as the file window does.
void openTable(frm1 *main, const Table &table, const QTemporaryDir &folder)
{
    const QString path = folder.filePath(QStringLiteral("opened.tab"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(writeTableFile(table).value()) < 0)
        qFatal("cannot write %s", qPrintable(path));
    // Closing writes out what QFile still holds in its buffer; a successful write() alone does not
    // mean that the bytes can be read back by the opening below.
    file.close();
    main->document()->markSaved();
    frm4::openGiven(main, path);
}

// Rows and columns count from 1 here, as in Table::cellIndex: row 2 with column Wins is the wins
// cell of the second team. The accessible table counts its rows from 0, which matters where the
// two are compared.
QLineEdit *cell(frm1 *main, int row, int column)
{
    return main->txt(Table::cellIndex(row, column));
}

} // namespace

// Qt Test calls the private slots in the order of their declaration and pairs a slot with the one
// of the same name ending in _data, which supplies its rows. The names of both must therefore
// change together, or the test runs without its data.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase() { closeAllWindows(); }

    void windowsAreReadAsWhatTheyAre_data();
    void windowsAreReadAsWhatTheyAre();
    void controlsWithoutTextOfTheirOwnAreNamed_data();
    void controlsWithoutTextOfTheirOwnAreNamed();
    void fieldsTellTheirFocusBeforeTheirCaret_data();
    void fieldsTellTheirFocusBeforeTheirCaret();
    void comboBoxesSayWhatTheyAreFor_data();
    void comboBoxesSayWhatTheyAreFor();
    void everyControlTheFocusReachesHasAName_data();
    void everyControlTheFocusReachesHasAName();
    void windowIsSilentUntilItShows_data();
    void windowIsSilentUntilItShows();
    void cellsAreNamedByTeamAndColumn();
    void pointsCellSaysItsDeduction();
    void cellNamesFollowTheRows_data();
    void cellNamesFollowTheRows();
    void focusedCellSaysItsNewRow();
    void spinnersSpeakTheCountTheyShow();
    void countSpinnerSpeaksTheCountOfAnOpenedTable();
    void perspectiveAnswerIsSpoken();
    void addedMatchIsSpoken();
    void resultsAreSpoken_data();
    void resultsAreSpoken();
    void matchTeamsAreSpokenWithTheArrows();
    void writingTheTableTellsOnlyOfTheFocusedCell();
    void statisticsLeadersAreReadByTab();
    void emptyLeaderLinesAreNoTabStops();
    void columnSortsAreInTheContextMenuOfEveryCell();
    void helpTextIsReadOnly();
    void gridIsATableWithHeaders();
    void fileListChoosesByKeyboard();
    void gridKeysMoveAsInASpreadsheet_data();
    void gridKeysMoveAsInASpreadsheet();

private:
    // Set anew by init() for each test function and data row, so a pointer to one of its children
    // must not be kept from one test to the next.
    frm1 *m_main = nullptr;
};

// Accessibility is switched on before the first window exists, so that its widgets already report
// to the handler. If it cannot be switched on, the check fails here and Qt Test runs none of the
// test functions, instead of letting those that expect silence pass for the wrong reason.
void AccessibilityTest::initTestCase()
{
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QAccessible::installUpdateHandler(passEvent);
    QVERIFY(QAccessible::isActive());
}

// The five numbers after a name are wins, draws, losses, goals scored and goals conceded. Rows 1
// to 3 thus hold B with 3 wins, A with 4 and C with 0, and a sort by points or by wins puts A
// first. Many expected values below rest on these rows and on their order, and the points cells
// start out empty.
void AccessibilityTest::init()
{
    m_main = openMainWindow();
    // B leads A on wins, A leads on points.
    loadTable(m_main, league(QStringLiteral("B 3 1 0 6 3; A 4 0 0 9 1; C 0 0 5 1 9")));
}

// The sinks capture local variables of the test by reference. Qt Test calls this after a failed
// check too, which leaves the test function early, so the next init() cannot send events into
// variables that are gone.
void AccessibilityTest::cleanup()
{
    eventSink() = nullptr;
}

// A row gives the number openWindow() takes, the role and name expected of the window, and one
// text that must be found below it. The role travels as an int and is compared as one.
void AccessibilityTest::windowsAreReadAsWhatTheyAre_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("main window") << 1 << int(QAccessible::Window) << "Вельмар"
                                 << "1.";
    QTest::newRow("team names") << 2 << int(QAccessible::Dialog) << "Названия команд"
                                << "3 команда";
    QTest::newRow("match") << 3 << int(QAccessible::Dialog) << "Матч"
                           << "Матч";
    QTest::newRow("file window") << 4 << int(QAccessible::Dialog) << "Открытие файла"
                                 << "Открытие файла";
    QTest::newRow("help") << 5 << int(QAccessible::Dialog) << "Помощь"
                          << "Выберите интересующий вас раздел помощи. Все элементы программы "
                             "снабжены всплювающими подсказками.";
    // The version is taken from the program's constant, so the row holds when the version changes.
    // The space at the end belongs to the title: QCOMPARE compares the whole string.
    QTest::newRow("about")
        << 6 << int(QAccessible::Dialog)
        << QStringLiteral("О программе \"Вельмар\" ver. %1 ").arg(QLatin1String(velmar::kVersion))
        << "Сайт проекта: velmar.example.org";
    QTest::newRow("new table") << 8 << int(QAccessible::Dialog) << "Новая таблица"
                               << "Количество игр каждой команды:";
    QTest::newRow("statistics") << 9 << int(QAccessible::Dialog) << "Статистика"
                                << "Игры:";
    QTest::newRow("deductions") << 10 << int(QAccessible::Dialog) << "Снятие очков"
                                << "Причина";
    // This text depends on the table from init(), which has results but no matches in its journal.
    QTest::newRow("cross table") << 12 << int(QAccessible::Dialog) << "Шахматка"
                                 << "В журнале нет матчей: шахматка пуста.";
}

void AccessibilityTest::windowsAreReadAsWhatTheyAre()
{
    QFETCH(int, window);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QAccessibleInterface *interface = accessible(openWindow(m_main, window));
    QCOMPARE(int(interface->role()), role);
    QCOMPARE(interface->text(QAccessible::Name), name);
    // contains() on a string list looks for an entry equal to the text, not for a part of one. On
    // a failure the message lists every text found, parted by "|", so that a changed wording can
    // be seen at once.
    QVERIFY2(textsBelow(interface).contains(text), qPrintable(textsBelow(interface).join('|')));
}

// Controls with no text of their own to be read by, or whose text says
// nothing spoken (">>>"), carry the names the program gives them.
void AccessibilityTest::controlsWithoutTextOfTheirOwnAreNamed_data()
{
    // The control is given by its object name, which the test hands to findChild(). Renaming a
    // widget in the program means renaming it here as well.
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addRow("frm1 hsck") << 1 << QStringLiteral("hsck")
                               << QStringLiteral("Количество команд");
    // The field and the spinner beside it carry the same name on purpose: they show one and the
    // same count, as spinnersSpeakTheCountTheyShow checks.
    QTest::addRow("frm1 kolvo") << 1 << QStringLiteral("kolvo")
                                << QStringLiteral("Количество команд");
    QTest::addRow("frm1 cmd6") << 1 << QStringLiteral("cmd6")
                               << QStringLiteral("Применить количество команд");
    QTest::addRow("frm3 Com1") << 3 << QStringLiteral("Com1") << QStringLiteral("Первая команда");
    QTest::addRow("frm3 txt1") << 3 << QStringLiteral("txt1")
                               << QStringLiteral("Голы первой команды");
    QTest::addRow("frm3 txt2") << 3 << QStringLiteral("txt2")
                               << QStringLiteral("Голы второй команды");
    QTest::addRow("frm3 Com2") << 3 << QStringLiteral("Com2") << QStringLiteral("Вторая команда");
    QTest::addRow("frm4 drv1") << 4 << QStringLiteral("drv1") << QStringLiteral("Диск");
    QTest::addRow("frm4 dir1") << 4 << QStringLiteral("dir1") << QStringLiteral("Папки");
    QTest::addRow("frm4 file1") << 4 << QStringLiteral("file1") << QStringLiteral("Файлы");
    QTest::addRow("frm4 txtf") << 4 << QStringLiteral("txtf") << QStringLiteral("Путь к файлу");
    QTest::addRow("frm5 txthlp") << 5 << QStringLiteral("txthlp")
                                 << QStringLiteral("Текст справки");
    QTest::addRow("frm8 txt1") << 8 << QStringLiteral("txt1") << QStringLiteral("Название турнира");
    QTest::addRow("frm8 hsck1") << 8 << QStringLiteral("hsck1")
                                << QStringLiteral("Количество команд");
    QTest::addRow("frm8 txt2") << 8 << QStringLiteral("txt2")
                               << QStringLiteral("Количество команд");
    QTest::addRow("frm8 hsck2") << 8 << QStringLiteral("hsck2")
                                << QStringLiteral("Количество игр каждой команды");
    QTest::addRow("frm8 txt3") << 8 << QStringLiteral("txt3")
                               << QStringLiteral("Количество игр каждой команды");
    QTest::addRow("frm9 com1") << 9 << QStringLiteral("com1")
                               << QStringLiteral("Команда или место");
    QTest::addRow("frm9 hsck") << 9 << QStringLiteral("hsck") << QStringLiteral("Игры");
    QTest::addRow("frm9 txt1") << 9 << QStringLiteral("txt1") << QStringLiteral("Игры");
}

void AccessibilityTest::controlsWithoutTextOfTheirOwnAreNamed()
{
    QFETCH(int, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    auto *named = openWindow(m_main, window)->findChild<QWidget *>(control);
    QVERIFY2(named, qPrintable(control));
    // This reads the widget's own property and not the name from its accessible interface. Qt
    // would also build a name from a label or from the control's text, so the interface could have
    // a name although the program has given none.
    QCOMPARE(named->accessibleName(), name);
}

void AccessibilityTest::fieldsTellTheirFocusBeforeTheirCaret_data()
{
    // The control in "before" must be the direct neighbour of "field" in the tab order, because
    // the test presses Tab once and expects to land in the field. A change of the tab order in
    // these windows has to be followed here.
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("field");
    QTest::addRow("new table: the name") << 8 << QStringLiteral("opt1") << QStringLiteral("txt1");
    QTest::addRow("new table: the count") << 8 << QStringLiteral("hsck1") << QStringLiteral("txt2");
    QTest::addRow("match: a score") << 3 << QStringLiteral("Com1") << QStringLiteral("txt1");
}

// A field reached by Tab is told to have the focus before its caret moves or
// its text is selected: a screen reader that hears of the caret first takes
// the field for the control it was in and says nothing of it.
void AccessibilityTest::fieldsTellTheirFocusBeforeTheirCaret()
{
    QFETCH(int, window);
    QFETCH(QString, before);
    QFETCH(QString, field);
    QWidget *shown = openWindow(m_main, window);
    activate(shown);
    auto *from = shown->findChild<QWidget *>(before);
    auto *to = shown->findChild<QLineEdit *>(field);
    QVERIFY(from && to);
    // Arriving by Tab selects the text of a line edit, and an empty field has nothing to select.
    // With "12" in it the selection does take place, and so the order of the events is really put
    // to the test.
    if (to->text().isEmpty())
        to->setText(QStringLiteral("12"));
    from->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), from);
    QList<QAccessible::Event> told;
    // Set after the first control has its focus, so that the list holds just what the Tab key
    // causes. Events of other objects, such as the control being left, are passed over.
    eventSink() = [&told, to](QAccessibleEvent *event) {
        if (event->object() == to)
            told << event->type();
    };
    QTest::keyClick(from, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), to);
    QVERIFY(!told.isEmpty());
    // The first event decides; what follows it, caret or selection, may come in any order. The
    // check before this one keeps constFirst() from being called on an empty list.
    QCOMPARE(told.constFirst(), QAccessible::Focus);
}

void AccessibilityTest::comboBoxesSayWhatTheyAreFor_data()
{
    // The purpose is expected as the description of the box, not as its name, for the reason given
    // at the test below.
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("purpose");
    QTest::addRow("frm3 Com1") << 3 << QStringLiteral("Com1") << QStringLiteral("Первая команда");
    QTest::addRow("frm3 Com2") << 3 << QStringLiteral("Com2") << QStringLiteral("Вторая команда");
    QTest::addRow("frm4 drv1") << 4 << QStringLiteral("drv1") << QStringLiteral("Диск");
    QTest::addRow("frm9 com1") << 9 << QStringLiteral("com1")
                               << QStringLiteral("Команда или место");
    QTest::addRow("frm11 comh") << 11 << QStringLiteral("comh") << QStringLiteral("Хозяева");
    QTest::addRow("frm14 coma") << 14 << QStringLiteral("coma") << QStringLiteral("Гости");
}

// Qt on Linux reads a combo box's current item as its name, so what the box
// is for must come with it: a screen reader reads the description after it.
void AccessibilityTest::comboBoxesSayWhatTheyAreFor()
{
    QFETCH(int, window);
    QFETCH(QString, control);
    QFETCH(QString, purpose);
    auto *combo = openWindow(m_main, window)->findChild<QComboBox *>(control);
    QVERIFY2(combo, qPrintable(control));
    // An editable box gets a text, so that its content and its purpose are two different things
    // and the description cannot pass by repeating what is typed. A box that cannot be edited
    // keeps its current item.
    if (combo->isEditable())
        combo->setEditText(QStringLiteral("A"));
    // Asked of Qt directly and not through accessible(), so a missing interface fails this one row
    // rather than ending the whole run.
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(combo);
    QVERIFY(spoken);
    QCOMPARE(spoken->text(QAccessible::Description), purpose);
}

void AccessibilityTest::everyControlTheFocusReachesHasAName_data()
{
    QTest::addColumn<int>("window");
    // The braces hold the numbers of the windows whose focus chain is walked; a further window is
    // covered by adding its number. addRow() formats like printf, so window 3 gives the row
    // "frm3".
    for (int window : {1, 2, 3, 4, 5, 6, 8, 9, 10, 12})
        QTest::addRow("frm%d", window) << window;
}

void AccessibilityTest::everyControlTheFocusReachesHasAName()
{
    QFETCH(int, window);
    QWidget *shown = openWindow(m_main, window);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QStringList unnamed;
    int reached = 0;
    // The focus chain is a ring, so the walk starts at the window, ends when it comes back to it,
    // and looks at the window itself last. A "continue" inside do-while jumps to the condition and
    // not to the top, so skipped widgets cannot make the loop run past its end.
    QWidget *widget = shown;
    do {
        widget = widget->nextInFocusChain();
        // A widget with a focus proxy hands its focus on, so the proxy is the one to be named and
        // is judged by itself when the walk comes to it. Hidden and disabled widgets cannot be
        // reached by Tab.
        const bool takesFocus = (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() &&
                                widget->isVisible() && widget->isEnabled();
        if (!takesFocus)
            continue;
        ++reached;
        // A name made of blanks alone is as silent as an empty one. The walk goes on after a find,
        // so one failure lists all the unnamed controls of the window.
        if (nameOf(widget).trimmed().isEmpty())
            unnamed << widget->objectName();
    } while (widget != shown);
    // Without this a window in which nothing takes the focus would pass with an empty list.
    QVERIFY(reached > 0);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char(' '))));
}

void AccessibilityTest::windowIsSilentUntilItShows_data()
{
    QTest::addColumn<int>("window");
    // The windows that open over the grid: a match, the statistics, a new table.
    for (int window : {3, 8, 9, 11})
        QTest::addRow("frm%d", window) << window;
}

void AccessibilityTest::windowIsSilentUntilItShows()
{
    QFETCH(int, window);
    // A screen reader works through every event before it says the window:
    // the names, texts and lists given while the window is built are none.
    QStringList whileHidden;
    bool shown = false;
    // Installed before the window is opened, as the events in question come while it is being
    // built. Events without a widget and those of the main window, which is already on the screen,
    // do not count. An event of any other window that is still hidden is noted with the widget's
    // name and the number of the event type, for the failure message.
    eventSink() = [&whileHidden, &shown](QAccessibleEvent *event) {
        auto *widget = qobject_cast<QWidget *>(event->object());
        if (!widget || widget->window()->objectName() == QLatin1String("frm1"))
            return;
        if (!widget->window()->isVisible())
            whileHidden << QStringLiteral("%1 %2").arg(widget->objectName()).arg(event->type());
        else if (event->type() == QAccessible::ObjectShow && widget->isWindow())
            shown = true;
    };
    QWidget *opened = openWindow(m_main, window);
    QVERIFY2(whileHidden.isEmpty(), qPrintable(whileHidden.join(QLatin1Char(' '))));
    // Shown, and read as it stands.
    QVERIFY(shown);
    // Silence while the window is built must not leave it empty: once shown, its texts have to be
    // there for a reader that walks through it.
    QVERIFY(!textsBelow(accessible(opened)).isEmpty());
}

void AccessibilityTest::cellsAreNamedByTeamAndColumn()
{
    // One entry for each column of the grid, in grid order. Columns count from 1 and the list from
    // 0, hence "column - 1" below: column 7 takes the last entry. The list must grow with
    // kColumns, or at() runs past its end.
    const QStringList columns{"игры",   "победы",    "ничьи", "поражения",
                              "забито", "пропущено", "очки"};
    for (int column = 1; column <= kColumns; ++column) {
        QAccessibleInterface *interface = accessible(cell(m_main, 2, column));
        QCOMPARE(interface->text(QAccessible::Name), "A, " + columns.at(column - 1));
        QCOMPARE(interface->text(QAccessible::Value), cell(m_main, 2, column)->text());
        // An empty cell says so before its place.
        QCOMPARE(interface->text(QAccessible::Description),
                 cell(m_main, 2, column)->text().isEmpty() ? QStringLiteral("пусто, место 2")
                                                           : QStringLiteral("место 2"));
    }
    // A row without a team says which row it is.
    QCOMPARE(nameOf(cell(m_main, 4, 7)), QStringLiteral("строка 4, очки"));
}

void AccessibilityTest::pointsCellSaysItsDeduction()
{
    // A copy of the table is changed and handed back as one named step, which is what makes the
    // undo below possible. With "4" in the points cell the description starts with the place;
    // after the undo the cell is empty and "пусто" comes first.
    Table table = m_main->snapshot();
    table.cell(Table::cellIndex(2, Points)) = QStringLiteral("4");
    table.deduction(2) = Deduction{8, QStringLiteral("неявка")};
    m_main->document()->applyStep(QStringLiteral("снятие очков"), leagueOf(table));
    QCOMPARE(accessible(cell(m_main, 2, Points))->text(QAccessible::Description),
             QStringLiteral("место 2, Снято очков: 8 (неявка)"));
    // The deduction belongs to the points alone: another cell of the same row must not mention it.
    QCOMPARE(accessible(cell(m_main, 2, Wins))->text(QAccessible::Description),
             QStringLiteral("место 2"));

    // The undo takes the points back with the deduction: the cell is empty again.
    m_main->findChild<QAction *>(QStringLiteral("mnuotm"))->trigger();
    QCOMPARE(accessible(cell(m_main, 2, Points))->text(QAccessible::Description),
             QStringLiteral("пусто, место 2"));
}

void AccessibilityTest::cellNamesFollowTheRows_data()
{
    // "how" picks the branch of the test, where anything other than sort, open or undo takes the
    // renaming branch, and "first" is the team expected in row 1 afterwards.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("first");
    QTest::newRow("sorted by points") << "sort"
                                      << "A";
    QTest::newRow("another table opened") << "open"
                                          << "Искра";
    QTest::newRow("renamed in the names dialog") << "rename"
                                                 << "Заря";
    QTest::newRow("a sort undone") << "undo"
                                   << "B";
}

void AccessibilityTest::cellNamesFollowTheRows()
{
    QFETCH(QString, how);
    QFETCH(QString, first);
    // The starting point is checked by asking for the name once before the change. A name kept
    // from this first call would still say "B" at the end and fail the last checks.
    QCOMPARE(nameOf(cell(m_main, 1, Wins)), QStringLiteral("B, победы"));

    QTemporaryDir folder;
    if (how == QLatin1String("sort")) {
        // The header button shown under the pointer.
        m_main->findChild<QPushButton *>(QStringLiteral("como"))->click();
    } else if (how == QLatin1String("open")) {
        openTable(m_main, league(QStringLiteral("Искра 1 0 0 2 0; Восход 0 0 1 0 2")), folder);
    } else if (how == QLatin1String("undo")) {
        m_main->findChild<QPushButton *>(QStringLiteral("como"))->click();
        // Proves that the sort has moved A to the top, so that the undo has something to take
        // back. Otherwise the row would pass with B never having left its place.
        QCOMPARE(nameOf(cell(m_main, 1, Wins)), QStringLiteral("A, победы"));
        m_main->findChild<QAction *>(QStringLiteral("mnuotm"))->trigger();
    } else {
        QWidget *names = windows::open<frm2>(m_main);
        auto *field = names->findChild<QLineEdit *>(indexedName(QStringLiteral("txtn"), 1));
        field->setText(QStringLiteral("Заря"));
        activate(names);
        clickNamed(names, QStringLiteral("cmd2"));
        // The user goes back to the table.
        activate(m_main);
    }
    // The label shows what is on the screen and the cell's name what is spoken; both must speak of
    // the same team. The value is compared too, since a sort moves numbers as well as names.
    QCOMPARE(m_main->lab(1)->text(), first);
    QCOMPARE(nameOf(cell(m_main, 1, Wins)), first + QStringLiteral(", победы"));
    QCOMPARE(accessible(cell(m_main, 1, Wins))->text(QAccessible::Value),
             cell(m_main, 1, Wins)->text());
}

void AccessibilityTest::focusedCellSaysItsNewRow()
{
    activate(m_main);
    cell(m_main, 1, Wins)->setFocus();
    QStringList spoken;
    // A spoken result reaches a screen reader as an object with the role Notification that has
    // just been shown; its name is the text to be said. Other ObjectShow events, such as those of
    // widgets, are left out by the role.
    eventSink() = [&spoken](QAccessibleEvent *event) {
        if (event->type() == QAccessible::ObjectShow &&
            event->accessibleInterface()->role() == QAccessible::Notification)
            spoken << event->accessibleInterface()->text(QAccessible::Name);
    };
    // The cell is said, and at once again after the result, which a screen
    // reader speaks whole.
    m_main->findChild<QPushButton *>(QStringLiteral("como"))->click();
    // The focus stays in row 1, column wins, while the rows change under it: B with 3 gives way to
    // A with 4. The list is compared whole, so the two messages must come in this order and with
    // no third one.
    QCOMPARE(spoken, QStringList({"A, победы, 4", "Отсортировано по очкам. A, победы, 4"}));
    spoken.clear();
    // The key goes to the cell and not to the window, which shows that Ctrl+Z in a cell undoes the
    // step of the table. Row 1 then holds B with 3 wins again.
    QTest::keyClick(cell(m_main, 1, Wins), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(spoken, QStringList({"B, победы, 3", "Отменено: сортировка по очкам. B, победы, 3"}));
    // A sort that leaves the focused row's team where it was says its result alone.
    cell(m_main, 3, Wins)->setFocus();
    QCoreApplication::processEvents(); // the next key comes later
    spoken.clear();
    // Sorted by wins the order is A 4, B 3, C 0. C stays in row 3, where the focus is, so there is
    // no new cell to announce. The label check after it makes sure that the other rows did move.
    m_main->findChild<QPushButton *>(QStringLiteral("comv"))->click();
    QCOMPARE(m_main->lab(1)->text(), QStringLiteral("A"));
    QCOMPARE(spoken, QStringList{"Отсортировано по победам."});
}

void AccessibilityTest::spinnersSpeakTheCountTheyShow()
{
    auto *hsck = m_main->findChild<SpinScrollBar *>(QStringLiteral("hsck"));
    QAccessibleInterface *spinner = accessible(hsck);
    QCOMPARE(spinner->role(), QAccessible::SpinBox);
    QCOMPARE(spinner->text(QAccessible::Name), QStringLiteral("Количество команд"));
    QAccessibleValueInterface *value = spinner->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toInt(), 2);
    QCOMPARE(value->maximumValue().toInt(), 20);
    QCOMPARE(value->currentValue().toInt(), 3); // the count of the table shown

    // The count starts at 3, so the first decrease gives 2 and the second has no effect, because 2
    // is the minimum. The field beside the spinner must follow each step, and one increase brings
    // both back to 3.
    QAccessibleActionInterface *actions = spinner->actionInterface();
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(value->currentValue().toInt(), 2);
    QCOMPARE(spinner->text(QAccessible::Value), QStringLiteral("2"));
    QCOMPARE(m_main->kolvo()->text(), QStringLiteral("2"));
    actions->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(m_main->kolvo()->text(), QStringLiteral("3"));
    value->setCurrentValue(5);
    QCOMPARE(m_main->kolvo()->text(), QStringLiteral("5"));
    // A value set from outside is held within the range: 40 ends at the maximum of 20.
    value->setCurrentValue(40);
    QCOMPARE(value->currentValue().toInt(), 20);

    // The statistics spinner counts games from 1 to the games per team.
    m_main->txtgam()->setText(QStringLiteral("4"));
    // The number of games is filled in before the window opens, which takes the upper end of its
    // range from it: "4" gives 1 to 4, starting at 1.
    QWidget *stats = windows::open<frm9>(m_main);
    QAccessibleValueInterface *games =
        accessible(stats->findChild<SpinScrollBar *>(QStringLiteral("hsck")))->valueInterface();
    QCOMPARE(games->minimumValue().toInt(), 1);
    QCOMPARE(games->maximumValue().toInt(), 4);
    QCOMPARE(games->currentValue().toInt(), 1);
}

void AccessibilityTest::countSpinnerSpeaksTheCountOfAnOpenedTable()
{
    QTemporaryDir folder;
    // Eight teams, while init() has loaded three. A spinner left at the old count would say 3 and
    // step to 4; here it has to say 8 and step to 9. This matters because the count comes from the
    // opened table and not from a move of the spinner.
    openTable(m_main,
              league(QStringLiteral("A 1 0 0 1 0; B 1 0 0 1 0; C 1 0 0 1 0; D 1 0 0 1 0; "
                                    "E 0 0 1 0 1; F 0 0 1 0 1; G 0 0 1 0 1; H 0 0 1 0 1")),
              folder);
    QCOMPARE(m_main->kolvo()->text(), QStringLiteral("8"));
    QAccessibleInterface *spinner =
        accessible(m_main->findChild<SpinScrollBar *>(QStringLiteral("hsck")));
    QCOMPARE(spinner->valueInterface()->currentValue().toInt(), 8);
    QCOMPARE(spinner->text(QAccessible::Value), QStringLiteral("8"));
    spinner->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(m_main->kolvo()->text(), QStringLiteral("9"));
}

void AccessibilityTest::perspectiveAnswerIsSpoken()
{
    // Sorting first puts A into row 1; the question is then asked in the statistics window that
    // opens over the sorted table.
    m_main->findChild<QPushButton *>(QStringLiteral("como"))->click();
    QWidget *stats = windows::open<frm9>(m_main);
    activate(stats);
    clickNamed(stats, QStringLiteral("opt1"));
    auto *com1 = stats->findChild<QComboBox *>(QStringLiteral("com1"));
    auto *labrez = stats->findChild<QLabel *>(QStringLiteral("labrez"));
    com1->setFocus();

    // What a screen reader is shown as a notification of the statistics window.
    QStringList spoken;
    // A notification is an object of its own whose parent is the window that speaks. Comparing the
    // parent keeps out what other windows say at the same time.
    eventSink() = [&spoken, stats](QAccessibleEvent *event) {
        QAccessibleInterface *shown = event->accessibleInterface();
        if (event->type() == QAccessible::ObjectShow &&
            shown->role() == QAccessible::Notification && event->object()->parent() == stats)
            spoken << shown->text(QAccessible::Name);
    };
    QTest::keyClick(com1, Qt::Key_Down);
    QVERIFY(labrez->text().contains(QStringLiteral("A")));
    QCOMPARE(spoken, QStringList{labrez->text()});

    // Every answer is said, the same one twice as well, and the focus stays.
    auto *games = stats->findChild<SpinScrollBar *>(QStringLiteral("hsck"));
    games->setFocus();
    // The list is cleared before each key, so each press must give exactly one message, equal to
    // the answer on the screen. A message sent only when the text changes would fail on a press
    // that leaves the answer as it was.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down}) {
        spoken.clear();
        QTest::keyClick(games, key);
        QCOMPARE(spoken, QStringList{labrez->text()});
        QCOMPARE(QApplication::focusWidget(), games);
    }
}

void AccessibilityTest::addedMatchIsSpoken()
{
    QWidget *match = windows::open<frm3>(m_main);
    activate(match);
    QStringList spoken;
    eventSink() = [&spoken, match](QAccessibleEvent *event) {
        QAccessibleInterface *shown = event->accessibleInterface();
        if (event->type() == QAccessible::ObjectShow &&
            shown->role() == QAccessible::Notification && event->object()->parent() == match)
            spoken << shown->text(QAccessible::Name);
    };
    match->findChild<QComboBox *>(QStringLiteral("Com1"))->setEditText(QStringLiteral("B"));
    match->findChild<QComboBox *>(QStringLiteral("Com2"))->setEditText(QStringLiteral("C"));
    auto *second = match->findChild<QLineEdit *>(QStringLiteral("txt2"));
    match->findChild<QLineEdit *>(QStringLiteral("txt1"))->setText(QStringLiteral("2"));
    // Return in the second score field adds the match, so both teams and the first score have to
    // be filled in before the key is sent.
    second->setText(QStringLiteral("1"));
    second->setFocus();
    QTest::keyClick(second, Qt::Key_Return);
    QCOMPARE(spoken, QStringList{"Добавлено: B – C 2:1"});
    // The same match typed once more is said once more; a refused one is not.
    match->findChild<QLineEdit *>(QStringLiteral("txt1"))->setText(QStringLiteral("2"));
    // The teams are not entered again: they stay in their boxes after a match is added, while the
    // scores are emptied. The second message is counted and not compared.
    second->setText(QStringLiteral("1"));
    QTest::keyClick(second, Qt::Key_Return);
    QCOMPARE(spoken.size(), 2);
    // Set up before the first refusal, so that it takes note of the messages the program shows.
    // Both refusals, the empty scores and the "x", must raise a message of this kind and leave the
    // number of spoken results at 2.
    MessageRecorder recorder;
    QTest::keyClick(second, Qt::Key_Return); // the scores emptied: "Укажите счёт."
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(spoken.size(), 2);
    second->setText(QStringLiteral("x"));
    QTest::keyClick(second, Qt::Key_Return);
    QCOMPARE(recorder.messages.size(), 2);
    QCOMPARE(spoken.size(), 2);
}

void AccessibilityTest::resultsAreSpoken_data()
{
    // "action" picks a branch of the test and "spoken" is the exact text of one notification. The
    // branches compare some actions by their beginning or end, so a new action must not start with
    // "open" or end with "deduction" unless it belongs there.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("a new table, in the names dialog") << "new table"
                                                      << "Создана таблица «Кубок»: команд 4.";
    QTest::newRow("names added") << "names"
                                 << "Названия добавлены.";
    QTest::newRow("the team count applied") << "team count"
                                            << "Количество команд: 5.";
    QTest::newRow("a regulation applied") << "regulation"
                                          << "Применён регламент «Личные встречи, победы (РПЛ)».";
    QTest::newRow("a deduction, the team and its points") << "deduction"
                                                          << "Снято очков: A — 2.";
    QTest::newRow("the deductions taken away") << "no deduction"
                                               << "Очки не сняты ни у одной команды.";
    // No full stop at the end, unlike the message in focusedCellSaysItsNewRow, where the focused
    // cell follows the result. The comparison is exact, so the two forms must not be mixed up.
    QTest::newRow("undo names the step") << "undo"
                                         << "Отменено: сортировка по очкам";
    QTest::newRow("redo names the step") << "redo"
                                         << "Повторено: сортировка по очкам";
    QTest::newRow("a column sort") << "sort"
                                   << "Отсортировано по очкам.";
    QTest::newRow("a sort under the regulation") << "regulation sort"
                                                 << "Отсортировано по регламенту.";
    QTest::newRow("saved, once the main window is back") << "save"
                                                         << "Таблица сохранена в «liga.tab».";
    QTest::newRow("saved back to its file (Ctrl+S)") << "save back"
                                                     << "Таблица сохранена в «liga.tab».";
    QTest::newRow("the text table saved") << "export"
                                          << "Текстовая таблица сохранена в «liga.txt».";
    QTest::newRow("opened") << "open"
                            << "Открыта таблица «liga.tab».";
    QTest::newRow("opened from the recent tables") << "open recent"
                                                   << "Открыта таблица «liga.tab».";
    // Worked out from the table of the test: 3 teams with 4 games each make 3 × 4 / 2 = 6 matches.
    // Three teams allow one match in a round, so 6 matches need 6 rounds.
    QTest::newRow("a calendar composed") << "compose"
                                         << "Календарь составлен: туров 6, матчей 6.";
    QTest::newRow("a fixture added") << "fixture"
                                     << "В календарь добавлено: A – B, 2 тур.";
}

void AccessibilityTest::resultsAreSpoken()
{
    QFETCH(QString, action);
    QFETCH(QString, spoken);
    // What a screen reader is shown as a notification, and of which window.
    QStringList said;
    QList<QObject *> saidBy;
    eventSink() = [&said, &saidBy](QAccessibleEvent *event) {
        QAccessibleInterface *shown = event->accessibleInterface();
        if (event->type() == QAccessible::ObjectShow && shown &&
            shown->role() == QAccessible::Notification) {
            said << shown->text(QAccessible::Name);
            saidBy << event->object()->parent();
        }
    };
    QTemporaryDir folder;
    // Opens the file window, turns it to saving if asked, and makes it the active one. The cast is
    // not checked at run time, so it holds only as long as window 4 is a frm4.
    auto files = [&](bool save) {
        auto *window = static_cast<frm4 *>(openWindow(m_main, 4));
        if (save)
            window->saveMode();
        activate(window);
        return window;
    };
    // The main window speaks unless a branch says otherwise. A branch in which a dialog gives the
    // result has to set the speaker, as the last checks compare the window too.
    QWidget *speaker = m_main;
    if (action == QLatin1String("new table")) {
        QWidget *creating = openWindow(m_main, 8);
        activate(creating);
        creating->findChild<QLineEdit *>(QStringLiteral("txt1"))->setText(QStringLiteral("Кубок"));
        creating->findChild<QLineEdit *>(QStringLiteral("txt2"))->setText(QStringLiteral("4"));
        creating->findChild<QLineEdit *>(QStringLiteral("txt3"))->setText(QStringLiteral("6"));
        clickNamed(creating, QStringLiteral("opt1"));
        clickNamed(creating, QStringLiteral("cmd1"));
        // The names dialog comes up when the new table is created, and it is the one that speaks.
        // It can be looked for only after the click, and it gets activated like a window the user
        // has turned to.
        speaker = windows::find<frm2>();
        QVERIFY(speaker);
        activate(speaker);
    } else if (action == QLatin1String("team count")) {
        activate(m_main);
        m_main->kolvo()->setText(QStringLiteral("5"));
        clickNamed(m_main, QStringLiteral("cmd6"));
        QCOMPARE(m_main->document()->table().teamCount, QStringLiteral("5"));
    } else if (action == QLatin1String("regulation")) {
        m_main->findChild<QAction *>(QStringLiteral("mnur"))->trigger();
        speaker = windows::window(frm13::kNumber);
        QVERIFY(speaker);
        activate(speaker);
        // Rows of a list widget count from 0, so this is the third regulation; its title stands in
        // the expected text.
        speaker->findChild<QListWidget *>(QStringLiteral("lstr"))->setCurrentRow(2);
        clickNamed(speaker, QStringLiteral("cmd1"));
    } else if (action == QLatin1String("names")) {
        speaker = openWindow(m_main, 2);
        activate(speaker);
        speaker->findChild<QLineEdit *>(QStringLiteral("txtn(1)"))->setText(QStringLiteral("Б"));
        clickNamed(speaker, QStringLiteral("cmd2"));
        QCOMPARE(m_main->lab(1)->text(), QStringLiteral("Б"));
    } else if (action.endsWith(QLatin1String("deduction"))) {
        speaker = openWindow(m_main, 10);
        activate(speaker);
        auto *points = speaker->findChild<QLineEdit *>(QStringLiteral("txtd(2)"));
        points->setText(QStringLiteral("2"));
        if (action.startsWith(QLatin1String("no"))) {
            clickNamed(speaker, QStringLiteral("cmd1"));
            said.clear();
            points->setText(QString());
        }
        clickNamed(speaker, QStringLiteral("cmd1"));
    } else if (action == QLatin1String("undo") || action == QLatin1String("redo")) {
        activate(m_main);
        m_main->findChild<QPushButton *>(QStringLiteral("como"))->click();
        // The sort speaks as well. Its message is given time to come and is then cleared, so that
        // the one left to find belongs to the undo, and in the same way to the redo further down.
        // The team in row 1 shows that each step took place: B after the undo, A after the redo.
        QCoreApplication::processEvents(); // the next key comes later
        said.clear();
        m_main->findChild<QAction *>(QStringLiteral("mnuotm"))->trigger();
        QCOMPARE(m_main->lab(1)->text(), QStringLiteral("B"));
        if (action == QLatin1String("redo")) {
            QCoreApplication::processEvents();
            said.clear();
            m_main->findChild<QAction *>(QStringLiteral("mnupov"))->trigger();
            QCOMPARE(m_main->lab(1)->text(), QStringLiteral("A"));
        }
    } else if (action == QLatin1String("sort")) {
        activate(m_main);
        m_main->findChild<QPushButton *>(QStringLiteral("como"))->click();
    } else if (action == QLatin1String("regulation sort")) {
        activate(m_main);
        m_main->findChild<QPushButton *>(QStringLiteral("cmd3"))->click();
    } else if (action == QLatin1String("save") || action == QLatin1String("export")) {
        frm4 *window = files(true);
        // The two actions differ in the format chosen and in the file name; the way through the
        // window is the same.
        const bool text = action == QLatin1String("export");
        clickNamed(window, text ? QStringLiteral("opt2") : QStringLiteral("opt1"));
        window->findChild<QLineEdit *>(QStringLiteral("txtf"))
            ->setText(
                folder.filePath(text ? QStringLiteral("liga.txt") : QStringLiteral("liga.tab")));
        clickNamed(window, QStringLiteral("cmd1"));
        // A result given while the file window is in front would be lost behind it, so nothing may
        // be said yet. Activating the main window is what brings the message out.
        QVERIFY(said.isEmpty()); // not while the file window is active
        activate(m_main);
    } else if (action == QLatin1String("save back")) {
        // The document knows its file beforehand, so the command can write without asking for a
        // name. The file does not exist until then, and finding it proves the save.
        m_main->document()->setFileName(folder.filePath(QStringLiteral("liga.tab")));
        activate(m_main);
        m_main->findChild<QAction *>(QStringLiteral("mnusave"))->trigger();
        QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("liga.tab"))));
    } else if (action == QLatin1String("compose") || action == QLatin1String("fixture")) {
        // The games per team are set in a copy and put into the document before window 14 opens.
        // With the 4 games and the three teams of init() the calendar comes to 6 matches.
        League withGames = m_main->document()->league();
        withGames.table.gamesPerTeam = QStringLiteral("4");
        m_main->document()->reset(withGames);
        speaker = openWindow(m_main, 14);
        activate(speaker);
        if (action == QLatin1String("fixture")) {
            speaker->findChild<QComboBox *>(QStringLiteral("comh"))
                ->setEditText(QStringLiteral("A"));
            speaker->findChild<QComboBox *>(QStringLiteral("coma"))
                ->setEditText(QStringLiteral("B"));
            speaker->findChild<QLineEdit *>(QStringLiteral("txtt"))->setText(QStringLiteral("2"));
        }
        clickNamed(speaker, action == QLatin1String("compose") ? QStringLiteral("cmds")
                                                               : QStringLiteral("cmda"));
    } else if (action.startsWith(QLatin1String("open"))) {
        const QString path = folder.filePath(QStringLiteral("liga.tab"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(writeTableFile(league(QStringLiteral("Искра 1 0 0 2 0; Восход 0 0 1 "
                                                                "0 2")))
                               .value()) > 0);
        // Closed before it is opened by the program, so that the whole table is on the disk by
        // then.
        file.close();
        if (action == QLatin1String("open recent")) {
            activate(m_main);
            QVERIFY(m_main->openTable(path));
        } else {
            frm4 *window = files(false);
            window->findChild<QLineEdit *>(QStringLiteral("txtf"))->setText(path);
            clickNamed(window, QStringLiteral("cmd1"));
            activate(m_main);
        }
        QCOMPARE(m_main->lab(1)->text(), QStringLiteral("Искра"));
    }
    // Tries again for a few seconds while events are handled, because a message may come after the
    // action has returned.
    QTRY_VERIFY(said.contains(spoken));
    // The last place of the text is taken, and the check after it asks that there be just one, so
    // a message repeated by a second window does not slip through.
    QCOMPARE(saidBy.at(said.lastIndexOf(spoken)), speaker);
    // Said once: the result is the last thing shown.
    QCOMPARE(said.count(spoken), 1);
}

void AccessibilityTest::matchTeamsAreSpokenWithTheArrows()
{
    QWidget *match = windows::open<frm3>(m_main);
    activate(match);
    QStringList spoken;
    eventSink() = [&spoken, match](QAccessibleEvent *event) {
        QAccessibleInterface *shown = event->accessibleInterface();
        if (event->type() == QAccessible::ObjectShow &&
            shown->role() == QAccessible::Notification && event->object()->parent() == match)
            spoken << shown->text(QAccessible::Name);
    };
    for (const QString &name : {QStringLiteral("Com1"), QStringLiteral("Com2")}) {
        auto *team = match->findChild<QComboBox *>(name);
        team->setFocus();
        // Setting the row from the program is preparation and not a choice of the user; clearing
        // the list right after it leaves just what the keys cause.
        team->setCurrentIndex(0);
        spoken.clear();
        QTest::keyClick(team, Qt::Key_Down);
        QTest::keyClick(team, Qt::Key_Down);
        QTest::keyClick(team, Qt::Key_Up);
        // Rows B, A, C.
        QCOMPARE(spoken, QStringList({"A", "C", "A"}));
        QCOMPARE(team->currentText(), QStringLiteral("A"));
    }
}

void AccessibilityTest::writingTheTableTellsOnlyOfTheFocusedCell()
{
    // The cells whose text a screen reader is told of: Qt's bridge sends a
    // text event only for an object with text. Renames are none: a cell's
    // name is read from its row when asked for.
    QSet<QObject *> told;
    // All the cells of the grid, those of hidden rows included. The set lets the sink pass over
    // labels, dialogs and notifications with a single lookup.
    QSet<QObject *> cells;
    for (int index = 1; index <= kCells; ++index)
        cells << m_main->txt(index);
    eventSink() = [&told, &cells](QAccessibleEvent *event) {
        if (!cells.contains(event->object()))
            return;
        switch (event->type()) {
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
        case QAccessible::TextUpdated:
        case QAccessible::TextCaretMoved:
            // A cell without a text interface would not be read to the user, so its text events do
            // not count. Name, description and value changes count without this condition.
            if (!event->accessibleInterface()->textInterface())
                return;
            break;
        case QAccessible::NameChanged:
        case QAccessible::DescriptionChanged:
        case QAccessible::ValueChanged:
            break;
        default:
            return; // shown or hidden, which a screen reader must know
        }
        told << event->object();
    };

    // A match from its dialog: the rows of the table (hidden ones too, which
    // get their zeros) change, and a screen reader hears only the result.
    QWidget *match = windows::open<frm3>(m_main);
    activate(match);
    match->findChild<QComboBox *>(QStringLiteral("Com1"))->setEditText(QStringLiteral("B"));
    match->findChild<QComboBox *>(QStringLiteral("Com2"))->setEditText(QStringLiteral("A"));
    match->findChild<QLineEdit *>(QStringLiteral("txt1"))->setText(QStringLiteral("1"));
    auto *second = match->findChild<QLineEdit *>(QStringLiteral("txt2"));
    second->setText(QStringLiteral("0"));
    // Compared after the key, to show that the match has changed the grid. Without it, silence
    // could just as well mean that nothing was written.
    const QStringList before = gridRows(m_main, 3);
    QTest::keyClick(second, Qt::Key_Return);
    QVERIFY(gridRows(m_main, 3) != before);
    QVERIFY(told.isEmpty());
    match->close();

    // Undone in the grid: of all the cells that change, the focused one.
    activate(m_main);
    QLineEdit *games = cell(m_main, 1, Games);
    games->setFocus();
    const QString gamesBefore = games->text();
    // Giving the cell the focus may have sent events of its own; they are dropped so that the set
    // holds what the undo causes.
    told.clear();
    m_main->findChild<QAction *>(QStringLiteral("mnuotm"))->trigger();
    QVERIFY(games->text() != gamesBefore);
    // Set equality says two things: the focused cell was told of, and none of the other changed
    // cells was. Several events for the same cell count once.
    QCOMPARE(told, QSet<QObject *>{games});
    // Typing into a cell is heard as ever.
    told.clear();
    QTest::keyClick(games, Qt::Key_7);
    QCOMPARE(told, QSet<QObject *>{games});
    // A cell of a row out of use has no text for a screen reader.
    QVERIFY(!accessible(cell(m_main, 5, Games))->textInterface());
    // Row 5 lies beyond the three teams and row 3 is the last in use, so the two checks stand on
    // either side of the border.
    QVERIFY(accessible(cell(m_main, 3, Games))->textInterface());
}

void AccessibilityTest::statisticsLeadersAreReadByTab()
{
    // Its games filled in, as the statistics command leaves the table.
    Table table = m_main->document()->table();
    // The games cells are empty in the table from init(), so a copy is completed and loaded before
    // the statistics window opens.
    fillEmptyCells(table);
    loadTable(m_main, table);
    auto *stats = static_cast<frm9 *>(openWindow(m_main, 9));
    activate(stats);
    QLabel *first = stats->labp(10); // the most wins
    first->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), first);
    QVERIFY(!first->text().isEmpty());
    // A screen reader says the name of the control that gets the focus, so the line's text has to
    // be its name, and the state must report the focus as well.
    QCOMPARE(nameOf(first), first->text());
    QVERIFY(accessible(first)->state().focused);
    // Tab goes on to the next line of the same frame, and on to the next frame.
    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), stats->labp(11));
    QTest::keyClick(stats->labp(11), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), stats->labp(20)); // the most draws
}

void AccessibilityTest::emptyLeaderLinesAreNoTabStops()
{
    // A table that cannot be read: the first leader line gives the reason,
    // the other eleven stay empty.
    Table table = m_main->document()->table();
    // One cell that is not a number, the wins of the second team, is enough to keep the whole
    // table from being read.
    table.cell(2, Wins) = QStringLiteral("x");
    loadTable(m_main, table);
    auto *stats = static_cast<frm9 *>(openWindow(m_main, 9));
    activate(stats);
    QLabel *reason = stats->labp(10);
    QVERIFY(!reason->text().isEmpty());
    QVERIFY(stats->labp(11)->text().isEmpty());
    auto *close = stats->findChild<QPushButton *>(QStringLiteral("cmd1"));
    // Tab goes from the reason straight to the button and Shift+Tab straight back. Both ways are
    // tried, so an empty line in between would show up as a stop in either direction.
    reason->setFocus(Qt::TabFocusReason);
    QTest::keyClick(reason, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), close);
    QTest::keyClick(close, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), reason);
}

void AccessibilityTest::columnSortsAreInTheContextMenuOfEveryCell()
{
    QLineEdit *field = cell(m_main, 3, Draws);
    field->setFocus();
    // Built by hand with the reason Keyboard, as from the menu key, with the middle of the field
    // as its place. It must go to the cell itself, because the question is which menu the cell
    // offers.
    QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, field->rect().center(),
                                   field->mapToGlobal(field->rect().center()));
    QApplication::sendEvent(field, &fromKeyboard);
    QMenu *menu = nullptr;
    // The assignment is part of the condition on purpose: it is repeated at each try until a popup
    // menu is up, and leaves the pointer for the lines below. The cast gives null for any other
    // kind of popup.
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text();
    // Each sort is looked for by its full text, and a failure prints the whole menu. Six sorts are
    // expected, so more than seven entries leave room for the field's own commands.
    for (const char *sort :
         {"сортировать по играм", "сортировать по победам", "сортировать по ничьим",
          "сортировать по поражениям", "сортировать по разнице мячей", "сортировать по очкам"})
        QVERIFY2(texts.contains(QString::fromUtf8(sort)), qPrintable(texts.join('|')));
    // The field's own editing commands stay.
    QVERIFY(texts.size() > 7);

    // Started through its object name while the menu is still open. Sorting by wins gives A 4, B
    // 3, C 0, so the first and the last row are enough to see the result; value() gives an empty
    // string should a row be missing.
    menu->findChild<QAction *>(QStringLiteral("sort_comv"))->trigger();
    menu->close();
    QCOMPARE(gridRows(m_main, 3).value(0).section(' ', 0, 0), QStringLiteral("A"));
    QCOMPARE(gridRows(m_main, 3).value(2).section(' ', 0, 0), QStringLiteral("C"));
}

void AccessibilityTest::helpTextIsReadOnly()
{
    QWidget *help = windows::open<frm5>(m_main);
    QAccessibleInterface *text = accessible(help->findChild<QWidget *>(QStringLiteral("txthlp")));
    // The state tells a screen reader that the text can be read but not typed into; the value is
    // what it reads from.
    QVERIFY(text->state().readOnly);
    QVERIFY(text->text(QAccessible::Value).startsWith(QStringLiteral("Программа <Вельмар>")));
}

void AccessibilityTest::gridIsATableWithHeaders()
{
    QAccessibleInterface *table = accessible(cell(m_main, 1, 1))->parent();
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QAccessibleTableInterface *grid = table->tableInterface();
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 3); // the rows in use
    // The team first, then the seven columns of the grid.
    QCOMPARE(grid->columnCount(), kColumns + 1);
    // The team counts as a column, so a row has 8 children and three rows have 24, stored row by
    // row.
    QCOMPARE(table->childCount(), 3 * (kColumns + 1));
    // The accessible table counts rows from 0 and cell() from 1, so row 1 here is row 2 there.
    // Columns agree, because column 0 is the team. Draws is column 3, so as a child the cell has
    // the index 8 + 3 = 11, and the last cell of the table has 23.
    QCOMPARE(grid->cellAt(1, Draws), accessible(cell(m_main, 2, Draws)));
    QCOMPARE(table->child(kColumns + 1 + Draws), accessible(cell(m_main, 2, Draws)));
    QCOMPARE(table->indexOfChild(accessible(cell(m_main, 3, Points))), 3 * (kColumns + 1) - 1);
    // Places outside the table give null and not some hidden cell: the grid has more rows than the
    // three in use, and column 8 lies just past the points.
    QVERIFY(!grid->cellAt(3, 0));
    QVERIFY(!grid->cellAt(0, kColumns + 1));
    QAccessibleInterface *team = grid->cellAt(1, 0);
    // Pointers are compared: the row header is the interface of the team's label itself, not a
    // copy made for the table.
    QCOMPARE(team, accessible(m_main->lab(2)));
    QCOMPARE(team->role(), QAccessible::RowHeader);
    QCOMPARE(team->text(QAccessible::Name), QStringLiteral("A"));
    QCOMPARE(team->parent(), table);
    QCOMPARE(table->indexOfChild(team), kColumns + 1);
    QCOMPARE(team->tableCellInterface()->rowIndex(), 1);
    QCOMPARE(team->tableCellInterface()->columnIndex(), 0);
    QCOMPARE(team->tableCellInterface()->columnHeaderCells().first()->text(QAccessible::Name),
             QStringLiteral("команда"));

    // The cells stay named text fields, and say their row's team and their column.
    QAccessibleInterface *draws = accessible(cell(m_main, 2, Draws));
    QCOMPARE(draws->role(), QAccessible::Cell);
    QVERIFY(draws->state().editable);
    QCOMPARE(draws->text(QAccessible::Name), QStringLiteral("A, ничьи"));
    // The cell has the role of a table cell but must keep its text interface, or a screen reader
    // could not follow the caret while the user types.
    QCOMPARE(draws->textInterface()->text(0, draws->textInterface()->characterCount()),
             cell(m_main, 2, Draws)->text());
    QAccessibleTableCellInterface *place = draws->tableCellInterface();
    QVERIFY(place);
    QCOMPARE(place->rowIndex(), 1);
    QCOMPARE(place->columnIndex(), int(Draws));
    QCOMPARE(place->table(), table);
    QCOMPARE(place->rowHeaderCells().size(), 1);
    QCOMPARE(place->rowHeaderCells().first(), team);
    QCOMPARE(place->columnHeaderCells().size(), 1);
    QCOMPARE(place->columnHeaderCells().first()->text(QAccessible::Name), QStringLiteral("ничьи"));
    QCOMPARE(place->columnHeaderCells().first()->role(), QAccessible::ColumnHeader);

    // The table stands where the cells stood among the window's controls.
    QAccessibleInterface *surface = table->parent();
    QVERIFY(surface);
    QVERIFY(surface->indexOfChild(table) >= 0);
    for (int index = 0; index < surface->childCount(); ++index)
        QVERIFY(surface->child(index)->role() != QAccessible::Cell);

    // An empty cell says so.
    cell(m_main, 2, Draws)->clear();
    QCOMPARE(draws->text(QAccessible::Description), QStringLiteral("пусто, место 2"));

    // More rows in use, a larger table.
    m_main->kolvo()->setText(QStringLiteral("5"));
    // The interfaces obtained earlier are asked again without being fetched anew, so the row count
    // must be read from the table at the time of the call: 5 rows make 5 × 8 = 40 children.
    m_main->findChild<QPushButton *>(QStringLiteral("cmd6"))->click();
    QCOMPARE(grid->rowCount(), 5);
    QCOMPARE(table->childCount(), 5 * (kColumns + 1));
}

void AccessibilityTest::fileListChoosesByKeyboard()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("liga.tab"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(writeTableFile(league(QStringLiteral("Искра 1 0 0 2 0; Восход 0 0 1 0 2")))
                           .value()) > 0);
    file.close();
    const QString before = QDir::currentPath();
    // The file window lists the current folder when it opens, so the folder is changed for that
    // moment only. It is set back before the next check, which could leave the function early and
    // let the other tests run in a folder that is deleted.
    QDir::setCurrent(folder.path());
    QWidget *window = openWindow(m_main, 4);
    QDir::setCurrent(before);
    activate(window);
    auto *files = window->findChild<QListWidget *>(QStringLiteral("file1"));
    auto *txtf = window->findChild<QLineEdit *>(QStringLiteral("txtf"));
    QCOMPARE(files->count(), 1);
    files->setFocus(Qt::TabFocusReason);
    files->setCurrentRow(0);
    m_main->document()->markSaved();
    QTest::keyClick(files, Qt::Key_Space);
    // Both paths are resolved first, because the temporary folder can be reached through a
    // symbolic link and the same file may then have two spellings.
    QCOMPARE(QFileInfo(txtf->text()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    QCOMPARE(m_main->lab(1)->text(), QStringLiteral("B")); // nothing opened yet
    // Enter on the file the path names opens it.
    QTest::keyClick(files, Qt::Key_Return);
    QCOMPARE(m_main->lab(1)->text(), QStringLiteral("Искра"));
}

void AccessibilityTest::gridKeysMoveAsInASpreadsheet_data()
{
    // The table has three rows; the walk starts in B's wins, (1, 2).
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text"); // what the first cell holds afterwards
    // The way is (1, 3), (2, 3), (3, 3), (3, 2), (2, 2): five keys, and no cell changes its text.
    QTest::newRow("arrows to the neighbours") << "Right Down Down Left Up" << 2 << 2 << "3";
    QTest::newRow("no step beyond the rows in use") << "Down Down Down Down" << 3 << 2 << "3";
    QTest::newRow("no step beyond the edges") << "Up Left Left Left" << 1 << 1 << "3";
    QTest::newRow("Home and End in the row") << "End" << 1 << 7 << "3";
    QTest::newRow("Home") << "Down Home" << 2 << 1 << "3";
    QTest::newRow("the table's last cell") << "C-End" << 3 << 7 << "3";
    QTest::newRow("the table's first cell") << "Down C-Home" << 1 << 1 << "3";
    QTest::newRow("Page Down to the last row") << "PgDn" << 3 << 2 << "3";
    QTest::newRow("Enter goes down") << "Enter Enter Enter" << 3 << 2 << "3";
    QTest::newRow("typing replaces, Enter goes down") << "5 Enter" << 2 << 2 << "5";
    QTest::newRow("typing keeps Left and Right in the text") << "5 7 Left Left" << 1 << 2 << "57";
    // "57" with the caret moved one to the left takes the 0 in the middle, which gives "507".
    // While a text is being typed, Left moves the caret and not the focus.
    QTest::newRow("typed digit at the caret") << "5 7 Left 0 Enter" << 2 << 2 << "507";
    // F2 keeps the "3" and puts the caret behind it, so 0 makes "30"; Home goes to the start of
    // the text and not of the row, and 1 makes "130". Enter then ends the edit and goes down.
    QTest::newRow("F2 keeps the text, the caret at its end")
        << "F2 0 Home 1 Enter" << 2 << 2 << "130";
    QTest::newRow("Escape brings the text back") << "5 Escape" << 1 << 2 << "3";
    // The 0 makes "30" and Escape brings "3" back. It also ends the edit, so that Right moves to
    // the next cell again.
    QTest::newRow("Escape after F2") << "F2 0 Escape Right" << 1 << 3 << "3";
    QTest::newRow("Up and Down finish an edit") << "F2 1 Down" << 2 << 2 << "31";
}

void AccessibilityTest::gridKeysMoveAsInASpreadsheet()
{
    QFETCH(QString, keys);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    activate(m_main);
    QLineEdit *first = cell(m_main, 1, Wins);
    first->setFocus(Qt::TabFocusReason);
    // The words that stand for keys. Whatever is not in this table is typed as text, so a misspelt
    // key name in a data row would be typed into the cell letter by letter.
    const QMap<QString, QKeyCombination> named{
        {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},
        {"Left", Qt::Key_Left},
        {"Right", Qt::Key_Right},
        {"Home", Qt::Key_Home},
        {"End", Qt::Key_End},
        {"PgDn", Qt::Key_PageDown},
        {"C-Home", Qt::ControlModifier | Qt::Key_Home},
        {"C-End", Qt::ControlModifier | Qt::Key_End},
        {"F2", Qt::Key_F2},
        {"Enter", Qt::Key_Return},
        {"Escape", Qt::Key_Escape},
    };
    for (const QString &key : keys.split(QLatin1Char(' '))) {
        // Asked for anew at each step, because the key before may have moved the focus; keys sent
        // to the first cell would not follow the walk.
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        if (named.contains(key)) {
            const QKeyCombination pressed = named.value(key);
            QTest::keyClick(focused, pressed.key(), pressed.keyboardModifiers());
        } else {
            QTest::keyClicks(focused, key);
        }
    }
    QCOMPARE(QApplication::focusWidget(), cell(m_main, row, column));
    // The text is read from the cell where the walk began, wherever it has ended, since that is
    // the cell the data rows type into.
    QCOMPARE(first->text(), text);
}

// Makes the main() with the application object that widgets need. The class with Q_OBJECT is
// defined in a source file, so the output of moc has to be included after it.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
