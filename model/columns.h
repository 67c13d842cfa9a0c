#pragma once

#include <QString>

// What the program calls the columns of the table (model/table.h's
// GridColumn), wherever it names them: on screen, in the text table, on the
// printed page and to a screen reader.

// The word for a grid column in messages and cell tooltips: "забитые мячи".
QString columnWord(int column);

// The short word for a grid column, as a screen reader hears a cell and a
// line of differences names it: "забито".
QString columnShortWord(int column);

// The letter over a grid column in a table's header: И В Н П М О, the two
// goals columns under the one letter М.
QString columnLetter(int column);
