#pragma once

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QTimer>

class QPrinter;

// Points `printer` at a PDF file at `path`, for a page to be printed into.
QPrinter *pdfPrinter(QPrinter &printer, const QString &path);

// Watches for the print preview while a command runs: when one opens, it
// notes what the preview shows, writes the page to the PDF file `pdf` and
// closes the preview.
class PreviewWatch {
public:
    explicit PreviewWatch(const QString &pdf);

    int opened = 0;
    int pages = 0;
    int buttons = 0;
    QStringList unreachable; // tool bar buttons Tab passes by or with no name
    QStringList unnamed;     // the other controls Tab reaches that have no name
    QString title;           // the preview's
    QString document;        // the name of the printed document
    QPageLayout layout;

private:
    void look();

    QString m_pdf;
    QTimer m_timer;
};
