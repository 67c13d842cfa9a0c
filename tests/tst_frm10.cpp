#include "golden.h"
#include "leagues.h"
#include "model/standings.h"
#include "seasons.h"
#include "storage/tablefile.h"
#include "ui/frm1.h"
#include "ui/frm10.h"
#include "ui/windows.h"
#include "windowtest.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

class Frm10Test : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase() { closeAllWindows(); }

    void menuItemFollowsUndoAndRedo();
    void menuOpensTheTeamsInUseWithTheirDeductions();
    void applyingIsOneStepThatUndoTakesBack();
    void applyingDeductsAndMarksThePointsCell_data();
    void applyingDeductsAndMarksThePointsCell();
    void applyingLeavesTheFieldsItDidNotChange();
    void refusesByNameAndChangesNothing_data();
    void refusesByNameAndChangesNothing();
    void refusesRowsThatHaveMovedSinceItOpened();
    void clearingTheTableClearsTheDeductions();
    void aSecretaryKeepsARealSeason();
    void aCellTooNarrowShowsItsBeginningAndTellsTheRest();

private:
    frm10 *openDeductions();
    frm1 *m_main = nullptr;
};

void Frm10Test::init()
{
    m_main = openMainWindow();
    Table table = league(QStringLiteral("A 2 1 0 5 1; B 1 1 1 3 3; C 0 1 2 1 5"));
    table.deduction(2) = {3, QStringLiteral("неявка")};
    table.deduction(5).points = 9; // a hidden row
    loadTable(m_main, table);
}

frm10 *Frm10Test::openDeductions()
{
    m_main->findChild<QAction *>(QStringLiteral("mnud"))->trigger();
    auto *dialog = qobject_cast<frm10 *>(windows::window(frm10::kNumber));
    if (dialog)
        activate(dialog);
    return dialog;
}

void Frm10Test::menuItemFollowsUndoAndRedo()
{
    auto *edit = m_main->findChild<QMenu *>(QStringLiteral("mnuedit"));
    QVERIFY(edit);
    QStringList names;
    for (QAction *action : edit->actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    QCOMPARE(names, QStringList({"mnuotm", "mnupov", "-", "mnud"}));
    QCOMPARE(m_main->findChild<QAction *>(QStringLiteral("mnud"))->text(),
             QStringLiteral("&Снятие очков..."));
}

void Frm10Test::menuOpensTheTeamsInUseWithTheirDeductions()
{
    frm10 *dialog = openDeductions();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Снятие очков"));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("labd(2)"))->text(),
             QStringLiteral("2. B"));
    QCOMPARE(dialog->txtd(1)->text(), QString());
    QCOMPARE(dialog->txtd(2)->text(), QStringLiteral("3"));
    QCOMPARE(dialog->txtr(2)->text(), QStringLiteral("неявка"));
    QVERIFY(dialog->txtd(3)->isVisible());
    QVERIFY(!dialog->txtd(4)->isVisible() && !dialog->txtr(5)->isVisible());
    QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("cmd1"))->isVisible());
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("cmd1"))->text(),
             QStringLiteral("&Применить"));
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("cmd3"))->text(),
             QStringLiteral("&Закрыть"));
    QCOMPARE(QApplication::focusWidget(), dialog->txtd(1));
    // The window ends below the buttons of the last row in use.
    const QWidget *buttons = dialog->findChild<QPushButton *>(QStringLiteral("cmd3"));
    QVERIFY(buttons->mapTo(dialog, QPoint(0, buttons->height())).y() <= dialog->height());
    QVERIFY(dialog->height() < dialog->txtd(5)->mapTo(dialog, QPoint()).y() + 40);
}

void Frm10Test::applyingDeductsAndMarksThePointsCell_data()
{
    QTest::addColumn<QString>("how"); // the button, or the field Enter is pressed in
    QTest::newRow("by «Применить»") << "cmd1";
    QTest::newRow("by Enter in the reason") << "txtr(1)";
    QTest::newRow("by Enter in the points of another row") << "txtd(3)";
}

