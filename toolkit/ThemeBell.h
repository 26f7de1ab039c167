#pragma once

#include "toolkit/AlertSound.h"

#include <functional>
#include <memory>
#include <string>

struct ca_context;

namespace toolkit {

enum class EventSound { Played, NotInTheme, Failed };

// Plays the first of the alert's event sounds ("bell-window-system", then "bell") that the sound
// theme has. Only a sound missing from the theme moves on to the next, so that one alert is never
// two sounds.
void playAlertEvent(const std::function<EventSound(const char* eventId)>& playEvent);

// The freedesktop sound theme's alert, played through the desktop's sound server.
class ThemeBell final : public AlertPlayer {
public:
    // Connects to the sound server; a server that is not there yet is tried again on each alert.
    explicit ThemeBell(const std::string& applicationName);

    void play() override;

private:
    struct CloseContext {
        void operator()(ca_context* context) const;
    };
    std::unique_ptr<ca_context, CloseContext> context_;
};

} // namespace toolkit
