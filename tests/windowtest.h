#pragma once

#include "model/league.h"
#include "ui/messages.h"

#include <QList>
#include <QWidget>

#include <optional>

class frm1;
class QAbstractButton;

// Records every message box instead of showing it, and answers questions.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();

    QList<messages::Message> messages;
    bool answer = true;  // what a question is answered
    QList<bool> answers; // taken in turn before `answer`, one for each question
    // The question before unsaved changes are lost takes these in turn, then
    // `choice`; without either, "Да" is "Не сохранять" and "Нет" "Отмена".
    QList<messages::Choice> choices;
    std::optional<messages::Choice> choice;
    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }
};

// Points the settings the program keeps between runs to an empty temporary
// folder of this test program, once; every test starts with them forgotten.
void forgetSettings();

// Loads `table`, with no matches, into the main window's document as the
// program takes a table it starts with: its count applied to the rows,
// nothing to undo, saved.
void loadTable(frm1 *main, const Table &table);

// The league of `table` with no matches and no calendar.
League leagueOf(const Table &table);

// The main window, fresh for each test.
frm1 *openMainWindow();

// Opens the window numbered `number` over the main window as its command
// does (the file window for opening); the main window itself for 1 and for
// the splash, which is not opened over it.
QWidget *openWindow(frm1 *main, int number);

// Closes every window of the program and deletes them.
void closeAllWindows();

// Clicks a named button or option of a window with the mouse.
void clickNamed(QWidget *window, const QString &name);

// Moves the pointer onto a widget, at its centre or at a point inside it.
void movePointer(QWidget *widget, QPoint at = QPoint(-1, -1));

// Makes the window the active one and lets the events settle.
void activate(QWidget *window);

// The rows 1..n of the grid as "A 1 0 0 2 0" lines: name and the seven cells.
QStringList gridRows(frm1 *main, int rows);
