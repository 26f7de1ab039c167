// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "selector/SelectorWindow.h"

#include <optional>
#include <string>

namespace selector {

namespace {

using toolkit::Alignment;
using toolkit::ButtonSpec;
using toolkit::FontSpec;
using toolkit::LabelSpec;
using toolkit::Rgb;
using toolkit::TextBoxSpec;

constexpr toolkit::FormSpec window{"VELBORIN", {6135, 7170}, false};

constexpr FontSpec titleFont{"MS Sans Serif", 18, true};
constexpr FontSpec countFont{"Verdana", 125.25, true};
constexpr FontSpec bannerFont{"Verdana", 39.75, true, true};
constexpr FontSpec plainFont{"MS Sans Serif", 13.5};
constexpr FontSpec smallBoldFont{"MS Sans Serif", 8.25, true};
constexpr FontSpec controlFont{"MS Sans Serif", 9.75, true};

// Named values for the table below: no font of its own, and the border and visible flags.
constexpr std::optional<FontSpec> windowFont = std::nullopt;
constexpr bool noBorder = false;
constexpr bool hidden = false;

// The three start buttons lie exactly on top of one another; one of them is visible at a time.
constexpr toolkit::TwipsRect startButtonBounds{720, 6480, 1215, 615};

// clang-format off
constexpr LabelSpec titleLabel{"Label3", "YARIŞMALAR VE MÜNAZARALAR İÇİN SAYAÇ", {120, 120, 6015, 975},
                               {0xFF8000}, {}, titleFont, Alignment::Centre};
constexpr LabelSpec countDisplay{"Label1", "", {120, 1080, 6015, 2655}, {0xC0FFC0}, Rgb{0xFF0000},
                                 countFont, Alignment::Centre};
constexpr LabelSpec expiryBanner{"Label2", "SÜRE DOLDU", {120, 3840, 6015, 975}, {0x008080}, Rgb{0xFF0000},
                                 bannerFont, Alignment::Centre, noBorder, hidden};
constexpr LabelSpec choicePrompt{"Label4", "SÜRE SEÇİNİZ", {120, 4920, 1335, 735}, {0xC0FFFF}, {},
                                 plainFont, Alignment::Centre};
constexpr ButtonSpec choose60Button{"Command4", "60 SN", {1560, 4920, 615, 735}, {0xFFE0C0}, windowFont};
constexpr ButtonSpec choose90Button{"Command5", "90 SN", {2280, 4920, 615, 735}, {0x8080FF}, windowFont};
constexpr ButtonSpec choose120Button{"Command6", "120 SN", {3000, 4920, 735, 735}, {0xFFC0FF}, windowFont};
constexpr LabelSpec typingPrompt{"Label5", "SÜREYİ SİZ BELİRLEYİNİZ", {120, 5760, 1335, 495}, {0xFFC080}, {},
                                 smallBoldFont, Alignment::Left};
constexpr TextBoxSpec durationBox{"Text1", {1560, 5760, 2055, 495}, plainFont};
constexpr ButtonSpec chooseBoxButton{"Command7", "KUTUDA YAZILI SÜREYİ SEÇ", {3720, 5760, 1815, 615},
                                     {0x404000}, smallBoldFont};
constexpr ButtonSpec startButton{"Command1", "SAYACI BAŞLAT", startButtonBounds, {0x00FF00}, controlFont};
constexpr ButtonSpec start90Button{"Command8", "SAYACI BAŞLAT", startButtonBounds, {0x00FF00}, controlFont, hidden};
constexpr ButtonSpec start120Button{"Command9", "SAYACI BAŞLAT", startButtonBounds, {0x00C000}, controlFont, hidden};
constexpr ButtonSpec stopButton{"Command2", "DURDUR", {2160, 6480, 1215, 615}, {0xFF0000}, controlFont};
constexpr ButtonSpec resumeButton{"Command3", "DEVAM ETTİR", {3720, 6480, 1335, 615}, {0xFFFF00}, controlFont};
// clang-format on

constexpr std::string_view sixty = "60";
constexpr std::string_view ninety = "90";
constexpr std::string_view hundredTwenty = "120";

} // namespace

// Widgets are created from top to bottom, so where Label1 overlaps the title by a pixel it lies on
// top. There is no Load handler: the display stays empty until a choice or a start.
SelectorWindow::SelectorWindow(const toolkit::Services& services)
    : Form1(window), Label3(Form1.addLabel(titleLabel)), Label1(Form1.addLabel(countDisplay)),
      Label2(Form1.addLabel(expiryBanner)), Label4(Form1.addLabel(choicePrompt)),
      Command4(Form1.addCommandButton(choose60Button)),
      Command5(Form1.addCommandButton(choose90Button)),
      Command6(Form1.addCommandButton(choose120Button)), Label5(Form1.addLabel(typingPrompt)),
      Text1(Form1.addTextBox(durationBox)), Command7(Form1.addCommandButton(chooseBoxButton)),
      Command1(Form1.addCommandButton(startButton)),
      Command8(Form1.addCommandButton(start90Button)),
      Command9(Form1.addCommandButton(start120Button)),
      Command2(Form1.addCommandButton(stopButton)), Command3(Form1.addCommandButton(resumeButton)),
      Timer1(Form1.addTimer("Timer1")), binding_(Label1, Label2, Timer1, services.alert),
      clock_(binding_) {
    Form1.setTabOrder({Command1, Command2, Command3, Command4, Command5, Command6, Text1, Command7,
                       Command8, Command9});
    Command1.onClick([this] { startFromBox(); });
    Command8.onClick([this] { clock_.start(ninety); });
    Command9.onClick([this] { clock_.start(hundredTwenty); });
    Command2.onClick([this] { clock_.stop(); });
    Command3.onClick([this] { clock_.resume(); });
    Command4.onClick([this] { chooseFixed(sixty, Command1); });
    Command5.onClick([this] { chooseFixed(ninety, Command8); });
    Command6.onClick([this] { chooseFixed(hundredTwenty, Command9); });
    Command7.onClick([this] { chooseFromBox(); });
    Timer1.onTimer([this] { clock_.tick(); });
}

// The box is read afresh on every press and taken as it stands, blanks included, so a duration
// typed without choosing it counts too; an empty box means the 60-second default.
void SelectorWindow::startFromBox() {
    const std::string typed = Text1.text();
    clock_.start(typed.empty() ? sixty : std::string_view{typed});
}

// A choice never touches the ticker: a running count goes on from the newly shown value.
void SelectorWindow::chooseFixed(std::string_view count,
                                 const toolkit::CommandButton& startButton) {
    clock_.showCount(count);
    showOnlyStartButton(startButton);
    clock_.hideBanner();
    Text1.setText("");
}

// The typed text stays in the box for the start button to read, and the banner stays until the
// next start. Nothing checks the text: the count is whatever the clock reads in it.
void SelectorWindow::chooseFromBox() {
    clock_.showCount(Text1.text());
    showOnlyStartButton(Command1);
}

void SelectorWindow::showOnlyStartButton(const toolkit::CommandButton& startButton) {
    for (toolkit::CommandButton* button : {&Command1, &Command8, &Command9}) {
        button->setVisible(button == &startButton);
    }
}

} // namespace selector
