#include "ui/spinscrollbar.h"

SpinScrollBar::SpinScrollBar(QWidget *parent) : QScrollBar(Qt::Vertical, parent)
{
    // A spinner takes the focus and steps with the arrow keys, so the keyboard
    // alone can set it; a plain scroll bar never takes the focus.
    setFocusPolicy(Qt::StrongFocus);
    setSingleStep(1);
    setPageStep(1);
    connect(this, &QScrollBar::valueChanged, this, [this](int raw) { emit spinChanged(-raw); });
}

void SpinScrollBar::setSpinRange(int bottom, int top)
{
    setRange(-top, -bottom);
}
