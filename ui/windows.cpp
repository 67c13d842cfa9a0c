#include "ui/windows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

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

// Once the window of a hand-over has become active, the activations that the
// window system still sends on its way (a closed dialog's focus falling back
// to the main window) arrive within moments; after that the hand-over ends.
constexpr int kHandOverSettleMs = 500;

void endHandOver(QObject *window);

class ActivationWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == pending() && event->type() == QEvent::WindowActivate)
            QTimer::singleShot(kHandOverSettleMs, watched, [watched] { endHandOver(watched); });
        return false;
    }
};

ActivationWatch &watch()
{
    static ActivationWatch instance;
    return instance;
}

void endHandOver(QObject *window)
{
    if (pending() != window)
        return;
    window->removeEventFilter(&watch());
    pending() = nullptr;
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
        window->installEventFilter(&watch());
        if (window->isActiveWindow())
            QTimer::singleShot(kHandOverSettleMs, window, [window] { endHandOver(window); });
    }
}

QWidget *pendingActivation()
{
    return pending();
}

} // namespace windows
