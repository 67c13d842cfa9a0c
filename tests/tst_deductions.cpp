/*
 * Checks how deducted points enter the standings: in sorting, recording a match, forecasting
 * places, reading what a user typed and wording the note. Tables are mostly built from a text by
 * league, put through a model function and read back with pointsInOrder as one string of names and
 * points. Sorting and applying return an Outcome, whose ok() is checked before value() is taken.
 * Each test builds its own table and depends on no other.
 */
#include "leagues.h"
#include "model/deductions.h"
#include "model/match.h"
#include "model/perspective.h"
#include "model/sort.h"
#include "seasons.h"

#include <QTest>

class DeductionsTest : public QObject {
    Q_OBJECT

private slots:
    void pointsCountTheDeduction_data();
    void pointsCountTheDeduction();
    void deductionMovesWithItsRow();
    void aRealSeasonEndsInThePublishedOrder();
    void aDeductedTeamCanNoLongerReachAPlace();
    void readsWhatTheUserTyped_data();
    void readsWhatTheUserTyped();
    void noteNamesEveryDeductedTeamInUse();
    void applyingRewritesThePointsOfChangedRowsOnly();
};

void DeductionsTest::pointsCountTheDeduction_data()
{
    QTest::addColumn<QString>("rows");     // wins draws losses for against deducted
    QTest::addColumn<QString>("action");   // a priority 0..2, "О" for the header, or a match
    QTest::addColumn<QString>("expected"); // names and points in order afterwards

    // A earns 3 × 3 = 9 and loses 3, leaving 6; B has 2 × 3 + 1 = 7 and nothing taken.
    QTest::newRow("no priority: a deduction drops the leader below the runner-up")
        << "A 3 0 0 5 0 3; B 2 1 0 3 1; C 2 0 1 2 2"
        << "0"
        << "B 7, A 6, C 6";
    // Both stand on 8: 9 − 1 and 6 + 2. B's goal difference of 6 beats A's 1, although A has more
    // wins.
    QTest::newRow("points/goals/wins: level after the deduction, goal difference decides")
        << "A 3 0 0 3 2 1; B 2 2 0 6 0"
        << "1"
        << "B 8, A 8";
    // Both stand on 7: 9 − 2 and 6 + 1. A's three wins beat B's two.
    QTest::newRow("points/wins/goals: level after the deduction, wins decide")
        << "A 3 0 0 9 0 2; B 2 1 0 1 0"
        << "2"
        << "A 7, B 7";
    // 15 − 10 = 5 puts A under B's 6.
    QTest::newRow("points header orders by points after the deduction")
        << "A 5 0 0 0 0 10; B 2 0 0 0 0"
        << "О"
        << "B 6, A 5";
    // One draw less eight points is −7; the total is not held at zero.
    QTest::newRow("more deducted than earned gives negative points, last")
        << "A 0 1 0 0 0 8; B 0 0 1 0 0"
        << "0"
        << "B 0, A -7";
    // A's two wins, one of them from this match, give 6 − 4 = 2.
    QTest::newRow("a match won by the deducted team") << "A 1 0 0 2 0 4; B 0 0 1 0 2"
                                                      << "A 1 B 0"
                                                      << "A 2, B 0";
    // B does not take part in the goalless draw, yet its typed cell is counted again from its
    // results: 3 − 2 = 1.
    QTest::newRow("a match rewrites a hand-typed points cell with the deduction")
        << "A 0 0 0 0 0; B 1 0 0 1 0 2; C 0 0 0 0 0"
        << "A 0 C 0"
        << "A 1, B 1, C 1";
    // 85 wins give 255 points, just what the deduction takes away.
    QTest::newRow("the largest deduction") << "A 85 0 0 0 0 255; B 0 0 0 0 0"
                                           << "0"
                                           << "A 0, B 0";
}

void DeductionsTest::pointsCountTheDeduction()
{
    QFETCH(QString, rows);
    QFETCH(QString, action);
    QFETCH(QString, expected);
    Table table = league(rows);
    // A points cell that contradicts the results of row 2. The expected texts hold no 99, so the
    // action must have counted the points afresh from wins, draws and the deduction.
    table.cell(2, Points) = QStringLiteral("99");
    // A starting refusal, replaced in whichever of the three branches runs.
    Outcome<Table> result = Outcome<Table>::refusal(QString());
    const QStringList match = action.split(QLatin1Char(' '));
    // Four words are a match: a team, its score, the other team, its score. A lone word is a sort,
    // by the points header or by a priority number.
    if (match.size() == 4) {
        result = applyMatch(table, {match[0], match[1], match[2], match[3]});
    } else if (action == QStringLiteral("О")) {
        // Sorting by the header uses points as the one key and leaves the two further keys unset.
        result = sortStandings(table, {MatrixPoints, MatrixNoKey, MatrixNoKey});
    } else {
        result = sortStandings(table, keysForPriority(Priority(action.toInt())));
    }
    QVERIFY2(result.ok(), qPrintable(result.message()));
    QCOMPARE(pointsInOrder(result.value()), expected);
}

