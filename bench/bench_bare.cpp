// The floor of start-up: a bare Qt Widgets program, linked with Qt Widgets
// alone, that shows one window of the splash window's size with one line of
// text in Qt's default font (the first text a program draws makes Qt load its
// font database, whatever the font), then eight empty windows; started and
// timed by bench_startup.
#include "bench/startupprobe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    startupprobe::FirstPaint probe([] {
        for (int i = 0; i < 8; ++i) {
            auto *window = new QWidget;
            window->resize(400, 300);
            window->show();
        }
    });
    QWidget window;
    window.resize(294, 254);
    QLabel text(QStringLiteral("Вельмар"), &window);
    text.move(8, 8);
    window.show();
    return QApplication::exec();
}
