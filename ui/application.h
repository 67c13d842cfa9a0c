#pragma once

// What the program sets up once, after its QApplication and before its first
// window: its name, that only "Выход" ends it, the classic look, Qt's own
// texts in Russian, and the two application-wide key filters (an Alt key that
// no access key takes types nothing; Escape belongs to a dropped-down list).
// The program, its tests and its benchmarks all start through it, so that
// they run the windows as a user gets them.
//
// The classic look's font is made the application's font there too, which
// reads the system's font configuration, unless the splash comes first and
// sets it itself (FontBy::Splash): the splash can be drawn without any font,
// from the picture of it kept by an earlier start.
enum class FontBy { Preparation, Splash };
void prepareApplication(FontBy font = FontBy::Preparation);
