#include "ui/gridkeys.h"

#include "model/table.h"
#include "ui/frm1.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

GridKeys::GridKeys(frm1 *main) : QObject(main), m_main(main)
{
    setObjectName(QStringLiteral("gridKeys"));
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            QLineEdit *cell = main->txt(Table::cellIndex(row, column));
            cell->installEventFilter(this);
            connect(cell, &QLineEdit::textEdited, this, [this, cell] {
                if (cell->hasFocus())
                    m_editing = cell;
            });
        }
    }
}

bool GridKeys::eventFilter(QObject *watched, QEvent *event)
{
    auto *cell = qobject_cast<QLineEdit *>(watched);
    if (!cell)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPressed(cell, static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        m_editing = nullptr;
        break;
    case QEvent::MouseButtonPress:
        // A click puts the caret into the text: the arrows then move it there.
        startEditing(cell);
        break;
    default:
        break;
    }
    return false;
}

bool GridKeys::keyPressed(QLineEdit *cell, QKeyEvent *key)
{
    const int index = m_main->cellIndexOf(cell);
    const int row = Table::cellRow(index);
    const int column = Table::cellColumn(index);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool editing = m_editing == cell;
    if (modifiers == Qt::ControlModifier && !editing) {
        if (key->key() == Qt::Key_Home) {
            moveTo(1, 1);
            return true;
        }
        if (key->key() == Qt::Key_End) {
            moveTo(rowsInUse(), kColumns);
            return true;
        }
        return false;
    }
    if (modifiers != Qt::NoModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
        moveTo(row - 1, column);
        return true;
    case Qt::Key_Down:
        moveTo(row + 1, column);
        return true;
    case Qt::Key_PageUp:
        moveTo(1, column);
        return true;
    case Qt::Key_PageDown:
        moveTo(rowsInUse(), column);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (editing)
            return false;
        moveTo(row, key->key() == Qt::Key_Left    ? column - 1
                    : key->key() == Qt::Key_Right ? column + 1
                    : key->key() == Qt::Key_Home  ? 1
                                                  : kColumns);
        return true;
    case Qt::Key_F2:
        startEditing(cell);
        cell->deselect();
        cell->end(false);
        return true;
    case Qt::Key_Escape:
        if (!editing)
            return false;
        m_editing = nullptr;
        if (cell->text() != m_before)
            cell->setText(m_before);
        cell->selectAll();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_editing = nullptr;
        if (row < rowsInUse()) {
            moveTo(row + 1, column);
            return true;
        }
        // The last row: the cell keeps the focus and the edit ends there.
        cell->selectAll();
        return false;
    default:
        // Whatever the key types starts an edit of what the cell holds now.
        if (!editing)
            m_before = cell->text();
        return false;
    }
}

void GridKeys::moveTo(int row, int column)
{
    row = std::clamp(row, 1, rowsInUse());
    column = std::clamp(column, 1, kColumns);
    QLineEdit *target = m_main->txt(Table::cellIndex(row, column));
    if (!target->hasFocus())
        target->setFocus(Qt::OtherFocusReason);
    m_editing = nullptr;
    target->selectAll();
}

int GridKeys::rowsInUse() const
{
    int rows = 1;
    while (rows < kRows && !m_main->txt(Table::cellIndex(rows + 1, 1))->isHidden())
        ++rows;
    return rows;
}

void GridKeys::startEditing(QLineEdit *cell)
{
    if (m_editing != cell)
        m_before = cell->text();
    m_editing = cell;
}
