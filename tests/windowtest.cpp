/*
 * Lets tests drive the program's real windows with nobody at the screen. Message boxes go to a
 * recorder that answers them, settings go to a temporary folder, and openMainWindow closes
 * whatever windows are left before it opens a new one. The other helpers then fill the table,
 * click, move the pointer and read the grid back from its widgets.
 */
#include "windowtest.h"

#include "ui/application.h"
#include "ui/document.h"
#include "ui/frm1.h"
#include "ui/windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

MessageRecorder::MessageRecorder()
{
    messages::setSink([this](const messages::Message &message) {
        messages.append(message);
        // A box with its own buttons takes a choice first; with none set it falls through to the
        // yes-or-no answers below. With choices {A} and choice B, two such boxes get A and then B.
        if (!message.buttons.isEmpty()) {
            if (!choices.isEmpty())
                return int(choices.takeFirst());
            if (choice)
                return int(*choice);
        }
        if (message.icon == messages::Icon::Question && !answers.isEmpty())
            return int(answers.takeFirst());
        return int(answer);
    });
}

MessageRecorder::~MessageRecorder()
{
    messages::setSink({});
}

namespace {

QtMessageHandler standardHandler = nullptr;

// The offscreen platform cannot raise windows or pass size hints on; saying
// so before every window only hides what the tests print.
void quietPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    standardHandler(type, context, message);
}

} // namespace

// QtTest installs its handler when the tests start, so ours goes in front of it later.
void quietOnce()
{
    // A static initialiser runs once; installing again would store quietPlatformNotes as its own
    // standardHandler, and a message it passes on would recurse without end.
    static const bool quiet = (standardHandler = qInstallMessageHandler(quietPlatformNotes), true);
    Q_UNUSED(quiet);
}

void forgetSettings()
{
    static QTemporaryDir folder;
    // setPath affects only QSettings objects created afterwards, so it comes before the one
    // cleared below.
    static const bool aside =
        (QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path()), true);
    Q_UNUSED(aside);
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("velmar"),
              QStringLiteral("velmar"))
        .clear();
}

frm1 *openMainWindow()
{
    quietOnce();
    forgetSettings();
    // As the program does before its first window.
    prepareApplication();
    closeAllWindows();
    frm1 *main = windows::open<frm1>();
    if (!QTest::qWaitForWindowExposed(main))
        qWarning("main window not exposed");
    return main;
}

League leagueOf(const Table &table)
{
    League league;
    league.table = table;
    return league;
}

void loadTable(frm1 *main, const Table &table)
{
    main->document()->reset(leagueOf(table));
}

QWidget *openWindow(frm1 *main, int number)
{
    const windows::Entry &window = windows::entry(number);
    return window.open ? window.open(main) : main;
}

void closeAllWindows()
{
    quietOnce();
    windows::exitProgram();
    // processEvents leaves deferred deletions alone, so they are delivered explicitly here;
    // otherwise windows waiting on deleteLater would outlive this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void clickNamed(QWidget *window, const QString &name)
{
    auto *button = window->findChild<QAbstractButton *>(name);
    if (!button)
        qFatal("no button %s", qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void movePointer(QWidget *widget, QPoint at)
{
    // A negative x stands for the centre, so the default (-1, -1) lands there while (0, 5) is used
    // as given.
    const QPoint point = at.x() < 0 ? widget->rect().center() : at;
    // The offscreen platform has no real pointer; deliver the move as the window would.
    QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void activate(QWidget *window)
{
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());
}

QStringList gridRows(frm1 *main, int rows)
{
    // The text comes from what the widgets show, not from the document; rows count from 1, and
    // zero rows give an empty list.
    QStringList lines;
    for (int row = 1; row <= rows; ++row) {
        QStringList line{main->lab(row)->text()};
        for (int column = 1; column <= kColumns; ++column)
            line << main->txt(Table::cellIndex(row, column))->text();
        lines << line.join(QLatin1Char(' '));
    }
    return lines;
}
