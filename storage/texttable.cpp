#include "storage/texttable.h"

#include "model/columns.h"
#include "model/deductions.h"
#include "model/numbers.h"
#include "storage/encoding.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// A number's place in a team's line, counted from 1; its column's letter
// stands over it in the header.
struct Field {
    int position;
    int width;
    int column;
};

constexpr Field kFields[] = {
    {20, 3, Games},    {23, 3, Wins},         {26, 3, Draws},  {29, 3, Losses},
    {33, 2, GoalsFor}, {36, 2, GoalsAgainst}, {41, 3, Points},
};

// Goals read "for-against"; their letter stands over the dash between them
// instead of over either number.
constexpr int kGoalsDashPosition = 35;
constexpr int kHeaderLength = 59;

// Where each number of the table stands. A column whose longest number is
// wider than its field grows to hold it, and every column to its right
// moves right as far, on every line and in the header; a table whose
// numbers fit keeps the fixed places.
struct Layout {
    std::array<Field, std::size(kFields)> fields;
    int dash = kGoalsDashPosition;
    int extra = 0; // how far the last column has moved
};

Layout layoutFor(const Table &table, int teams)
{
    Layout layout;
    int shift = 0;
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        Field field = kFields[i];
        if (field.column == GoalsAgainst)
            layout.dash = kGoalsDashPosition + shift;
        qsizetype longest = 0;
        for (int row = 1; row <= teams; ++row)
            longest = std::max(longest, table.cell(row, field.column).size());
        field.position += shift;
        const int grown = static_cast<int>(std::max<qsizetype>(longest - field.width, 0));
        field.width += grown;
        shift += grown;
        layout.fields[i] = field;
    }
    layout.extra = shift;
    return layout;
}

QString headerLine(const Layout &layout)
{
    QString header(kHeaderLength + layout.extra, QLatin1Char(' '));
    for (const Field &field : layout.fields) {
        if (field.column != GoalsFor && field.column != GoalsAgainst)
            overwrite(header, field.position, 1, columnLetter(field.column));
    }
    overwrite(header, layout.dash, 1, columnLetter(GoalsFor));
    return header;
}

// The first number stands at position 20; a longer name is cut to end
// before it rather than be written over by the numbers. The line keeps the
// length the whole name gives it.
constexpr int kFirstNumberPosition = 20;

QString teamLine(const Table &table, int row, const Layout &layout)
{
    const QString label = QStringLiteral("%1.").arg(row);
    const QString &name = table.name(row);
    QString line = label + name.left(kFirstNumberPosition - 1 - label.size());
    line = line.leftJustified(label.size() + name.size() + 44 + layout.extra);
    for (const Field &field : layout.fields) {
        overwrite(line, field.position, field.width, table.cell(row, field.column));
        if (field.column == GoalsFor)
            overwrite(line, layout.dash, 1, QStringLiteral("-"));
    }
    return line;
}

} // namespace

void overwrite(QString &line, int position, int width, const QString &value)
{
    const qsizetype count = std::min<qsizetype>(
        {value.size(), static_cast<qsizetype>(width), line.size() - (position - 1)});
    for (qsizetype i = 0; i < count; ++i)
        line[position - 1 + i] = value.at(i);
}

Outcome<QByteArray> writeTextTable(const Table &table)
{
    const Outcome<int> teams = teamCount(table.teamCount);
    if (!teams.ok())
        return teams.refusal();
    const Layout layout = layoutFor(table, teams.value());
    QStringList lines{table.tournament, QString(), headerLine(layout)};
    for (int row = 1; row <= teams.value(); ++row)
        lines << teamLine(table, row, layout);
    const QString note = deductionNote(table);
    if (!note.isEmpty())
        lines << QString() << note;

    return encodeLines(lines);
}
