#include "print/crosstablepage.h"

#include "model/columns.h"
#include "model/table.h"
#include "print/pdfpage.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>

#include <algorithm>

namespace {

constexpr qreal kMarginMillimetres = 15;
constexpr qreal kHeadingPoints = 14;
// The grid's text starts at the largest size and shrinks in steps down to the
// smallest that still reads well on paper.
constexpr qreal kLargestPoints = 10;
constexpr qreal kSmallestPoints = 7;
constexpr qreal kPointsStep = 0.5;
constexpr qreal kNotePoints = 9;
constexpr qreal kFootPoints = 8;
// Room on each side of a text in its cell.
constexpr qreal kPaddingPoints = 3;
constexpr qreal kRulePoints = 0.5;
// A cut name keeps at least this many letters' room.
constexpr int kShortestName = 12;
const QColor kDiagonal(205, 205, 205);
const QString kGamesLetter = columnLetter(Games);
const QString kPointsLetter = columnLetter(Points);

QFont sans(qreal points, bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

qreal pointsToPixels(const QPaintDevice *device)
{
    return device->logicalDpiY() / 72.0;
}

QString numberLabel(int row)
{
    return QStringLiteral("%1.").arg(row);
}

// A4 with the page's margins.
QPageLayout a4(QPageLayout::Orientation orientation)
{
    const QMarginsF margins(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres,
                            kMarginMillimetres);
    return QPageLayout(QPageSize(QPageSize::A4), orientation, margins, QPageLayout::Millimeter);
}

} // namespace

// The grid's columns and rows in a device's pixels, at one size of text.
struct CrossTablePage::Grid {
    QFont font;
    qreal padding = 0;
    qreal numberWidth = 0;
    qreal wholeNameWidth = 0; // the widest name, uncut
    qreal shortestNameWidth = 0;
    qreal nameWidth = 0; // as printed
    qreal cellWidth = 0;
    qreal gamesWidth = 0;
    qreal pointsWidth = 0;
    qreal lineHeight = 0;
    qreal ascent = 0;
    QList<int> lines; // text lines of each team's row

