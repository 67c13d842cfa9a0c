#pragma once

#include "model/table.h"

class QPrinter;
class QWidget;
class StandingsPage;

// Qt's print preview of the table's page, from which the user prints it or
// writes it to a PDF file. A table that cannot be printed is refused with a
// warning and no preview opens. The table is only read.
void previewPrint(QWidget *parent, const Table &table);

// Prints the page on the printer the user chose. A PDF file is made in
// memory and saved as a table file is: an old file is replaced only by a
// complete new one, and a failure is shown, in the name of `parent`, with
// its reason.
void printPage(QWidget *parent, const StandingsPage &page, QPrinter *printer);
