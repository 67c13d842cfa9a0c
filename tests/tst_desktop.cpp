// How the windows behave for a desktop user: access keys, focus orders,
// spinners on the keyboard, colours, combo boxes, cells, message boxes and
// Qt's own texts.
#include "leagues.h"
#include "model/sort.h"
#include "model/standings.h"
#include "ui/controls.h"
#include "ui/document.h"
#include "ui/frm1.h"
#include "ui/frm10.h"
#include "ui/frm2.h"
#include "ui/frm3.h"
#include "ui/frm4.h"
#include "ui/frm5.h"
#include "ui/frm6.h"
#include "ui/frm8.h"
#include "ui/frm9.h"
#include "ui/look.h"
#include "ui/messages.h"
#include "ui/spinscrollbar.h"
#include "ui/textfields.h"
#include "ui/windows.h"
#include "windowtest.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <private/qobject_p.h>

#include <algorithm>

namespace {

// What an access key does, as a row of the table states it.
struct KeyEffect {
    enum Kind {
        Closes,            // the window closes
        Opens,             // the window numbered `window` opens
        OpensMenu,         // the main window's menu `name` drops down
        Message,           // one message box tells the user why nothing was done
        ClearsTheCells,    // the grid is emptied
        RecordsTheMatch,   // the match A 1 : 0 B counts in the grid
        NamesTheFirstTeam, // the first row's team is called `value`
        SetsAField,        // the window's field `name` holds `value`
        FirstPoints,       // the first row's points read `value`
        Focuses,           // the window's control `name` takes the focus
    };
    KeyEffect() = default;
    KeyEffect(Kind kind, int window = 0, QString name = {}, QString value = {})
        : kind(kind), window(window), name(std::move(name)), value(std::move(value))
    {
    }

    // Which of the fields below count depends on the kind: window for Opens; name for OpensMenu,
    // Focuses and SetsAField; value for SetsAField, NamesTheFirstTeam and FirstPoints. The rest
    // keep 0 or an empty text.
    Kind kind = Closes;
    int window = 0;
    QString name;
    QString value;

    // The makers below ask for just the fields their kind reads, so a row of the table cannot name
    // an effect and forget its target. Object names are Latin text; values go through UTF-8
    // because they may be Russian.
    static KeyEffect closes() { return KeyEffect(Closes); }
    static KeyEffect opens(int window) { return KeyEffect(Opens, window); }
    static KeyEffect menu(const char *name) { return KeyEffect(OpensMenu, 0, QLatin1String(name)); }
    static KeyEffect message() { return KeyEffect(Message); }
    static KeyEffect clearsTheCells() { return KeyEffect(ClearsTheCells); }
    static KeyEffect recordsTheMatch() { return KeyEffect(RecordsTheMatch); }
    static KeyEffect firstTeam(const char *name)
    {
        return KeyEffect(NamesTheFirstTeam, 0, QString(), QString::fromUtf8(name));
    }
    static KeyEffect firstPoints(const char *value)
    {
        return KeyEffect(FirstPoints, 0, QString(), QString::fromUtf8(value));
    }
    static KeyEffect focus(const char *name) { return KeyEffect(Focuses, 0, QLatin1String(name)); }
    static KeyEffect field(const char *name, const char *value)
    {
        return KeyEffect(SetsAField, 0, QLatin1String(name), QString::fromUtf8(value));
    }
};

// The access keys of the main window: the five commands and the two menus.
const QList<QPair<QChar, QString>> kMainKeys = {
    {u'С', QStringLiteral("сортировать")}, {u'М', QStringLiteral("матч")},
    {u'Н', QStringLiteral("названия")},    {u'Т', QStringLiteral("статистика")},
    {u'О', QStringLiteral("очистить")},    {u'Ф', QStringLiteral("Файл")},
    {u'П', QStringLiteral("Помощь")},      {u'У', QStringLiteral("Турнир")},
};

// Window numbers of the dialogs the loops below go through. Number 1 is the main window and is
// left out. A dialog added to the program is not covered by those loops until its number is added
// here.
const QList<int> kDialogs = {2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 14, 15};

// The access keys a window's own controls carry.
QString ownAccessKeys(QWidget *window)
{
    // Takes the letter after the first ampersand of a button's text, in capitals to match the
    // letters of kMainKeys: a button "&Закрыть" adds З. The search reaches buttons inside frames
    // too.
    QString keys;
    for (auto *button : window->findChildren<QAbstractButton *>()) {
        const int amp = button->text().indexOf(QLatin1Char('&'));
        // An ampersand at the very end marks no letter, and reading after it would go beyond the
        // text.
        if (amp >= 0 && amp + 1 < button->text().size())
            keys += button->text().at(amp + 1).toUpper();
    }
    return keys;
}

void pressAlt(QChar letter)
{
    // Keys go to the control with the focus, as from a real keyboard, or to the active window when
    // no control has it.
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    // Non-Latin keys need their text given; QTest only spells Latin ones.
    const QString text(letter.toLower());
    // The key code of a Cyrillic letter in Qt is the Unicode value of its capital, so the letters
    // passed in must be capitals; the text sent along is the small letter.
    for (QTest::KeyAction action : {QTest::Press, QTest::Release})
        QTest::sendKeyEvent(action, target, Qt::Key(letter.unicode()), text, Qt::AltModifier);
    // An access key presses its button visibly: the click follows 100 ms later.
    QTest::qWait(150);
}

// Types a text key by key; QTest::keyClicks only spells Latin letters.
void typeText(QWidget *target, const QString &text)
{
    for (QChar character : text) {
        // The key code is taken from the capital, while the text keeps the case asked for; a field
        // inserts the text, not the code.
        const auto key = Qt::Key(character.toUpper().unicode());
        for (QTest::KeyAction action : {QTest::Press, QTest::Release})
            QTest::sendKeyEvent(action, target, key, QString(character), Qt::NoModifier);
    }
}

// The name of the control that has the focus (a combo box for its text field).
QString focusName()
{
    // Climbs from the focused widget until one has a name. The inner text field of a combo box has
    // none, so its box answers for it.
    for (QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (!widget->objectName().isEmpty())
            return widget->objectName();
    }
    // No focus, or no name on the way up, gives an empty text.
    return QString();
}

QStringList openWindowNumbers()
{
    // The main window is number 1 and is counted as well, so comparing two of these lists shows a
    // window opened or closed in between.
    QStringList open;
    for (int number = 1; number <= windows::count(); ++number) {
        if (windows::window(number))
            open << QString::number(number);
    }
    return open;
}

} // namespace

