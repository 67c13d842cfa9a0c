#pragma once

#include "model/outcome.h"
#include "model/table.h"

#include <QByteArray>
#include <QDate>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <optional>

class QPagedPaintDevice;
class QPainter;
class QRectF;

// The standings as one printed page: the tournament name as a heading, then
// the rows 1..n of the grid in the order they stand, under a header of the
// column letters and a thin rule, in a monospaced font so that the columns
// line up; when a team has points deducted, the note that names them under
// the table; the date of printing at the foot.
class StandingsPage {
public:
    // The page of a table as it stands, or why it cannot be printed. Nothing
    // is sorted or recomputed: the page shows the texts of the cells.
    static Outcome<StandingsPage> of(const Table &table, const QDate &printed);

    // The paper a print of the standings starts with: A4, portrait.
    static QPageLayout pageLayout();

    // Paints the page on the first page of a printer or PDF writer; false
    // when it cannot be painted on.
    bool print(QPagedPaintDevice *device) const;

    // The page as the bytes of a PDF file, on the paper and at the resolution
    // given; no value when it could not be painted.
    std::optional<QByteArray> pdf(const QPageLayout &layout, int resolution,
                                  const QString &title) const;

private:
    void paint(QPainter &painter, const QRectF &area, qreal pointsToPixels) const;

    QString m_heading;
    QStringList m_lines; // the header line first, then one line per team
    QString m_note;      // the deductions, or empty
    QString m_foot;
};
