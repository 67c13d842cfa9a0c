#pragma once

#include <QWidget>

#include <utility>

// The program's windows frm1 … frm10: at most one of each, modeless,
// deleted when closed so that the next opening starts afresh.
namespace windows {

inline constexpr int kWindowCount = 10;

void registerWindow(int number, QWidget *window);
QWidget *window(int number);
void bringForward(QWidget *window);

template <typename W> W *find()
{
    return qobject_cast<W *>(window(W::kNumber));
}

// Shows the window W, creating it with `args` unless it is already open, in
// which case it is only brought forward.
template <typename W, typename... Args> W *open(Args &&...args)
{
    if (W *existing = find<W>()) {
        bringForward(existing);
        return existing;
    }
    W *created = new W(std::forward<Args>(args)...);
    created->setAttribute(Qt::WA_DeleteOnClose);
    registerWindow(W::kNumber, created);
    created->show();
    bringForward(created);
    return created;
}

// Closes frm1 to frm10 in this order, each if open, and ends the program.
void exitProgram();
// True while exitProgram closes the windows.
bool exiting();

} // namespace windows