// addColumn and QFETCH carry the struct as a Qt metatype. The macro has to stand outside the
// namespace and before the first use of such a column.
Q_DECLARE_METATYPE(KeyEffect)

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each row of each test, so changes one row makes to the table are
    // gone for the next.
    void init();
    void cleanupTestCase() { closeAllWindows(); }

    // First, before any dialog of this test has been built.
    void dialogsInstallNothingForTheWholeProgram();
    void windowsRunAsTheProgramRunsThem();

    void mainWindowKeysStayInTheMainWindow_data();
    void mainWindowKeysStayInTheMainWindow();
    void eachWindowRunsItsOwnKeys_data();
    void eachWindowRunsItsOwnKeys();
    void tabWalksTheLaidDownOrder_data();
    void tabWalksTheLaidDownOrder();
    void spinnersStepWithTheArrowKeys_data();
    void spinnersStepWithTheArrowKeys();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void dialogsAreGrey();
    void framesLookAsTheirStyleSheetDrewThem_data();
    void framesLookAsTheirStyleSheetDrewThem();
    void escapeClosesEachDialog();
    void typedTeamNameIsUsedAsTyped_data();
    void typedTeamNameIsUsedAsTyped();
    void writtenCellTextIsShownWhole_data();
    void writtenCellTextIsShownWhole();
    void messageBoxIsAsWideAsItsTitle_data();
    void messageBoxIsAsWideAsItsTitle();
    void messageBoxWrapsALongNameWhole_data();
    void messageBoxWrapsALongNameWhole();
    void qtTextsAreRussian_data();
    void qtTextsAreRussian();

private:
    // Set by init before each row; the tests take it from here and do not delete it.
    frm1 *m_main = nullptr;
};

// Filters installed on the application see every event of every window.
int applicationFilterCount()
{
    // The list of filters is kept in Qt's private object data, read here through a private header,
    // so this function may need a change with another Qt release.
    const QObjectPrivate *application = QObjectPrivate::get(QCoreApplication::instance());
    // The extra data is created when first needed; none means that no filter has been installed.
    if (!application->extraData)
        return 0;
    const auto &filters = application->extraData->eventFilters;
    // The list holds guarded pointers, which turn null when a filter is destroyed. Taking the
    // length of the list would count those as well.
    return int(std::count_if(filters.cbegin(), filters.cend(),
                             [](const QPointer<QObject> &filter) { return !filter.isNull(); }));
}

void DesktopTest::dialogsInstallNothingForTheWholeProgram()
{
    // Counted before the first dialog opens and again with the windows still open, so a filter
    // that a dialog puts on the application shows whether or not it would go away with the dialog.
    const int before = applicationFilterCount();
    for (int number = 1; number <= windows::count(); ++number) {
        // Numbers without an open function are skipped.
        if (windows::entry(number).open)
            QVERIFY(openWindow(m_main, number));
    }
    QCOMPARE(applicationFilterCount(), before);
}

void DesktopTest::windowsRunAsTheProgramRunsThem()
{
    QCOMPARE(QApplication::font(), classicFont());
    QCOMPARE(QApplication::applicationName(), QStringLiteral("velmar"));
    QVERIFY(!QApplication::quitOnLastWindowClosed());
    // Without a loaded translation Qt hands back the English source text, so one Cyrillic letter
    // is proof enough that the Russian one is in use.
    const QString undo = QCoreApplication::translate("QLineEdit", "&Undo");
    QVERIFY2(undo.contains(QRegularExpression(QStringLiteral("[А-Яа-я]"))), qPrintable(undo));
}

void DesktopTest::init()
{
    m_main = openMainWindow();
    // The rows are out of order: A has 0 points, B 3 and C 1, so a sort brings B to the top. A has
    // one game, a loss, which the recorded match later raises to two.
    Table table = league(QStringLiteral("A 0 0 1 0 2; B 1 0 0 2 0; C 0 1 0 1 1"));
    loadTable(m_main, table);
}

void DesktopTest::mainWindowKeysStayInTheMainWindow_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QChar>("letter");
    // Every dialog is paired with every main window key, 12 × 8 = 96 rows; the row name tells
    // letter, command and window.
    for (int window : kDialogs) {
        for (const auto &[letter, command] : kMainKeys) {
            const QByteArray name = QStringLiteral("Alt+%1 (main window's %2) in frm%3")
                                        .arg(letter)
                                        .arg(command)
                                        .arg(window)
                                        .toUtf8();
            QTest::newRow(name.constData()) << window << letter;
        }
    }
}

