#include "ui/document.h"
#include "ui/frm1.h"
#include "ui/frm5.h"
#include "ui/frm6.h"
#include "ui/frm7.h"
#include "ui/version.h"
#include "ui/windows.h"
#include "windowtest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

class InfoWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeAllWindows(); }

    void splashGivesWayOnAClickOnlyOnce_data();
    void splashGivesWayOnAClickOnlyOnce();
    void splashGivesWayToCharacterKeysOnly_data();
    void splashGivesWayToCharacterKeysOnly();
    void splashGivesWayAfterThreeSeconds();
    void exitWhileTheSplashIsUpOpensNothing();
    void splashShowsTheMainWindowItBuiltMeanwhile_data();
    void splashShowsTheMainWindowItBuiltMeanwhile();
    void splashGivesWayOnceTheGivenTableIsRead_data();
    void splashGivesWayOnceTheGivenTableIsRead();
    void helpShowsTheSortingTopicFirst();
    void helpTextTakesNoTyping();
    void everyTopicShowsItsOwnText_data();
    void everyTopicShowsItsOwnText();
    void aboutWindowClosesOnOk();
    void packageStatesTheAboutWindowsTerms();

private:
    frm7 *openSplash();
};

frm7 *InfoWindowsTest::openSplash()
{
    closeAllWindows();
    frm7 *splash = windows::open<frm7>();
    if (!QTest::qWaitForWindowExposed(splash))
        qWarning("splash not exposed");
    return splash;
}

void InfoWindowsTest::splashGivesWayOnAClickOnlyOnce_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("the picture") << "Image1";
    QTest::newRow("the title") << "lab1";
    QTest::newRow("the author line") << "Label1";
    QTest::newRow("the window itself") << "";
}

void InfoWindowsTest::splashGivesWayOnAClickOnlyOnce()
{
    QFETCH(QString, target);
    frm7 *splash = openSplash();
    // Drawn from a picture kept by an earlier start, the image label gets
    // its own once the splash has been painted.
    QTRY_VERIFY(!splash->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().isNull());
    QCOMPARE(splash->windowIcon().availableSizes(), QList<QSize>{QSize(64, 64)});
    QCOMPARE(splash->findChild<QLabel *>(QStringLiteral("lab1"))->text(),
             QStringLiteral("Вельмар          ver. ") + QLatin1String(velmar::kVersion));
    QCOMPARE(splash->findChild<QTimer *>(QStringLiteral("Timer1"))->interval(), 3000);
    QWidget *clicked = target.isEmpty() ? splash : splash->findChild<QWidget *>(target);
    QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(2, 2));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!windows::find<frm7>());
    QPointer<frm1> main = windows::find<frm1>();
    QVERIFY(main && main->isVisible());
    if (target == QLatin1String("Image1")) {
        QTest::qWait(3300); // the splash's three seconds run out
        QCOMPARE(windows::find<frm1>(), main.data());
        int mainWindows = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            mainWindows += qobject_cast<frm1 *>(widget) ? 1 : 0;
        QCOMPARE(mainWindows, 1);
    }
}

void InfoWindowsTest::splashGivesWayToCharacterKeysOnly_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("givesWay");
    QTest::newRow("letter") << int(Qt::Key_A) << true;
    QTest::newRow("digit") << int(Qt::Key_7) << true;
    QTest::newRow("space") << int(Qt::Key_Space) << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << true;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << true;
    QTest::newRow("Shift") << int(Qt::Key_Shift) << false;
    QTest::newRow("arrow") << int(Qt::Key_Left) << false;
}

void InfoWindowsTest::splashGivesWayToCharacterKeysOnly()
{
    QFETCH(int, key);
    QFETCH(bool, givesWay);
    frm7 *splash = openSplash();
    QTest::keyClick(splash, Qt::Key(key));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(windows::find<frm7>() == nullptr, givesWay);
    QCOMPARE(windows::find<frm1>() != nullptr, givesWay);
}

void InfoWindowsTest::splashGivesWayAfterThreeSeconds()
{
    openSplash();
    QTest::qWait(2500);
    QVERIFY(!windows::find<frm1>());
    QTRY_VERIFY_WITH_TIMEOUT(windows::find<frm1>(), 2000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!windows::find<frm7>());
}

