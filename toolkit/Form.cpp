/*
 * Builds a window from specs and hands back handles to its controls. Labels, buttons and text
 * boxes are created as children of the window, which deletes them with itself, so their handles
 * are of no use once the Form is gone. The load handler has to be set before the first show(),
 * which runs it once, focuses the first visible control in the tab order and then shows the
 * window.
 */
#include "toolkit/Form.h"

#include "toolkit/FlatButton.h"
#include "toolkit/Ticker.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace toolkit {

namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Qt::WindowFlags windowFlags(bool maximiseBox) {
    // CustomizeWindowHint turns off the default title bar hints, so each part that is wanted is
    // listed here.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowCloseButtonHint;
    flags.setFlag(Qt::WindowMaximizeButtonHint, maximiseBox);
    return flags;
}

void place(QWidget& widget, std::string_view name, const TwipsRect& bounds, bool visible) {
    widget.setObjectName(toQString(name));
    widget.setGeometry(toPixels(bounds));
    // Hidden explicitly, because a child that is left alone appears together with its parent.
    if (!visible) {
        widget.hide();
    }
}

} // namespace

Form::Form(const FormSpec& spec)
    : window_(std::make_unique<QWidget>(nullptr, windowFlags(spec.maximiseBox))) {
    window_->setObjectName(QStringLiteral("Form1"));
    window_->setWindowTitle(toQString(spec.caption));
    window_->resize(toPixels(spec.clientSize));
}

Form::~Form() = default;

Label Form::addLabel(const LabelSpec& spec) {
    auto* label = new QLabel(window_.get());
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop |
                        (spec.alignment == Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft));
    label->setFont(toQFont(spec.font));
    applyColours(*label, spec.background, spec.textColour);
    if (spec.border) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
        // A framed QLabel otherwise indents its text by half an "x" on the aligned sides, which
        // in the 120 pt display would push the count out through the bottom.
        label->setIndent(0);
    }
    place(*label, spec.name, spec.bounds, spec.visible);
    Label handle(*label);
    handle.setCaption(spec.caption);
    return handle;
}

CommandButton Form::addCommandButton(const ButtonSpec& spec) {
    auto* button = new FlatButton(toQColor(spec.face), *window_);
    button->setText(toQString(spec.caption));
    // Without a font of its own the button keeps the one it has by default.
    if (spec.font) {
        button->setFont(toQFont(*spec.font));
    }
    place(*button, spec.name, spec.bounds, spec.visible);
    return CommandButton(*button);
}

TextBox Form::addTextBox(const TextBoxSpec& spec) {
    auto* edit = new QLineEdit(window_.get());
    edit->setFont(toQFont(spec.font));
    place(*edit, spec.name, spec.bounds, true);
    return TextBox(*edit);
}

Timer Form::addTimer(std::string_view name) {
    auto* ticker = new Ticker(*window_);
    ticker->setObjectName(toQString(name));
    return Timer(*ticker);
}

void Form::setTabOrder(std::initializer_list<std::reference_wrapper<const WidgetHandle>> order) {
    tabOrder_.clear();
    for (const WidgetHandle& handle : order) {
        // Qt links tab stops in pairs, so for A, B, C the calls are (A, B) and (B, C); the first
        // handle has no predecessor and is only recorded.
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
        // Set before the handler runs, so that a handler which itself calls show() does not start
        // the loading again.
        loaded_ = true;
        if (load_) {
            load_();
        }
        // Comes after the handler, which may have shown or hidden controls.
        focusFirstVisible();
    }
    window_->show();
}

void Form::focusFirstVisible() const {
    for (QWidget* widget : tabOrder_) {
        // The window is not shown yet, so isVisible() would be false for each control;
        // isVisibleTo() tells whether it will show once the window does.
        if (widget->isVisibleTo(window_.get())) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

} // namespace toolkit
