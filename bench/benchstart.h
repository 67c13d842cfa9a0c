#pragma once

#include "ui/look.h"
#include "ui/messages.h"
#include "ui/printing.h"
#include "ui/qttexts.h"

#include <QApplication>

// What a benchmark of the windows sets up after its QApplication, as the
// program does: the classic look and Qt's Russian texts. Windows stay open
// between rows, every message box is answered at once, and the print module
// is found where the build put it.
inline void startBenchmark()
{
    QApplication::setQuitOnLastWindowClosed(false);
    setUpClassicLook();
    useRussianQtTexts();
    messages::setSink([](const messages::Message &) { return true; });
    printing::searchFirst(QStringLiteral(VELMAR_PRINT_MODULE_FOLDER));
}
