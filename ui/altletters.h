#pragma once

// On X11, Qt types the letter of an Alt key that no access key takes into the
// text field that has the focus: Alt+О in the match dialog would put an "о"
// into a score. A desktop user expects such a key to do nothing. Installs,
// once for the whole program, the filter that drops such keys; the program
// calls it before its first window opens.
void ignoreAltLetters();
