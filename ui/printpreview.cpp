#include "ui/printpreview.h"

#include "print/standingspage.h"
#include "storage/files.h"
#include "ui/messages.h"

#include <QDate>
#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

#include <algorithm>

void printPage(QWidget *parent, const StandingsPage &page, QPrinter *printer, Warn warn)
{
    // The preview paints on a picture engine of its own; only a real print
    // into a file has a PDF engine and a file name.
    const bool intoFile = printer->outputFormat() == QPrinter::PdfFormat &&
                          !printer->outputFileName().isEmpty() &&
                          printer->paintEngine()->type() == QPaintEngine::Pdf;
    if (!intoFile) {
        if (!page.print(printer)) {
            const QString name = printer->printerName();
            warn(parent, messages::notDone(
                             name.isEmpty() ? QStringLiteral("Таблица не напечатана")
                                            : QStringLiteral("Таблица не напечатана на принтере"),
                             name, QStringLiteral("Принтер не принял страницу.")));
        }
        return;
    }
    const QString path = printer->outputFileName();
    const std::optional<QByteArray> bytes =
        page.pdf(printer->pageLayout(), printer->resolution(), printer->docName());
    const Outcome<void> written =
        bytes ? writeWholeFile(path, *bytes)
              : Outcome<void>::refusal(QStringLiteral("Страницу не удалось нарисовать."));
    if (!written.ok()) {
        warn(parent, messages::notDone(QStringLiteral("Таблица не напечатана в файл"), path,
                                       written.message()));
    }
}

void previewPrint(QWidget *parent, const Table &table, Warn warn)
{
    const Outcome<StandingsPage> page = StandingsPage::of(table, QDate::currentDate());
    if (!page.ok()) {
        warn(parent, page.message());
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
    QObject::connect(
        &preview, &QPrintPreviewDialog::paintRequested, &preview,
        [&page, parent, warn](QPrinter *target) { printPage(parent, page.value(), target, warn); });
    preview.exec();
}
