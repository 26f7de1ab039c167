// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fixedtimer/FixedTimerWindow.h"

namespace fixedtimer {

namespace {

using toolkit::Alignment;
using toolkit::ButtonSpec;
using toolkit::FontSpec;
using toolkit::LabelSpec;
using toolkit::Rgb;

constexpr int clientHeight = 5715;

constexpr FontSpec titleFont{"MS Sans Serif", 24};
constexpr FontSpec countFont{"Verdana", 120, true};
constexpr FontSpec bannerFont{"MS Sans Serif", 39};
constexpr FontSpec buttonFont{"MS Sans Serif", 13.5};
constexpr Rgb buttonFace{0x00FFFF};

// clang-format off
constexpr LabelSpec countDisplay{"Label1", "", {0, 840, 5415, 2775}, {0xFF0000}, Rgb{0x0000FF},
                                 countFont, Alignment::Centre, true};
constexpr LabelSpec expiryBanner{"Label2", "SÜRE DOLDU", {0, 3720, 5415, 975}, {0xFFFF00}, {},
                                 bannerFont, Alignment::Left, true, false};
constexpr ButtonSpec startOverButton{"Command1", "BAŞTAN BAŞLA", {0, 4800, 1815, 855}, buttonFace, buttonFont};
constexpr ButtonSpec stopButton{"Command2", "DURDUR", {1920, 4800, 1695, 855}, buttonFace, buttonFont};
constexpr ButtonSpec resumeButton{"Command3", "DEVAM ET", {3720, 4800, 1695, 855}, buttonFace, buttonFont};
// clang-format on

LabelSpec titleLabel(const TimerProfile& profile) {
    return {"Label3",       profile.title,       {profile.titleLeft, 120, 6015, 615},
            {0xFFFFC0},     profile.titleColour, titleFont,
            Alignment::Left};
}

toolkit::FormSpec formSpec(const TimerProfile& profile) {
    return {profile.caption, {profile.clientWidth, clientHeight}, true};
}

} // namespace

FixedTimerWindow::FixedTimerWindow(const toolkit::Services& services, const TimerProfile& profile)
    : profile_(profile), Form1(formSpec(profile)), Label3(Form1.addLabel(titleLabel(profile))),
      Label1(Form1.addLabel(countDisplay)), Label2(Form1.addLabel(expiryBanner)),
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
}

// Load and "BAŞTAN BAŞLA" run this same routine.
void FixedTimerWindow::startOver() {
    clock_.start(profile_.startCount);
}

} // namespace fixedtimer
