#pragma once

#include "model/outcome.h"

#include <QString>

#include <cstdint>
#include <optional>

// How the program reads numbers from texts and writes them back.
//
// A text is a number when it holds one decimal number, optionally signed and
// surrounded by blanks ("12", " -3 ", "+5", "2.5", "1e2"). Anything else,
// the empty text included, has no value. Blanks are the same at both ends
// and for every reader: any Unicode white space, the no-break space that
// pasting from a web page or a word processor brings included.

bool isNumberBlank(QChar c);

std::optional<double> readDecimal(const QString &text);

// The decimal number a text begins with, after any blanks: how it is spelled
// and its value, which is infinite when it is too large for a double
// ("1e400"). No value when the text does not begin with a number.
struct LeadingDecimal {
    double value = 0;
    qsizetype end = 0; // index just past the number
};
std::optional<LeadingDecimal> readLeadingDecimal(const QString &text);

// The plain form of a number text: a whole number spelled in digits keeps
// every digit, without a plus sign or leading zeros ("+007" gives "7", "-0"
// gives "0"); any other number is written from its value in the shortest
// form that reads back the same ("2.50" gives "2.5", "1e2" gives "100").
// No value when the text is not a number.
std::optional<QString> plainNumberText(const QString &text);

// The nearest whole number, a half going to the even neighbour, when it lies
// within [min, max]; no value otherwise.
std::optional<long long> readWhole(const QString &text, long long min, long long max);

// A number with no fraction at all within [min, max]: counts such as the
// number of teams, where "12.5" is a mistake rather than something to round.
std::optional<int> readExactWhole(const QString &text, int min, int max);

std::optional<std::int16_t> readInt16(const QString &text);

// Decimal digits with a leading "-" when negative: "0", "12", "-3".
QString numberText(long long value);

// The number of teams: a whole number from 2 to 20.
inline constexpr int kMinTeams = 2;
inline constexpr int kMaxTeams = 20;
std::optional<int> readTeamCount(const QString &text);
// The same, or the refusal that says so: "Количество команд «25» должно быть
// целым числом от 2 до 20." After what was not done, when given: "Таблица не
// изменена: количество команд «25» должно быть …".
Outcome<int> teamCount(const QString &text, const QString &notDone = QString());

// The number of games each team plays: a whole number from 0 to 255. The
// same, or the refusal that says so: "Количество игр каждой команды «300»
// должно быть целым числом от 0 до 255." The empty text is no number; a
// table that has not set the games leaves them empty.
inline constexpr int kMaxGamesPerTeam = 255;
std::optional<int> readGamesPerTeam(const QString &text);
Outcome<int> gamesPerTeam(const QString &text);