void DesktopTest::mainWindowKeysStayInTheMainWindow()
{
    QFETCH(int, window);
    QFETCH(QChar, letter);
    QWidget *dialog = openWindow(m_main, window);
    activate(dialog);
    // A dialog may use the same letter for a button of its own, as the names form does with О. Its
    // effect there is no leak from the main window, so the pair is skipped.
    if (ownAccessKeys(dialog).contains(letter))
        QSKIP("the window's own command has this key");
    MessageRecorder recorder;
    // Grid, open windows and typed text are noted before the key and compared after it; none of
    // them may change.
    const QStringList grid = gridRows(m_main, 3);
    const QStringList open = openWindowNumbers();
    // Nor is the letter typed into the field that has the focus.
    auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    // The focus may rest on the combo box itself instead of its inner text field. A box without
    // such a field gives null, and the text then counts as empty both times.
    if (auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget()))
        field = combo->lineEdit();
    const QString typed = field ? field->text() : QString();

    pressAlt(letter);

    QCOMPARE(field ? field->text() : QString(), typed);
    QCOMPARE(gridRows(m_main, 3), grid);
    QCOMPARE(openWindowNumbers(), open);
    // A menu dropped down by the key would be the active popup.
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(recorder.messages.isEmpty());
}

void DesktopTest::eachWindowRunsItsOwnKeys_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<KeyEffect>("effect");
    using E = KeyEffect;
    // B's 3 points put it above A's 0.
    QTest::newRow("main: Alt+С sorts") << 1 << QChar(u'С') << E::firstTeam("B");
    QTest::newRow("main: Alt+М opens the match") << 1 << QChar(u'М') << E::opens(3);
    QTest::newRow("main: Alt+Н opens the names") << 1 << QChar(u'Н') << E::opens(2);
    QTest::newRow("main: Alt+Т opens the statistics") << 1 << QChar(u'Т') << E::opens(9);
    QTest::newRow("main: Alt+О clears the cells") << 1 << QChar(u'О') << E::clearsTheCells();
    QTest::newRow("main: Alt+Ф opens the file menu") << 1 << QChar(u'Ф') << E::menu("mnufile");
    QTest::newRow("main: Alt+П opens the help menu") << 1 << QChar(u'П') << E::menu("mnuhelp");
    // The test has typed Новая into the first name field, and the command writes it to the first
    // row.
    QTest::newRow("names: Alt+Д adds") << 2 << QChar(u'Д') << E::firstTeam("Новая");
    QTest::newRow("names: Alt+О clears the form") << 2 << QChar(u'О') << E::field("txtn(1)", "");
    QTest::newRow("names: Alt+З closes") << 2 << QChar(u'З') << E::closes();
    QTest::newRow("match: Alt+Д adds the result") << 3 << QChar(u'Д') << E::recordsTheMatch();
    QTest::newRow("match: Alt+З closes") << 3 << QChar(u'З') << E::closes();
    // The test fills in nothing in this window, and the command then ends in a message.
    QTest::newRow("file window: Alt+О opens the file") << 4 << QChar(u'О') << E::message();
    QTest::newRow("file window: Alt+З closes") << 4 << QChar(u'З') << E::closes();
    QTest::newRow("help: Alt+З closes") << 5 << QChar(u'З') << E::closes();
    // Latin O and Cyrillic О look the same but have different codes. The about window answers to
    // the Latin one; the new table window uses both, for two different commands.
    QTest::newRow("about: Alt+O (Latin) closes") << 6 << QChar(u'O') << E::closes();
    QTest::newRow("new table: Alt+O (Latin) confirms") << 8 << QChar(u'O') << E::message();
    QTest::newRow("new table: Alt+О clears the form") << 8 << QChar(u'О') << E::field("txt2", "0");
    QTest::newRow("new table: Alt+З closes") << 8 << QChar(u'З') << E::closes();
    QTest::newRow("statistics: Alt+З closes") << 9 << QChar(u'З') << E::closes();
    // A has 0 points before; the test types a deduction of 2, which gives −2.
    QTest::newRow("deductions: Alt+П applies") << 10 << QChar(u'П') << E::firstPoints("-2");
    QTest::newRow("deductions: Alt+З closes") << 10 << QChar(u'З') << E::closes();
    QTest::newRow("main: Alt+У opens the tournament menu")
        << 1 << QChar(u'У') << E::menu("mnutour");
    QTest::newRow("cross table: Alt+З closes") << 12 << QChar(u'З') << E::closes();
    QTest::newRow("matches: Alt+И corrects, with nothing to correct says so")
        << 11 << QChar(u'И') << E::message();
    QTest::newRow("matches: Alt+У deletes, with nothing to delete says so")
        << 11 << QChar(u'У') << E::message();
    QTest::newRow("matches: Alt+К goes to the filter") << 11 << QChar(u'К') << E::focus("txtflt");
    QTest::newRow("matches: Alt+З closes") << 11 << QChar(u'З') << E::closes();
    QTest::newRow("calendar: Alt+С composes, without the games says so")
        << 14 << QChar(u'С') << E::message();
    QTest::newRow("calendar: Alt+П moves, with nothing to move says so")
        << 14 << QChar(u'П') << E::message();
    QTest::newRow("calendar: Alt+Т goes to the round") << 14 << QChar(u'Т') << E::focus("txtt");
    QTest::newRow("calendar: Alt+З closes") << 14 << QChar(u'З') << E::closes();
    QTest::newRow("calendar: Alt+И opens the import") << 14 << QChar(u'И') << E::opens(15);
    QTest::newRow("import: Alt+И with no file read says so") << 15 << QChar(u'И') << E::message();
    QTest::newRow("import: Alt+З closes") << 15 << QChar(u'З') << E::closes();
}

