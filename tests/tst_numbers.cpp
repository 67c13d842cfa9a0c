#include "model/numbers.h"

#include <QTest>

#include <cmath>

class NumbersTest : public QObject {
    Q_OBJECT

private slots:
    void readsSixteenBitNumbers_data();
    void readsSixteenBitNumbers();
    void blanksAreTheSameAtBothEnds_data();
    void blanksAreTheSameAtBothEnds();
    void teamCountMustBeExact_data();
    void teamCountMustBeExact();
    void gamesPerTeamMustBeExact_data();
    void gamesPerTeamMustBeExact();
    void wholeNumbersReadAsTheGeneralReaderReadsThem_data();
    void wholeNumbersReadAsTheGeneralReaderReadsThem();
    void writesWhatReadsBack_data();
    void writesWhatReadsBack();
};

void NumbersTest::readsSixteenBitNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasValue");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "12" << true << 12;
    QTest::newRow("blanks around") << "  7 " << true << 7;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("plus sign") << "+5" << true << 5;
    QTest::newRow("minus sign") << "-3" << true << -3;
    QTest::newRow("half goes to even, down") << "2.5" << true << 2;
    QTest::newRow("half goes to even, up") << "3.5" << true << 4;
    QTest::newRow("negative half to even") << "-2.5" << true << -2;
    QTest::newRow("fraction rounds to nearest") << "2.6" << true << 3;
    QTest::newRow("exponent") << "1e2" << true << 100;
    QTest::newRow("top of range") << "32767" << true << 32767;
    QTest::newRow("bottom of range") << "-32768" << true << -32768;
    QTest::newRow("above range") << "32768" << false << 0;
    QTest::newRow("below range") << "-32769" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blank") << "   " << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("number then letters") << "12a" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("blank inside") << "1 2" << false << 0;
    QTest::newRow("decimal comma") << "1,5" << false << 0;
}

void NumbersTest::readsSixteenBitNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, hasValue);
    QFETCH(int, value);
    const auto read = readInt16(text);
    QCOMPARE(read.has_value(), hasValue);
    if (hasValue)
        QCOMPARE(int(*read), value);
}

void NumbersTest::blanksAreTheSameAtBothEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain"); // empty: no number
    const QString noBreak(QChar(0x00A0));
    const QString thin(QChar(0x2009));
    QTest::newRow("blanks") << " 12 "
                            << "12";
    QTest::newRow("a tab") << "\t12\t"
                           << "12";
    QTest::newRow("no-break space before") << noBreak + "12"
                                           << "12";
    QTest::newRow("no-break space after") << "12" + noBreak << "12";
    QTest::newRow("thin spaces around") << thin + "-3" + thin << "-3";
    QTest::newRow("whole digits beyond a double, no-break space after")
        << "99999999999999999999" + noBreak << "99999999999999999999";
    QTest::newRow("whole digits beyond a double, no-break space before")
        << noBreak + "099999999999999999999"
        << "99999999999999999999";
    QTest::newRow("a fraction between no-break spaces") << noBreak + "2.50" + noBreak << "2.5";
    QTest::newRow("a no-break space inside") << "1" + noBreak + "2"
                                             << "";
    QTest::newRow("only a no-break space") << noBreak << "";
}

void NumbersTest::blanksAreTheSameAtBothEnds()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QCOMPARE(plainNumberText(text).value_or(QString()), plain);
    QCOMPARE(readDecimal(text).has_value(), !plain.isEmpty());
}

// Whole numbers of up to 15 digits are read by a shorter way than the rest;
// either way the value is the one Qt's own reading of the number gives, the
// sign of a zero included.
void NumbersTest::wholeNumbersReadAsTheGeneralReaderReadsThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << "0";
    QTest::newRow("minus zero") << "-0";
    QTest::newRow("plus sign, leading zeros") << "+000042";
    QTest::newRow("fifteen digits") << "999999999999999";
    QTest::newRow("sixteen digits") << "9999999999999999";
    QTest::newRow("seventeen digits, negative") << "-12345678901234567";
    QTest::newRow("fifteen digits after zeros") << "0000123456789012345";
    QTest::newRow("digits then a point") << "12.";
    QTest::newRow("digits then an exponent") << "12e3";
    QTest::newRow("digits then an e alone") << "12e";
}

void NumbersTest::wholeNumbersReadAsTheGeneralReaderReadsThem()
{
    QFETCH(QString, text);
    const std::optional<LeadingDecimal> number = readLeadingDecimal(text);
    QVERIFY(number.has_value());
    const QString read = text.left(number->end);
    QCOMPARE(number->value, read.toDouble());
    QCOMPARE(std::signbit(number->value), std::signbit(read.toDouble()));
    QCOMPARE(number->end, text.endsWith(QLatin1Char('e')) ? text.size() - 1 : text.size());
}

void NumbersTest::teamCountMustBeExact_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("teams"); // 0: refused
    QTest::newRow("two") << "2" << 2;
    QTest::newRow("twenty") << "20" << 20;
    QTest::newRow("with blanks") << " 12 " << 12;
    QTest::newRow("one") << "1" << 0;
    QTest::newRow("twenty-one") << "21" << 0;
    QTest::newRow("fraction") << "12.5" << 0;
    QTest::newRow("empty") << "" << 0;
}

void NumbersTest::teamCountMustBeExact()
{
    QFETCH(QString, text);
    QFETCH(int, teams);
    QCOMPARE(readTeamCount(text).value_or(0), teams);
}

void NumbersTest::gamesPerTeamMustBeExact_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("games"); // -1: refused
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("top") << "255" << 255;
    QTest::newRow("with blanks") << " 30 " << 30;
    QTest::newRow("above") << "256" << -1;
    QTest::newRow("negative") << "-1" << -1;
    QTest::newRow("a fraction is a mistake, not rounded") << "30.5" << -1;
    QTest::newRow("a number and then letters") << "12abc" << -1;
    QTest::newRow("empty") << "" << -1;
}

void NumbersTest::gamesPerTeamMustBeExact()
{
    QFETCH(QString, text);
    QFETCH(int, games);
    const Outcome<int> read = gamesPerTeam(text);
    QCOMPARE(read.ok() ? read.value() : -1, games);
    if (!read.ok()) {
        QCOMPARE(read.message(), QStringLiteral("Количество игр каждой команды «%1» должно быть "
                                                "целым числом от 0 до 255.")
                                     .arg(text));
    }
}

void NumbersTest::writesWhatReadsBack_data()
{
    QTest::addColumn<qlonglong>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0LL << "0";
    QTest::newRow("negative") << -3LL << "-3";
    QTest::newRow("bottom of the cells") << -32768LL << "-32768";
    QTest::newRow("beyond 32 bits") << 9000000000LL << "9000000000";
}

// What the program writes into a cell is digits that it reads back as the same number.
void NumbersTest::writesWhatReadsBack()
{
    QFETCH(qlonglong, value);
    QFETCH(QString, text);
    QCOMPARE(numberText(value), text);
    QCOMPARE(readWhole(text, value, value), std::optional<long long>(value));
    QCOMPARE(plainNumberText(text), std::optional<QString>(text));
}

QTEST_GUILESS_MAIN(NumbersTest)
#include "tst_numbers.moc"