void DeductionsTest::deductionMovesWithItsRow()
{
    // A has 0 points, B 3 and C 1 − 4 = −3, so sorting swaps the first two rows and leaves C
    // third.
    Table table = league(QStringLiteral("A 0 0 1 0 1; B 1 0 0 1 0; C 0 1 0 0 0 4"));
    table.deduction(3).reason = QStringLiteral("неявка");
    table.deduction(5).points = 7; // a hidden row keeps its own
    const Outcome<Table> sorted = sortStandings(table, keysForPriority(Priority::None));
    QVERIFY(sorted.ok());
    QCOMPARE(pointsInOrder(sorted.value()), QStringLiteral("B 3, A 0, C -3"));
    QCOMPARE(sorted.value().deduction(3), (Deduction{4, QStringLiteral("неявка")}));
    // The two rows that changed places had no deduction and must not pick one up.
    QCOMPARE(sorted.value().deduction(1), Deduction());
    QCOMPARE(sorted.value().deduction(2), Deduction());
    QCOMPARE(sorted.value().deduction(5).points, 7);
}

void DeductionsTest::aRealSeasonEndsInThePublishedOrder()
{
    const Table season = premierLeague2023();
    // The season carries its own priority, which supplies the keys here and in the second sort
    // below.
    const Outcome<Table> sorted = sortStandings(season, keysForPriority(season.priority));
    QVERIFY2(sorted.ok(), qPrintable(sorted.message()));
    // pointsInOrder gives one text; it is split at the commas to compare with the published list,
    // so a failure points at the first place that differs.
    QCOMPARE(pointsInOrder(sorted.value()).split(QStringLiteral(", ")), kPremierLeague2023Final);
    // The rows are places after sorting: 15th with 8 points taken, 17th with 4.
    QCOMPARE(sorted.value().deduction(15), (Deduction{8, kPremierLeagueReason}));
    QCOMPARE(sorted.value().deduction(17), (Deduction{4, kPremierLeagueReason}));
    QVERIFY(championshipOver(sorted.value()));
    QCOMPARE(championText(sorted.value()), QStringLiteral("Манчестер Сити - Чемпион !!!"));

    // Without the deductions Everton would stand 12th and Forest 17th on 36.
    Table undeducted = season;
    // Clears the deductions of the copy and sorts again by the same keys. Everton then keeps 48
    // points and stands 12th, which shows that the order above rests on the deductions.
    undeducted.deductions = {};
    const Outcome<Table> wrong = sortStandings(undeducted, keysForPriority(season.priority));
    QVERIFY(wrong.ok());
    QCOMPARE(wrong.value().name(12), QStringLiteral("Эвертон"));
    QCOMPARE(wrong.value().cell(12, Points), QStringLiteral("48"));
}

void DeductionsTest::aDeductedTeamCanNoLongerReachAPlace()
{
    // Without its deduction B would lead on 11 points; with 5 taken it has 6
    // and cannot catch A's 10 in one game.
    const Outcome<Table> sorted =
        sortStandings(league(QStringLiteral("A 3 1 0 0 0; B 3 2 0 0 0 5; C 1 1 0 0 0")),
                      keysForPriority(Priority::None));
    QVERIFY(sorted.ok());
    QCOMPARE(pointsInOrder(sorted.value()), QStringLiteral("A 10, B 6, C 4"));
    // In one game B gets to 6 + 3 = 9 at most, short of A's 10, and C to 7, so A alone can be
    // first.
    QCOMPARE(perspectiveOfPlace(sorted.value(), QStringLiteral("1"), 1).value(),
             QStringLiteral("1 место могут занять A. "));
    // C can reach 7 and pass B's 6, hence third as B's worst place; A stays out of reach, hence
    // second as its best.
    QCOMPARE(perspectiveOfTeam(sorted.value(), QStringLiteral("B"), 1).value(),
             QStringLiteral("B может занять с 3 по 2 место"));
    // Two games allow B 6 + 6 = 12, more than A's 10 if A loses both, so first place opens up.
    QCOMPARE(perspectiveOfTeam(sorted.value(), QStringLiteral("B"), 2).value(),
             QStringLiteral("B может занять с 3 по 1 место"));
}

