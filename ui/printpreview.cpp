#include "ui/printpreview.h"

#include "print/crosstablepage.h"
#include "print/standingspage.h"
#include "storage/files.h"
#include "storage/tablefile.h"
#include "ui/messages.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

namespace {

// What a failed print names: "Таблица не напечатана", "Шахматка не напечатана".
struct Printed {
    QString notPrinted;
    QString notOnPrinter;
    QString notIntoFile;
};
const Printed kStandings{QStringLiteral("Таблица не напечатана"),
                         QStringLiteral("Таблица не напечатана на принтере"),
                         QStringLiteral("Таблица не напечатана в файл")};
const Printed kCrossTable{QStringLiteral("Шахматка не напечатана"),
                          QStringLiteral("Шахматка не напечатана на принтере"),
                          QStringLiteral("Шахматка не напечатана в файл")};

template <typename Page>
void printOn(QWidget *parent, const Page &page, QPrinter *printer, Warn warn,
             const Printed &printed)
{
    // The preview paints on a picture engine of its own; only a real print
    // into a file has a PDF engine and a file name.
    const bool intoFile = printer->outputFormat() == QPrinter::PdfFormat &&
                          !printer->outputFileName().isEmpty() &&
                          printer->paintEngine()->type() == QPaintEngine::Pdf;
    if (!intoFile) {
        if (!page.print(printer)) {
            const QString name = printer->printerName();
            warn(parent,
                 messages::notDone(name.isEmpty() ? printed.notPrinted : printed.notOnPrinter, name,
                                   QStringLiteral("Принтер не принял страницу.")));
        }
        return;
    }
    const QString path = printer->outputFileName();
    // Qt's print dialog has asked before replacing a file; a table of the
    // program is never replaced by a page.
    if (holdsTableFile(path)) {
        warn(parent, messages::notDone(QStringLiteral("Таблица не напечатана в файл"), path,
                                       QStringLiteral("В этом файле хранится таблица «Вельмар»; "
                                                      "выберите для страницы другое имя.")));
        return;
    }
    const std::optional<QByteArray> bytes =
        page.pdf(printer->pageLayout(), printer->resolution(), printer->docName());
    const Outcome<void> written =
        bytes ? writeWholeFile(path, *bytes)
              : Outcome<void>::refusal(QStringLiteral("Страницу не удалось нарисовать."));
    if (!written.ok())
        warn(parent, messages::notDone(printed.notIntoFile, path, written.message()));
}

// Qt's preview of a page on the paper given, under the title given; the
// document name also names the PDF file the print dialog proposes.
template <typename Page>
void previewOf(QWidget *parent, const Page &page, const QPageLayout &layout,
               const QString &documentName, const QString &title, Warn warn)
{
    // With no printer at all (no print system running), Qt's print dialog
    // still offers printing to a PDF file.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout);
    QString name = documentName;
    printer.setDocName(name.replace(QLatin1Char('/'), QLatin1Char('-')));

    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("printPreview"));
    preview.setWindowTitle(title);
    // Large enough to read the page without zooming in.
    const QRect screen = preview.screen()->availableGeometry();
    preview.resize(std::min(screen.width(), screen.height() * 3 / 4), screen.height() * 7 / 8);
    QObject::connect(
        &preview, &QPrintPreviewDialog::paintRequested, &preview,
        [&page, parent, warn](QPrinter *target) { printPage(parent, page, target, warn); });
    // Qt offers its print command only as a button of the preview's tool bar,
    // which the keyboard does not reach: Ctrl+P, the program's print key,
    // presses it.
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction *action : preview.findChildren<QAction *>()) {
        if (action->text() == print)
            action->setShortcut(QKeySequence::Print);
    }
    // Qt's tool bar buttons take no focus: Tab reaches each one, named by
    // its command for a screen reader.
    for (QToolButton *button : preview.findChildren<QToolButton *>()) {
        if (!button->defaultAction())
            continue;
        button->setFocusPolicy(Qt::TabFocus);
        if (button->accessibleName().isEmpty())
            button->setAccessibleName(button->defaultAction()->iconText());
    }
    // Qt's page number field and the view of the page have no name of their
    // own; a screen reader would say "text" and nothing.
    for (QLineEdit *field : preview.findChildren<QLineEdit *>()) {
        if (!qobject_cast<QComboBox *>(field->parentWidget()) && field->accessibleName().isEmpty())
            field->setAccessibleName(QStringLiteral("Номер страницы"));
    }
    for (QGraphicsView *view : preview.findChildren<QGraphicsView *>())
        view->setAccessibleName(QStringLiteral("Просмотр страницы"));
    preview.exec();
}

} // namespace

void printPage(QWidget *parent, const StandingsPage &page, QPrinter *printer, Warn warn)
{
    printOn(parent, page, printer, warn, kStandings);
}

void printPage(QWidget *parent, const CrossTablePage &page, QPrinter *printer, Warn warn)
{
    printOn(parent, page, printer, warn, kCrossTable);
}

void previewPrint(QWidget *parent, const Table &table, Warn warn)
{
    const Outcome<StandingsPage> page = StandingsPage::of(table, QDate::currentDate());
    if (!page.ok()) {
        warn(parent, page.message());
        return;
    }
    previewOf(parent, page.value(), StandingsPage::pageLayout(),
              table.tournament.isEmpty() ? QStringLiteral("Вельмар") : table.tournament,
              QStringLiteral("Печать таблицы"), warn);
}

void previewPrintCrossTable(QWidget *parent, const CrossTable &cross, Warn warn)
{
    const CrossTablePage page(cross, QDate::currentDate());
    const QString tournament =
        cross.tournament.isEmpty() ? QStringLiteral("Вельмар") : cross.tournament;
    previewOf(parent, page, page.pageLayout(), tournament + QStringLiteral(" — шахматка"),
              QStringLiteral("Печать шахматки"), warn);
}