void InfoWindowsTest::exitWhileTheSplashIsUpOpensNothing()
{
    openSplash();
    windows::exitProgram();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!windows::find<frm7>());
    QVERIFY(!windows::find<frm1>());
    QTest::qWait(3300); // nor when the splash's three seconds would have run out
    QVERIFY(!windows::find<frm1>());
}

namespace {

// Every main window in existence, shown or not.
QList<frm1 *> mainWindows()
{
    QList<frm1 *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *main = qobject_cast<frm1 *>(widget))
            found << main;
    }
    return found;
}

// Notes whether a splash window has been painted.
class SplashPaintWatcher : public QObject {
public:
    SplashPaintWatcher() { QCoreApplication::instance()->installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        seen = seen || (event->type() == QEvent::Paint && qobject_cast<frm7 *>(watched));
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void InfoWindowsTest::splashShowsTheMainWindowItBuiltMeanwhile_data()
{
    QTest::addColumn<bool>("exits");
    QTest::newRow("the splash gives way") << false;
    QTest::newRow("the program ends with the splash up") << true;
}

// The main window is built, hidden, once the splash is painted; it is the one
// shown when the splash gives way, and nothing of it is left when the program
// ends before.
void InfoWindowsTest::splashShowsTheMainWindowItBuiltMeanwhile()
{
    QFETCH(bool, exits);
    frm7 *splash = openSplash();
    QTRY_COMPARE_WITH_TIMEOUT(mainWindows().size(), 1, 2000);
    QPointer<frm1> built = mainWindows().first();
    QVERIFY(!built->isVisible());
    QVERIFY(!windows::find<frm1>());
    if (exits) {
        windows::exitProgram();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!built);
        QVERIFY(mainWindows().isEmpty());
        return;
    }
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(2, 2));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(windows::find<frm1>(), built.data());
    QVERIFY(built->isVisible());
    QCOMPARE(mainWindows().size(), 1);
}

void InfoWindowsTest::splashGivesWayOnceTheGivenTableIsRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("teamCount");
    QTest::addColumn<bool>("warned");
    QTest::newRow("a table is shown at once") << "three_teams.tab"
                                              << "3" << false;
    QTest::newRow("a file that is not there is reported at once") << "no_such_table.tab"
                                                                  << "20" << true;
}

// Started with a table, as from a file manager, the splash is seen and then
// gives way as soon as the main window is built, well before its three
// seconds, to a main window that holds the table when it first shows.
void InfoWindowsTest::splashGivesWayOnceTheGivenTableIsRead()
{
    QFETCH(QString, file);
    QFETCH(QString, teamCount);
    QFETCH(bool, warned);
    closeAllWindows();
    MessageRecorder recorder;
    const QString path = QStringLiteral(VELMAR_TEST_DATA "/") + file;
    QElapsedTimer clock;
    clock.start();
    SplashPaintWatcher painted;
    QPointer<frm7> splash = windows::open<frm7>(path);
    QTRY_VERIFY_WITH_TIMEOUT(windows::find<frm1>(), 2500);
    QVERIFY(clock.elapsed() < 2500);
    QVERIFY(painted.seen);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!splash);
    frm1 *main = windows::find<frm1>();
    QVERIFY(main->isVisible());
    QCOMPARE(main->kolvo()->text(), teamCount);
    QCOMPARE(main->document()->fileName() == path, !warned);
    QCOMPARE(recorder.messages.size(), warned ? 1 : 0);
    if (warned)
        QVERIFY(recorder.lastText().contains(file));
    QCOMPARE(mainWindows().size(), 1);
}

void InfoWindowsTest::helpShowsTheSortingTopicFirst()
{
    frm1 *main = openMainWindow();
    main->findChild<QAction *>(QStringLiteral("mnuspr"))->trigger();
    frm5 *help = windows::find<frm5>();
    QVERIFY(help);
    QVERIFY(help->findChild<QRadioButton *>(QStringLiteral("opt1"))->isChecked());
    QCOMPARE(help->findChild<QPlainTextEdit *>(QStringLiteral("txthlp"))->toPlainText(),
             frm5::topicText(1));
}

