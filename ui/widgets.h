#pragma once

// The building blocks the windows share, each in the file named for its job.
#include "ui/controls.h"      // controls named and placed in twips
#include "ui/look.h"          // the classic fonts and greys
#include "ui/spinscrollbar.h" // the scroll bar used as a spinner
#include "ui/textfields.h"    // one line, a typing limit, a font that fits
#include "ui/windowbody.h"    // the body of a window, the set-up of a dialog
