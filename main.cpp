#include "ui/application.h"
#include "ui/commandline.h"
#include "ui/frm7.h"
#include "ui/windows.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Help, the version and a missing display are answered before Qt starts,
    // which would abort without a display.
    if (const auto answer = commandline::answerWithoutWindows(commandline::arguments(argc, argv),
                                                              commandline::processEnvironment(),
                                                              commandline::realProbes()))
        return commandline::deliver(*answer);

    QApplication app(argc, argv);
    // The splash sets the application's font once it has been painted.
    prepareApplication(FontBy::Splash);
    // A table file to open may be given, as a file manager does.
    windows::open<frm7>(commandline::tableFile(QApplication::arguments()));
    return QApplication::exec();
}
