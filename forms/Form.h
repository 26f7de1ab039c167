// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "audience/AudienceView.h"
#include "forms/CommandButton.h"
#include "forms/CountDisplay.h"
#include "forms/Label.h"
#include "forms/TextBox.h"
#include "forms/Ticker.h"
#include "forms/Twips.h"

#include <QObject>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

class QWidget;

namespace fullscreen {
class ScalingWindow;
} // namespace fullscreen

namespace awake {
class ScreenAwake;
} // namespace awake

namespace audience {
class Audience;
} // namespace audience

namespace forms {

struct FormDesign {
    std::string_view caption;
    TwipsSize clientSize;
    bool maximiseBox = true;
};

// A program's one window. It owns every widget added to it; the handles it returns refer to them
// for as long as the Form lives. Widgets sit at fixed positions that do not move when the window
// is resized; the window keeps the toolkit's default background and icon. F11 shows the whole
// window full screen, every widget scaled by one factor to fit the monitor; F11 or Esc gives it
// back. F5 opens and closes the window's audience view, where it has one.
class Form final : public QObject {
    Q_OBJECT

public:
    explicit Form(const FormDesign& design);
    ~Form() override;
    Q_DISABLE_COPY_MOVE(Form)

    Label addLabel(const LabelDesign& design);
    CountDisplay addCountDisplay(const LabelDesign& design);
    CommandButton addCommandButton(const ButtonDesign& design);
    TextBox addTextBox(const TextBoxDesign& design);
    Ticker& addTicker(std::string_view name);

    // The order the keyboard focus moves in. When the window opens the focus is on the first
    // widget of it that is visible; hidden ones are skipped.
    void setTabOrder(std::initializer_list<std::reference_wrapper<const WidgetHandle>> order);

    // Runs once, just before the window is first shown, and never again (not on restoring it).
    void onLoad(std::function<void()> handler);
    void show();

    // What F11 does, for whatever else asks for it.
    void toggleFullScreen();

    // Gives the window its audience view: a second window that shows the count display's text
    // alone, as large as its monitor allows, in the display's face and colours, with the banner
    // below it in the banner's while the banner shows. The view shows what it is told; its title
    // is the window's caption, the subtitle (trimmed) where there is one, and "İzleyici ekranı",
    // joined by " · ".
    audience::AudienceView& addAudienceView(const LabelDesign& countDisplay,
                                            const LabelDesign& banner, std::string_view subtitle);
    // What F5 does, for whatever else asks for it: opens the audience view, or closes it.
    void toggleAudienceView();

    // Keeps the screen awake while the window is full screen or the audience view shows, and its
    // ticker runs; called once the ticker is added.
    void keepScreenAwake(awake::ScreenAwake& awake);

signals:
    // The window entered (true) or left (false) full screen, by a key or by the window manager's
    // own action.
    void fullScreenChanged(bool fullScreen);
    // The audience view came onto a monitor (true) or left it (false).
    void audienceViewShowsChanged(bool shows);

private:
    // A label or the count display, made from its design and given its caption.
    template <typename Widget, typename Handle> Handle addCaptioned(const LabelDesign& design);
    void place(QWidget& widget, std::string_view name, const TwipsRect& bounds, bool visible);
    void focusFirstVisible() const;

    std::unique_ptr<fullscreen::ScalingWindow> window_;
    std::unique_ptr<audience::Audience> audience_; // watches window_, so ends before it
    std::vector<QWidget*> tabOrder_;
    std::vector<Ticker*> tickers_;
    std::function<void()> load_;
    bool loaded_ = false;
};

} // namespace forms
