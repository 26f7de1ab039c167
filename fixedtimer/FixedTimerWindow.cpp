// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fixedtimer/FixedTimerWindow.h"

namespace fixedtimer {

namespace {

using forms::Alignment;
using forms::ButtonDesign;
using forms::FontDesign;
using forms::LabelDesign;
using forms::Rgb;

// Builds one fixed-duration countdown window from a profile and connects its parts. Loading the
// form or pressing the start-over button puts the profile's start text into the clock; from then
// on each ticker event makes the clock tick, and its changes go out through the binding to the
// display, banner and ticker. The other two buttons only stop and resume the clock, so no count is
// kept here.
constexpr int clientHeight = 5715;

constexpr FontDesign titleFont{"MS Sans Serif", 24};
constexpr FontDesign countFont{"Verdana", 120, true};
constexpr FontDesign bannerFont{"MS Sans Serif", 39};
constexpr FontDesign buttonFont{"MS Sans Serif", 13.5};
constexpr Rgb buttonFace{0x00FFFF};

// clang-format off
constexpr LabelDesign countDisplayDesign{.name = "Label1", .caption = "", .bounds = {0, 840, 5415, 2775},
                                         .background = {0xFF0000}, .textColour = Rgb{0x0000FF}, .font = countFont,
                                         .alignment = Alignment::Centre, .border = true};
// Starts hidden because the clock assumes a hidden banner when it is constructed.
constexpr LabelDesign expiryBannerDesign{.name = "Label2", .caption = "SÜRE DOLDU", .bounds = {0, 3720, 5415, 975},
                                         .background = {0xFFFF00}, .font = bannerFont, .border = true, .visible = false};
// The three buttons share one row with gaps of 105: 0 + 1815 + 105 = 1920, then 1920 + 1695 + 105
// = 3720. The last ends at 5415, level with the count display.
constexpr ButtonDesign startOverButtonDesign{.name = "Command1", .caption = "BAŞTAN BAŞLA", .bounds = {0, 4800, 1815, 855},
                                             .face = buttonFace, .font = buttonFont};
constexpr ButtonDesign stopButtonDesign{.name = "Command2", .caption = "DURDUR", .bounds = {1920, 4800, 1695, 855},
                                        .face = buttonFace, .font = buttonFont};
constexpr ButtonDesign resumeButtonDesign{.name = "Command3", .caption = "DEVAM ET", .bounds = {3720, 4800, 1695, 855},
                                          .face = buttonFace, .font = buttonFont};
// clang-format on

LabelDesign titleLabelDesign(const TimerProfile& profile) {
    // The fixed width of 6015 passes the client's right edge in all four profiles, for example 120
    // + 6015 = 6135 against 5475.
    return {.name = "Label3",
            .caption = profile.title,
            .bounds = {profile.titleLeft, 120, 6015, 615},
            .background = {0xFFFFC0},
            .textColour = profile.titleColour,
            .font = titleFont};
}

forms::FormDesign formDesign(const TimerProfile& profile) {
    return {.caption = profile.caption,
            .clientSize = {profile.clientWidth, clientHeight},
            .maximiseBox = true};
}

} // namespace

// Members are built in the header's declaration order. The binding needs the display, banner and
// ticker first, and the clock keeps a reference to the binding, so it must be declared after it
// and destroyed before it.
FixedTimerWindow::FixedTimerWindow(const app::Services& services, const TimerProfile& profile)
    : profile_(profile), form_(formDesign(profile)),
      titleLabel_(form_.addLabel(titleLabelDesign(profile))),
      countDisplay_(form_.addCountDisplay(countDisplayDesign)),
      expiryBanner_(form_.addLabel(expiryBannerDesign)),
      startOverButton_(form_.addCommandButton(startOverButtonDesign)),
      stopButton_(form_.addCommandButton(stopButtonDesign)),
      resumeButton_(form_.addCommandButton(resumeButtonDesign)), ticker_(form_.addTicker("Timer1")),
      binding_(countDisplay_, expiryBanner_, ticker_, services.alert), clock_(binding_),
      remote_(*this, services.desktopId) {
    form_.setTabOrder({startOverButton_, stopButton_, resumeButton_});
    // The handlers capture this, which holds because the window can be neither copied nor moved.
    form_.onLoad([this] { startOver(); });
    startOverButton_.onClick([this] { startOver(); });
    stopButton_.onClick([this] { clock_.stop(); });
    resumeButton_.onClick([this] { clock_.resume(); });
    ticker_.onTimer([this] { clock_.tick(); });
    form_.keepScreenAwake(services.screenAwake);
    // Reuses the two designs of this window, so a change to either also reaches the audience view.
    binding_.showAlsoOn(
        form_.addAudienceView(countDisplayDesign, expiryBannerDesign, profile.title));
}

forms::CommandButton& FixedTimerWindow::button(remote::Button button) {
    switch (button) {
    case remote::Button::Stop:
        return stopButton_;
    case remote::Button::Resume:
        return resumeButton_;
    case remote::Button::StartOver:
        break;
    }
    // StartOver arrives here through its break, so every path returns a real button.
    return startOverButton_;
}

// Load and "BAŞTAN BAŞLA" run this same routine.
void FixedTimerWindow::startOver() {
    clock_.start(profile_.startCount);
}

} // namespace fixedtimer
