#include "ui/frm1.h"
#include "ui/frm4.h"
#include "ui/frm7.h"
#include "ui/windows.h"
#include "windowtest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

// A table file given on the command line, as a file manager passes it: the
// splash comes first, then the main window opens the table exactly as the
// file window would.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { closeAllWindows(); }
    void tableGivenOnTheCommandLine_data();
    void tableGivenOnTheCommandLine();
    void noArgumentShowsTheUsualEmptyTable();

private:
    // The main window after the splash started with `argument` gives way.
    frm1 *startWith(const QString &argument);
    // What the file window says when asked to open `path`.
    QString fileWindowMessage(frm1 *main, const QString &path);
};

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
