#include "ui/windows.h"

#include "ui/accessibility.h"

#include <QCoreApplication>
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

} // namespace

void registerWindow(int number, QWidget *window)
{
    openWindows().at(number) = window;
    accessibility::describeWindow(window);
}

QWidget *window(int number)
{
    return openWindows().at(number);
}

void bringForward(QWidget *window)
{
    // A minimised window comes back as it was, not only to the top of the list.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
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

} // namespace windows
