#pragma once

#include "model/standings.h"

#include <QStringList>

// Names joined by ", " with the last comma turned into a full stop, so that
// the list ends in ". ": "A, B. ".
QString nameList(const QStringList &names);

// The two texts of one statistic: who has the most, who the least.
struct LeaderLabels {
    QString most;
    QString least;
};

// The keys the statistics window shows, in the order it computes them.
inline constexpr int kLeaderKeys[] = {MatrixWins,     MatrixDraws,        MatrixLosses,
                                      MatrixGoalsFor, MatrixGoalsAgainst, MatrixGoalDifference};

// Who has the largest and who the smallest value in one matrix column (wins,
// draws, losses, goals for, goals against or goal difference), in the order
// the exchange sort leaves teams with equal values.
LeaderLabels columnLeaders(const Standings &standings, int key);
