#pragma once

#include <QString>

#include <array>

// A snapshot of the standings table as the main window holds it: every
// text exactly as it stands in the controls, numbers included.
inline constexpr int kRows = 20;
inline constexpr int kColumns = 7;
inline constexpr int kCells = kRows * kColumns;

// Grid columns, counted from 1 as the cells are.
enum GridColumn {
    Games = 1,
    Wins,
    Draws,
    Losses,
    GoalsFor,
    GoalsAgainst,
    Points,
};

// The sort priority as the table file stores it.
enum class Priority {
    None = 0,
    PointsGoalsWins = 1, // "Очки/Мячи/Победы"
    PointsWinsGoals = 2, // "Очки/Победы/Мячи"
};

// Points a league takes from a team (an ineligible player, a match not
// turned up to, a breach of the rules). They count against the team's row
// wherever points are worked out, and move with the row when it is sorted.
struct Deduction {
    int points = 0; // 0..kMostDeducted; 0 is no deduction
    QString reason; // one line, may be empty

    // Whether points are taken: the one test of a deduction everywhere. A
    // reason alone takes nothing (see deductionFault()).
    bool deducts() const { return points != 0; }

    bool operator==(const Deduction &other) const
    {
        return points == other.points && reason == other.reason;
    }
    bool operator!=(const Deduction &other) const { return !(*this == other); }
};
inline constexpr int kMostDeducted = 255;

struct Table {
    std::array<QString, kCells> cells; // row-major, 7 per row
    std::array<QString, kRows> names;
    std::array<Deduction, kRows> deductions; // row by row, as the names
    QString teamCount = QStringLiteral("20");
    QString gamesPerTeam;
    Priority priority = Priority::None;
    QString tournament;

    // Cell index k (1..140) as the grid numbers its cells.
    QString &cell(int index) { return cells[index - 1]; }
    const QString &cell(int index) const { return cells[index - 1]; }
    QString &cell(int row, int column) { return cell(cellIndex(row, column)); }
    const QString &cell(int row, int column) const { return cell(cellIndex(row, column)); }
    QString &name(int row) { return names[row - 1]; }
    const QString &name(int row) const { return names[row - 1]; }
    Deduction &deduction(int row) { return deductions[row - 1]; }
    const Deduction &deduction(int row) const { return deductions[row - 1]; }

    static int cellIndex(int row, int column) { return (row - 1) * kColumns + column; }
    static int cellRow(int index) { return (index - 1) / kColumns + 1; }
    static int cellColumn(int index) { return (index - 1) % kColumns + 1; }

    bool operator==(const Table &other) const;
    bool operator!=(const Table &other) const { return !(*this == other); }
};

// How messages name a row: "строка 3 («Искра»)".
QString rowDescription(int row, const QString &name);
