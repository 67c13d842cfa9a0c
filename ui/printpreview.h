#pragma once

#include "model/table.h"

class QWidget;

// Qt's print preview of the table's page, from which the user prints it or
// writes it to a PDF file. A table that cannot be printed is refused with a
// warning and no preview opens. The table is only read.
void previewPrint(QWidget *parent, const Table &table);
