#pragma once

#include "model/outcome.h"
#include "model/table.h"

// One match as the match dialog reads it: two team names and two score texts.
struct MatchResult {
    QString firstTeam;
    QString firstScore;
    QString secondTeam;
    QString secondScore;
};

// How the program names a match: "Спартак – Зенит 1:0".
QString matchText(const MatchResult &match);

// Applies the result to every row of 1..n whose name equals a side's team
// (case-sensitive), after turning empty cells of all 20 rows into "0" and
// recomputing games and points of rows 1..n. A side that names no team of
// rows 1..n, an empty side and the same team on both sides are refused
// ("Команды «Ло» нет в таблице."). A refusal leaves nothing changed.
Outcome<Table> applyMatch(const Table &table, const MatchResult &match);
