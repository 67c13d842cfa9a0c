#include "ui/tablestep.h"

#include <utility>

TableStep::TableStep(const QString &what, ShownTable before, ShownTable after, Show show)
    : QUndoCommand(what), m_before(std::move(before)), m_after(std::move(after)),
      m_show(std::move(show))
{
}

void TableStep::undo()
{
    m_show(m_before);
}

void TableStep::redo()
{
    m_show(m_after);
}
