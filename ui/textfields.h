#pragma once

#include <QValidator>

class QLineEdit;

// What the program's text fields take.

// Every text field of the program holds one line. Line breaks that arrive by
// pasting or dropping are dropped at either end of the text (a copied line
// brings its line end along, and a hidden blank would make "Заря" another
// team) and become a blank inside it, as in single-line fields elsewhere.
class SingleLine : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override;
};

// Lets the user type at most `maxChars` characters, while a longer text that
// the program writes is shown whole, in a smaller font where it must be, and
// may still be shortened by hand.
void limitTyping(QLineEdit *edit, int maxChars);

// The width in pixels in which a line edit shows its text without scrolling.
int textRoom(const QLineEdit *edit);
