#include "model/numbers.h"

#include <QTest>

class NumbersTest : public QObject {
    Q_OBJECT

private slots:
    void readsSixteenBitNumbers_data();
    void readsSixteenBitNumbers();
    void readsBytes_data();
    void readsBytes();
    void teamCountMustBeExact_data();
    void teamCountMustBeExact();
    void writesPlainDecimal();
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

void NumbersTest::readsBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value"); // -1: no value
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("top") << "255" << 255;
    QTest::newRow("above") << "256" << -1;
    QTest::newRow("negative") << "-1" << -1;
    QTest::newRow("half rounds to even") << "254.5" << 254;
    QTest::newRow("empty") << "" << -1;
}

void NumbersTest::readsBytes()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    const auto read = readByte(text);
    QCOMPARE(read ? int(*read) : -1, value);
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

void NumbersTest::writesPlainDecimal()
{
    QCOMPARE(numberText(0), QStringLiteral("0"));
    QCOMPARE(numberText(12), QStringLiteral("12"));
    QCOMPARE(numberText(-3), QStringLiteral("-3"));
}

QTEST_GUILESS_MAIN(NumbersTest)
#include "tst_numbers.moc"
