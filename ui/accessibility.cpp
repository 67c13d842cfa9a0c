#include "ui/accessibility.h"

#include "model/columns.h"
#include "model/table.h"
#include "ui/caption_bar/captionbar.h"
#include "ui/frm1.h"
#include "ui/gridaccess.h"
#include "ui/spinscrollbar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <optional>
#include <vector>

namespace {

// A spinner in the program's own numbers: the count it shows, its bounds,
// and "Increase" raising the count, as its upper arrow does. The scroll bar
// underneath counts the other way round.
class SpinnerInterface : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SpinnerInterface(SpinScrollBar *spinner)
        : QAccessibleWidget(spinner, QAccessible::SpinBox)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return QString::number(spinner()->spinValue());
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return spinner()->spinValue(); }
    void setCurrentValue(const QVariant &value) override { spinner()->setSpinValue(value.toInt()); }
    QVariant maximumValue() const override { return spinner()->spinTop(); }
    QVariant minimumValue() const override { return spinner()->spinBottom(); }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override
    {
        return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        // Through the slider's own steps, so that it moves as under the arrow keys.
        if (action == increaseAction())
            spinner()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else if (action == decreaseAction())
            spinner()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        else
            QAccessibleWidget::doAction(action);
    }

private:
    SpinScrollBar *spinner() const { return static_cast<SpinScrollBar *>(widget()); }
};

// The caption band reads as the text it shows: on the main window, the
// tournament's name.
class CaptionInterface : public QAccessibleWidget {
public:
    explicit CaptionInterface(CaptionBar *band) : QAccessibleWidget(band, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<CaptionBar *>(widget())->caption();
        return QAccessibleWidget::text(type);
    }
};