void DesktopTest::eachWindowRunsItsOwnKeys()
{
    QFETCH(int, window);
    QFETCH(QChar, letter);
    QFETCH(KeyEffect, effect);
    QWidget *active = openWindow(m_main, window);
    activate(active);
    // Fields are filled by looking for their names: a window without them is left as it opened, so
    // one test serves every row.
    if (auto *name = active->findChild<QLineEdit *>(QStringLiteral("txtn(1)")))
        name->setText(QStringLiteral("Новая"));
    // Object names are matched by case: Com1 belongs to the match window, while the statistics
    // window has com1 and is not touched.
    if (auto *first = active->findChild<QComboBox *>(QStringLiteral("Com1"))) {
        first->setEditText(QStringLiteral("A"));
        active->findChild<QComboBox *>(QStringLiteral("Com2"))->setEditText(QStringLiteral("B"));
        active->findChild<QLineEdit *>(QStringLiteral("txt1"))->setText(QStringLiteral("1"));
        active->findChild<QLineEdit *>(QStringLiteral("txt2"))->setText(QStringLiteral("0"));
    }
    // The match window has a txt2 too, holding a score, so the window number is checked as well.
    if (auto *count = active->findChild<QLineEdit *>(QStringLiteral("txt2")); count && window == 8)
        count->setText(QStringLiteral("5"));
    if (auto *deducted = active->findChild<QLineEdit *>(QStringLiteral("txtd(1)")))
        deducted->setText(QStringLiteral("2"));
    // Created after the fields are filled and before the key is sent, so it records what the key
    // brings up.
    MessageRecorder recorder;
    // Closing may delete the window; the guarded pointer then turns null instead of pointing at
    // freed memory.
    const QPointer<QWidget> watched = active;

    pressAlt(letter);

    // The button an access key presses is clicked once its press has shown,
    // a moment later: each effect is awaited, not assumed after a fixed pause.
    switch (effect.kind) {
    case KeyEffect::Closes:
        // Deleted and merely hidden both count as closed.
        QTRY_VERIFY(!watched || !watched->isVisible());
        break;
    case KeyEffect::Opens:
        QTRY_VERIFY(windows::window(effect.window));
        break;
    case KeyEffect::OpensMenu: {
        auto *menu = m_main->findChild<QMenu *>(effect.name);
        QTRY_VERIFY(menu->isVisible());
        // An open menu is a popup and would take the keys meant for the next row.
        menu->close();
        break;
    }
    case KeyEffect::Message:
        // Returns at once, because the check after the switch demands that no message appeared.
        QTRY_COMPARE(recorder.messages.size(), 1);
        return;
    case KeyEffect::ClearsTheCells:
        // B's cell held one win before, so an empty text shows that the cells were emptied and not
        // set to zero.
        QTRY_COMPARE(m_main->txt(Table::cellIndex(2, Wins))->text(), QString());
        break;
    case KeyEffect::RecordsTheMatch:
        // A has one game from its loss; the recorded match makes it two.
        QTRY_COMPARE(m_main->txt(Table::cellIndex(1, Games))->text(), QStringLiteral("2"));
        break;
    case KeyEffect::NamesTheFirstTeam:
        QTRY_COMPARE(m_main->lab(1)->text(), effect.value);
        break;
    case KeyEffect::SetsAField:
        QTRY_COMPARE(active->findChild<QLineEdit *>(effect.name)->text(), effect.value);
        break;
    case KeyEffect::FirstPoints:
        QTRY_COMPARE(m_main->txt(Table::cellIndex(1, Points))->text(), effect.value);
        break;
    case KeyEffect::Focuses:
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), effect.name);
        break;
    }
    // For the effects that reach this point a message box is a failure, even if the effect itself
    // took place.
    QVERIFY(recorder.messages.isEmpty());
}