void InfoWindowsTest::helpTextTakesNoTyping()
{
    frm1 *main = openMainWindow();
    frm5 *help = windows::open<frm5>(main);
    auto *text = help->findChild<QPlainTextEdit *>(QStringLiteral("txthlp"));
    // The help is read with the keys, never changed by them.
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("my note"));
    QTest::keyClick(text, Qt::Key_Delete);
    QCOMPARE(text->toPlainText(), frm5::topicText(1));
    clickNamed(help, QStringLiteral("opt3"));
    QCOMPARE(text->toPlainText(), frm5::topicText(3));
    clickNamed(help, QStringLiteral("cmd1"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!windows::find<frm5>());
}

void InfoWindowsTest::everyTopicShowsItsOwnText_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("about"); // words of that topic alone
    QTest::newRow("sorting") << "opt1"
                             << "нажмёте на заголовок столбца";
    QTest::newRow("match") << "opt2"
                           << "введите счёт";
    QTest::newRow("statistics") << "opt3"
                                << "В рамке <перспектива>";
    QTest::newRow("saving") << "opt4"
                            << "(с расширением *.tab)";
    QTest::newRow("keyboard") << "opt5"
                              << "нажмите <F2>";
    QTest::newRow("what the program adds") << "opt6"
                                           << "В окне <Регламент>";
}

void InfoWindowsTest::everyTopicShowsItsOwnText()
{
    QFETCH(QString, option);
    QFETCH(QString, about);
    frm1 *main = openMainWindow();
    frm5 *help = windows::open<frm5>(main);
    auto *text = help->findChild<QPlainTextEdit *>(QStringLiteral("txthlp"));
    // Another topic first, so that a click that changes nothing is seen.
    const QString other =
        option == QLatin1String("opt4") ? QStringLiteral("opt1") : QStringLiteral("opt4");
    // On the round mark: a short caption leaves the middle of its option empty.
    const auto clickMark = [help](const QString &name) {
        auto *button = help->findChild<QRadioButton *>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    };
    clickMark(other);
    QVERIFY(!text->toPlainText().contains(about));
    clickMark(option);
    const QString shown = text->toPlainText();
    QVERIFY2(shown.contains(about), qPrintable(shown));
    // One paragraph, wrapped by the box: the text holds no line break of its own.
    QVERIFY(!shown.contains(QLatin1Char('\n')));
    // Every line of it can be read: it fits the box, or the box scrolls.
    QScrollBar *scroll = text->verticalScrollBar();
    QTRY_VERIFY(scroll->maximum() == 0 || scroll->isVisibleTo(help));
}

void InfoWindowsTest::aboutWindowClosesOnOk()
{
    frm1 *main = openMainWindow();
    main->findChild<QAction *>(QStringLiteral("mnuop"))->trigger();
    frm6 *about = windows::find<frm6>();
    QVERIFY(about);
    const QString version = QLatin1String(velmar::kVersion);
    QCOMPARE(about->windowTitle(), QStringLiteral("О программе \"Вельмар\" ver. %1 ").arg(version));
    QVERIFY(about->findChild<QLabel *>(QStringLiteral("Label1"))
                ->text()
                .contains(QStringLiteral("первая версия, %1.").arg(version)));
    QVERIFY(about->findChild<QLabel *>(QStringLiteral("Label4"))
                ->text()
                .endsWith(QStringLiteral("риск.  ")));
    QVERIFY(!about->findChild<QLabel *>(QStringLiteral("Picture1"))->pixmap().isNull());
    clickNamed(about, QStringLiteral("Command1"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!windows::find<frm6>());
}

// The package's copyright file and the about window give one licence: the
// file's licence text, unfolded, holds the window's terms word for word.
void InfoWindowsTest::packageStatesTheAboutWindowsTerms()
{
    QFile copyright(QStringLiteral(VELMAR_TEST_DATA "/../../packaging/copyright"));
    QVERIFY(copyright.open(QIODevice::ReadOnly));
    QStringList licence;
    for (const QString &line : QString::fromUtf8(copyright.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char(' ')))
            licence.append(line.trimmed());
    }
    const QString text = licence.join(QLatin1Char(' '));

    frm1 *main = openMainWindow();
    main->findChild<QAction *>(QStringLiteral("mnuop"))->trigger();
    frm6 *about = windows::find<frm6>();
    QVERIFY(about);
    for (const char *name : {"Label3", "Label4"}) {
        const QString terms = about->findChild<QLabel *>(QLatin1String(name))->text().simplified();
        QVERIFY2(text.contains(terms), qPrintable(terms));
    }
}

QTEST_MAIN(InfoWindowsTest)
#include "tst_info.moc"
