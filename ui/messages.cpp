#include "ui/messages.h"

#include "ui/windows.h"

#include <QMessageBox>
#include <QPushButton>

namespace messages {

namespace {

Sink &sink()
{
    static Sink instance;
    return instance;
}

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
    case Icon::Warning:
        break;
    }
    return QMessageBox::Warning;
}

} // namespace

void show(QWidget *parent, const QString &title, const QString &text, Icon icon)
{
    QWidget *owner = parent ? parent->window() : nullptr;
    if (sink()) {
        sink()({owner, title, text, icon});
        return;
    }
    // The box belongs to the window that shows it: when it closes, that
    // window gets the focus back, not the main window behind it.
    windows::handActivationTo(owner);
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, owner);
    box.exec();
    if (owner) {
        windows::handActivationTo(owner);
        owner->activateWindow();
    }
}

bool ask(QWidget *parent, const QString &title, const QString &text)
{
    QWidget *owner = parent ? parent->window() : nullptr;
    if (sink())
        return sink()({owner, title, text, Icon::Question});
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, owner);
    QPushButton *yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void warn(QWidget *parent, const QString &text)
{
    show(parent, warningTitle(), text, Icon::Warning);
}

void setSink(Sink newSink)
{
    sink() = std::move(newSink);
}

} // namespace messages
