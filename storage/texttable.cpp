#include "storage/texttable.h"

#include "model/deductions.h"
#include "model/numbers.h"
#include "storage/encoding.h"

#include <QStringList>

#include <algorithm>

namespace {

struct Field {
    int position;
    int width;
    int column;
};

constexpr Field kFields[] = {
    {20, 3, Games},    {23, 3, Wins},         {26, 3, Draws},  {29, 3, Losses},
    {33, 2, GoalsFor}, {36, 2, GoalsAgainst}, {41, 3, Points},
};

QString headerLine()
{
    QString header(59, QLatin1Char(' '));
    overwrite(header, 20, 1, QStringLiteral("И"));
    overwrite(header, 23, 1, QStringLiteral("В"));
    overwrite(header, 26, 1, QStringLiteral("Н"));
    overwrite(header, 29, 1, QStringLiteral("П"));
    overwrite(header, 35, 1, QStringLiteral("М"));
    overwrite(header, 41, 1, QStringLiteral("О"));
    return header;
}

// The first number stands at position 20; a longer name is cut to end
// before it rather than be written over by the numbers. The line keeps the
// length the whole name gives it.
constexpr int kFirstNumberPosition = 20;

QString teamLine(const Table &table, int row)
{
    const QString label = QStringLiteral("%1.").arg(row);
    const QString &name = table.name(row);
    QString line = label + name.left(kFirstNumberPosition - 1 - label.size());
    line = line.leftJustified(label.size() + name.size() + 44);
    for (const Field &field : kFields) {
        overwrite(line, field.position, field.width, table.cell(row, field.column));
        if (field.column == GoalsFor)
            overwrite(line, 35, 1, QStringLiteral("-"));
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
    QStringList lines{table.tournament, QString(), headerLine()};
    for (int row = 1; row <= teams.value(); ++row)
        lines << teamLine(table, row);
    const QString note = deductionNote(table);
    if (!note.isEmpty())
        lines << QString() << note;

    return encodeLines(lines);
}
