#pragma once

#include <QLineEdit>
#include <QPoint>
#include <QScrollBar>
#include <QSize>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QComboBox;
class QVBoxLayout;
class CaptionBar;

// Small building blocks shared by the windows.

inline constexpr int kMainGrey = 192;
inline constexpr int kDialogGrey = 224;

// The classic dialog font, "MS Sans Serif" 8.25 pt (a look-alike where missing).
QFont classicFont(bool bold = false);

// Fills the widget's background with a grey of the given level.
void paintGrey(QWidget *widget, int level);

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

// Controls named and placed in twips.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, QRect twipsGeometry);
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &text,
                        QRect twipsGeometry, const QString &toolTip = QString());
QLineEdit *makeEdit(QWidget *parent, const QString &name, QRect twipsGeometry);
QRadioButton *makeOption(QWidget *parent, const QString &name, const QString &text,
                         QRect twipsGeometry, const QString &toolTip = QString());
QGroupBox *makeFrame(QWidget *parent, const QString &name, const QString &title,
                     QRect twipsGeometry);
QComboBox *makeCombo(QWidget *parent, const QString &name, QRect twipsGeometry);

// Index names of control arrays: "txt(9)".
QString indexedName(const QString &name, int index);

// Clears both options of a group, which a plain exclusive group cannot do.
void clearOptions(QRadioButton *first, QRadioButton *second);

// Lets the user type at most `maxChars` characters, while a longer text that
// the program writes is shown whole, in a smaller font where it must be, and
// may still be shortened by hand.
void limitTyping(QLineEdit *edit, int maxChars);

// The width in pixels in which a line edit shows its text without scrolling.
int textRoom(const QLineEdit *edit);

// A vertical scroll bar used as a spinner: its upper arrow raises the value,
// its top end is the largest value, and a click in the track steps by one.
class SpinScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit SpinScrollBar(QWidget *parent = nullptr);

    void setSpinRange(int bottom, int top);
    int spinValue() const { return -value(); }
    void setSpinValue(int value) { setValue(-value); }
    int spinBottom() const { return -maximum(); }
    int spinTop() const { return -minimum(); }

signals:
    void spinChanged(int value);
};
