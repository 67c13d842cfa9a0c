#include "model/numbers.h"

#include <QLocale>

#include <cmath>
#include <limits>

bool isNumberBlank(QChar c)
{
    return c.isSpace();
}

namespace {

// The text without the blanks at either end.
QStringView withoutBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isNumberBlank(text.at(begin)))
        ++begin;
    while (end > begin && isNumberBlank(text.at(end - 1)))
        --end;
    return QStringView(text).mid(begin, end - begin);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Where the run of digits that starts at `from` ends.
qsizetype skipDigits(QStringView text, qsizetype from)
{
    while (from < text.size() && isDigit(text.at(from)))
        ++from;
    return from;
}

} // namespace

std::optional<LeadingDecimal> readLeadingDecimal(const QString &text)
{
    // [+-]? (digits [. digits?] | . digits) ([eE] [+-]? digits)?, digits being
    // 0 to 9 only. Read by hand: a regular expression engine costs the whole
    // program half a megabyte of memory for this.
    const qsizetype size = text.size();
    qsizetype start = 0;
    while (start < size && isNumberBlank(text.at(start)))
        ++start;
    qsizetype i = start;
    if (i < size && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    const qsizetype digits = i;
    const qsizetype whole = skipDigits(text, i);
    if (whole > i) {
        i = whole;
        // Most numbers of a table are a few digits with nothing after them,
        // read here at once: a double holds every whole number of up to 15
        // digits exactly.
        const bool more =
            i < size && (text.at(i) == u'.' || text.at(i) == u'e' || text.at(i) == u'E');
        if (!more && whole - digits <= 15) {
            double value = 0;
            for (qsizetype digit = digits; digit < whole; ++digit)
                value = value * 10 + (text.at(digit).unicode() - u'0');
            return LeadingDecimal{text.at(start) == u'-' ? -value : value, i};
        }
        if (i < size && text.at(i) == u'.')
            i = skipDigits(text, i + 1);
    } else if (i + 1 < size && text.at(i) == u'.' && skipDigits(text, i + 1) > i + 1) {
        i = skipDigits(text, i + 1);
    } else {
        return std::nullopt;
    }
    if (i < size && (text.at(i) == u'e' || text.at(i) == u'E')) {
        qsizetype exponent = i + 1;
        if (exponent < size && (text.at(exponent) == u'+' || text.at(exponent) == u'-'))
            ++exponent;
        if (const qsizetype end = skipDigits(text, exponent); end > exponent)
            i = end;
    }
    // toDouble() gives infinity, with ok false, for a number too large.
    return LeadingDecimal{QStringView(text).mid(start, i - start).toDouble(), i};
}

std::optional<double> readDecimal(const QString &text)
{
    const std::optional<LeadingDecimal> number = readLeadingDecimal(text);
    if (!number || !std::isfinite(number->value))
        return std::nullopt;
    for (qsizetype i = number->end; i < text.size(); ++i) {
        if (!isNumberBlank(text.at(i)))
            return std::nullopt;
    }
    return number->value;
}

std::optional<QString> plainNumberText(const QString &text)
{
    const std::optional<double> value = readDecimal(text);
    if (!value)
        return std::nullopt;
    // A sign, then digits only: written as they are, less the leading zeros.
    QStringView digits = withoutBlanks(text);
    const bool negative = digits.startsWith(u'-');
    if (negative || digits.startsWith(u'+'))
        digits = digits.mid(1);
    if (!digits.isEmpty() && skipDigits(digits, 0) == digits.size()) {
        while (digits.size() > 1 && digits.front() == u'0')
            digits = digits.mid(1);
        const bool zero = digits == u"0";
        return negative && !zero ? QLatin1Char('-') + digits.toString() : digits.toString();
    }
    if (std::trunc(*value) == *value && std::fabs(*value) < 1e18)
        return numberText(static_cast<long long>(*value));
    return QString::number(*value, 'f', QLocale::FloatingPointShortest);
}

std::optional<long long> readWhole(const QString &text, long long min, long long max)
{
    const std::optional<double> value = readDecimal(text);
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value); // the default mode rounds a half to even
    if (rounded < static_cast<double>(min) || rounded > static_cast<double>(max))
        return std::nullopt;
    return static_cast<long long>(rounded);
}

std::optional<int> readExactWhole(const QString &text, int min, int max)
{
    const std::optional<double> value = readDecimal(text);
    if (!value || std::trunc(*value) != *value || *value < min || *value > max)
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<std::int16_t> readInt16(const QString &text)
{
    const auto value = readWhole(text, std::numeric_limits<std::int16_t>::min(),
                                 std::numeric_limits<std::int16_t>::max());
    if (!value)
        return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

QString numberText(long long value)
{
    return QString::number(value);
}

std::optional<int> readTeamCount(const QString &text)
{
    return readExactWhole(text, kMinTeams, kMaxTeams);
}

Outcome<int> teamCount(const QString &text, const QString &notDone)
{
    if (const std::optional<int> teams = readTeamCount(text))
        return Outcome<int>::success(*teams);
    const QString rule =
        QStringLiteral("количество команд «%1» должно быть целым числом от %2 до %3.")
            .arg(text, numberText(kMinTeams), numberText(kMaxTeams));
    return Outcome<int>::refusal(notDone.isEmpty() ? rule.left(1).toUpper() + rule.mid(1)
                                                   : notDone + QStringLiteral(": ") + rule);
}

std::optional<int> readGamesPerTeam(const QString &text)
{
    return readExactWhole(text, 0, kMaxGamesPerTeam);
}

Outcome<int> gamesPerTeam(const QString &text)
{
    if (const std::optional<int> games = readGamesPerTeam(text))
        return Outcome<int>::success(*games);
    return Outcome<int>::refusal(
        QStringLiteral("Количество игр каждой команды «%1» должно быть целым числом от 0 до %2.")
            .arg(text, numberText(kMaxGamesPerTeam)));
}
