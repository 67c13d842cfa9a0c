#include "ui/printpreview.h"

#include "print/standingspage.h"
#include "ui/messages.h"

#include <QDate>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

#include <algorithm>

void previewPrint(QWidget *parent, const Table &table)
{
    const Outcome<StandingsPage> page = StandingsPage::of(table, QDate::currentDate());
    if (!page.ok()) {
        messages::warn(parent, page.message());
        return;
    }
    // With no printer at all (no print system running), Qt's print dialog
    // still offers printing to a PDF file.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(StandingsPage::pageLayout());
    // The document name also names the PDF file the print dialog proposes.
    QString name = table.tournament.isEmpty() ? QStringLiteral("Вельмар") : table.tournament;
    printer.setDocName(name.replace(QLatin1Char('/'), QLatin1Char('-')));

    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("printPreview"));
    preview.setWindowTitle(QStringLiteral("Печать таблицы"));
    // Large enough to read the page without zooming in.
    const QRect screen = preview.screen()->availableGeometry();
    preview.resize(std::min(screen.width(), screen.height() * 3 / 4), screen.height() * 7 / 8);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&page](QPrinter *target) { page.value().print(target); });
    preview.exec();
}
