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

constexpr forms::FormDesign formDesign{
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
constexpr LabelDesign titleLabelDesign{.name = "Label3", .caption = "YARIŞMALAR VE MÜNAZARALAR İÇİN SAYAÇ", .bounds = {120, 120, 6015, 975},
                                       .background = {0xFF8000}, .font = titleFont, .alignment = Alignment::Centre};
constexpr LabelDesign countDisplayDesign{.name = "Label1", .caption = "", .bounds = {120, 1080, 6015, 2655},
                                         .background = {0xC0FFC0}, .textColour = Rgb{0xFF0000}, .font = countFont,
                                         .alignment = Alignment::Centre};
constexpr LabelDesign expiryBannerDesign{.name = "Label2", .caption = "SÜRE DOLDU", .bounds = {120, 3840, 6015, 975},
                                         .background = {0x008080}, .textColour = Rgb{0xFF0000}, .font = bannerFont,
                                         .alignment = Alignment::Centre, .visible = false};
constexpr LabelDesign choicePromptDesign{.name = "Label4", .caption = "SÜRE SEÇİNİZ", .bounds = {120, 4920, 1335, 735},
                                         .background = {0xC0FFFF}, .font = plainFont, .alignment = Alignment::Centre};
constexpr ButtonDesign choose60ButtonDesign{.name = "Command4", .caption = "60 SN", .bounds = {1560, 4920, 615, 735},
                                            .face = {0xFFE0C0}, .font = windowFont};
constexpr ButtonDesign choose90ButtonDesign{.name = "Command5", .caption = "90 SN", .bounds = {2280, 4920, 615, 735},
                                            .face = {0x8080FF}, .font = windowFont};
constexpr ButtonDesign choose120ButtonDesign{.name = "Command6", .caption = "120 SN", .bounds = {3000, 4920, 735, 735},
                                             .face = {0xFFC0FF}, .font = windowFont};
constexpr LabelDesign typingPromptDesign{.name = "Label5", .caption = "SÜREYİ SİZ BELİRLEYİNİZ", .bounds = {120, 5760, 1335, 495},
                                         .background = {0xFFC080}, .font = smallBoldFont};
constexpr TextBoxDesign durationBoxDesign{.name = "Text1", .bounds = {1560, 5760, 2055, 495}, .font = plainFont};
constexpr ButtonDesign chooseBoxButtonDesign{.name = "Command7", .caption = "KUTUDA YAZILI SÜREYİ SEÇ", .bounds = {3720, 5760, 1815, 615},
                                             .face = {0x404000}, .font = smallBoldFont};
constexpr ButtonDesign start60OrTypedButtonDesign{.name = "Command1", .caption = "SAYACI BAŞLAT", .bounds = startButtonBounds,
                                                  .face = {0x00FF00}, .font = controlFont};
constexpr ButtonDesign start90ButtonDesign{.name = "Command8", .caption = "SAYACI BAŞLAT", .bounds = startButtonBounds,
                                           .face = {0x00FF00}, .font = controlFont, .visible = false};
constexpr ButtonDesign start120ButtonDesign{.name = "Command9", .caption = "SAYACI BAŞLAT", .bounds = startButtonBounds,
                                            .face = {0x00C000}, .font = controlFont, .visible = false};
constexpr ButtonDesign stopButtonDesign{.name = "Command2", .caption = "DURDUR", .bounds = {2160, 6480, 1215, 615},
                                        .face = {0xFF0000}, .font = controlFont};
constexpr ButtonDesign resumeButtonDesign{.name = "Command3", .caption = "DEVAM ETTİR", .bounds = {3720, 6480, 1335, 615},
                                          .face = {0xFFFF00}, .font = controlFont};
// clang-format on

constexpr std::string_view sixty = "60";
constexpr std::string_view ninety = "90";
constexpr std::string_view hundredTwenty = "120";

} // namespace

