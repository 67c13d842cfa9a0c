#include "previewwatch.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolButton>

QPrinter *pdfPrinter(QPrinter &printer, const QString &path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return &printer;
}

PreviewWatch::PreviewWatch(const QString &pdf) : m_pdf(pdf)
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
    m_timer.start(20);
}

void PreviewWatch::look()
{
    auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
    auto *preview = dialog ? dialog->findChild<QPrintPreviewWidget *>() : nullptr;
    if (!preview || preview->pageCount() == 0)
        return;
    ++opened;
    title = dialog->windowTitle();
    document = dialog->printer()->docName();
    // The tool bar's buttons, as the keyboard and a screen reader find them.
    for (QToolButton *button : dialog->findChildren<QToolButton *>()) {
        if (!button->isVisible() || !button->defaultAction())
            continue;
        ++buttons;
        const QString name = QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        if (!(button->focusPolicy() & Qt::TabFocus) || name.isEmpty())
            unreachable << button->defaultAction()->text();
    }
    for (QWidget *control : dialog->findChildren<QWidget *>()) {
        if (qobject_cast<QToolButton *>(control) || !control->isVisible() ||
            !control->isEnabled() || !(control->focusPolicy() & Qt::TabFocus) ||
            control->focusProxy())
            continue;
        if (QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty())
            unnamed << QLatin1String(control->metaObject()->className());
    }
    pages = preview->pageCount();
    layout = dialog->printer()->pageLayout();
    pdfPrinter(*dialog->printer(), m_pdf);
    preview->print();
    dialog->reject();
}
