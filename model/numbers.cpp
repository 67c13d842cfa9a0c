#include "model/numbers.h"

#include <QLocale>
#include <QRegularExpression>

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

} // namespace

std::optional<LeadingDecimal> readLeadingDecimal(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral(R"([+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?)"));
    qsizetype start = 0;
    while (start < text.size() && isNumberBlank(text.at(start)))
        ++start;
    const QRegularExpressionMatch match =
        number.match(text, start, QRegularExpression::NormalMatch,
                     QRegularExpression::AnchorAtOffsetMatchOption);
    if (!match.hasMatch())
        return std::nullopt;
    // toDouble() gives infinity, with ok false, for a number too large.
    return LeadingDecimal{match.captured(0).toDouble(), match.capturedEnd(0)};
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
    static const QRegularExpression wholeDigits(QStringLiteral(R"(^([+-]?)0*(\d+?)$)"));
    const QRegularExpressionMatch whole = wholeDigits.match(withoutBlanks(text));
    if (whole.hasMatch()) {
        const QString digits = whole.captured(2);
        const bool negative =
            whole.captured(1) == QLatin1String("-") && digits != QLatin1String("0");
        return negative ? QLatin1Char('-') + digits : digits;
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
