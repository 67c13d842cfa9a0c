#include "model/numbers.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

std::optional<double> readDecimal(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*([+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?)\s*$)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = match.captured(1).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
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

std::optional<std::uint8_t> readByte(const QString &text)
{
    const auto value = readWhole(text, 0, 255);
    if (!value)
        return std::nullopt;
    return static_cast<std::uint8_t>(*value);
}

QString numberText(long long value)
{
    return QString::number(value);
}

std::optional<int> readTeamCount(const QString &text)
{
    return readExactWhole(text, kMinTeams, kMaxTeams);
}

QString teamCountRefusal(const QString &text)
{
    return QStringLiteral("Количество команд «%1» должно быть целым числом от %2 до %3.")
        .arg(text, numberText(kMinTeams), numberText(kMaxTeams));
}
