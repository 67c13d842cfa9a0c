#pragma once

// Fonts the windows were drawn with, mapped to look-alikes that this system
// has; called once before the first window is built.
void setUpClassicLook();

class QIcon;
class QString;

// The family itself where it is installed, otherwise the first installed
// look-alike that setUpClassicLook named for it. Qt would look a missing
// family up in the system's font configuration again for every font made
// with it, which costs more than building the control that uses the font.
QString installedFamily(const QString &family);

// The program's icon, one for every window that shows it: Qt caches the
// pictures it draws of an icon per icon, so a new icon for each opening of a
// window would grow that cache by the size of the pictures every time.
const QIcon &programIcon();
