#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

class CaptionBar;
class QVBoxLayout;
class QWidget;

// The body of a window: a vertical layout whose last item is the surface on
// which controls are placed in twips (a caption band goes in above it). The
// window takes the size of its contents.
struct WindowBody {
    QWidget *surface = nullptr;
    QVBoxLayout *layout = nullptr;
};
WindowBody buildWindowBody(QWidget *window, int widthTwips, int heightTwips);

// What sets one dialog apart from the others.
struct DialogLook {
    QString name;
    QString title;
    QSize bodyTwips;
    std::optional<QPoint> placeTwips; // none: the window manager places it
    double captionPoints = 0;         // a caption band with the title; 0: none
    bool closeBox = false;
};

// A dialog owned by `owner`, as all of them are: named, grey, in the classic
// font, no minimise or maximise button, not in the task bar, with its title,
// place, caption band and body. Returns the body, whose surface takes the
// controls; `captionBar` is set when the dialog has one.
WindowBody setUpDialog(QWidget *dialog, QWidget *owner, const DialogLook &look,
                       CaptionBar **captionBar = nullptr);
