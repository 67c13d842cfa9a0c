// The floor of start-up: a bare Qt Widgets program, linked with Qt Widgets
// alone, that shows one empty window of the splash window's size, then eight
// more; started and timed by bench_startup.
#include "bench/startupprobe.h"

#include <QApplication>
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
    window.show();
    return QApplication::exec();
}