void Frm10Test::applyingDeductsAndMarksThePointsCell()
{
    QFETCH(QString, how);
    MessageRecorder recorder;
    frm10 *dialog = openDeductions();
    dialog->txtd(1)->setText(QStringLiteral("8"));
    dialog->txtr(1)->setText(QStringLiteral("нарушение, второе"));
    dialog->txtd(2)->clear();
    dialog->txtr(2)->clear();
    if (how == QLatin1String("cmd1"))
        clickNamed(dialog, how);
    else
        QTest::keyClick(dialog->findChild<QLineEdit *>(how), Qt::Key_Return);
    QVERIFY2(recorder.messages.isEmpty(), qPrintable(recorder.lastText()));

    const Table table = m_main->snapshot();
    QCOMPARE(table.deduction(1), (Deduction{8, QStringLiteral("нарушение, второе")}));
    QCOMPARE(table.deduction(2), Deduction());
    QCOMPARE(table.deduction(5).points, 9); // hidden rows are not the dialog's
    // Only the rows whose deduction changed have their points worked out anew.
    QCOMPARE(pointsInOrder(table), QStringLiteral("A -1, B 4, C "));
    QVERIFY(dialog->isVisible()); // it stays open, as the match dialog does

    QLineEdit *points = m_main->txt(Table::cellIndex(1, Points));
    const QWidget *mark = points->findChild<QWidget *>();
    QVERIFY(mark && mark->isVisible());
    QVERIFY(!m_main->txt(Table::cellIndex(2, Points))->findChild<QWidget *>()->isVisible());
    // A row whose deduction did not change keeps its mark.
    QVERIFY(!m_main->txt(Table::cellIndex(5, Points))->findChild<QWidget *>()->isHidden());
    QVERIFY(points->palette().color(QPalette::Text) !=
            QApplication::palette().color(QPalette::Text));
    movePointer(points);
    QCOMPARE(points->toolTip(), QStringLiteral("A - очки\nСнято очков: 8 (нарушение, второе)"));
    movePointer(m_main->txt(Table::cellIndex(2, Points)));
    QCOMPARE(m_main->txt(Table::cellIndex(2, Points))->toolTip(), QStringLiteral("B - очки"));
}

// After "Применить" a field already showing what the table holds is not
// written again: its cursor stays where it was, and what was typed into it
// can still be undone in the field.
void Frm10Test::applyingLeavesTheFieldsItDidNotChange()
{
    MessageRecorder recorder;
    frm10 *dialog = openDeductions();
    QLineEdit *typed = dialog->txtd(1);
    typed->setFocus();
    QTest::keyClicks(typed, QStringLiteral("8"));
    QLineEdit *untouched = dialog->txtr(2);
    untouched->setCursorPosition(2);
    QTest::keyClick(typed, Qt::Key_Return);
    QVERIFY2(recorder.messages.isEmpty(), qPrintable(recorder.lastText()));
    QCOMPARE(m_main->snapshot().deduction(1).points, 8);
    QCOMPARE(typed->text(), QStringLiteral("8"));
    QVERIFY(typed->isUndoAvailable());
    QCOMPARE(untouched->text(), QStringLiteral("неявка"));
    QCOMPARE(untouched->cursorPosition(), 2);
}

void Frm10Test::applyingIsOneStepThatUndoTakesBack()
{
    const Table before = m_main->snapshot();
    frm10 *dialog = openDeductions();
    dialog->txtd(1)->setText(QStringLiteral("8"));
    dialog->txtr(1)->setText(QStringLiteral("неявка"));
    clickNamed(dialog, QStringLiteral("cmd1"));
    const Table after = m_main->snapshot();
    QCOMPARE(after.deduction(1).points, 8);
    auto *undo = m_main->findChild<QAction *>(QStringLiteral("mnuotm"));
    QCOMPARE(undo->text(), QStringLiteral("&Отменить: снятие очков"));
    undo->trigger();
    QCOMPARE(m_main->snapshot(), before);
    QVERIFY(!m_main->txt(Table::cellIndex(1, Points))->findChild<QWidget *>()->isVisible());
    m_main->findChild<QAction *>(QStringLiteral("mnupov"))->trigger();
    QCOMPARE(m_main->snapshot(), after);
    QVERIFY(m_main->txt(Table::cellIndex(1, Points))->findChild<QWidget *>()->isVisible());
}

void Frm10Test::refusesByNameAndChangesNothing_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("message");
    const QString named = QStringLiteral("Снятие очков не изменено: у команды «C» (строка 3) ");
    QTest::newRow("a word") << "три"
                            << "" << named + "стоит «три», а нужно целое число от 0 до 255.";
    QTest::newRow("negative") << "-1"
                              << "" << named + "стоит «-1», а нужно целое число от 0 до 255.";
    QTest::newRow("a reason without points")
        << ""
        << "неявка" << named + "указана причина «неявка», но не указано, сколько очков снято.";
}

