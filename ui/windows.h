#pragma once

#include "ui/accessibility.h"

#include <QWidget>

#include <utility>

class frm1;

// The program's windows frm1 … frmN: at most one of each, modeless,
// deleted when closed so that the next opening starts afresh.
namespace windows {

// A window of the program, as the list of them in windows.cpp gives it: the
// one list of the windows that the record of open windows, the window tests
// and the tool that reports the places of controls read. A new window is
// added there, besides its own class and the command that opens it.
struct Entry {
    int number; // the class's kNumber, 1 to count()
    // Opens the window over the main window as its command does (the file
    // window as for opening a table); none for the main window itself and
    // for the splash, which comes before it.
    QWidget *(*open)(frm1 *main);
    // Makes the window over the main window as `open` does, without showing
    // it or recording it as open; none where `open` is none.
    QWidget *(*make)(frm1 *main);
};

// How many windows the program has; they are numbered 1 to count().
int count();
// The window numbered `number`.
const Entry &entry(int number);

void registerWindow(int number, QWidget *window);
QWidget *window(int number);
void bringForward(QWidget *window);

template <typename W> W *find()
{
    return qobject_cast<W *>(window(W::kNumber));
}

// Shows `built`, a window W made and not shown yet, as the open window W;
// if a W is open already, `built` is deleted and the open one comes forward.
template <typename W> W *openBuilt(W *built)
{
    if (W *existing = find<W>()) {
        if (existing != built)
            delete built;
        bringForward(existing);
        return existing;
    }
    // Said as it shows, not control by control as it was filled.
    const accessibility::QuietBuilding quiet;
    built->setAttribute(Qt::WA_DeleteOnClose);
    registerWindow(W::kNumber, built);
    built->show();
    bringForward(built);
    return built;
}

// Shows the window W, creating it with `args` unless it is already open, in
// which case it is only brought forward.
template <typename W, typename... Args> W *open(Args &&...args)
{
    if (W *existing = find<W>()) {
        bringForward(existing);
        return existing;
    }
    const accessibility::QuietBuilding quiet;
    return openBuilt(new W(std::forward<Args>(args)...));
}

// Closes the windows in the order of their numbers, each if open, and ends
// the program.
void exitProgram();
// True while exitProgram closes the windows.
bool exiting();

} // namespace windows
