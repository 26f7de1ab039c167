// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "audience/TextFit.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>

#include <optional>

namespace audience {

// The face a text is drawn in and its colours.
struct TextLook {
    QFont font;
    QColor background;
    QColor text;
};

// One line of plain text on a flat background, as large as fits, centred; worked out anew for
// every text and size when it is next drawn, so that a view that is not shown costs a tick nothing,
// and drawn at the monitor's own resolution. To assistive technology it is a
// label whose name is the shown text. Hidden, it shows none and tells of no change until it shows
// again, so that a listener to the program's changes hears each count from the operator window
// alone while the view is closed.
class TextPanel final : public QLabel {
    Q_OBJECT

public:
    TextPanel(TextLook look, QWidget& parent);

    void setShownText(const QString& text);
    [[nodiscard]] const QString& shownText() const { return text_; }
    // Where the text is drawn and at which size.
    [[nodiscard]] FittedText fitted() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TextLook look_;
    QString text_;
    std::optional<FittedText> drawnFit_; // none until drawn after a change of text or size
};

} // namespace audience