    qreal fixedWidth(int teams) const
    {
        return numberWidth + teams * cellWidth + gamesWidth + pointsWidth;
    }
    qreal width(int teams) const { return fixedWidth(teams) + nameWidth; }
    qreal rowHeight(int row) const { return lines.at(row) * lineHeight + padding; }
    qreal headerHeight() const { return lineHeight + padding; }
    qreal height() const
    {
        qreal height = headerHeight();
        for (int row = 0; row < lines.size(); ++row)
            height += rowHeight(row);
        return height;
    }
};

CrossTablePage::CrossTablePage(const CrossTable &cross, const QDate &printed) : m_cross(cross)
{
    m_heading = cross.tournament.isEmpty() ? QStringLiteral("Шахматка")
                                           : QStringLiteral("%1. Шахматка").arg(cross.tournament);
    QStringList note{QStringLiteral("В строке команды — её матчи дома: первым стоит счёт хозяев; "
                                    "номер столбца — номер команды-гостя.")};
    const QString leftOut = leftOutNote(cross);
    if (!leftOut.isEmpty())
        note << leftOut;
    m_note = note.join(QLatin1Char(' '));
    m_foot = QStringLiteral("Дата печати: %1").arg(printed.toString(u"dd.MM.yyyy"));
}

CrossTablePage::Grid CrossTablePage::measure(const QPaintDevice *device, qreal points) const
{
    const int teams = m_cross.size();
    Grid grid;
    grid.font = sans(points);
    const QFontMetricsF metrics(grid.font, device);
    const auto widest = [&](qreal width, const QString &text) {
        return std::max(width, metrics.horizontalAdvance(text));
    };
    grid.padding = kPaddingPoints * pointsToPixels(device);
    const qreal around = 2 * grid.padding;
    grid.numberWidth = metrics.horizontalAdvance(numberLabel(teams)) + around;
    qreal names = 0;
    for (const QString &name : m_cross.teams)
        names = widest(names, name);
    grid.wholeNameWidth = names + around;
    grid.shortestNameWidth = metrics.horizontalAdvance(QString(kShortestName, u'о')) + around;
    grid.nameWidth = grid.wholeNameWidth;
    qreal cell = metrics.horizontalAdvance(QString::number(teams));
    qreal games = metrics.horizontalAdvance(kGamesLetter);
    qreal won = metrics.horizontalAdvance(kPointsLetter);
    for (int row = 0; row < teams; ++row) {
        int lines = 1;
        for (int column = 0; column < teams; ++column) {
            const QStringList &results = m_cross.resultsAt(row, column);
            lines = std::max(lines, static_cast<int>(results.size()));
            for (const QString &result : results)
                cell = widest(cell, result);
        }
        grid.lines << lines;
        games = widest(games, QString::number(m_cross.games.at(row)));
        won = widest(won, QString::number(m_cross.points.at(row)));
    }
    grid.cellWidth = cell + around;
    grid.gamesWidth = games + around;
    grid.pointsWidth = won + around;
    grid.lineHeight = metrics.lineSpacing();
    grid.ascent = metrics.ascent();
    return grid;
}

QPageLayout CrossTablePage::pageLayout() const
{
    QPageLayout portrait = a4(QPageLayout::Portrait);
    // Measured in points: an image of 72 dots an inch.
    QImage points(1, 1, QImage::Format_Mono);
    points.setDotsPerMeterX(qRound(72 / 0.0254));
    points.setDotsPerMeterY(qRound(72 / 0.0254));
    const Grid grid = measure(&points, kLargestPoints);
    if (grid.width(m_cross.size()) <= portrait.paintRect(QPageLayout::Point).width())
        return portrait;
    return a4(QPageLayout::Landscape);
}

bool CrossTablePage::print(QPagedPaintDevice *device) const
{
    QPainter painter;
    if (!painter.begin(device))
        return false;
    paint(painter, QRectF(painter.window()));
    return painter.end();
}

std::optional<QByteArray> CrossTablePage::pdf(const QPageLayout &layout, int resolution,
                                              const QString &title) const
{
    return pdfOf(layout, resolution, title,
                 [this](QPagedPaintDevice *device) { return print(device); });
}

void CrossTablePage::paint(QPainter &painter, const QRectF &area) const
{
    QPaintDevice *device = painter.device();
    const qreal toPixels = pointsToPixels(device);

    const QFont heading = sans(kHeadingPoints, true);
    painter.setFont(heading);
    const int wrapped = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    QRectF used;
    painter.drawText(area, wrapped, m_heading, &used);
    const qreal top = used.bottom() + QFontMetricsF(heading, device).lineSpacing() * 0.5;

    painter.setFont(sans(kFootPoints));
    QRectF footRect;
    painter.drawText(area, Qt::AlignLeft | Qt::AlignBottom, m_foot, &footRect);

    const QFont noteFont = sans(kNotePoints);
    const qreal noteGap = QFontMetricsF(noteFont, device).lineSpacing() * 0.5;
    const qreal noteHeight =
        QFontMetricsF(noteFont, device)
            .boundingRect(QRectF(0, 0, area.width(), area.height()), wrapped, m_note)
            .height();
    const qreal room = std::max(footRect.top() - top - noteHeight - 2 * noteGap, area.height() / 4);

    // The largest text at which the grid fits with names at least a little
    // readable; at the smallest, the grid as a whole is scaled down instead.
    const int teams = m_cross.size();
    Grid grid;
    for (qreal points = kLargestPoints;; points -= kPointsStep) {
        grid = measure(device, points);
        const qreal shortest = std::min(grid.shortestNameWidth, grid.wholeNameWidth);
        grid.nameWidth = std::min(grid.wholeNameWidth,
                                  std::max(shortest, area.width() - grid.fixedWidth(teams)));
        const bool fits = grid.width(teams) <= area.width() && grid.height() <= room;
        if (fits || points - kPointsStep < kSmallestPoints)
            break;
    }
    const qreal scale = std::min({1.0, area.width() / grid.width(teams), room / grid.height()});

    painter.save();
    painter.translate(area.left(), top);
    painter.scale(scale, scale);
    painter.setFont(grid.font);
    const QFontMetricsF metrics(grid.font, device);
    const qreal rule = kRulePoints * toPixels / scale;
    painter.setPen(QPen(Qt::black, rule));

    // Left edges of the columns: number, name, the teams, games, points.
    QList<qreal> left{0, grid.numberWidth};
    for (int column = 0; column <= teams; ++column)
        left << grid.numberWidth + grid.nameWidth + column * grid.cellWidth;
    left << left.last() + grid.gamesWidth;
    const qreal right = left.last() + grid.pointsWidth;
    const qreal firstCell = left.at(2);

    const auto centred = [&](qreal x, qreal width, qreal y, const QString &text) {
        painter.drawText(QPointF(x + (width - metrics.horizontalAdvance(text)) / 2,
                                 y + grid.padding / 2 + grid.ascent),
                         text);
    };
    // The header: the teams' numbers over their columns, then the two letters.
    for (int column = 0; column < teams; ++column)
        centred(firstCell + column * grid.cellWidth, grid.cellWidth, 0,
                QString::number(column + 1));
    centred(left.at(left.size() - 2), grid.gamesWidth, 0, kGamesLetter);
    centred(left.last(), grid.pointsWidth, 0, kPointsLetter);

    qreal y = grid.headerHeight();
    QList<qreal> rowTops{0, y};
    for (int row = 0; row < teams; ++row) {
        const qreal height = grid.rowHeight(row);
        painter.fillRect(QRectF(firstCell + row * grid.cellWidth, y, grid.cellWidth, height),
                         kDiagonal);
        centred(0, grid.numberWidth, y, numberLabel(row + 1));
        const QString name = metrics.elidedText(m_cross.teams.at(row), Qt::ElideRight,
                                                grid.nameWidth - 2 * grid.padding);
        painter.drawText(
            QPointF(grid.numberWidth + grid.padding, y + grid.padding / 2 + grid.ascent), name);
        for (int column = 0; column < teams; ++column) {
            const QStringList &results = m_cross.resultsAt(row, column);
            for (int line = 0; line < results.size(); ++line)
                centred(firstCell + column * grid.cellWidth, grid.cellWidth,
                        y + line * grid.lineHeight, results.at(line));
        }
        centred(left.at(left.size() - 2), grid.gamesWidth, y,
                QString::number(m_cross.games.at(row)));
        centred(left.last(), grid.pointsWidth, y, QString::number(m_cross.points.at(row)));
        y += height;
        rowTops << y;
    }
    for (const qreal at : rowTops)
        painter.drawLine(QPointF(0, at), QPointF(right, at));
    for (const qreal at : left)
        painter.drawLine(QPointF(at, 0), QPointF(at, y));
    painter.drawLine(QPointF(right, 0), QPointF(right, y));
    painter.restore();

    painter.setFont(noteFont);
    const qreal noteTop = top + grid.height() * scale + noteGap;
    painter.drawText(QRectF(area.left(), noteTop, area.width(), area.bottom() - noteTop), wrapped,
                     m_note);
}
