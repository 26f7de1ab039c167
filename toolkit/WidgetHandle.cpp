/*
 * Forwards visibility to the wrapped Qt widget.
 */
#include "toolkit/WidgetHandle.h"

#include <QWidget>

namespace toolkit {

void WidgetHandle::setVisible(bool visible) {
    widget_->setVisible(visible);
}

bool WidgetHandle::isVisible() const {
    // Stays true for a shown child whose parent is hidden, unlike QWidget::isVisible().
    return !widget_->isHidden();
}

} // namespace toolkit
