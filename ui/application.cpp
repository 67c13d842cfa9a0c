#include "ui/application.h"

#include "ui/altletters.h"
#include "ui/look.h"
#include "ui/qttexts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>

namespace {

// While a combo box's list is dropped down, Escape belongs to the list: it
// closes the list and keeps what was typed, where the dialog's own Escape
// would close the whole dialog.
class DroppedListEscape : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget() &&
            static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel))
            event->accept(); // a key for the list, not a shortcut
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void prepareApplication(FontBy font)
{
    static const bool prepared = [] {
        QApplication::setApplicationName(QStringLiteral("velmar"));
        // The program ends through the main window's exit, which closes every window.
        QApplication::setQuitOnLastWindowClosed(false);
        setUpClassicLook();
        useRussianQtTexts();
        ignoreAltLetters();
        QCoreApplication::instance()->installEventFilter(
            new DroppedListEscape(QCoreApplication::instance()));
        return true;
    }();
    Q_UNUSED(prepared);
    if (font == FontBy::Preparation)
        useClassicFont();
}
