// The print module's one entry point; everything else in the module stays
// hidden in it.
#include "ui/printpreview.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT void velmar_preview_print(QWidget *parent, const Table &table, Warn warn)
{
    previewPrint(parent, table, warn);
}

// The entry keeps the type that the program looks it up with.
static_assert(std::is_same_v<decltype(&velmar_preview_print), PreviewPrintEntry>);
