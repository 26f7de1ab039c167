// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "forms/CaptionLabel.h"

#include <QRect>
#include <QString>

namespace forms {

// The count display's widget: a plain-text label that keeps and paints its text itself, so that a
// new count repaints only where its glyphs changed: from 59 to 58, the box round the ink of the 9
// and the 8. A label repaints all of itself whenever its text is set, which in full screen at 4K
// is two million pixels every second.
//
// Everything but the text is the label's: frame, palette, font, alignment, indent, word wrap, the
// design size's line breaks; and it paints exactly what a label of that text would. It is a label
// to assistive technology too, with the count as its accessible name; the label's own text stays
// empty.
class CountLabel final : public CaptionLabel {
    Q_OBJECT

public:
    explicit CountLabel(QWidget& parent);

    void setCount(const QString& text);
    [[nodiscard]] const QString& count() const { return count_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QRect changedArea(const QString& before, const QString& after) const;

    QString count_;
};

} // namespace forms
