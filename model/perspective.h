#pragma once

#include "model/table.h"

// The answers of the perspective calculator, read from the table as it
// stands: which places a team can finish in after `games` more games at
// 3 points a win, and which teams can finish in a place. Rows are taken in
// the order they stand, which after a sort is the order of points.
//
// When there is nothing to compute (a team not in the table, a place out of
// range, points that cannot be read) the refusal says why.

#include "model/outcome.h"

Outcome<QString> perspectiveOfTeam(const Table &table, const QString &team, int games);
Outcome<QString> perspectiveOfPlace(const Table &table, const QString &placeText, int games);