void DesktopTest::tabWalksTheLaidDownOrder_data()
{
    // The focus order as laid down, and the stops of Tab along it: Tab enters
    // a group of options once, at its chosen option (the first in the order
    // when none is chosen), and the arrow keys move within the group.
    QTest::addColumn<int>("window");
    // The first list is the chain Qt holds, including options that Tab passes over; the second is
    // what a user meets by pressing Tab. The two are equal for the windows here without option
    // groups.
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QStringList>("stops");
    // opt1 is in the chain but is no stop: Tab enters the group at opt2 alone.
    QTest::newRow("new table") << 8 << QStringList{"cmd1", "cmd2",  "cmd3", "opt2", "opt1",
                                                   "txt1", "hsck1", "txt2", "txt3", "hsck2"}
                               << QStringList{"cmd1",  "cmd2", "cmd3", "opt2", "txt1",
                                              "hsck1", "txt2", "txt3", "hsck2"};
    // The match follows the screen: a team, its score, the other score, the other team.
    const QStringList match{"Com1", "txt1", "txt2", "Com2", "cmd1",
                            "cmd2", "cmd3", "txtt", "txtdt"};
    QTest::newRow("match") << 3 << match << match;
    const QStringList matches{"lstm",  "comh", "txth", "txta", "coma",  "txtt",
                              "txtdt", "cmdi", "cmdu", "cmd3", "txtflt"};
    QTest::newRow("matches") << 11 << matches << matches;
    const QStringList calendar{"lstk", "comh", "coma", "txtt", "txtdt", "cmds",
                               "cmda", "cmdp", "cmdu", "cmdm", "cmd3"};
    QTest::newRow("calendar") << 14 << calendar << calendar;
    const QStringList import{"txtf", "cmdr", "grdn", "lstp", "cmdi", "cmd3"};
    QTest::newRow("import") << 15 << import << import;
    // There are as many name fields as teams in the loaded table, three here; the buttons follow,
    // cmd2 before cmd1.
    QStringList names;
    for (int row = 1; row <= 3; ++row)
        names << indexedName(QStringLiteral("txtn"), row);
    names << QStringList{"cmd2", "cmd1", "cmd3"};
    QTest::newRow("names of three teams") << 2 << names << names;
    // txthlp stands between opt1 and opt2 in the chain. Tab goes from the chosen topic to the text
    // and then straight to the button, past the five other topics.
    QTest::newRow("help, the first topic chosen")
        << 5 << QStringList{"opt1", "txthlp", "opt2", "opt3", "opt4", "opt5", "opt6", "cmd1"}
        << QStringList{"opt1", "txthlp", "cmd1"};
    // The leader lines, frame by frame, come before "Закрыть".
    QStringList leaders;
    // The lines numbered by tens come in pairs, 10 and 11 up to 30 and 31, and those numbered 1 to
    // 6 follow; sorting the indexes would break the expected order.
    for (int index : {10, 11, 20, 21, 30, 31, 1, 2, 3, 4, 5, 6})
        leaders << indexedName(QStringLiteral("labp"), index);
    QTest::newRow("statistics") << 9
                                << QStringList{"com1", "opt1", "opt2", "hsck", "chkk"} + leaders +
                                       QStringList{"cmd1", "txt1"}
                                << QStringList{"com1", "opt1", "hsck"} + leaders +
                                       QStringList{"cmd1", "txt1"};
}

void DesktopTest::tabWalksTheLaidDownOrder()
{
    QFETCH(int, window);
    QFETCH(QStringList, order);
    QFETCH(QStringList, stops);
    if (window == 9) {
        // The statistics on a table they can read, its games filled in as
        // their command leaves it: an empty leader line is no Tab stop.
        Table table = m_main->document()->table();
        fillEmptyCells(table);
        loadTable(m_main, table);
    }
    QWidget *dialog = openWindow(m_main, window);
    activate(dialog);
    // Both walks below start from the focused control, so the window has to open with the focus on
    // the first of the list.
    QCOMPARE(focusName(), order.first());

    QStringList chain;
    QWidget *widget = QApplication::focusWidget();
    // The chain is a ring through the window's widgets. Names not in the expected list are passed
    // over and a repeated name is taken once; the loop ends on coming back to the start. An extra
    // control is therefore not noticed here but by the Tab walk below.
    do {
        if (order.contains(widget->objectName()) && !chain.contains(widget->objectName()))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != QApplication::focusWidget());
    QCOMPARE(chain, order);

    QStringList walked{focusName()};
    // One Tab per stop brings the focus round to the start, so the walk has one entry more than
    // the stops. Each key goes to the control that the one before it focused.
    for (int step = 0; step < stops.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << focusName();
    }
    // A whole cycle, back to where the window opened.
    QCOMPARE(walked, stops + QStringList{stops.first()});
}

void DesktopTest::spinnersStepWithTheArrowKeys_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("spinner");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    // The count starts at the three teams of the loaded table, so one step down gives 2.
    QTest::newRow("main: team count down from the three teams shown")
        << 1 << "hsck" << int(Qt::Key_Down) << "kolvo"
        << "2";
    QTest::newRow("new table: team count down") << 8 << "hsck1" << int(Qt::Key_Down) << "txt2"
                                                << "19";
    // 20 is both the opening value and the upper limit, so the step changes nothing.
    QTest::newRow("new table: team count up at 20 stays")
        << 8 << "hsck1" << int(Qt::Key_Up) << "txt2"
        << "20";
    QTest::newRow("new table: games up") << 8 << "hsck2" << int(Qt::Key_Up) << "txt3"
                                         << "31";
    QTest::newRow("statistics: games up") << 9 << "hsck" << int(Qt::Key_Up) << "txt1"
                                          << "2";
}

void DesktopTest::spinnersStepWithTheArrowKeys()
{
    QFETCH(int, window);
    QFETCH(QString, spinner);
    QFETCH(int, key);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    QWidget *active = openWindow(m_main, window);
    activate(active);
    auto *spin = active->findChild<SpinScrollBar *>(spinner);
    // The spinner has to be reachable by Tab, or its arrow keys would be of no use without a
    // mouse.
    QVERIFY(spin->focusPolicy() & Qt::TabFocus);
    const QImage unfocused = spin->grab().toImage();
    active->setAttribute(Qt::WA_KeyboardFocusChange); // as the Tab key leaves it
    spin->setFocus(Qt::TabFocusReason);
    // Focus may arrive a moment later, so it is awaited before the second picture is taken and the
    // key is sent.
    QTRY_COMPARE(QApplication::focusWidget(), spin);
    // The spinner that takes the keys shows a focus mark.
    QVERIFY(spin->grab().toImage() != unfocused);
    QTest::keyClick(spin, Qt::Key(key));
    QCOMPARE(active->findChild<QLineEdit *>(field)->text(), expected);
}

