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

constexpr int clientHeight = 5715;

constexpr FontDesign titleFont{"MS Sans Serif", 24};
constexpr FontDesign countFont{"Verdana", 120, true};
constexpr FontDesign bannerFont{"MS Sans Serif", 39};
constexpr FontDesign buttonFont{"MS Sans Serif", 13.5};
constexpr Rgb buttonFace{0x00FFFF};

// clang-format off
constexpr LabelDesign countDisplay{.name = "Label1", .caption = "", .bounds = {0, 840, 5415, 2775},
                                 .background = {0xFF0000}, .textColour = Rgb{0x0000FF}, .font = countFont,
                                 .alignment = Alignment::Centre, .border = true};
constexpr LabelDesign expiryBanner{.name = "Label2", .caption = "SÜRE DOLDU", .bounds = {0, 3720, 5415, 975},
                                 .background = {0xFFFF00}, .font = bannerFont, .border = true, .visible = false};
constexpr ButtonDesign startOverButton{.name = "Command1", .caption = "BAŞTAN BAŞLA", .bounds = {0, 4800, 1815, 855},
                                     .face = buttonFace, .font = buttonFont};
constexpr ButtonDesign stopButton{.name = "Command2", .caption = "DURDUR", .bounds = {1920, 4800, 1695, 855},
                                .face = buttonFace, .font = buttonFont};
constexpr ButtonDesign resumeButton{.name = "Command3", .caption = "DEVAM ET", .bounds = {3720, 4800, 1695, 855},
                                  .face = buttonFace, .font = buttonFont};
// clang-format on

LabelDesign titleLabel(const TimerProfile& profile) {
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

FixedTimerWindow::FixedTimerWindow(const app::Services& services, const TimerProfile& profile)
    : profile_(profile), Form1(formDesign(profile)), Label3(Form1.addLabel(titleLabel(profile))),
      Label1(Form1.addCountDisplay(countDisplay)), Label2(Form1.addLabel(expiryBanner)),
      Command1(Form1.addCommandButton(startOverButton)),
      Command2(Form1.addCommandButton(stopButton)), Command3(Form1.addCommandButton(resumeButton)),
      Timer1(Form1.addTimer("Timer1")), binding_(Label1, Label2, Timer1, services.alert),
      clock_(binding_) {
    Form1.setTabOrder({Command1, Command2, Command3});
    Form1.onLoad([this] { startOver(); });
    Command1.onClick([this] { startOver(); });
    Command2.onClick([this] { clock_.stop(); });
    Command3.onClick([this] { clock_.resume(); });
    Timer1.onTimer([this] { clock_.tick(); });
    Form1.keepScreenAwake(services.screenAwake);
}

// Load and "BAŞTAN BAŞLA" run this same routine.
void FixedTimerWindow::startOver() {
    clock_.start(profile_.startCount);
}

} // namespace fixedtimer
