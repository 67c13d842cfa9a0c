// The floor of start-up: a bare Qt Widgets program, linked with Qt Widgets
// alone, that shows one window of the splash window's size with one line of
// text in Qt's default font (the first text a program draws makes Qt load its
// font database, whatever the font), then eight empty windows; started and
// timed by bench_startup.
//   bench_bare bare                        that window
//   bench_bare picture                     the splash's picture alone, in a
//       white window of the splash's size, where the splash draws it: what
//       a first paint costs that draws no text and so reads no font
//   bench_bare table CONTROLS TABLE        the floor of a table given: TABLE
//       read whole with QFile, then one window of the bare controls that
//       CONTROLS describes (the main window's, holding that table) shown
#include "bench/barecontrols.h"
#include "bench/startupprobe.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QByteArray wholeFile(const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(2);
    }
    return file.readAll();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc > 3 && std::strcmp(argv[1], "table") == 0) {
        const std::vector<Control> controls = controlsFromBytes(wholeFile(argv[2]));
        startupprobe::FirstPaint probe([] {});
        const QByteArray table = wholeFile(argv[3]);
        QWidget window;
        // The first entry is the window itself: its size.
        window.resize(controls.front().place.size());
        addBareControls(&window, std::vector<Control>(controls.begin() + 1, controls.end()));
        window.show();
        return table.isEmpty() ? 2 : QApplication::exec();
    }
    if (argc > 1 && std::strcmp(argv[1], "picture") == 0) {
        startupprobe::FirstPaint probe([] {});
        QWidget window;
        window.resize(294, 254);
        QPalette white = window.palette();
        white.setColor(QPalette::Window, Qt::white);
        window.setPalette(white);
        window.setAutoFillBackground(true);
        QLabel picture(&window);
        QImageReader reader(QStringLiteral(":/velmar/velmar.bmp"), "bmp");
        reader.setAutoDetectImageFormat(false);
        picture.setPixmap(QPixmap::fromImage(reader.read()));
        picture.setScaledContents(true);
        picture.setGeometry(72, 0, 156, 140);
        window.show();
        return QApplication::exec();
    }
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
