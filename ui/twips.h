#pragma once

#include <QRect>

class QWidget;

// The windows are laid out in twips (1/1440 inch). These convert to pixels
// with the screen's logical DPI, so the windows keep their proportions at any
// scale: 15 twips make a pixel at 96 dpi.
int twips(int value);
QRect twipsRect(int x, int y, int width, int height);
void placeTwips(QWidget *widget, int x, int y, int width, int height);
