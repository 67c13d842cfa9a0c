#include "print/standingspage.h"

#include "model/columns.h"
#include "model/deductions.h"
#include "model/numbers.h"
#include "print/pdfpage.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>

#include <algorithm>

namespace {

constexpr qreal kMarginMillimetres = 20;
constexpr qreal kHeadingPoints = 16;
constexpr qreal kTablePoints = 11;
constexpr qreal kNotePoints = 10;
constexpr qreal kFootPoints = 9;
// Rows a little apart, so that an eye follows a line across the page.
constexpr qreal kLineStep = 1.3;
constexpr qreal kRulePoints = 0.5;
// Numbers of up to three digits keep the same columns whatever the table holds.
constexpr int kNumberWidth = 3;
const QString kGap = QStringLiteral("  ");

// The columns that count games, each under its own letter.
constexpr int kCounts[] = {Games, Wins, Draws, Losses};

QFont monospaced()
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(kTablePoints);
    return font;
}

QFont proportional(qreal points, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

// The widest text of a grid column over rows 1..teams.
int columnWidth(const Table &table, int teams, int column)
{
    int width = kNumberWidth;
    for (int row = 1; row <= teams; ++row)
        width = std::max(width, static_cast<int>(table.cell(row, column).size()));
    return width;
}

} // namespace

Outcome<StandingsPage> StandingsPage::of(const Table &table, const QDate &printed)
{
    const Outcome<int> teams = teamCount(table.teamCount);
    if (!teams.ok())
        return teams.refusal();

    const int labelWidth = QStringLiteral("%1.").arg(teams.value()).size();
    int nameWidth = 0;
    for (int row = 1; row <= teams.value(); ++row)
        nameWidth = std::max(nameWidth, static_cast<int>(table.name(row).size()));
    int width[kColumns + 1] = {};
    for (int column = 1; column <= kColumns; ++column)
        width[column] = columnWidth(table, teams.value(), column);

    // Numbers stand right-aligned under their letters; goals read "for - against"
    // with their letter over the dash.
    QString header = blanks(labelWidth + 1 + nameWidth);
    for (const int count : kCounts)
        header += kGap + columnLetter(count).rightJustified(width[count]);
    header += kGap + blanks(width[GoalsFor] + 1) + columnLetter(GoalsFor) +
              blanks(width[GoalsAgainst] + 1);
    header += kGap + columnLetter(Points).rightJustified(width[Points]);

    StandingsPage page;
    page.m_heading = table.tournament;
    page.m_lines << header;
    for (int row = 1; row <= teams.value(); ++row) {
        QString line = QStringLiteral("%1.").arg(row).rightJustified(labelWidth) +
                       QLatin1Char(' ') + table.name(row).leftJustified(nameWidth);
        for (const int count : kCounts)
            line += kGap + table.cell(row, count).rightJustified(width[count]);
        line += kGap + table.cell(row, GoalsFor).rightJustified(width[GoalsFor]) +
                QStringLiteral(" - ") +
                table.cell(row, GoalsAgainst).leftJustified(width[GoalsAgainst]);
        line += kGap + table.cell(row, Points).rightJustified(width[Points]);
        page.m_lines << line;
    }
    page.m_note = deductionNote(table);
    page.m_foot = QStringLiteral("Дата печати: %1").arg(printed.toString(u"dd.MM.yyyy"));
    return Outcome<StandingsPage>::success(page);
}

QPageLayout StandingsPage::pageLayout()
{
    const QMarginsF margins(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres,
                            kMarginMillimetres);
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins,
                       QPageLayout::Millimeter);
}

bool StandingsPage::print(QPagedPaintDevice *device) const
{
    QPainter painter;
    if (!painter.begin(device))
        return false;
    paint(painter, QRectF(painter.window()), device->logicalDpiY() / 72.0);
    return painter.end();
}

std::optional<QByteArray> StandingsPage::pdf(const QPageLayout &layout, int resolution,
                                             const QString &title) const
{
    return pdfOf(layout, resolution, title,
                 [this](QPagedPaintDevice *device) { return print(device); });
}

void StandingsPage::paint(QPainter &painter, const QRectF &area, qreal pointsToPixels) const
{
    QPaintDevice *device = painter.device();
    qreal top = area.top();

    if (!m_heading.isEmpty()) {
        const QFont font = proportional(kHeadingPoints, true);
        painter.setFont(font);
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        QRectF used;
        painter.drawText(area, flags, m_heading, &used);
        top = used.bottom() + QFontMetricsF(font, device).lineSpacing() * 0.75;
    }

    const QFont foot = proportional(kFootPoints, false);
    painter.setFont(foot);
    QRectF footRect;
    painter.drawText(area, Qt::AlignLeft | Qt::AlignBottom, m_foot, &footRect);

    // The table keeps its size unless texts far longer than a team name
    // usually is would run off the paper; then it is scaled down as a whole.
    const QFont font = monospaced();
    const QFontMetricsF metrics(font, device);
    qreal width = 0;
    for (const QString &line : m_lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const qreal step = metrics.lineSpacing() * kLineStep;
    const qreal height = step * m_lines.size();

    // The note wraps at the paper's edge, a line's gap below the table.
    const QFont noteFont = proportional(kNotePoints, false);
    const int noteFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    qreal noteHeight = 0;
    if (!m_note.isEmpty()) {
        noteHeight = QFontMetricsF(noteFont, device)
                         .boundingRect(QRectF(0, 0, area.width(), area.height()), noteFlags, m_note)
                         .height() +
                     step;
    }

    // A heading so long that it leaves no room still gets the table printed.
    const qreal room = std::max(footRect.top() - top - step - noteHeight, step);
    const qreal scale = std::min({1.0, area.width() / width, room / height});

    painter.save();
    painter.translate(area.left(), top);
    painter.scale(scale, scale);
    painter.setFont(font);
    for (int i = 0; i < m_lines.size(); ++i)
        painter.drawText(QPointF(0, i * step + metrics.ascent()), m_lines.at(i));
    const qreal ruleY = step - (step - metrics.height()) / 2;
    painter.setPen(QPen(Qt::black, kRulePoints * pointsToPixels / scale));
    painter.drawLine(QPointF(0, ruleY), QPointF(width, ruleY));
    painter.restore();

    if (!m_note.isEmpty()) {
        painter.setFont(noteFont);
        const qreal noteTop = top + height * scale + step;
        painter.drawText(QRectF(area.left(), noteTop, area.width(), area.bottom() - noteTop),
                         noteFlags, m_note);
    }
}
