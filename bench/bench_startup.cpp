// Start to the first painted window, and the peak memory with every window
// open, for the program and for a bare Qt Widgets program, one per process:
//   bench_startup program | bare
// Prints the milliseconds from main() to the first paint of the first window,
// and the peak resident memory in MiB once all windows are open.
#include "ui/frm1.h"
#include "ui/frm2.h"
#include "ui/frm3.h"
#include "ui/frm4.h"
#include "ui/frm5.h"
#include "ui/frm6.h"
#include "ui/frm7.h"
#include "ui/frm8.h"
#include "ui/frm9.h"
#include "ui/look.h"
#include "ui/windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace {

QElapsedTimer sinceStart;

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            std::printf("first paint %.2f ms\n", sinceStart.nsecsElapsed() / 1e6);
            QTimer::singleShot(0, [] { openEverything(); });
        }
        return QObject::eventFilter(watched, event);
    }

    static void openEverything();

private:
    bool m_done = false;
};

bool bare = false;

void FirstPaint::openEverything()
{
    if (bare) {
        for (int i = 0; i < 8; ++i) {
            auto *window = new QWidget;
            window->resize(400, 300);
            window->show();
        }
    } else {
        frm1 *main = windows::open<frm1>();
        windows::open<frm2>(main);
        windows::open<frm3>(main);
        windows::open<frm4>(main)->saveMode();
        windows::open<frm5>(main);
        windows::open<frm6>(main);
        windows::open<frm8>(main);
        windows::open<frm9>(main);
    }
    QTimer::singleShot(300, [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("peak memory %.1f MiB\n", usage.ru_maxrss / 1024.0);
        QCoreApplication::exit(0);
    });
}

} // namespace

int main(int argc, char *argv[])
{
    sinceStart.start();
    bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
    QApplication app(argc, argv);
    FirstPaint watcher;
    app.installEventFilter(&watcher);
    if (bare) {
        auto *window = new QWidget;
        window->resize(294, 254);
        window->show();
    } else {
        setUpClassicLook();
        windows::open<frm7>();
    }
    return QApplication::exec();
}
