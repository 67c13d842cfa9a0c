#pragma once

// Fonts the windows were drawn with, mapped to look-alikes that this system
// may have (nothing is read yet); called once before the first window is
// built.
void setUpClassicLook();

// Makes the classic dialog font the application's font, once. The first call
// reads the system's font configuration, as the first text drawn would.
void useClassicFont();

#include <QFont>

class QIcon;
class QPixmap;
class QString;
class QWidget;

// The greys of the main window and of the dialogs.
inline constexpr int kMainGrey = 192;
inline constexpr int kDialogGrey = 224;

// The classic dialog font, "MS Sans Serif" 8.25 pt (a look-alike where missing).
QFont classicFont(bool bold = false);

// Fills the window's background with a grey of the given level, through one
// palette shared by every window of its class.
void paintGrey(QWidget *widget, int level);

// The family itself where it is installed, otherwise the first installed
// look-alike that setUpClassicLook named for it. Qt would look a missing
// family up in the system's font configuration again for every font made
// with it, which costs more than building the control that uses the font.
QString installedFamily(const QString &family);

// One of the program's own pictures, of a format that Qt reads itself ("png",
// "bmp"), read without asking Qt's image plugins.
QPixmap ownPicture(const QString &path, const char *format);

// The program's icon, one for every window that shows it: Qt caches the
// pictures it draws of an icon per icon, so a new icon for each opening of a
// window would grow that cache by the size of the pictures every time.
const QIcon &programIcon();
