// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "selector/SelectorWindow.h"

#include <optional>
#include <string>

namespace selector {

namespace {

using forms::Alignment;
using forms::ButtonDesign;
using forms::FontDesign;
using forms::LabelDesign;
using forms::Rgb;
using forms::TextBoxDesign;

constexpr forms::FormDesign window{
    .caption = "VELBORIN", .clientSize = {6135, 7170}, .maximiseBox = false};

constexpr FontDesign titleFont{"MS Sans Serif", 18, true};
constexpr FontDesign countFont{"Verdana", 125.25, true};
constexpr FontDesign bannerFont{"Verdana", 39.75, true, true};
constexpr FontDesign plainFont{"MS Sans Serif", 13.5};
constexpr FontDesign smallBoldFont{"MS Sans Serif", 8.25, true};
constexpr FontDesign controlFont{"MS Sans Serif", 9.75, true};

// No font of its own: the window's default.
constexpr std::optional<FontDesign> windowFont = std::nullopt;

// The three start buttons lie exactly on top of one another; one of them is visible at a time.
constexpr forms::TwipsRect startButtonBounds{720, 6480, 1215, 615};

// clang-format off
constexpr LabelDesign titleLabel{.name = "Label3", .caption = "YARIŞMALAR VE MÜNAZARALAR İÇİN SAYAÇ", .bounds = {120, 120, 6015, 975},
                               .background = {0xFF8000}, .font = titleFont, .alignment = Alignment::Centre};
constexpr LabelDesign countDisplay{.name = "Label1", .caption = "", .bounds = {120, 1080, 6015, 2655},
                                 .background = {0xC0FFC0}, .textColour = Rgb{0xFF0000}, .font = countFont,
                                 .alignment = Alignment::Centre};
constexpr LabelDesign expiryBanner{.name = "Label2", .caption = "SÜRE DOLDU", .bounds = {120, 3840, 6015, 975},
                                 .background = {0x008080}, .textColour = Rgb{0xFF0000}, .font = bannerFont,
                                 .alignment = Alignment::Centre, .visible = false};
constexpr LabelDesign choicePrompt{.name = "Label4", .caption = "SÜRE SEÇİNİZ", .bounds = {120, 4920, 1335, 735},
                                 .background = {0xC0FFFF}, .font = plainFont, .alignment = Alignment::Centre};
constexpr ButtonDesign choose60Button{.name = "Command4", .caption = "60 SN", .bounds = {1560, 4920, 615, 735},
                                    .face = {0xFFE0C0}, .font = windowFont};
constexpr ButtonDesign choose90Button{.name = "Command5", .caption = "90 SN", .bounds = {2280, 4920, 615, 735},
                                    .face = {0x8080FF}, .font = windowFont};
constexpr ButtonDesign choose120Button{.name = "Command6", .caption = "120 SN", .bounds = {3000, 4920, 735, 735},
                                     .face = {0xFFC0FF}, .font = windowFont};
constexpr LabelDesign typingPrompt{.name = "Label5", .caption = "SÜREYİ SİZ BELİRLEYİNİZ", .bounds = {120, 5760, 1335, 495},
                                 .background = {0xFFC080}, .font = smallBoldFont};
constexpr TextBoxDesign durationBox{.name = "Text1", .bounds = {1560, 5760, 2055, 495}, .font = plainFont};
constexpr ButtonDesign chooseBoxButton{.name = "Command7", .caption = "KUTUDA YAZILI SÜREYİ SEÇ", .bounds = {3720, 5760, 1815, 615},
                                     .face = {0x404000}, .font = smallBoldFont};
constexpr ButtonDesign startButton{.name = "Command1", .caption = "SAYACI BAŞLAT", .bounds = startButtonBounds,
                                 .face = {0x00FF00}, .font = controlFont};
constexpr ButtonDesign start90Button{.name = "Command8", .caption = "SAYACI BAŞLAT", .bounds = startButtonBounds,
                                   .face = {0x00FF00}, .font = controlFont, .visible = false};
constexpr ButtonDesign start120Button{.name = "Command9", .caption = "SAYACI BAŞLAT", .bounds = startButtonBounds,
                                    .face = {0x00C000}, .font = controlFont, .visible = false};
constexpr ButtonDesign stopButton{.name = "Command2", .caption = "DURDUR", .bounds = {2160, 6480, 1215, 615},
                                .face = {0xFF0000}, .font = controlFont};
constexpr ButtonDesign resumeButton{.name = "Command3", .caption = "DEVAM ETTİR", .bounds = {3720, 6480, 1335, 615},
                                  .face = {0xFFFF00}, .font = controlFont};
// clang-format on

constexpr std::string_view sixty = "60";
constexpr std::string_view ninety = "90";
constexpr std::string_view hundredTwenty = "120";

} // namespace

// Widgets are created from top to bottom, so where Label1 overlaps the title by a pixel it lies on
// top. There is no Load handler: the display stays empty until a choice or a start.
SelectorWindow::SelectorWindow(const app::Services& services)
    : Form1(window), Label3(Form1.addLabel(titleLabel)),
      Label1(Form1.addCountDisplay(countDisplay)), Label2(Form1.addLabel(expiryBanner)),
      Label4(Form1.addLabel(choicePrompt)), Command4(Form1.addCommandButton(choose60Button)),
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
    Form1.keepScreenAwake(services.screenAwake);
}

// The box is read afresh on every press and taken as it stands, blanks included, so a duration
// typed without choosing it counts too; an empty box means the 60-second default.
void SelectorWindow::startFromBox() {
    const std::string typed = Text1.text();
    clock_.start(typed.empty() ? sixty : std::string_view{typed});
}

// A choice never touches the ticker: a running count goes on from the newly shown value.
void SelectorWindow::chooseFixed(std::string_view count, const forms::CommandButton& startButton) {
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

void SelectorWindow::showOnlyStartButton(const forms::CommandButton& startButton) {
    for (forms::CommandButton* button : {&Command1, &Command8, &Command9}) {
        button->setVisible(button == &startButton);
    }
}

} // namespace selector
