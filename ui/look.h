#pragma once

// Fonts the windows were drawn with, mapped to look-alikes that this system
// has; called once before the first window is built.
void setUpClassicLook();

class QIcon;

// The program's icon, one for every window that shows it: Qt caches the
// pictures it draws of an icon per icon, so a new icon for each opening of a
// window would grow that cache by the size of the pictures every time.
const QIcon &programIcon();