void Frm10Test::refusesByNameAndChangesNothing()
{
    QFETCH(QString, points);
    QFETCH(QString, reason);
    QFETCH(QString, message);
    MessageRecorder recorder;
    const Table before = m_main->snapshot();
    frm10 *dialog = openDeductions();
    dialog->txtd(1)->setText(QStringLiteral("5")); // a good row before the bad one
    dialog->txtd(3)->setText(points);
    dialog->txtr(3)->setText(reason);
    clickNamed(dialog, QStringLiteral("cmd1"));
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.lastText(), message);
    QCOMPARE(m_main->snapshot(), before);
    QCOMPARE(dialog->txtd(3)->text(), points); // what was typed stays to be mended
}

void Frm10Test::refusesRowsThatHaveMovedSinceItOpened()
{
    MessageRecorder recorder;
    frm10 *dialog = openDeductions();
    dialog->txtd(3)->setText(QStringLiteral("4"));
    QVERIFY(m_main->sortirovka(MatrixLosses, MatrixNoKey, MatrixNoKey)); // C now stands first
    const Table sorted = m_main->snapshot();
    clickNamed(dialog, QStringLiteral("cmd1"));
    QCOMPARE(recorder.messages.size(), 1);
    QVERIFY(recorder.lastText().contains(QStringLiteral("таблица изменилась")));
    QCOMPARE(m_main->snapshot(), sorted);
    // The rows are shown as they stand now.
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("labd(1)"))->text(),
             QStringLiteral("1. C"));
    QCOMPARE(dialog->txtd(2)->text(), QStringLiteral("3"));
    QCOMPARE(dialog->txtr(2)->text(), QStringLiteral("неявка"));
    QCOMPARE(dialog->txtd(3)->text(), QString());
}

void Frm10Test::clearingTheTableClearsTheDeductions()
{
    clickNamed(m_main, QStringLiteral("cmd5"));
    QCOMPARE(m_main->snapshot().deductions, Table().deductions);
    QVERIFY(!m_main->txt(Table::cellIndex(2, Points))->findChild<QWidget *>()->isVisible());
}

void Frm10Test::aSecretaryKeepsARealSeason()
{
    MessageRecorder recorder;
    Table season = premierLeague2023();
    season.deductions = {};
    loadTable(m_main, season);
    frm10 *dialog = openDeductions();
    const QString reason = QString(kPremierLeagueReason);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("labd(20)"))->toolTip(),
             QStringLiteral("20. Эвертон"));
    dialog->txtd(20)->setText(QStringLiteral("8"));
    dialog->txtr(20)->setText(reason);
    dialog->txtd(14)->setText(QStringLiteral("4"));
    dialog->txtr(14)->setText(reason);
    clickNamed(dialog, QStringLiteral("cmd3"));
    QTRY_VERIFY(!windows::window(frm10::kNumber)); // closing applies nothing
    QCOMPARE(m_main->snapshot().deduction(20), Deduction());

    dialog = openDeductions();
    dialog->txtd(20)->setText(QStringLiteral("8"));
    dialog->txtr(20)->setText(reason);
    dialog->txtd(14)->setText(QStringLiteral("4"));
    dialog->txtr(14)->setText(reason);
    clickNamed(dialog, QStringLiteral("cmd1"));
    clickNamed(m_main, QStringLiteral("cmd3"));
    // The champion is announced, and the table reads as published.
    QCOMPARE(recorder.lastText(), QStringLiteral("Манчестер Сити - Чемпион !!!"));
    QCOMPARE(pointsInOrder(m_main->snapshot()).split(QStringLiteral(", ")),
             kPremierLeague2023Final);
    const Outcome<QByteArray> file = writeTableFile(m_main->snapshot());
    QVERIFY(file.ok());
    QCOMPARE(file.value(), golden(QStringLiteral("premier_league_2023_24.tab")));
}

void Frm10Test::aCellTooNarrowShowsItsBeginningAndTellsTheRest()
{
    Table table = m_main->snapshot();
    table.cell(1, GoalsFor) = QStringLiteral("-12345");
    table.cell(2, GoalsFor) = QStringLiteral("длинный текст из файла");
    loadTable(m_main, table);
    for (int row : {1, 2}) {
        QLineEdit *cell = m_main->txt(Table::cellIndex(row, GoalsFor));
        QCOMPARE(cell->cursorPosition(), 0);
        movePointer(cell);
        QVERIFY2(cell->toolTip().endsWith(QStringLiteral(" - забитые мячи: ") + cell->text()),
                 qPrintable(cell->toolTip()));
    }
    QLineEdit *fits = m_main->txt(Table::cellIndex(3, GoalsFor));
    movePointer(fits);
    QCOMPARE(fits->toolTip(), QStringLiteral("C - забитые мячи"));
}

QTEST_MAIN(Frm10Test)
#include "tst_frm10.moc"
