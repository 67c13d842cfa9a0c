#include "model/perspective.h"

#include <QTest>

class PerspectiveTest : public QObject {
    Q_OBJECT

private slots:
    void placesOfATeam_data();
    void placesOfATeam();
    void teamsForAPlace_data();
    void teamsForAPlace();
};

namespace {

// Teams with only their points filled in, in row order: "A 12; B 10".
Table pointsTable(const QString &rows)
{
    Table table;
    const QStringList teams = rows.split(QLatin1Char(';'));
    table.teamCount = QString::number(teams.size());
    for (int row = 1; row <= teams.size(); ++row) {
        const QStringList fields = teams.at(row - 1).simplified().split(QLatin1Char(' '));
        table.name(row) = fields.at(0);
        table.cell(row, Points) = fields.at(1);
    }
    return table;
}

const QString kExample = QStringLiteral("A 12; B 10; C 7; D 6; E 1");

// The text the statistics window shows: the answer, or why there is none.
QString said(const Outcome<QString> &answer)
{
    return answer.ok() ? answer.value() : answer.message();
}

} // namespace

void PerspectiveTest::placesOfATeam_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("team");
    QTest::addColumn<int>("games");
    QTest::addColumn<QString>("answer");
    QTest::newRow("example A") << kExample << "A" << 1 << "A может занять с 2 по 1 место";
    QTest::newRow("example B") << kExample << "B" << 1 << "B может занять с 3 по 1 место";
    QTest::newRow("example C") << kExample << "C" << 1 << "C может занять с 4 по 2 место";
    QTest::newRow("example D") << kExample << "D" << 1 << "D может занять с 4 по 3 место";
    QTest::newRow("example E keeps its own place")
        << kExample << "E" << 1 << "E может занять с 5 по 5 место";
    QTest::newRow("more games reach further")
        << kExample << "E" << 4 << "E может занять с 5 по 1 место";
    QTest::newRow("all on zero: anywhere") << "A 0; B 0; C 0"
                                           << "B" << 1 << "B может занять с 3 по 1 место";
    QTest::newRow("two rows with one name: B from the later, A from the later when it climbs")
        << "X 9; A 8; Y 3; A 2"
        << "A" << 1 << "A может занять с 4 по 3 место";
    QTest::newRow("two rows with one name: A from the earlier when the later cannot climb")
        << "X 10; A 8; Y 9; A 2"
        << "A" << 1 << "A может занять с 4 по 1 место";
    QTest::newRow("points above 255 stay exact") << "A 300; B 299"
                                                 << "B" << 1 << "B может занять с 2 по 1 место";
    QTest::newRow("negative points stay exact") << "A 1; B -5"
                                                << "B" << 2 << "B может занять с 2 по 1 место";
    QTest::newRow("unknown team") << kExample << "Z" << 1 << "Команда «Z» не найдена в таблице";
    QTest::newRow("points that are no number")
        << "A 12; B x"
        << "A" << 1 << "Не удаётся прочитать очки команды «B» (строка 2): «x»";
}

void PerspectiveTest::placesOfATeam()
{
    QFETCH(QString, rows);
    QFETCH(QString, team);
    QFETCH(int, games);
    QFETCH(QString, answer);
    QCOMPARE(said(perspectiveOfTeam(pointsTable(rows), team, games)), answer);
}

void PerspectiveTest::teamsForAPlace_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("answer");
    QTest::newRow("example place 1") << kExample << "1"
                                     << "1 место могут занять A, B. ";
    QTest::newRow("example place 2") << kExample << "2"
                                     << "2 место могут занять A, B, C. ";
    QTest::newRow("example place 3") << kExample << "3"
                                     << "3 место могут занять B, C, D. ";
    QTest::newRow("example place 4") << kExample << "4"
                                     << "4 место могут занять C, D. ";
    QTest::newRow("example place 5") << kExample << "5"
                                     << "5 место могут занять E. ";
    QTest::newRow("all on zero: every team") << "A 0; B 0; C 0"
                                             << "2"
                                             << "2 место могут занять A, B, C. ";
    QTest::newRow("place beyond the teams") << kExample << "6"
                                            << "Выберите место от 1 до 5";
    QTest::newRow("place not a number") << kExample << ""
                                        << "Выберите место от 1 до 5";
}

void PerspectiveTest::teamsForAPlace()
{
    QFETCH(QString, rows);
    QFETCH(QString, place);
    QFETCH(QString, answer);
    QCOMPARE(said(perspectiveOfPlace(pointsTable(rows), place, 1)), answer);
}

QTEST_GUILESS_MAIN(PerspectiveTest)
#include "tst_perspective.moc"