void DeductionsTest::readsWhatTheUserTyped_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("deducted"); // -1: refused
    QTest::addColumn<QString>("refusal");

    // Nothing typed, or blanks, is read as no deduction and not as a mistake.
    QTest::newRow("empty is none") << ""
                                   << "" << 0 << "";
    QTest::newRow("blanks are none") << "  "
                                     << "" << 0 << "";
    QTest::newRow("a number with a reason") << "8"
                                            << "нарушение" << 8 << "";
    QTest::newRow("the largest") << "255"
                                 << "" << 255 << "";
    // 255 is the largest amount accepted and 256 the first refused. This row checks the range in
    // the message, the next three just the quoted text.
    QTest::newRow("too many") << "256"
                              << "" << -1 << "стоит «256», а нужно целое число от 0 до 255";
    QTest::newRow("negative") << "-3"
                              << "" << -1 << "стоит «-3»";
    QTest::newRow("a fraction") << "2.5"
                                << "" << -1 << "стоит «2.5»";
    QTest::newRow("a word") << "восемь"
                            << "" << -1 << "стоит «восемь»";
    // A reason needs points to go with it: it is refused both with an empty amount and with a
    // zero.
    QTest::newRow("a reason without points")
        << ""
        << "неявка" << -1 << "указана причина «неявка», но не указано, сколько очков снято";
    QTest::newRow("a reason with zero points") << "0"
                                               << "неявка" << -1 << "причина «неявка»";
}

void DeductionsTest::readsWhatTheUserTyped()
{
    QFETCH(QString, points);
    QFETCH(QString, reason);
    QFETCH(int, deducted);
    QFETCH(QString, refusal);
    // The row number and the team name are passed so that a refusal can say whose field is wrong.
    const Outcome<Deduction> read = readDeduction(points, reason, 15, QStringLiteral("Эвертон"));
    // A refusal is checked by parts of its message: team and row, then the text of this case. The
    // return keeps the checks of an accepted value from running.
    if (deducted < 0) {
        QVERIFY(!read.ok());
        QVERIFY2(read.message().contains(QStringLiteral("команды «Эвертон» (строка 15)")),
                 qPrintable(read.message()));
        QVERIFY2(read.message().contains(refusal), qPrintable(read.message()));
        return;
    }
    QVERIFY2(read.ok(), qPrintable(read.message()));
    QCOMPARE(read.value(), (Deduction{deducted, deducted ? reason : QString()}));
}

void DeductionsTest::noteNamesEveryDeductedTeamInUse()
{
    Table table = league(QStringLiteral("Эвертон 0 0 0 0 0 8; Брентфорд 0 0 0 0 0; "
                                        "N 0 0 0 0 0 4"));
    // The fields of the league text are parted by spaces; the two-word name goes in afterwards,
    // over the N.
    table.name(3) = QStringLiteral("Ноттингем Форест");
    // With three teams in use, the deduction in row 4 must stay out of the note.
    table.teamCount = QStringLiteral("3");
    table.deduction(1).reason = QStringLiteral("нарушение финансовых правил");
    table.deduction(4).points = 3; // not in use
    // Teams come in table order; a reason is put in brackets, and a team without one gets no
    // brackets.
    QCOMPARE(deductionNote(table),
             QStringLiteral("Снято очков: Эвертон — 8 (нарушение финансовых правил); "
                            "Ноттингем Форест — 4."));
    QVERIFY(hasDeductions(table));
    // Row 1 keeps its reason but has no points taken any more: the points decide whether there is
    // a deduction to tell of.
    table.deduction(1).points = 0;
    table.deduction(3).points = 0;
    QCOMPARE(deductionNote(table), QString());
    QVERIFY(!hasDeductions(table));
}

void DeductionsTest::applyingRewritesThePointsOfChangedRowsOnly()
{
    Table table = league(QStringLiteral("A 2 1 0 0 0 3; B 1 0 0 0 0; C 0 0 0 0 0"));
    // What the results and the old deduction give: 7 − 3 = 4.
    table.cell(1, Points) = QStringLiteral("4");
    table.cell(2, Points) = QStringLiteral("99"); // typed by hand, left alone
    // The list goes by rows. A changes from 3 to 8 and gets 7 − 8 = −1, C gets 0 − 1 = −1; B has
    // no deduction before or after, so its typed 99 stays.
    const Outcome<Table> applied = applyDeductions(
        table, {Deduction{8, QStringLiteral("неявка")}, Deduction(), Deduction{1, QString()}});
    QVERIFY2(applied.ok(), qPrintable(applied.message()));
    QCOMPARE(pointsInOrder(applied.value()), QStringLiteral("A -1, B 99, C -1"));
    QCOMPARE(applied.value().deduction(1), (Deduction{8, QStringLiteral("неявка")}));
    QCOMPARE(applied.value().cell(2, Games), QString()); // no zeros written
    QCOMPARE(applied.value().cell(3, Wins), QStringLiteral("0"));

    // The unreadable cell is in row 2, while the new deduction is for row 1: the change is still
    // refused, and the message quotes the cell's text.
    table.cell(2, Draws) = QStringLiteral("x");
    const Outcome<Table> refused = applyDeductions(table, {Deduction{1, QString()}});
    QVERIFY(!refused.ok());
    QVERIFY2(refused.message().contains(QStringLiteral("«x»")), qPrintable(refused.message()));
}

// A core application without a GUI is enough, as these tests open no window.
QTEST_GUILESS_MAIN(DeductionsTest)
#include "tst_deductions.moc"
