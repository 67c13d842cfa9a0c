#pragma once

// Qt's own texts (the context menus of text fields and scroll bars, the
// buttons of standard boxes) in Russian, like every other text of the
// program, whatever the system's language. Called once at start.
void useRussianQtTexts();
