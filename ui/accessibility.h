#pragma once

#include <QString>

class QWidget;
class frm1;

// What a screen reader hears of the program. Qt's accessibility framework
// does the talking; this gives it what the widgets alone do not say: the
// dialogs as dialogs, the spinners in the program's own numbers, the team and
// column of every cell, and the results that appear away from the focus. A
// control that has no visible name is named where its window makes it.
namespace accessibility {

// While one stands, a window being built is silent to a screen reader until
// it shows: the names, texts and lists its controls are given on the way
// would each reach the screen reader as an event, which it works through
// before it says the window. What the window holds is read once it shows.
class QuietBuilding {
public:
    QuietBuilding();
    ~QuietBuilding();
    QuietBuilding(const QuietBuilding &) = delete;
    QuietBuilding &operator=(const QuietBuilding &) = delete;
};

// Makes a screen reader hear of a text field's focus before its caret and
// selection, which the field moves as it takes the focus: told of them
// first, a screen reader takes the field for the control it was in and does
// not say it.
void sayFocusFirst(QWidget *field);

// Gives a window that is about to open what its widgets do not say alone: the
// main window's grid is read as a table, its cells by team and column, with
// the column sorts in every cell's context menu. Every window goes through
// here once.
void describeWindow(QWidget *window);

// The accessible name of a grid cell: the team of its row and its column,
// "Искра, победы"; a row without a name is "строка 3".
QString cellName(const QString &team, int row, int column);

// The description a screen reader gives a grid cell: its place, "место 3",
// then the notes of the cell when there are any (the deduction of a team's
// points, what is decided about the place).
QString cellDescription(int row, const QString &notes = QString());

// Renames the cells of the main window after their rows' teams; a screen
// reader that keeps names is told of each one that changed.
void nameCells(frm1 *main);

// Says `text` to a screen reader, wherever the focus of `window` stands: it
// is shown to the screen reader as a notification of the window.
void announce(QWidget *window, const QString &text);

// Says the result of an action as announce() does; what was announced in
// the same moment (the focused cell's new team) follows it in one notice.
void announceResult(QWidget *window, const QString &text);

} // namespace accessibility
