#include "golden.h"
#include "storage/tablefile.h"
#include "ui/document.h"
#include "ui/frm1.h"
#include "ui/frm4.h"
#include "ui/frm8.h"
#include "ui/replacing.h"
#include "ui/windows.h"
#include "windowtest.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>

namespace {

// What happens to the table or its file before the command is given.
enum class Before {
    Nothing,
    Opened,               // opened from liga.tab, unchanged
    OpenedAndChanged,     // opened from liga.tab, then cleared
    ChangedOutside,       // opened, cleared, and liga.tab rewritten by another program
    RemovedOutside,       // opened, cleared, and liga.tab removed
    FolderGone,           // opened, cleared, and the folder of liga.tab removed
    CountOutOfStep,       // opened, and the spinner moved without ">>>"
    ChangedWithoutFile,   // no file, cleared
    TypedWithoutFinishing // opened, and a cell typed into, the typing not finished
};

// The bytes another program writes into liga.tab.
const QByteArray kOtherBytes = QByteArrayLiteral("written by another program\r\n");

} // namespace

Q_DECLARE_METATYPE(Before)
Q_DECLARE_METATYPE(messages::Choice)

class FileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase() { closeAllWindows(); }

    void fileMenuHasItsCommandsAndKeys();
    void ctrlSSavesToTheOpenFile_data();
    void ctrlSSavesToTheOpenFile();
    void titleNamesTheFileAndMarksChanges_data();
    void titleNamesTheFileAndMarksChanges();
    void unsavedQuestionOffersToSave_data();
    void unsavedQuestionOffersToSave();
    void recentTablesAreKeptAndReopened();
    void aLongRecentPathIsShortenedInTheMiddle();
    void undoingAnOpenTakesItsFileBack();
    void droppedTableOpens_data();
    void droppedTableOpens();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QAction *action(const char *name) const
    {
        return m_main->findChild<QAction *>(QString::fromLatin1(name));
    }
    // liga.tab holds the three-team table, opened into the main window.
    void openLiga();
    void prepare(Before before);
    QString shownTitle() const { return m_main->windowHandle()->title(); }
    QByteArray bytesOf(const QString &name) const;

    QTemporaryDir m_dir;
    frm1 *m_main = nullptr;
};

void FileCommandsTest::init()
{
    QVERIFY(m_dir.isValid());
    QDir(m_dir.path()).removeRecursively();
    QVERIFY(QDir().mkpath(path(QStringLiteral("sub"))));
    m_main = openMainWindow();
    activate(m_main);
}

void FileCommandsTest::cleanup()
{
    closeAllWindows();
}