// Widgets are created from top to bottom, so where the count display overlaps the title by a pixel
// it lies on top. There is no Load handler: the display stays empty until a choice or a start.
SelectorWindow::SelectorWindow(const app::Services& services)
    : form_(formDesign), titleLabel_(form_.addLabel(titleLabelDesign)),
      countDisplay_(form_.addCountDisplay(countDisplayDesign)),
      expiryBanner_(form_.addLabel(expiryBannerDesign)),
      choicePrompt_(form_.addLabel(choicePromptDesign)),
      choose60Button_(form_.addCommandButton(choose60ButtonDesign)),
      choose90Button_(form_.addCommandButton(choose90ButtonDesign)),
      choose120Button_(form_.addCommandButton(choose120ButtonDesign)),
      typingPrompt_(form_.addLabel(typingPromptDesign)),
      durationBox_(form_.addTextBox(durationBoxDesign)),
      chooseBoxButton_(form_.addCommandButton(chooseBoxButtonDesign)),
      start60OrTypedButton_(form_.addCommandButton(start60OrTypedButtonDesign)),
      start90Button_(form_.addCommandButton(start90ButtonDesign)),
      start120Button_(form_.addCommandButton(start120ButtonDesign)),
      stopButton_(form_.addCommandButton(stopButtonDesign)),
      resumeButton_(form_.addCommandButton(resumeButtonDesign)), ticker_(form_.addTicker("Timer1")),
      binding_(countDisplay_, expiryBanner_, ticker_, services.alert), clock_(binding_),
      remote_(*this, services.desktopId) {
    form_.setTabOrder({start60OrTypedButton_, stopButton_, resumeButton_, choose60Button_,
                       choose90Button_, choose120Button_, durationBox_, chooseBoxButton_,
                       start90Button_, start120Button_});
    start60OrTypedButton_.onClick([this] { startFromBox(); });
    start90Button_.onClick([this] { clock_.start(ninety); });
    start120Button_.onClick([this] { clock_.start(hundredTwenty); });
    stopButton_.onClick([this] { clock_.stop(); });
    resumeButton_.onClick([this] { clock_.resume(); });
    choose60Button_.onClick([this] { chooseFixed(sixty, start60OrTypedButton_); });
    choose90Button_.onClick([this] { chooseFixed(ninety, start90Button_); });
    choose120Button_.onClick([this] { chooseFixed(hundredTwenty, start120Button_); });
    chooseBoxButton_.onClick([this] { chooseFromBox(); });
    ticker_.onTimer([this] { clock_.tick(); });
    form_.keepScreenAwake(services.screenAwake);
    binding_.showAlsoOn(form_.addAudienceView(countDisplayDesign, expiryBannerDesign, ""));
}

forms::CommandButton& SelectorWindow::button(remote::Button button) {
    switch (button) {
    case remote::Button::Stop:
        return stopButton_;
    case remote::Button::Resume:
        return resumeButton_;
    case remote::Button::StartOver:
        break;
    }
    return *visibleStartButton_;
}

// The box is read afresh on every press and taken as it stands, blanks included, so a duration
// typed without choosing it counts too; an empty box means the 60-second default.
void SelectorWindow::startFromBox() {
    const std::string typed = durationBox_.text();
    clock_.start(typed.empty() ? sixty : std::string_view{typed});
}

// A choice never touches the ticker: a running count goes on from the newly shown value.
void SelectorWindow::chooseFixed(std::string_view count, forms::CommandButton& startButton) {
    clock_.showCount(count);
    showOnlyStartButton(startButton);
    clock_.hideBanner();
    durationBox_.setText("");
}

// The typed text stays in the box for the start button to read, and the banner stays until the
// next start. Nothing checks the text: the count is whatever the clock reads in it.
void SelectorWindow::chooseFromBox() {
    clock_.showCount(durationBox_.text());
    showOnlyStartButton(start60OrTypedButton_);
}

void SelectorWindow::showOnlyStartButton(forms::CommandButton& startButton) {
    for (forms::CommandButton* button :
         {&start60OrTypedButton_, &start90Button_, &start120Button_}) {
        button->setVisible(button == &startButton);
    }
    visibleStartButton_ = &startButton;
}

} // namespace selector
