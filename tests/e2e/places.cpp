// Prints where each window of the program places its named controls, so that
// the road clicks them by name instead of copying their places from the code.
// One line per control: the window's name, the control's name and its place
// and size in twips on the window's surface ("frm3 cmd1 120 360 1575 375"),
// the surface itself first.
// The main window's menus follow, by name as well: "menu mnufile …" places a
// menu's title on the menu bar, from the window's top left corner, and
// "mnufile mnus …" an item of that menu, from the top left corner of the menu
// as it drops down.
// Runs on the offscreen platform; the windows are built as the program builds
// them and never shown to anyone.
#include "model/numbers.h"
#include "ui/application.h"
#include "ui/document.h"
#include "ui/frm1.h"
#include "ui/frm2.h"
#include "ui/frm4.h"
#include "ui/windows.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTextStream>

#include <cmath>

namespace {

long inTwips(const QWidget *widget, int pixels)
{
    return static_cast<long>(std::lround(pixels * 1440.0 / widget->logicalDpiX()));
}

void printPlace(QTextStream &out, const QWidget *widget, const QString &where, const QString &name,
                const QRect &place)
{
    out << where << ' ' << name << ' ' << inTwips(widget, place.x()) << ' '
        << inTwips(widget, place.y()) << ' ' << inTwips(widget, place.width()) << ' '
        << inTwips(widget, place.height()) << '\n';
}

// `as` names the window in the list: its own name, or that name and the
// team count for a window whose height follows the count ("frm1/4").
void printPlaces(QWidget *window, QTextStream &out, const QString &as = QString())
{
    auto *surface = window->findChild<QWidget *>(QStringLiteral("surface"));
    if (!surface)
        return;
    QList<QWidget *> controls = surface->findChildren<QWidget *>();
    controls.prepend(surface); // its size gives the road the surface's place in the window
    for (QWidget *control : controls) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        printPlace(out, window, as.isEmpty() ? window->objectName() : as, name,
                   QRect(control->mapTo(surface, QPoint(0, 0)), control->size()));
    }
}

void printMenus(QMainWindow *window, QTextStream &out)
{
    window->layout()->activate(); // the menu bar takes its place in the window
    QMenuBar *bar = window->menuBar();
    for (QAction *title : bar->actions()) {
        QMenu *menu = title->menu();
        if (!menu || menu->objectName().isEmpty())
            continue;
        const QRect onBar = bar->actionGeometry(title);
        printPlace(out, window, QStringLiteral("menu"), menu->objectName(),
                   QRect(bar->mapTo(window, onBar.topLeft()), onBar.size()));
        for (QAction *item : menu->actions()) {
            if (item->isSeparator() || item->objectName().isEmpty())
                continue;
            printPlace(out, menu, menu->objectName(), item->objectName(),
                       menu->actionGeometry(item));
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    prepareApplication();
    QTextStream out(stdout);
    frm1 main;
    printPlaces(&main, out);
    printMenus(&main, out);
    for (int number = 1; number <= windows::count(); ++number) {
        const windows::Entry &window = windows::entry(number);
        if (!window.make)
            continue;
        QWidget *dialog = window.make(&main);
        if (auto *files = qobject_cast<frm4 *>(dialog))
            files->saveMode(); // both file types are offered
        printPlaces(dialog, out);
    }
    // The main window and the names dialog take the height of the rows in use.
    for (int teams = kMinTeams; teams <= kMaxTeams; ++teams) {
        League league;
        league.table.teamCount = numberText(teams);
        main.document()->reset(league);
        printPlaces(&main, out, QStringLiteral("frm1/%1").arg(teams));
        frm2 names(&main);
        printPlaces(&names, out, QStringLiteral("frm2/%1").arg(teams));
    }
    return 0;
}