QByteArray FileCommandsTest::bytesOf(const QString &name) const
{
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void FileCommandsTest::openLiga()
{
    QFile file(path(QStringLiteral("sub/liga.tab")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(golden(QStringLiteral("three_teams.tab")));
    file.close();
    QVERIFY(frm4::openGiven(m_main, file.fileName()));
}

void FileCommandsTest::prepare(Before before)
{
    if (before == Before::Nothing)
        return;
    if (before == Before::ChangedWithoutFile) {
        m_main->txt(1)->setText(QStringLiteral("7"));
        m_main->finishEdits();
        return;
    }
    openLiga();
    switch (before) {
    case Before::OpenedAndChanged:
    case Before::ChangedOutside:
    case Before::RemovedOutside:
    case Before::FolderGone:
        clickNamed(m_main, QStringLiteral("cmd5"));
        break;
    case Before::CountOutOfStep:
        m_main->kolvo()->setText(QStringLiteral("4"));
        break;
    case Before::TypedWithoutFinishing:
        m_main->txt(1)->setText(QStringLiteral("9"));
        break;
    default:
        break;
    }
    if (before == Before::ChangedOutside) {
        QFile file(path(QStringLiteral("sub/liga.tab")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kOtherBytes);
    } else if (before == Before::RemovedOutside) {
        QVERIFY(QFile::remove(path(QStringLiteral("sub/liga.tab"))));
    } else if (before == Before::FolderGone) {
        QVERIFY(QDir(path(QStringLiteral("sub"))).removeRecursively());
    }
}

void FileCommandsTest::fileMenuHasItsCommandsAndKeys()
{
    QStringList items;
    const auto *file = m_main->findChild<QMenu *>(QStringLiteral("mnufile"));
    for (QAction *item : file->actions()) {
        if (!item->isSeparator())
            items << item->text() + QLatin1Char(' ') + item->shortcut().toString();
    }
    QCOMPARE(items, QStringList({"&Создать таблицу Ctrl+N", "&Открыть таблицу Ctrl+O",
                                 "Пос&ледние таблицы ", "Со&хранить Ctrl+S",
                                 "С&охранить таблицу Ctrl+Shift+S", "&Печать таблицы... Ctrl+P",
                                 "&Выход Ctrl+Q"}));
    QCOMPARE(action("mnuspr")->shortcut(), QKeySequence(Qt::Key_F1));
    QVERIFY(m_main->findChild<QMenu *>(QStringLiteral("mnurecent")));
    // The keys work from the keyboard: Ctrl+O opens the file window to open,
    // F1 the help.
    QTest::keyClick(m_main, Qt::Key_O, Qt::ControlModifier);
    QTRY_VERIFY(windows::find<frm4>());
    QCOMPARE(windows::find<frm4>()->windowTitle(), QStringLiteral("Открытие файла"));
    windows::find<frm4>()->close();
    activate(m_main);
    QTest::keyClick(m_main, Qt::Key_F1);
    QTRY_VERIFY(windows::window(5));
    activate(m_main);
    QTest::keyClick(m_main, Qt::Key_N, Qt::ControlModifier);
    QTRY_VERIFY(windows::find<frm8>());
}

void FileCommandsTest::ctrlSSavesToTheOpenFile_data()
{
    QTest::addColumn<Before>("before");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("saved");
    const QString changed = changedOutsideQuestion(QStringLiteral("liga.tab"));
    using Answers = QList<bool>;
    QTest::newRow("an opened table is written back without a question")
        << Before::OpenedAndChanged << Answers{} << QStringList{} << "" << true << true;
    QTest::newRow("an unchanged opened table is written as it was read")
        << Before::Opened << Answers{} << QStringList{} << "" << true << true;
    QTest::newRow("typing not yet finished is saved")
        << Before::TypedWithoutFinishing << Answers{} << QStringList{} << "" << true << true;
    QTest::newRow("a file changed by another program is kept after «Нет»")
        << Before::ChangedOutside << Answers{false} << QStringList{changed} << "" << false << false;
    QTest::newRow("a file changed by another program is replaced after «Да»")
        << Before::ChangedOutside << Answers{true} << QStringList{changed} << "" << true << true;
    QTest::newRow("a file removed since is written again without a question")
        << Before::RemovedOutside << Answers{} << QStringList{} << "" << true << true;
    QTest::newRow("a folder removed since: the failure is told")
        << Before::FolderGone << Answers{} << QStringList{} << "Таблица не сохранена в файл «"
        << false << false;
    QTest::newRow("the count out of step is refused")
        << Before::CountOutOfStep << Answers{} << QStringList{}
        << "В поле «Количество команд» стоит 4" << false << true;
}

void FileCommandsTest::ctrlSSavesToTheOpenFile()
{
    QFETCH(Before, before);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, questions);
    QFETCH(QString, warning);
    QFETCH(bool, written);
    QFETCH(bool, saved);
    prepare(before);
    const QByteArray onDisk = bytesOf(QStringLiteral("sub/liga.tab"));
    MessageRecorder recorder;
    recorder.answers = answers;
    activate(m_main);
    QTest::keyClick(m_main, Qt::Key_S, Qt::ControlModifier);

    QStringList asked;
    QString warned;
    for (const messages::Message &message : recorder.messages) {
        if (message.icon == messages::Icon::Question)
            asked << message.text;
        else
            warned = message.text;
    }
    QCOMPARE(asked, questions);
    QVERIFY2(warning.isEmpty() ? warned.isEmpty() : warned.startsWith(warning), qPrintable(warned));
    QVERIFY(!windows::find<frm4>());
    if (written)
        QCOMPARE(bytesOf(QStringLiteral("sub/liga.tab")),
                 writeTableFile(m_main->document()->league()).value());
    else
        QCOMPARE(bytesOf(QStringLiteral("sub/liga.tab")), onDisk);
    if (before == Before::Opened)
        QCOMPARE(onDisk, golden(QStringLiteral("three_teams.tab")));
    QCOMPARE(m_main->document()->isSaved(), saved);
    if (written) {
        // Saved again at once, the file is the program's own: no question.
        recorder.messages.clear();
        QTest::keyClick(m_main, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(recorder.messages.size(), 0);
    }
}

void FileCommandsTest::titleNamesTheFileAndMarksChanges_data()
{
    QTest::addColumn<Before>("before");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("title");
    QTest::newRow("a fresh table") << Before::Nothing << ""
                                   << "Вельмар";
    QTest::newRow("a changed table without a file has no mark") << Before::ChangedWithoutFile << ""
                                                                << "Вельмар";
    QTest::newRow("an opened table") << Before::Opened << ""
                                     << "liga.tab — Вельмар";
    QTest::newRow("an opened table, changed") << Before::OpenedAndChanged << ""
                                              << "*liga.tab — Вельмар";
    QTest::newRow("typing in a cell marks it at once") << Before::Opened << "type"
                                                       << "*liga.tab — Вельмар";
    QTest::newRow("undone back to the file") << Before::OpenedAndChanged << "undo"
                                             << "liga.tab — Вельмар";
    QTest::newRow("saved with Ctrl+S") << Before::OpenedAndChanged << "save"
                                       << "liga.tab — Вельмар";
    QTest::newRow("saved under another name") << Before::OpenedAndChanged << "save as"
                                              << "copy.tab — Вельмар";
    QTest::newRow("a new table has no file") << Before::Opened << "new"
                                             << "Вельмар";
}

void FileCommandsTest::titleNamesTheFileAndMarksChanges()
{
    QFETCH(Before, before);
    QFETCH(QString, then);
    QFETCH(QString, title);
    prepare(before);
    MessageRecorder recorder;
    if (then == QLatin1String("type")) {
        QLineEdit *cell = m_main->txt(1);
        cell->setFocus();
        QTest::keyClicks(cell, QStringLiteral("7"));
    } else if (then == QLatin1String("undo")) {
        action("mnuotm")->trigger();
    } else if (then == QLatin1String("save")) {
        action("mnusave")->trigger();
    } else if (then == QLatin1String("save as")) {
        action("mnus")->trigger();
        frm4 *window = windows::find<frm4>();
        clickNamed(window, QStringLiteral("opt1"));
        window->findChild<QLineEdit *>(QStringLiteral("txtf"))->setText(path("copy.tab"));
        clickNamed(window, QStringLiteral("cmd1"));
    } else if (then == QLatin1String("new")) {
        action("mnun")->trigger();
        frm8 *setUp = windows::find<frm8>();
        setUp->findChild<QLineEdit *>(QStringLiteral("txt1"))->setText(QStringLiteral("Кубок"));
        clickNamed(setUp, QStringLiteral("opt1"));
        clickNamed(setUp, QStringLiteral("cmd1"));
    }
    QCOMPARE(shownTitle(), title);
    QCOMPARE(m_main->windowFilePath().isEmpty(), !title.contains(QLatin1String(".tab")));
    QVERIFY(recorder.messages.isEmpty());
}

void FileCommandsTest::unsavedQuestionOffersToSave_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Before>("before");
    QTest::addColumn<messages::Choice>("choice");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("savedToLiga");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saveWindow");
    using messages::Choice;
    const QString exitNamed =
        QStringLiteral("Таблица «liga.tab» не сохранена. Сохранить её перед выходом?");
    const QString openNamed =
        QStringLiteral("Таблица «liga.tab» не сохранена. Сохранить её, прежде чем открыть другую?");
    const QString createNamed =
        QStringLiteral("Таблица «liga.tab» не сохранена. Сохранить её, прежде чем создать новую?");
    QTest::newRow("exit, Сохранить: saved, then the program ends")
        << "exit" << Before::OpenedAndChanged << Choice::Save << exitNamed << true << true << false;
    QTest::newRow("exit, Не сохранять: ends, the file as it was")
        << "exit" << Before::OpenedAndChanged << Choice::Discard << exitNamed << false << true
        << false;
    QTest::newRow("exit, Отмена: stays") << "exit" << Before::OpenedAndChanged << Choice::Cancel
                                         << exitNamed << false << false << false;
    QTest::newRow("exit without a file, Сохранить: the file window, and stays")
        << "exit" << Before::ChangedWithoutFile << Choice::Save
        << "Таблица не сохранена. Сохранить её перед выходом?" << false << false << true;
    QTest::newRow("exit, Сохранить, the save fails: stays")
        << "exit" << Before::FolderGone << Choice::Save << exitNamed << false << false << false;
    QTest::newRow("open, Сохранить: saved, then the other opened")
        << "open" << Before::OpenedAndChanged << Choice::Save << openNamed << true << true << false;
    QTest::newRow("open, Отмена: the table stays")
        << "open" << Before::OpenedAndChanged << Choice::Cancel << openNamed << false << false
        << false;
    QTest::newRow("open, Не сохранять: the other opened")
        << "open" << Before::OpenedAndChanged << Choice::Discard << openNamed << false << true
        << false;
    QTest::newRow("new, Сохранить: saved, then the new table")
        << "new" << Before::OpenedAndChanged << Choice::Save << createNamed << true << true
        << false;
    QTest::newRow("new, Отмена: the table stays")
        << "new" << Before::OpenedAndChanged << Choice::Cancel << createNamed << false << false
        << false;
}

void FileCommandsTest::unsavedQuestionOffersToSave()
{
    QFETCH(QString, command);
    QFETCH(Before, before);
    QFETCH(messages::Choice, choice);
    QFETCH(QString, question);
    QFETCH(bool, savedToLiga);
    QFETCH(bool, goesOn);
    QFETCH(bool, saveWindow);
    QFile other(path(QStringLiteral("other.tab")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write(golden(QStringLiteral("twenty_teams.tab")));
    other.close();
    prepare(before);
    const QByteArray ligaBefore = bytesOf(QStringLiteral("sub/liga.tab"));
    const QByteArray cleared = writeTableFile(m_main->document()->league()).value();
    MessageRecorder recorder;
    recorder.choice = choice;
    bool wentOn = false;
    if (command == QLatin1String("exit")) {
        action("mnuv")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        wentOn = !windows::find<frm1>();
    } else if (command == QLatin1String("open")) {
        wentOn = m_main->openTable(path(QStringLiteral("other.tab")));
        QCOMPARE(m_main->document()->table().teamCount == QLatin1String("20"), wentOn);
    } else {
        action("mnun")->trigger();
        frm8 *setUp = windows::find<frm8>();
        setUp->findChild<QLineEdit *>(QStringLiteral("txt1"))->setText(QStringLiteral("Кубок"));
        clickNamed(setUp, QStringLiteral("opt1"));
        clickNamed(setUp, QStringLiteral("cmd1"));
        wentOn = m_main->document()->table().tournament == QStringLiteral("Кубок");
    }
    QVERIFY(!recorder.messages.isEmpty());
    const messages::Message &asked = recorder.messages.first();
    QCOMPARE(asked.text, question);
    QCOMPARE(asked.title, QStringLiteral("Вельмар"));
    QCOMPARE(asked.buttons,
             QStringList({QStringLiteral("&Сохранить"), QStringLiteral("&Не сохранять"),
                          QStringLiteral("Отмена")}));
    QCOMPARE(wentOn, goesOn);
    if (savedToLiga)
        QCOMPARE(bytesOf(QStringLiteral("sub/liga.tab")), cleared);
    else
        QCOMPARE(bytesOf(QStringLiteral("sub/liga.tab")), ligaBefore);
    frm4 *files = windows::find<frm4>();
    QCOMPARE(files != nullptr, saveWindow);
    if (files) {
        QCOMPARE(files->windowTitle(), QStringLiteral("Сохранение файла"));
        QVERIFY(files->findChild<QRadioButton *>(QStringLiteral("opt1"))->isChecked());
    }
}

void FileCommandsTest::recentTablesAreKeptAndReopened()
{
    openLiga();
    // Saved under another name, which comes first.
    MessageRecorder recorder;
    action("mnus")->trigger();
    frm4 *window = windows::find<frm4>();
    clickNamed(window, QStringLiteral("opt1"));
    window->findChild<QLineEdit *>(QStringLiteral("txtf"))->setText(path("copy.tab"));
    clickNamed(window, QStringLiteral("cmd1"));
    QVERIFY(recorder.messages.isEmpty());
    const QString liga = QDir::toNativeSeparators(path(QStringLiteral("sub/liga.tab")));
    const QString copy = QDir::toNativeSeparators(path(QStringLiteral("copy.tab")));
    auto items = [](frm1 *main) {
        auto *recent = main->findChild<QMenu *>(QStringLiteral("mnurecent"));
        emit recent->aboutToShow();
        QStringList shown;
        for (QAction *item : recent->actions()) {
            if (item->isVisible())
                shown << item->text() + (item->isEnabled() ? QString() : QStringLiteral(" -"));
        }
        return shown;
    };
    QCOMPARE(items(m_main), QStringList({"&1 " + copy, "&2 " + liga}));

    // Kept when the program starts again; a table no longer there is shown
    // and cannot be chosen.
    QVERIFY(QFile::remove(path(QStringLiteral("copy.tab"))));
    closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frm1 again;
    QCOMPARE(items(&again), QStringList({"&1 " + copy + " (файла нет) -", "&2 " + liga}));
    QVERIFY(!again.findChild<QAction *>(QStringLiteral("mnurecent1"))->isEnabled());

    // Chosen, the table opens as "Открыть таблицу" opens it, and comes first.
    again.findChild<QAction *>(QStringLiteral("mnurecent2"))->trigger();
    QCOMPARE(again.document()->fileName(), path(QStringLiteral("sub/liga.tab")));
    QCOMPARE(again.document()->table().name(1), QStringLiteral("Искра"));
    QCOMPARE(items(&again).first(), "&1 " + liga);
    QVERIFY(recorder.messages.isEmpty());
}

void FileCommandsTest::aLongRecentPathIsShortenedInTheMiddle()
{
    // Folders and a file name of a hundred letters each, as a league's
    // secretary may name them, each within the system's limit for one name.
    const QString folder = QString(100, QChar(0x41F));
    const QString deep = path(folder + QLatin1Char('/') + folder + QLatin1Char('/') + folder);
    QVERIFY(QDir().mkpath(deep));
    const QString table =
        deep + QLatin1Char('/') + QString(100, QChar(0x427)) + QStringLiteral(".tab");
    QFile file(table);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(golden(QStringLiteral("three_teams.tab")));
    file.close();
    QVERIFY(frm4::openGiven(m_main, table));
    openLiga();

    auto *recent = m_main->findChild<QMenu *>(QStringLiteral("mnurecent"));
    emit recent->aboutToShow();
    QAction *item = m_main->findChild<QAction *>(QStringLiteral("mnurecent2"));
    QVERIFY(item->isVisible() && item->isEnabled());
    // The menu stays well within the screen, and the item still shows where
    // the path begins and the file's own name at its end.
    const int room = m_main->screen()->availableGeometry().width() * 2 / 3;
    QVERIFY2(recent->sizeHint().width() <= room,
             qPrintable(QStringLiteral("%1 > %2").arg(recent->sizeHint().width()).arg(room)));
    QVERIFY2(item->text().startsWith(QStringLiteral("&2 ") +
                                     QDir::toNativeSeparators(m_dir.path()).left(4)) &&
                 item->text().endsWith(QStringLiteral("ЧЧЧ.tab")) &&
                 item->text().contains(QChar(0x2026)),
             qPrintable(item->text()));
    // The whole path is the item's tooltip, and the item opens that table.
    QCOMPARE(item->toolTip(), QDir::toNativeSeparators(table));
    QVERIFY(recent->toolTipsVisible());
    item->trigger();
    QCOMPARE(m_main->document()->fileName(), table);
    QCOMPARE(m_main->document()->table().name(1), QStringLiteral("Искра"));
}

// Ctrl+Z once too often after an open must not leave the empty table
// before it under the opened file's name, where Ctrl+S would write it.
void FileCommandsTest::undoingAnOpenTakesItsFileBack()
{
    openLiga();
    const QByteArray onDisk = bytesOf(QStringLiteral("sub/liga.tab"));
    QVERIFY(shownTitle().startsWith(QStringLiteral("liga.tab")));
    activate(m_main);
    QTest::keyClick(m_main, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_main->document()->fileName(), QString());
    QVERIFY2(!shownTitle().contains(QStringLiteral("liga.tab")), qPrintable(shownTitle()));
    QTest::keyClick(m_main, Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(windows::find<frm4>());
    QCOMPARE(windows::find<frm4>()->windowTitle(), QStringLiteral("Сохранение файла"));
    windows::find<frm4>()->close();
    QCOMPARE(bytesOf(QStringLiteral("sub/liga.tab")), onDisk);
    // Redone, the table is the file's again, as saved as when it was opened.
    activate(m_main);
    QTest::keyClick(m_main, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(m_main->document()->fileName(), path(QStringLiteral("sub/liga.tab")));
    QVERIFY(m_main->document()->isSaved());
    QCOMPARE(shownTitle(), QStringLiteral("liga.tab — Вельмар"));
}

void FileCommandsTest::droppedTableOpens_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("onACell");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("questions");
    QTest::newRow("a table file") << QStringList{"other.tab"} << false << false << true << 0;
    QTest::newRow("a table file in capitals")
        << QStringList{"OTHER.TAB"} << false << false << true << 0;
    QTest::newRow("a table file on a cell")
        << QStringList{"other.tab"} << true << false << true << 0;
    QTest::newRow("over a changed table, after the question")
        << QStringList{"other.tab"} << false << true << true << 1;
    QTest::newRow("a text file is not taken")
        << QStringList{"other.txt"} << false << false << false << 0;
    QTest::newRow("a text file on a cell is not taken")
        << QStringList{"other.txt"} << true << false << false << 0;
    QTest::newRow("two tables are not taken")
        << QStringList{"other.tab", "OTHER.TAB"} << false << false << false << 0;
}

void FileCommandsTest::droppedTableOpens()
{
    QFETCH(QStringList, files);
    QFETCH(bool, onACell);
    QFETCH(bool, changed);
    QFETCH(bool, accepted);
    QFETCH(int, questions);
    QList<QUrl> urls;
    for (const QString &name : files) {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(golden(QStringLiteral("twenty_teams.tab")));
        urls << QUrl::fromLocalFile(file.fileName());
    }
    if (changed)
        prepare(Before::ChangedWithoutFile);
    const QString cellBefore = m_main->txt(1)->text();
    MessageRecorder recorder;
    recorder.choice = messages::Choice::Discard;
    QMimeData data;
    data.setUrls(urls);
    data.setText(urls.first().toString());
    QWidget *target = onACell ? static_cast<QWidget *>(m_main->txt(1)) : m_main;
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    if (accepted) {
        QTRY_COMPARE(m_main->document()->fileName(), urls.first().toLocalFile());
        QCOMPARE(m_main->document()->table().teamCount, QStringLiteral("20"));
    } else {
        QTest::qWait(20);
        QVERIFY(m_main->document()->fileName().isEmpty());
    }
    QCOMPARE(recorder.messages.size(), questions);
    if (onACell && !accepted)
        QCOMPARE(m_main->txt(1)->text(), cellBefore);
}

QTEST_MAIN(FileCommandsTest)
#include "tst_filecommands.moc"
