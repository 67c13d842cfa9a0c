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
    windows::open<frm7>();
    return QApplication::exec();
}
