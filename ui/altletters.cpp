/*
 * Drops Alt key presses that carry a printable character before a text field or combo box receives
 * them, through one event filter on the application object.
 */
#include "ui/altletters.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

class AltLetterFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shift and the keypad flag are ignored, so Alt+Shift+O is dropped like Alt+O, while
        // Ctrl+Alt+O still differs from plain Alt and passes.
        const Qt::KeyboardModifiers modifiers =
            key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        const bool isText = qobject_cast<QLineEdit *>(watched) ||
                            qobject_cast<QPlainTextEdit *>(watched) ||
                            qobject_cast<QComboBox *>(watched);
        // Keys without text, such as Alt+Down on a combo box, pass through.
        return isText && modifiers == Qt::AltModifier && !key->text().isEmpty() &&
               key->text().at(0).isPrint();
    }
};

} // namespace

void ignoreAltLetters()
{
    static AltLetterFilter *filter = [] {
        auto *created = new AltLetterFilter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(created);
        return created;
    }();
    Q_UNUSED(filter);
}
