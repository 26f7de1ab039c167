#include "toolkit/FlatButton.h"

#include <QPainter>
#include <QPen>

namespace toolkit {

namespace {
constexpr int captionMargin = 4;
constexpr int focusInset = 3;
} // namespace

FlatButton::FlatButton(QColor face, QWidget& parent) : QAbstractButton(&parent), face_(face) {
    setFocusPolicy(Qt::StrongFocus);
}

void FlatButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), face_);
    paintEdge(painter);

    // A pressed button shows its caption a pixel down and right, as a sunken face would.
    const int pressedShift = isDown() ? 1 : 0;
    const QRect captionArea =
        rect()
            .adjusted(captionMargin, captionMargin, -captionMargin, -captionMargin)
            .translated(pressedShift, pressedShift);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(captionArea, Qt::AlignCenter | Qt::TextWordWrap, text());

    if (hasFocus()) {
        paintFocusMark(painter);
    }
}

// A one-pixel edge, doubled while pressed, so that a face in the window's own colour still reads
// as a button.
void FlatButton::paintEdge(QPainter& painter) const {
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (isDown()) {
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void FlatButton::paintFocusMark(QPainter& painter) const {
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(focusInset, focusInset, -focusInset - 1, -focusInset - 1));
}

} // namespace toolkit
