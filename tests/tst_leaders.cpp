#include "leagues.h"
#include "model/leaders.h"

#include <QTest>

class LeadersTest : public QObject {
    Q_OBJECT

private slots:
    void namesTheFirstAndTheLast_data();
    void namesTheFirstAndTheLast();
    void listEndsInFullStopAndBlank();
};

void LeadersTest::namesTheFirstAndTheLast_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("most");
    QTest::addColumn<QString>("least");

    QTest::newRow("A 0, B 0, C 1: equal values in the exchange order")
        << "A 0 0 0 0 0; B 0 0 0 0 0; C 1 0 0 0 0" << int(MatrixWins) << "Больше всех: C. "
        << "Меньше всех: B, A. ";
    QTest::newRow("A 1, B 1, C 5, D 5") << "A 0 1 0 0 0; B 0 1 0 0 0; C 0 5 0 0 0; D 0 5 0 0 0"
                                        << int(MatrixDraws) << "Больше всех: C, D. "
                                        << "Меньше всех: A, B. ";
    QTest::newRow("losses: one leader")
        << "A 0 0 2 0 0; B 0 0 7 0 0; C 0 0 2 0 0" << int(MatrixLosses) << "Больше всех: B. "
        << "Меньше всех: A, C. ";
    QTest::newRow("goals scored") << "A 0 0 0 4 0; B 0 0 0 9 0; C 0 0 0 1 0" << int(MatrixGoalsFor)
                                  << "Больше всех забили: B. "
                                  << "Меньше всех забили: C. ";
    QTest::newRow("goals conceded") << "A 0 0 0 0 4; B 0 0 0 0 9; C 0 0 0 0 1"
                                    << int(MatrixGoalsAgainst) << "Больше всех пропустили: B. "
                                    << "Меньше всех пропустили: C. ";
    QTest::newRow("goal difference compares signed")
        << "A 0 0 0 0 3; B 0 0 0 2 0; C 0 0 0 1 1" << int(MatrixGoalDifference)
        << "Лучшая разница мячей: B. "
        << "Худшая разница мячей: A. ";
    QTest::newRow("unnamed teams, all level")
        << "_ 0 0 0 0 0; _ 0 0 0 0 0; _ 0 0 0 0 0" << int(MatrixWins) << "Больше всех: , , . "
        << "Меньше всех: , , . ";
}

void LeadersTest::namesTheFirstAndTheLast()
{
    QFETCH(QString, rows);
    QFETCH(int, key);
    QFETCH(QString, most);
    QFETCH(QString, least);
    Table table = league(rows);
    for (QString &name : table.names)
        name.remove(QLatin1Char('_'));
    fillEmptyCells(table);
    const Outcome<Standings> standings = loadStandings(table);
    QVERIFY(standings.ok());
    const LeaderLabels labels = columnLeaders(standings.value(), key);
    QCOMPARE(labels.most, most);
    QCOMPARE(labels.least, least);
}

void LeadersTest::listEndsInFullStopAndBlank()
{
    QCOMPARE(nameList({"A", "B"}), QStringLiteral("A, B. "));
    QCOMPARE(nameList({"Заря"}), QStringLiteral("Заря. "));
}

QTEST_GUILESS_MAIN(LeadersTest)
#include "tst_leaders.moc"