void DesktopTest::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    // Return on the main block and Enter on the keypad are different key codes in Qt, so each has
    // its own row.
    QTest::newRow("Enter on the new table's Очистить") << 8 << "cmd2" << int(Qt::Key_Return);
    QTest::newRow("keypad Enter on the new table's Очистить") << 8 << "cmd2" << int(Qt::Key_Enter);
    QTest::newRow("Space on the new table's Очистить") << 8 << "cmd2" << int(Qt::Key_Space);
}

void DesktopTest::enterPressesTheFocusedButton()
{
    QFETCH(int, window);
    QFETCH(QString, button);
    QFETCH(int, key);
    QWidget *active = openWindow(m_main, window);
    activate(active);
    auto *pressed = active->findChild<QPushButton *>(button);
    pressed->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pressed, Qt::Key(key));
    // The form opens with 20 in txt2, as the spinner rows show; 0 there means that the button's
    // action has run.
    QCOMPARE(active->findChild<QLineEdit *>(QStringLiteral("txt2"))->text(), QStringLiteral("0"));
}

void DesktopTest::dialogsAreGrey()
{
    for (int window : kDialogs) {
        QWidget *dialog = openWindow(m_main, window);
        QCOMPARE(dialog->palette().color(QPalette::Window), QColor(224, 224, 224));
        QCOMPARE(dialog->palette().color(QPalette::Button), QColor(224, 224, 224));
        QVERIFY(dialog->autoFillBackground());
        // The style caches the pictures of a dialog's buttons and frames by
        // their palette: a later opening must draw with the same one, not
        // draw them all again and add them to the cache.
        const qint64 first = dialog->findChild<QPushButton *>()->palette().cacheKey();
        const QPointer<QWidget> closed = dialog;
        dialog->close();
        // The deletion that follows closing waits for the event loop. Sending the deferred
        // deletions here destroys the dialog now, so the next opening has to build a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(closed.isNull());
        QWidget *again = openWindow(m_main, window);
        // A palette built afresh with equal colours has another key; the same key means that both
        // openings share one palette.
        QCOMPARE(again->findChild<QPushButton *>()->palette().cacheKey(), first);
        QCOMPARE(again->findChild<QPushButton *>()->palette().color(QPalette::Button),
                 QColor(224, 224, 224));
    }
    // The main window must keep its own, darker grey after the dialogs have set theirs.
    QCOMPARE(m_main->palette().color(QPalette::Window), QColor(192, 192, 192));
    QCOMPARE(m_main->palette().color(QPalette::Button), QColor(192, 192, 192));
}

void DesktopTest::framesLookAsTheirStyleSheetDrewThem_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::newRow("a short title") << QStringLiteral("Мячи") << QSize(377, 121);
    QTest::newRow("a title with a colon") << QStringLiteral("Название турнира:") << QSize(273, 41);
    QTest::newRow("a long title") << QStringLiteral("Количество игр каждой команды:")
                                  << QSize(273, 49);
    QTest::newRow("a narrow frame") << QStringLiteral("Количество команд:") << QSize(161, 57);
}

// The program draws its frames itself; they look, to the pixel, as a style
// sheet with the same line and title draws them, the controls in them too,
// with Qt's standard palette in place of the window's grey.
void DesktopTest::framesLookAsTheirStyleSheetDrewThem()
{
    QFETCH(QString, title);
    QFETCH(QSize, size);
    QWidget window;
    // Room for two frames side by side with 10 pixels at the edges and between them: 10 + w + 10 +
    // w + 10. For a width of 377 that is 784, with the second frame at 397.
    window.resize(2 * size.width() + 30, size.height() + 20);
    // The empty rectangle is not the final place; both frames are resized and moved below.
    QGroupBox *drawn = makeFrame(&window, QStringLiteral("drawn"), title, QRect());
    auto *styled = new QGroupBox(title, &window);
    styled->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 0.5em; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
    // The same controls go into both frames, so the comparison also covers how a frame's style and
    // palette affect what it holds.
    for (QGroupBox *frame : {drawn, styled}) {
        frame->resize(size);
        // A control of each kind the frames hold, in the same place.
        (new QRadioButton(QStringLiteral("Очки/Мячи/Победы"), frame))->setGeometry(8, 16, 130, 17);
        (new QLineEdit(QStringLiteral("20"), frame))->setGeometry(8, 34, 57, 19);
        auto *button = new QPushButton(QStringLiteral(">>>"), frame);
        button->setGeometry(88, 34, 41, 19);
        // A button that cannot take the focus cannot be drawn with a focus mark in one frame and
        // without it in the other.
        button->setFocusPolicy(Qt::NoFocus);
    }
    drawn->move(10, 10);
    styled->move(size.width() + 20, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Both pieces are cut from one picture, so they show the same moment at the same scale. Images
    // compare by pixel: a single differing dot fails the test.
    const QImage image = window.grab().toImage();
    const QImage ours = image.copy(QRect(drawn->pos(), size));
    const QImage theirs = image.copy(QRect(styled->pos(), size));
    QCOMPARE(ours, theirs);

    // In a grey dialog, the controls in its frames keep the standard palette.
    QWidget *dialog = windows::open<frm8>(m_main);
    auto *option =
        dialog->findChild<QGroupBox *>(QStringLiteral("Frame4"))->findChild<QRadioButton *>();
    QVERIFY(option);
    // Checked first, because standard colours inside the frame would prove little if the dialog
    // around it were not grey.
    QCOMPARE(dialog->palette().color(QPalette::Button),
             QColor(kDialogGrey, kDialogGrey, kDialogGrey));
    // A child normally takes over colours set on its window. These three roles must match the
    // application's palette instead, so the grey has to stop at the frame.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Mid})
        QCOMPARE(option->palette().color(role), QApplication::palette().color(role));
}

void DesktopTest::escapeClosesEachDialog()
{
    // Escape must close a dialog without changing the table, which the last check compares with
    // this copy.
    const Table before = m_main->snapshot();
    for (int window : kDialogs) {
        QPointer<QWidget> dialog = openWindow(m_main, window);
        activate(dialog);
        // The key goes to the control a user would be in, or to the dialog when none has the
        // focus. The dialog has to close even when a text field or a list gets the key first.
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog.data(),
                        Qt::Key_Escape);
        // Carries out the pending deletion; the guarded pointer is then null if the dialog was
        // closed and deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(!dialog, qPrintable(QStringLiteral("frm%1 stays open").arg(window)));
    }
    QVERIFY(m_main->isVisible());
    QVERIFY(m_main->snapshot() == before);
}

