#pragma once

#include "ui/look.h"
#include "ui/messages.h"
#include "ui/qttexts.h"

#include <QApplication>

// What a benchmark of the windows sets up after its QApplication, as the
// program does: the classic look and Qt's Russian texts. Windows stay open
// between rows, and every message box is answered at once.
inline void startBenchmark()
{
    QApplication::setQuitOnLastWindowClosed(false);
    setUpClassicLook();
    useRussianQtTexts();
    messages::setSink([](const messages::Message &) { return true; });
}
