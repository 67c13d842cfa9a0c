#pragma once

#include "ui/application.h"
#include "ui/messages.h"
#include "ui/printing.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

// What the windows remember between runs (the file window's folder and type,
// the recent tables) goes to a folder of the benchmark's own, removed when it
// ends, not into the user's settings.
inline void useOwnSettingsFolder()
{
    static QTemporaryDir folder;
    if (folder.isValid())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
}

// What a benchmark of the windows sets up after its QApplication, as the
// program does (prepareApplication), its settings in a folder of its own.
// Windows stay open between rows, every message box is answered at once, and
// the print module is found where the build put it.
inline void startBenchmark()
{
    useOwnSettingsFolder();
    prepareApplication();
    messages::setSink([](const messages::Message &) { return true; });
    printing::searchFirst(QStringLiteral(VELMAR_PRINT_MODULE_FOLDER));
}