// A result that appears away from the focus reaches a screen reader as a
// notification: an invisible point of each window that shows itself anew with
// every result, which a screen reader speaks as it shows.
class Notice : public QWidget {
    Q_OBJECT

public:
    explicit Notice(QWidget *window) : QWidget(window)
    {
        setObjectName(QStringLiteral("notice"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
        hide();
    }

    void say(const QString &text)
    {
        hide();
        setAccessibleName(text);
        show();
        // What was said while this event is handled, for a result to lead.
        if (m_recent.isEmpty())
            QTimer::singleShot(0, this, [this] { m_recent.clear(); });
        m_recent = text;
    }

    // A result said with what was said a moment ago, the result first: a
    // screen reader cuts a notification short with the next.
    void sayFirst(const QString &text)
    {
        const QString recent = m_recent;
        if (recent.isEmpty())
            say(text);
        else
            say(text +
                (text.endsWith(QLatin1Char('.')) ? QStringLiteral(" ") : QStringLiteral(". ")) +
                recent);
        // A result is not said again with the next one.
        m_recent.clear();
    }

private:
    QString m_recent;
};

class NoticeInterface : public QAccessibleWidget {
public:
    explicit NoticeInterface(QWidget *notice) : QAccessibleWidget(notice, QAccessible::Notification)
    {
    }
};

// The program's windows other than the main one are plain widgets shown as
// dialogs; to a screen reader they are dialogs too, named by their titles.
bool isPlainDialog(const QWidget *widget)
{
    return widget->isWindow() && widget->windowType() == Qt::Dialog && !widget->inherits("QDialog");
}

QAccessibleInterface *programInterfaces(const QString &className, QObject *object)
{
    // Only for the class an object is made of, so that every class Qt knows
    // keeps Qt's own interface.
    if (!object || !object->isWidgetType() ||
        className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (auto *spinner = qobject_cast<SpinScrollBar *>(widget))
        return new SpinnerInterface(spinner);
    if (auto *band = qobject_cast<CaptionBar *>(widget))
        return new CaptionInterface(band);
    if (auto *notice = qobject_cast<Notice *>(widget))
        return new NoticeInterface(notice);
    if (isPlainDialog(widget))
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    return nullptr;
}

// In place before the first window, so that no interface of ours is ever
// made by Qt's factory and kept.
QLoggingCategory::CategoryFilter qtCategoryFilter = nullptr;

// Qt's bridge to the screen reader warns of every text event of an object
// without text, which the grid's quiet cells are while a table is written
// (see gridaccess), and drops the event as it should.
void quietBridge(QLoggingCategory *category)
{
    if (qtCategoryFilter)
        qtCategoryFilter(category);
    if (qstrcmp(category->categoryName(), "qt.accessibility.atspi") == 0)
        category->setEnabled(QtWarningMsg, false);
}

void installInterfaces()
{
    QAccessible::installFactory(programInterfaces);
    qtCategoryFilter = QLoggingCategory::installFilter(quietBridge);
}
Q_COREAPP_STARTUP_FUNCTION(installInterfaces)

// What the grid adds for a screen reader: the cells renamed whenever the main
// window comes back (the names dialog writes names while it is active) and
// whenever a cell takes the focus, and the column sorts, which are header
// buttons shown only under the pointer, in every cell's context menu.
class GridVoice : public QObject {
    Q_OBJECT

public:
    explicit GridVoice(frm1 *main) : QObject(main), m_main(main)
    {
        for (int column = 1; column <= frm1::kHeaderColumns; ++column)
            m_sortButtons.push_back(main->sortButton(column));
        for (int row = 1; row <= kRows; ++row) {
            for (int column = 1; column <= kColumns; ++column) {
                QLineEdit *cell = main->txt(Table::cellIndex(row, column));
                cell->setAccessibleDescription(accessibility::cellDescription(row));
                cell->installEventFilter(this);
            }
        }
        main->installEventFilter(this);
    }

    void nameCells()
    {
        // A cell's name is made from its row's team as it is asked for (see
        // gridaccess), so that a sort tells a screen reader of no rename,
        // which would be one event for every cell; the teams kept here only
        // tell whether the focused cell's row has a new one.
        QLineEdit *renamedAtFocus = nullptr;
        QString focusName;
        for (int row = 1; row <= kRows; ++row) {
            const QString team = m_main->lab(row)->text();
            if (m_toldTeams[row] == team)
                continue;
            m_toldTeams[row] = team;
            for (int column = 1; column <= kColumns; ++column) {
                QLineEdit *cell = m_main->txt(Table::cellIndex(row, column));
                if (cell->hasFocus()) {
                    renamedAtFocus = cell;
                    focusName = accessibility::cellName(team, row, column);
                }
            }
        }
        // A screen reader says a new name when the focus arrives, not while
        // it stays (a sort or an undo from the keyboard): the focused cell
        // says it.
        if (renamedAtFocus && m_main->isActiveWindow() && !QApplication::activePopupWidget())
            accessibility::announce(m_main,
                                    focusName + QStringLiteral(", ") + renamedAtFocus->text());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::WindowActivate:
            // Qt sends it to every widget of the window, each cell included:
            // once for the window is enough.
            if (watched == m_main)
                accessibility::nameCells(m_main);
            break;
        case QEvent::FocusIn:
            accessibility::nameCells(m_main);
            break;
        case QEvent::ContextMenu:
            if (auto *cell = qobject_cast<QLineEdit *>(watched)) {
                offerSorts(cell, static_cast<QContextMenuEvent *>(event)->globalPos());
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void offerSorts(QLineEdit *cell, QPoint where)
    {
        QMenu *menu = cell->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        for (QPushButton *button : m_sortButtons) {
            QAction *sort = menu->addAction(button->toolTip());
            sort->setObjectName(QStringLiteral("sort_") + button->objectName());
            connect(sort, &QAction::triggered, button, &QAbstractButton::click);
        }
        menu->popup(where);
    }

private:
    frm1 *m_main;
    std::vector<QPushButton *> m_sortButtons;
    // The team each row had when the rows were last looked at; none before.
    std::array<std::optional<QString>, kRows + 1> m_toldTeams;
};

} // namespace

namespace {

// What is held back from a screen reader while it stands: the events of
// windows being built, and those of a field's caret and selection while the
// field takes the focus. One handler holds back both, installed while
// either stands.
int buildings = 0;
const QObject *arriving = nullptr;
QAccessible::UpdateHandler handlerBefore = nullptr;

bool heldBack(const QAccessibleEvent *event)
{
    const QObject *object = event->object();
    if (buildings > 0) {
        if (object && object->isWidgetType() &&
            !static_cast<const QWidget *>(object)->window()->isVisible())
            return true;
        // Qt has told the table of its change before any handler, and the
        // screen reader's bridge sends nothing for it; passed on, the table
        // would be told twice.
        if (event->type() == QAccessible::TableModelChanged)
            return true;
    }
    return object && object == arriving &&
           (event->type() == QAccessible::TextCaretMoved ||
            event->type() == QAccessible::TextSelectionChanged);
}

void holdingUpdate(QAccessibleEvent *event)
{
    if (heldBack(event))
        return;
    // On as Qt sends it when this handler does not stand.
    QAccessible::installUpdateHandler(handlerBefore);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(holdingUpdate);
}

bool holding()
{
    return buildings > 0 || arriving;
}

// Installs the handler when the first hold begins, and takes it away when
// the last one ends; `change` begins or ends a hold.
template <typename Change> void hold(Change change)
{
    const bool before = holding();
    change();
    if (!before && holding())
        handlerBefore = QAccessible::installUpdateHandler(holdingUpdate);
    else if (before && !holding())
        QAccessible::installUpdateHandler(handlerBefore);
}

// A field takes the focus by moving its caret and selecting its text before
// Qt tells of the focus, and a screen reader that hears of a caret first
// takes the field for the control it was already in and never says it. While
// the field takes the focus its caret and selection are held back; told of
// the focus, the screen reader reads the field with its caret.
class FocusToldFirst : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn || !QAccessible::isActive() || arriving)
            return false;
        hold([watched] { arriving = watched; });
        watched->event(event);
        hold([] { arriving = nullptr; });
        return true;
    }
};

} // namespace

namespace accessibility {

QuietBuilding::QuietBuilding()
{
    hold([] { ++buildings; });
}

QuietBuilding::~QuietBuilding()
{
    hold([] { --buildings; });
}

void sayFocusFirst(QWidget *field)
{
    static auto *const filter = new FocusToldFirst(qApp);
    field->installEventFilter(filter);
}

void describeWindow(QWidget *window)
{
    if (auto *main = qobject_cast<frm1 *>(window)) {
        gridaccess::expose(main);
        new GridVoice(main);
        nameCells(main);
    }
}

QString cellName(const QString &team, int row, int column)
{
    const QString who = team.isEmpty() ? QStringLiteral("строка %1").arg(row) : team;
    return who + QStringLiteral(", ") + columnShortWord(column);
}

QString cellDescription(int row, const QString &notes)
{
    const QString place = QStringLiteral("место %1").arg(row);
    return notes.isEmpty() ? place : place + QStringLiteral(", ") + notes;
}

void nameCells(frm1 *main)
{
    // Until the window is described it has no voice, and nothing was told.
    if (auto *voice = main->findChild<GridVoice *>(QString(), Qt::FindDirectChildrenOnly))
        voice->nameCells();
}

namespace {

Notice *noticeOf(QWidget *window)
{
    auto *notice =
        window->findChild<Notice *>(QStringLiteral("notice"), Qt::FindDirectChildrenOnly);
    return notice ? notice : new Notice(window);
}

} // namespace

void announce(QWidget *window, const QString &text)
{
    noticeOf(window)->say(text);
}

void announceResult(QWidget *window, const QString &text)
{
    noticeOf(window)->sayFirst(text);
}

} // namespace accessibility

#include "accessibility.moc"
