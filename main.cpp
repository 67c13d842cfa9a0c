#include "ui/frm7.h"
#include "ui/look.h"
#include "ui/qttexts.h"
#include "ui/windows.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmar"));
    // The program ends through the main window's exit, which closes every window.
    QApplication::setQuitOnLastWindowClosed(false);
    setUpClassicLook();
    useRussianQtTexts();
    // A table file to open may be given, as a file manager does.
    const QStringList arguments = QApplication::arguments();
    windows::open<frm7>(arguments.size() > 1 ? arguments.at(1) : QString());
    return QApplication::exec();
}
