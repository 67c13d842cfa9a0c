#include "ui/windows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <array>

namespace windows {

namespace {

std::array<QPointer<QWidget>, kWindowCount + 1> &openWindows()
{
    static std::array<QPointer<QWidget>, kWindowCount + 1> instance;
    return instance;
}

bool &exitFlag()
{
    static bool flag = false;
    return flag;
}

QPointer<QWidget> &pending()
{
    static QPointer<QWidget> target;
    return target;
}

// Ends a pending hand-over once its window has really become active.
class ActivationWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate && watched == pending()) {
            pending() = nullptr;
            watched->removeEventFilter(this);
        }
        return false;
    }
};

ActivationWatch &watch()
{
    static ActivationWatch instance;
    return instance;
}

} // namespace

void registerWindow(int number, QWidget *window)
{
    openWindows().at(number) = window;
}

QWidget *window(int number)
{
    return openWindows().at(number);
}

void bringForward(QWidget *window)
{
    window->raise();
    window->activateWindow();
}

void exitProgram()
{
    if (exitFlag())
        return;
    exitFlag() = true;
    for (int number = 1; number <= kWindowCount; ++number) {
        if (QWidget *open = window(number))
            open->close();
    }
    exitFlag() = false;
    QCoreApplication::quit();
}

bool exiting()
{
    return exitFlag();
}

void handActivationTo(QWidget *window)
{
    if (pending())
        pending()->removeEventFilter(&watch());
    pending() = window;
    if (window) {
        if (window->isActiveWindow()) {
            pending() = nullptr;
            return;
        }
        window->installEventFilter(&watch());
    }
}

QWidget *pendingActivation()
{
    return pending();
}

} // namespace windows
