// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "forms/Look.h"

#include <QLabel>
#include <QRect>
#include <QString>

class QPainter;

namespace forms {

// A label's widget: a plain-text label whose caption keeps, at every size its window is drawn at,
// the line breaks it has at the design size. Everything else is the label's own (frame, palette,
// font, alignment, indent) and is painted as a label paints it.
class CaptionLabel : public QLabel {
    Q_OBJECT

public:
    explicit CaptionLabel(QWidget& parent);

    // Takes the font and size the label has now as its design ones.
    void takeDesign();

protected:
    void paintEvent(QPaintEvent* event) override;

    // The text as a label paints it: the frame, then the text in the room its frame, margin and
    // indent leave, in the foreground colour.
    void paintCaption(QPainter& painter, const QString& text);
    // The text with the line breaks it is drawn with.
    [[nodiscard]] QString shownLines(const QString& text) const;
    // The flags it is drawn with: its lines are already broken, so none wraps.
    [[nodiscard]] int textFlags(const QString& text) const;
    [[nodiscard]] QRect textRoom(const QString& text) const;

private:
    CaptionLines lines_;
};

} // namespace forms
