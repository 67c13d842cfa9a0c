#include "ui/gridaccess.h"

#include "model/columns.h"
#include "model/table.h"
#include "ui/accessibility.h"
#include "ui/frm1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <array>

namespace {

constexpr char kTableName[] = "gridTable";

QAccessibleInterface *accessible(QObject *object)
{
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

// The table's columns: the team, then the grid's seven. A screen reader that
// reads a whole row when the focus moves to another reads its team first.
constexpr int kTableColumns = kColumns + 1;

QString columnTitle(int column)
{
    return column == 0 ? QStringLiteral("команда") : columnWord(column);
}

// What stands for the table: the interface of the table is made over it.
class GridTable : public QObject {
    Q_OBJECT

public:
    explicit GridTable(frm1 *main) : QObject(main), m_main(main)
    {
        setObjectName(QLatin1String(kTableName));
    }

    frm1 *main() const { return m_main; }

    QLineEdit *cell(int row, int column) const
    {
        return m_main->txt(Table::cellIndex(row, column));
    }

    int rowsInUse() const
    {
        int rows = 1;
        while (rows < kRows && !cell(rows + 1, 1)->isHidden())
            ++rows;
        return rows;
    }

    // 1-based row and column of a cell of the grid, the team's label being
    // column 0 of its row, or {0, -1}.
    std::pair<int, int> placeOf(const QObject *object) const
    {
        if (const int team = m_main->teamRowOf(object))
            return {team, 0};
        if (const int index = m_main->cellIndexOf(object))
            return {Table::cellRow(index), Table::cellColumn(index)};
        return {0, -1};
    }

    // Whether `object` is one of the table's cells or team labels.
    bool holds(const QObject *object) const
    {
        return m_main->cellIndexOf(object) || m_main->teamRowOf(object);
    }

    // The widget at a row (1-based) and a column of the table (0 the team).
    QWidget *at(int row, int column) const
    {
        return column == 0 ? static_cast<QWidget *>(m_main->lab(row)) : cell(row, column);
    }

    QWidget *surface() const { return cell(1, 1)->parentWidget(); }

    bool writing() const { return m_writing > 0; }
    void beginWriting() { ++m_writing; }
    void endWriting() { --m_writing; }

private:
    frm1 *m_main;
    int m_writing = 0;
};

GridTable *tableOf(const QWidget *widget)
{
    QWidget *window = widget->window();
    return window ? window->findChild<GridTable *>(QLatin1String(kTableName),
                                                   Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// A column's header: the word of its column, not a widget of its own (the
// goals header stands over two columns).
class ColumnHeader : public QAccessibleInterface {
public:
    ColumnHeader(GridTable *table, int column) : m_table(table), m_column(column) {}

    bool isValid() const override { return true; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_table->main()->windowHandle(); }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return accessible(m_table); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Name ? columnTitle(m_column) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        QWidget *top = m_table->at(1, m_column);
        return QRect(top->mapToGlobal(QPoint(0, -top->height())), top->size());
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

private:
    GridTable *m_table;
    int m_column;
};

class TableInterface : public QAccessibleObject, public QAccessibleTableInterface {
public:
    explicit TableInterface(GridTable *table) : QAccessibleObject(table), m_table(table)
    {
        for (int column = 0; column < kTableColumns; ++column) {
            auto *header = new ColumnHeader(table, column);
            m_headers[column] = QAccessible::registerAccessibleInterface(header);
        }
    }

    ~TableInterface() override
    {
        for (int column = 0; column < kTableColumns; ++column)
            QAccessible::deleteAccessibleInterface(m_headers[column]);
    }

    QAccessibleInterface *header(int column) const
    {
        return QAccessible::accessibleInterface(m_headers[column]);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleObject::interface_cast(type);
    }

    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Name ? QStringLiteral("Турнирная таблица") : QString();
    }
    QWindow *window() const override { return m_table->main()->windowHandle(); }
    QRect rect() const override
    {
        const QWidget *first = m_table->at(1, 0);
        const QLineEdit *last = m_table->cell(m_table->rowsInUse(), kColumns);
        return QRect(first->mapToGlobal(QPoint(0, 0)),
                     last->mapToGlobal(QPoint(last->width() - 1, last->height() - 1)));
    }
    QAccessibleInterface *parent() const override { return accessible(m_table->surface()); }
    int childCount() const override { return m_table->rowsInUse() * kTableColumns; }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return accessible(m_table->at(index / kTableColumns + 1, index % kTableColumns));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto [row, column] = m_table->placeOf(child ? child->object() : nullptr);
        if (row < 1 || row > m_table->rowsInUse())
            return -1;
        return (row - 1) * kTableColumns + column;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int index = 0; index < childCount(); ++index) {
            QAccessibleInterface *cell = child(index);
            if (cell && cell->rect().contains(x, y))
                return cell;
        }
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const int index = indexOfChild(accessible(QApplication::focusWidget()));
        return index < 0 ? nullptr : child(index);
    }

    // The table.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= kTableColumns)
            return nullptr;
        return accessible(m_table->at(row + 1, column));
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override { return columnTitle(column); }
    QString rowDescription(int row) const override { return m_table->main()->lab(row + 1)->text(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return kTableColumns; }
    int rowCount() const override { return m_table->rowsInUse(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    GridTable *m_table;
    std::array<QAccessible::Id, kTableColumns> m_headers{};
};

// A cell: a table cell of the grid that is edited as the text field it is.
class CellInterface : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface,
                      public QAccessibleTableCellInterface {
public:
    CellInterface(QLineEdit *cell, GridTable *table)
        : QAccessibleWidget(cell, QAccessible::Cell), m_table(table)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        switch (type) {
        // A cell of a row not in use has no text to a screen reader, nor
        // has a cell without the focus while a table is written into the
        // grid: Qt sends no text event for an object without text, and a
        // screen reader that is sent a whole table at once drops what comes
        // after it, the result of the action among it. It reads the cells'
        // text when it needs it.
        case QAccessible::TextInterface:
            return heard() ? static_cast<QAccessibleTextInterface *>(this) : nullptr;
        case QAccessible::EditableTextInterface:
            return heard() ? static_cast<QAccessibleEditableTextInterface *>(this) : nullptr;
        case QAccessible::TableCellInterface:
            return static_cast<QAccessibleTableCellInterface *>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    QAccessibleInterface *parent() const override { return accessible(m_table); }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text type) const override
    {
        switch (type) {
        case QAccessible::Value:
            return cell()->text();
        case QAccessible::Name: {
            const auto [row, column] = m_table->placeOf(cell());
            return accessibility::cellName(m_table->main()->lab(row)->text(), row, column);
        }
        case QAccessible::Description: {
            // An empty cell says so, where a full one says its number.
            const QString place = QAccessibleWidget::text(type);
            return cell()->text().isEmpty() ? QStringLiteral("пусто, ") + place : place;
        }
        default:
            return QAccessibleWidget::text(type);
        }
    }

    void setText(QAccessible::Text type, const QString &text) override
    {
        if (type == QAccessible::Value)
            cell()->setText(text);
        else
            QAccessibleWidget::setText(type, text);
    }

    // The text.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && cell()->hasSelectedText()) {
            *startOffset = cell()->selectionStart();
            *endOffset = cell()->selectionEnd();
        }
    }
    int selectionCount() const override { return cell()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override { cell()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        cell()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return cell()->cursorPosition(); }
    void setCursorPosition(int position) override { cell()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return cell()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(cell()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QString text = cell()->text();
        if (offset < 0 || offset >= text.size())
            return {};
        const QFontMetrics metrics = cell()->fontMetrics();
        const QRect room = cell()->contentsRect();
        const int x = room.left() + metrics.horizontalAdvance(text.left(offset));
        return QRect(cell()->mapToGlobal(QPoint(x, room.top())),
                     QSize(metrics.horizontalAdvance(text.at(offset)), room.height()));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return cell()->cursorPositionAt(cell()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int) override { cell()->setCursorPosition(startIndex); }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    // Editing the text.
    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (cell()->isReadOnly())
            return;
        cell()->setText(cell()->text().replace(startOffset, endOffset - startOffset, text));
    }

    // The cell of the table.
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        auto *table = static_cast<TableInterface *>(accessible(m_table));
        return {table->header(m_table->placeOf(cell()).second)};
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override
    {
        return {accessible(m_table->main()->lab(m_table->placeOf(cell()).first))};
    }
    int columnIndex() const override { return m_table->placeOf(cell()).second; }
    int rowIndex() const override { return m_table->placeOf(cell()).first - 1; }
    bool isSelected() const override { return false; }
    QAccessibleInterface *table() const override { return accessible(m_table); }

private:
    QLineEdit *cell() const { return static_cast<QLineEdit *>(widget()); }
    bool heard() const
    {
        if (m_table->placeOf(cell()).first > m_table->rowsInUse())
            return false;
        return !m_table->writing() || cell()->hasFocus();
    }

    GridTable *m_table;
};

// The team of a row: the first cell of its row and the row's header.
class TeamInterface : public QAccessibleWidget, public QAccessibleTableCellInterface {
public:
    TeamInterface(QLabel *team, GridTable *table)
        : QAccessibleWidget(team, QAccessible::RowHeader), m_table(table)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface *parent() const override { return accessible(m_table); }

    QString text(QAccessible::Text type) const override
    {
        if (type != QAccessible::Name)
            return QAccessibleWidget::text(type);
        const QString team = static_cast<QLabel *>(widget())->text();
        return team.isEmpty() ? QStringLiteral("строка %1").arg(row()) : team;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        return {static_cast<TableInterface *>(accessible(m_table))->header(0)};
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return row() - 1; }
    bool isSelected() const override { return false; }
    QAccessibleInterface *table() const override { return accessible(m_table); }

private:
    int row() const { return m_table->placeOf(widget()).first; }

    GridTable *m_table;
};

// The area that holds the grid shows the table where its cells stand.
class SurfaceInterface : public QAccessibleWidget {
public:
    SurfaceInterface(QWidget *surface, GridTable *table)
        : QAccessibleWidget(surface), m_table(table)
    {
    }

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QAccessibleInterface *> all = children();
        return index >= 0 && index < all.size() ? all.at(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(children().indexOf(const_cast<QAccessibleInterface *>(child)));
    }

private:
    QList<QAccessibleInterface *> children() const
    {
        QList<QAccessibleInterface *> all;
        bool tableAdded = false;
        for (int index = 0; index < QAccessibleWidget::childCount(); ++index) {
            QAccessibleInterface *child = QAccessibleWidget::child(index);
            if (!child)
                continue;
            const QObject *object = child->object();
            if (m_table->holds(object)) {
                if (!tableAdded)
                    all << accessible(m_table);
                tableAdded = true;
                continue;
            }
            all << child;
        }
        return all;
    }

    GridTable *m_table;
};

// Forgets an interface Qt made for `object` before it was known as part of
// the grid, so that the next query makes the grid's own.
void forgetInterface(QObject *object)
{
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(object);
    if (made && !dynamic_cast<CellInterface *>(made) && !dynamic_cast<SurfaceInterface *>(made) &&
        !dynamic_cast<TeamInterface *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

QAccessibleInterface *gridInterfaces(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType() ||
        className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    return gridaccess::interfaceFor(static_cast<QWidget *>(object));
}

} // namespace

namespace gridaccess {

void expose(frm1 *main)
{
    // Qt asks the factory installed last first, and the application installs
    // Qt's own, which knows the line edits, when it starts: the grid's comes
    // after it.
    static const bool installed = [] {
        QAccessible::installFactory(gridInterfaces);
        return true;
    }();
    Q_UNUSED(installed);
    auto *table = new GridTable(main);
    QAccessible::registerAccessibleInterface(new TableInterface(table));
    for (int row = 1; row <= kRows; ++row) {
        forgetInterface(main->lab(row));
        for (int column = 1; column <= kColumns; ++column)
            forgetInterface(main->txt(Table::cellIndex(row, column)));
    }
    forgetInterface(table->surface());
}

QuietWrite::QuietWrite(frm1 *main)
    : m_table(main->findChild<GridTable *>(QLatin1String(kTableName), Qt::FindDirectChildrenOnly))
{
    if (m_table)
        static_cast<GridTable *>(m_table)->beginWriting();
}

QuietWrite::~QuietWrite()
{
    if (m_table)
        static_cast<GridTable *>(m_table)->endWriting();
}

QAccessibleInterface *interfaceFor(QWidget *widget)
{
    auto *main = qobject_cast<frm1 *>(widget->window());
    GridTable *table = main ? tableOf(widget) : nullptr;
    if (!table)
        return nullptr;
    if (main->cellIndexOf(widget))
        return new CellInterface(static_cast<QLineEdit *>(widget), table);
    if (main->teamRowOf(widget))
        return new TeamInterface(static_cast<QLabel *>(widget), table);
    if (widget == table->surface())
        return new SurfaceInterface(widget, table);
    return nullptr;
}

} // namespace gridaccess

#include "gridaccess.moc"