void DesktopTest::typedTeamNameIsUsedAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("gamesOfRows");
    // The expected text is the games of row 1, Динамо-2, and of row 2, Динамо. With 0 1 the match
    // was counted in the second row, although the first begins with the same letters.
    QTest::newRow("a name that begins another goes to its own row") << "Динамо"
                                                                    << "0 1";
    QTest::newRow("the longer name goes to its row") << "Динамо-2"
                                                     << "1 0";
    // A refused match writes nothing, so both cells stay empty and just the space between them is
    // left.
    QTest::newRow("another case names no team and is refused") << "динамо"
                                                               << " ";
}

void DesktopTest::typedTeamNameIsUsedAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, gamesOfRows);
    loadTable(m_main,
              league(QStringLiteral("Динамо-2 0 0 0 0 0; Динамо 0 0 0 0 0; Искра 0 0 0 0 0")));
    auto *match = windows::open<frm3>(m_main);
    activate(match);
    auto *com1 = match->findChild<QComboBox *>(QStringLiteral("Com1"));
    auto *com2 = match->findChild<QComboBox *>(QStringLiteral("Com2"));
    com1->lineEdit()->clear();
    // Typed key by key, because setting the text at once would pass by any completion that might
    // turn Динамо into Динамо-2 or change the case.
    typeText(com1->lineEdit(), typed);
    QCOMPARE(com1->currentText(), typed);
    com2->setEditText(QStringLiteral("Искра"));
    match->findChild<QLineEdit *>(QStringLiteral("txt1"))->setText(QStringLiteral("1"));
    match->findChild<QLineEdit *>(QStringLiteral("txt2"))->setText(QStringLiteral("0"));
    MessageRecorder recorder;
    clickNamed(match, QStringLiteral("cmd1"));
    QCOMPARE(m_main->txt(Table::cellIndex(1, Games))->text() + QLatin1Char(' ') +
                 m_main->txt(Table::cellIndex(2, Games))->text(),
             gamesOfRows);
    // A refused name must bring a message that quotes it as typed; a recorded match must bring no
    // message.
    QCOMPARE(recorder.lastText(), gamesOfRows == QLatin1String(" ")
                                      ? QStringLiteral("Команды «%1» нет в таблице.").arg(typed)
                                      : QString());

    // The statistics window's team box keeps a typed name as well.
    auto *statistics = windows::open<frm9>(m_main);
    activate(statistics);
    clickNamed(statistics, QStringLiteral("opt1"));
    auto *team = statistics->findChild<QComboBox *>(QStringLiteral("com1"));
    // The name need not be in the table for this box to keep it, as the row in small letters
    // shows.
    typeText(team->lineEdit(), typed);
    QCOMPARE(team->currentText(), typed);
}

void DesktopTest::writtenCellTextIsShownWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");
    QTest::newRow("goals of 1004") << "1004" << int(GoalsFor);
    QTest::newRow("points of 1004, bold") << "1004" << int(Points);
    QTest::newRow("a negative goal count") << "-999" << int(GoalsAgainst);
    QTest::newRow("three digits") << "999" << int(Wins);
    QTest::newRow("two digits keep the usual font") << "12" << int(Wins);
}

void DesktopTest::writtenCellTextIsShownWhole()
{
    QFETCH(QString, text);
    QFETCH(int, column);
    QLineEdit *cell = m_main->txt(Table::cellIndex(1, column));
    // A copy taken before the new text is loaded; the checks below compare the cell's later font
    // with it.
    const QFont usual = cell->font();
    Table table = m_main->snapshot();
    table.cell(1, column) = text;
    loadTable(m_main, table);
    // The width is measured in the font the cell has now, not the usual one: the cell may change
    // its font to make a long number fit, but the weight must stay, so that bold points remain
    // bold.
    QVERIFY2(QFontMetrics(cell->font()).horizontalAdvance(text) <= textRoom(cell),
             qPrintable(cell->font().toString()));
    QCOMPARE(cell->font().bold(), usual.bold());
    // Two digits must leave the usual font untouched. For longer texts the font is left open, as
    // long as the text fits.
    if (text.size() <= 2)
        QCOMPARE(cell->font(), usual);

    // A short text again takes the usual font back.
    table.cell(1, column) = QStringLiteral("5");
    // The cell must go back to exactly the font it had, or one long number would leave it altered
    // for good.
    loadTable(m_main, table);
    QCOMPARE(cell->font(), usual);
}

