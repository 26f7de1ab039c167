// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/Form.h"

#include "audience/Audience.h"
#include "awake/ScreenAwake.h"
#include "forms/CaptionLabel.h"
#include "forms/CountLabel.h"
#include "forms/FlatButton.h"
#include "forms/Ticker.h"
#include "forms/Utf8.h"
#include "fullscreen/ScalingWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace forms {

namespace {

// Turns design records into Qt widgets inside a scaling window and hands back thin handles that
// refer to them. A widget is dressed first, then placed, because the window records its font, line
// width and pixel rectangle at placing and scales from those records. Widgets, tab order and load
// handler are meant to be in place before the first show, which runs the handler and then chooses
// the focus. Full-screen and audience changes come back as signals, which the form passes on and
// can feed to the screen-awake logic.
Qt::WindowFlags windowFlags(bool maximiseBox) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowCloseButtonHint;
    flags.setFlag(Qt::WindowMaximizeButtonHint, maximiseBox);
    return flags;
}

// The look holds a definite colour, so a design without a text colour gets the application
// palette's one as it is at this call.
audience::TextLook textLook(const LabelDesign& design) {
    return {toQFont(design.font), toQColor(design.background),
            design.textColour ? toQColor(*design.textColour)
                              : QPalette().color(QPalette::WindowText)};
}

QString audienceTitle(const QString& caption, std::string_view subtitle) {
    QStringList parts{caption};
    // A blank subtitle is left out, so no two separators meet: caption "A" with " B " starts "A ·
    // B · ", and with " " just "A · ".
    if (const QString trimmed = toQString(subtitle).trimmed(); !trimmed.isEmpty()) {
        parts.append(trimmed);
    }
    parts.append(QStringLiteral("İzleyici ekranı"));
    return parts.join(QStringLiteral(" · "));
}

// Has to run before the label is placed: a font or line width set afterwards would be overwritten
// from the recorded values at the next change of scale.
void dress(QLabel& label, const LabelDesign& design) {
    label.setTextFormat(Qt::PlainText);
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignTop |
                       (design.alignment == Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft));
    label.setFont(toQFont(design.font));
    applyColours(label, design.background, design.textColour);
    if (design.border) {
        label.setFrameStyle(QFrame::Box | QFrame::Plain);
        label.setLineWidth(1);
        // A framed QLabel otherwise indents its text by half an "x" on the aligned sides, which
        // in the 120 pt display would push the count out through the bottom.
        label.setIndent(0);
    }
}

} // namespace

Form::Form(const FormDesign& design)
    : window_(std::make_unique<fullscreen::ScalingWindow>(toPixels(design.clientSize),
                                                          windowFlags(design.maximiseBox))) {
    window_->setObjectName(QStringLiteral("Form1"));
    window_->setWindowTitle(toQString(design.caption));
    connect(window_.get(), &fullscreen::ScalingWindow::fullScreenChanged, this,
            &Form::fullScreenChanged);
}

// Defined here, where the window and audience types are complete, as their unique_ptr members need
// to delete them.
Form::~Form() = default;

// Placed before it takes its design, which it reads at the size it was placed at.
template <typename Widget, typename Handle> Handle Form::addCaptioned(const LabelDesign& design) {
    auto* label = new Widget(window_->clientArea());
    dress(*label, design);
    place(*label, design.name, design.bounds, design.visible);
    label->takeDesign();
    Handle handle(*label);
    handle.setCaption(design.caption);
    return handle;
}

Label Form::addLabel(const LabelDesign& design) {
    return addCaptioned<CaptionLabel, Label>(design);
}

CountDisplay Form::addCountDisplay(const LabelDesign& design) {
    return addCaptioned<CountLabel, CountDisplay>(design);
}

