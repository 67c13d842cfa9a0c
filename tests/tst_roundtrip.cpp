#include "model/numbers.h"
#include "storage/encoding.h"
#include "storage/tablefile.h"

#include <QRandomGenerator>
#include <QTest>

// Random tables either save and reopen exactly as they were, or are refused
// before anything is written.
class RoundTripTest : public QObject {
    Q_OBJECT

private slots:
    void randomTablesComeBackOrAreRefused();
};

namespace {

class TableMaker {
public:
    explicit TableMaker(quint32 seed) : m_random(seed) {}

    Table make()
    {
        Table table;
        const int teams = pick(kMinTeams, kMaxTeams);
        table.teamCount = QString::number(teams);
        for (int row = 1; row <= teams; ++row) {
            table.name(row) = text();
            for (int column = 1; column <= kColumns; ++column)
                table.cell(row, column) = cell();
        }
        table.priority = Priority(pick(0, 2));
        table.tournament = text();
        if (pick(0, 9) == 0) // now and then a character the code page cannot hold
            table.name(pick(1, teams)) += QStringLiteral("☺");
        table.gamesPerTeam = pick(0, 4) == 0 ? QString() : QString::number(pick(0, 255));
        return table;
    }

private:
    int pick(int low, int high) { return static_cast<int>(m_random.bounded(low, high + 1)); }

    QString text()
    {
        static const QString pieces[] = {
            QStringLiteral("Искра"), QStringLiteral("Zarya"), QStringLiteral(","),
            QStringLiteral(" "),     QStringLiteral("\t"),    QStringLiteral("\""),
            QStringLiteral("Ё"),     QStringLiteral("-"),     QStringLiteral("№"),
            QStringLiteral("2002"),  QStringLiteral("'"),     QStringLiteral("Спартак, Москва"),
        };
        QString result;
        const int count = pick(0, 4);
        for (int i = 0; i < count; ++i)
            result += pieces[pick(0, std::size(pieces) - 1)];
        return result;
    }

    QString cell()
    {
        switch (pick(0, 3)) {
        case 0:
            return QString();
        case 1:
            return QString::number(pick(-999, 999));
        case 2:
            return QStringLiteral("x") + text();
        default:
            return QString::number(pick(0, 30));
        }
    }

    QRandomGenerator m_random;
};

// What the program refuses to store: a character outside Windows-1251, or a
// text that the writer puts in quotes and that holds a double quote itself.
bool storable(const QString &text)
{
    if (characterOutsideCodePage(text))
        return false;
    return !(needsQuotes(text) && text.contains(QLatin1Char('"')));
}

bool storable(const Table &table)
{
    const int teams = table.teamCount.toInt();
    if (!storable(table.tournament))
        return false;
    for (int row = 1; row <= teams; ++row) {
        if (!storable(table.name(row)))
            return false;
        for (int column = 1; column <= kColumns; ++column) {
            if (!storable(table.cell(row, column)))
                return false;
        }
    }
    return true;
}

} // namespace

void RoundTripTest::randomTablesComeBackOrAreRefused()
{
    TableMaker maker(20261217);
    int saved = 0;
    int refused = 0;
    for (int i = 0; i < 3000; ++i) {
        const Table table = maker.make();
        const Outcome<QByteArray> written = writeTableFile(table);
        QVERIFY2(written.ok() == storable(table), qPrintable(written.message()));
        if (!written.ok()) {
            QVERIFY(!written.message().isEmpty());
            ++refused;
            continue;
        }
        ++saved;
        const Outcome<StoredTable> stored = readTableFile(written.value());
        QVERIFY2(stored.ok(), qPrintable(stored.message()));
        Table expected = table;
        if (expected.gamesPerTeam.isEmpty())
            expected.gamesPerTeam = QStringLiteral("0"); // an empty games line opens as 0
        const Table reopened = openedTable(Table(), stored.value());
        Table blank;
        blank.priority = table.priority; // priority 0 leaves the current choice, here the same
        const Table compared = openedTable(blank, stored.value());
        QVERIFY2(compared == expected, qPrintable(QString::number(i)));
        QCOMPARE(reopened.teamCount, table.teamCount);
    }
    QVERIFY(saved > 300);
    QVERIFY(refused > 300);
}

QTEST_GUILESS_MAIN(RoundTripTest)
#include "tst_roundtrip.moc"