void DesktopTest::messageBoxIsAsWideAsItsTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // The texts in both rows are a single letter, so the width of the box cannot come from them.
    QTest::newRow("champion") << championTitle() << "A";
    QTest::newRow("refusal") << messages::warningTitle() << "x";
}

void DesktopTest::messageBoxIsAsWideAsItsTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    auto box = messages::makeBox(m_main, title, text, messages::Icon::Exclamation);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QFont bold = box->font();
    bold.setBold(true);
    // The box has to be more than a quarter wider than its title in bold: for a title of 200
    // pixels, over 250. Multiplying before dividing keeps the loss in whole numbers small.
    QVERIFY2(box->width() > QFontMetrics(bold).horizontalAdvance(title) * 5 / 4,
             qPrintable(QString::number(box->width())));
    QCOMPARE(box->windowTitle(), title);
    box->close();
}

void DesktopTest::messageBoxWrapsALongNameWhole_data()
{
    QTest::addColumn<QString>("text");
    // 129 characters without a space, which word wrapping alone cannot break.
    const QString longName = QString(125, QChar(0x427)) + QStringLiteral(".tab");
    QTest::newRow("the unsaved question naming a long file")
        << QStringLiteral("Таблица «%1» не сохранена. Сохранить её перед выходом?").arg(longName);
    // The folder and the long name join into one path without a space from the first slash to the
    // end.
    QTest::newRow("a save refused in a deep folder") << messages::notDone(
        QStringLiteral("Таблица не сохранена в файл"),
        QStringLiteral("/home/секретарь/Документы/Первенство_области_по_футболу/"
                       "сезон_2026_весна/") +
            longName,
        QStringLiteral("Имя файла длиннее, чем позволяет система."));
    // The emoji takes two UTF-16 units and follows 60 letters without a break, so a break point
    // placed by counting units could fall between its halves.
    QTest::newRow("an unbroken team name with a character outside the code page")
        << QStringLiteral("Название «%1😀» нельзя сохранить.").arg(QString(60, QChar(0x41C)));
}

void DesktopTest::messageBoxWrapsALongNameWhole()
{
    QFETCH(QString, text);
    auto box = messages::makeBox(m_main, messages::warningTitle(), text, messages::Icon::Warning);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    // Qt gives this name to the label that holds a message box's text; the null check below
    // catches a Qt that names it otherwise.
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    // Every line of the text, as the label lays it out, fits in the label,
    // and the label fits in the box: nothing is cut at an edge.
    const QRect laidOut =
        QFontMetrics(label->font())
            .boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, label->text());
    // The height of 100000 leaves the number of lines practically unlimited, so just the width can
    // run out. A word that cannot be broken makes the laid-out rectangle wider than the label.
    QVERIFY2(laidOut.width() <= label->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(laidOut.width()).arg(label->width())));
    QVERIFY(box->rect().contains(label->geometry()));
    // The whole text is there, no character split in two.
    const QString shown = label->text();
    // The box may add zero-width spaces as places to break a long word. They are invisible, and
    // taking them out must give back the text unchanged.
    QCOMPARE(QString(shown).remove(QChar(0x200B)), text);
    // A character of two units has to keep them side by side: a first half must be followed at
    // once by a second half, with no break point between them.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown.at(i).isHighSurrogate())
            QVERIFY(i + 1 < shown.size() && shown.at(i + 1).isLowSurrogate());
    }
    box->close();
}

void DesktopTest::qtTextsAreRussian_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("english");
    // The context is the Qt class that owns the text, and the text must be spelled as Qt spells
    // it, ampersand included, or no translation is found.
    QTest::newRow("text field: undo") << "QLineEdit"
                                      << "&Undo";
    QTest::newRow("text field: paste") << "QLineEdit"
                                       << "&Paste";
    QTest::newRow("text field: select all") << "QLineEdit"
                                            << "Select All";
    QTest::newRow("multi-line text: copy") << "QWidgetTextControl"
                                           << "&Copy";
    QTest::newRow("scroll bar: scroll here") << "QScrollBar"
                                             << "Scroll here";
    QTest::newRow("scroll bar: top") << "QScrollBar"
                                     << "Top";
    QTest::newRow("scroll bar: page down") << "QScrollBar"
                                           << "Page down";
}

void DesktopTest::qtTextsAreRussian()
{
    QFETCH(QString, context);
    QFETCH(QString, english);
    // translate returns the English text itself when it finds nothing, so equality means a missing
    // translation.
    const QString shown =
        QCoreApplication::translate(context.toLatin1().constData(), english.toLatin1().constData());
    QVERIFY2(shown != english, "Qt's Russian translations are not installed");
    QVERIFY2(shown.contains(QRegularExpression(QStringLiteral("[А-Яа-я]"))), qPrintable(shown));

    // The context menu a user opens on a field shows it.
    if (context == QLatin1String("QLineEdit")) {
        QLineEdit field;
        // The caller owns this menu. It is declared after the field and so destroyed before it.
        std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        QStringList texts;
        for (QAction *action : menu->actions())
            texts << action->text();
        // A shortcut may follow a tab in a menu entry, so the translated text is looked for up to
        // its first tab and anywhere in the joined entries.
        QVERIFY2(texts.join(QLatin1Char('|')).contains(shown.section(QLatin1Char('\t'), 0, 0)),
                 qPrintable(texts.join(QLatin1Char('|'))));
    }
}

// Widgets are built and shown here, so a full QApplication is needed, unlike in the tests of the
// model.
QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