CommandButton Form::addCommandButton(const ButtonDesign& design) {
    auto* button = new FlatButton(toQColor(design.face), window_->clientArea());
    button->setText(toQString(design.caption));
    // Without a font of its own the button inherits the client area's, which the window scales
    // too, so it still grows in full screen.
    if (design.font) {
        button->setFont(toQFont(*design.font));
    }
    place(*button, design.name, design.bounds, design.visible);
    button->takeDesign();
    // Emitted after the placed widgets have their new geometry and fonts. With the button as
    // receiver, the connection ends when the button does.
    QObject::connect(window_.get(), &fullscreen::ScalingWindow::scaleChanged, button,
                     &FlatButton::setScale);
    return CommandButton(*button);
}

TextBox Form::addTextBox(const TextBoxDesign& design) {
    auto* edit = new QLineEdit(&window_->clientArea());
    edit->setFont(toQFont(design.font));
    place(*edit, design.name, design.bounds, true);
    return TextBox(*edit);
}

Ticker& Form::addTicker(std::string_view name) {
    auto* ticker = new Ticker(*window_, name);
    tickers_.push_back(ticker);
    return *ticker;
}

void Form::setTabOrder(std::initializer_list<std::reference_wrapper<const WidgetHandle>> order) {
    tabOrder_.clear();
    for (const WidgetHandle& handle : order) {
        // Qt links tab stops in pairs: for a, b, c this links a to b, then b to c.
        if (!tabOrder_.empty()) {
            QWidget::setTabOrder(tabOrder_.back(), handle.widget_);
        }
        tabOrder_.push_back(handle.widget_);
    }
}

void Form::onLoad(std::function<void()> handler) {
    load_ = std::move(handler);
}

void Form::show() {
    if (!loaded_) {
        // Set before the handler runs, so a handler that itself calls show does not start it
        // again.
        loaded_ = true;
        if (load_) {
            load_();
        }
        // Comes after the handler, which may have shown or hidden widgets.
        focusFirstVisible();
    }
    window_->show();
}

void Form::toggleFullScreen() {
    window_->toggleFullScreen();
}

audience::AudienceView& Form::addAudienceView(const LabelDesign& countDisplay,
                                              const LabelDesign& banner,
                                              std::string_view subtitle) {
    audience_ = std::make_unique<audience::Audience>(
        *window_,
        audience::AudienceLook{textLook(countDisplay), textLook(banner), toQString(banner.caption),
                               audienceTitle(window_->windowTitle(), subtitle)});
    connect(audience_.get(), &audience::Audience::showsChanged, this,
            &Form::audienceViewShowsChanged);
    return audience_->view();
}

void Form::toggleAudienceView() {
    if (audience_) {
        audience_->toggle();
    }
}

void Form::place(QWidget& widget, std::string_view name, const TwipsRect& bounds, bool visible) {
    widget.setObjectName(toQString(name));
    // At 96 dpi, a left edge of 1500 twips becomes 1500 * 96 / 1440 = 100 pixels.
    window_->place(widget, toPixels(bounds));
    if (!visible) {
        // An explicit hide keeps the widget hidden when its window is shown; other children appear
        // with it.
        widget.hide();
    }
}

void Form::focusFirstVisible() const {
    for (QWidget* widget : tabOrder_) {
        // Asks whether the widget would show once the window does; isVisible would be false for
        // every widget before the first show. If none qualifies, the focus is left alone.
        if (widget->isVisibleTo(window_.get())) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// The handlers hold awake by reference, so it must live as long as they can be called.
void Form::keepScreenAwake(awake::ScreenAwake& awake) {
    connect(this, &Form::fullScreenChanged, this,
            [&awake](bool fullScreen) { awake.setFullScreen(fullScreen); });
    connect(this, &Form::audienceViewShowsChanged, this,
            [&awake](bool shows) { awake.setAudienceViewShown(shows); });
    awake.followMinimised(*window_);
    for (Ticker* ticker : tickers_) {
        // The signal reports changes alone, so a ticker already running has to be reported here
        // first.
        awake.setCounting(ticker->isRunning());
        QObject::connect(ticker, &Ticker::runningChanged, ticker,
                         [&awake](bool running) { awake.setCounting(running); });
    }
}

} // namespace forms
