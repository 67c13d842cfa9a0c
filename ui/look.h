#pragma once

// Fonts the windows were drawn with, mapped to look-alikes that this system
// has; called once before the first window is built.
void setUpClassicLook();
