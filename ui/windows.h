#pragma once

#include "ui/accessibility.h"

#include <QWidget>

#include <utility>

// The program's windows frm1 … frm15: at most one of each, modeless,
// deleted when closed so that the next opening starts afresh.
namespace windows {

inline constexpr int kWindowCount = 15;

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

// Closes frm1 to frm15 in this order, each if open, and ends the program.
void exitProgram();
// True while exitProgram closes the windows.
bool exiting();

} // namespace windows
