#include "ui/windowbody.h"

#include "ui/caption_bar/captionbar.h"
#include "ui/look.h"
#include "ui/twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>

WindowBody buildWindowBody(QWidget *window, int widthTwips, int heightTwips)
{
    WindowBody body;
    body.layout = new QVBoxLayout(window);
    body.layout->setContentsMargins(0, 0, 0, 0);
    body.layout->setSpacing(0);
    body.layout->setSizeConstraint(QLayout::SetFixedSize);
    body.surface = new QWidget(window);
    body.surface->setObjectName(QStringLiteral("surface"));
    body.surface->setFixedSize(twips(widthTwips), twips(heightTwips));
    body.layout->addWidget(body.surface);
    return body;
}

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

void leaveEscapeToDroppedLists()
{
    static const bool installed = [] {
        QCoreApplication::instance()->installEventFilter(
            new DroppedListEscape(QCoreApplication::instance()));
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

WindowBody setUpDialog(QWidget *dialog, QWidget *owner, const DialogLook &look,
                       CaptionBar **captionBar)
{
    dialog->setObjectName(look.name);
    // A dialog, not a tool window: while a tool window is active, Qt keeps its
    // owner's access keys live, so Alt+О in a dialog would clear the grid.
    dialog->setParent(owner, Qt::Dialog);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (look.closeBox)
        flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    dialog->setWindowFlags(flags);
    dialog->setFont(classicFont());
    paintGrey(dialog, kDialogGrey);
    dialog->setWindowTitle(look.title);
    // Escape closes a dialog as its "Закрыть" does, as in dialogs elsewhere.
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), dialog), &QShortcut::activated,
                     dialog, &QWidget::close);
    leaveEscapeToDroppedLists();
    if (look.placeTwips)
        dialog->move(twips(look.placeTwips->x()), twips(look.placeTwips->y()));

    const WindowBody body =
        buildWindowBody(dialog, look.bodyTwips.width(), look.bodyTwips.height());
    if (look.captionPoints > 0) {
        auto *band = new CaptionBar(look.title, look.captionPoints, dialog);
        band->setObjectName(QStringLiteral("THBCoolCaption1"));
        body.layout->insertWidget(0, band);
        if (captionBar)
            *captionBar = band;
    }
    return body;
}
