#include "ui/windows.h"

#include "ui/accessibility.h"
#include "ui/frm1.h"
#include "ui/frm10.h"
#include "ui/frm11.h"
#include "ui/frm12.h"
#include "ui/frm13.h"
#include "ui/frm14.h"
#include "ui/frm15.h"
#include "ui/frm2.h"
#include "ui/frm3.h"
#include "ui/frm4.h"
#include "ui/frm5.h"
#include "ui/frm6.h"
#include "ui/frm7.h"
#include "ui/frm8.h"
#include "ui/frm9.h"

#include <QCoreApplication>
#include <QPointer>

#include <array>
#include <iterator>

namespace windows {

namespace {

template <typename W> QWidget *openOver(frm1 *main)
{
    return open<W>(main);
}

template <typename W> QWidget *makeOver(frm1 *main)
{
    return new W(main);
}

// A window made over the main window and nothing else.
template <typename W> constexpr Entry over()
{
    return {W::kNumber, &openOver<W>, &makeOver<W>};
}

QWidget *openFiles(frm1 *main)
{
    frm4 *files = open<frm4>(main);
    files->openMode();
    return files;
}

QWidget *openRegulation(frm1 *main)
{
    return open<frm13>(main, main->document());
}

QWidget *makeRegulation(frm1 *main)
{
    return new frm13(main, main->document());
}

// Every window of the program, in the order of their numbers.
constexpr Entry kWindows[] = {
    {frm1::kNumber, nullptr, nullptr}, // the main window itself
    over<frm2>(),
    over<frm3>(),
    {frm4::kNumber, &openFiles, &makeOver<frm4>},
    over<frm5>(),
    over<frm6>(),
    {frm7::kNumber, nullptr, nullptr}, // the splash, before the main window
    over<frm8>(),
    over<frm9>(),
    over<frm10>(),
    over<frm11>(),
    over<frm12>(),
    {frm13::kNumber, &openRegulation, &makeRegulation},
    over<frm14>(),
    over<frm15>(),
};
constexpr int kCount = int(std::size(kWindows));

constexpr bool numberedInOrder()
{
    for (int index = 0; index < kCount; ++index) {
        if (kWindows[index].number != index + 1)
            return false;
    }
    return true;
}
static_assert(numberedInOrder(), "each window stands at its own number, from 1 on");

std::array<QPointer<QWidget>, kCount + 1> &openWindows()
{
    static std::array<QPointer<QWidget>, kCount + 1> instance;
    return instance;
}

bool &exitFlag()
{
    static bool flag = false;
    return flag;
}

} // namespace

int count()
{
    return kCount;
}

const Entry &entry(int number)
{
    if (number < 1 || number > kCount)
        qFatal("no window numbered %d", number);
    return kWindows[number - 1];
}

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
    for (int number = 1; number <= kCount; ++number) {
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
