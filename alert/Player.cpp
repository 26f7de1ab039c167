// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alert/Player.h"

#include <array>
#include <canberra.h>
#include <cstdint>
#include <utility>

namespace alert {

namespace {

// Every theme falls back to it, and Debian installs it.
constexpr std::string_view fallbackTheme = "freedesktop";

constexpr std::array alertEvents{"bell-window-system", "bell"};

// libcanberra's handle for cancelling a sound; the alert is never cancelled (a cancel just before
// a play can catch the new sound), the ticks' pace keeps alerts apart.
constexpr std::uint32_t alertId = 1;

EventSound toEventSound(int result) {
    switch (result) {
    case CA_SUCCESS:
        return EventSound::Played;
    case CA_ERROR_NOTFOUND:
        return EventSound::NotInTheme;
    default:
        return EventSound::Failed;
    }
}

// The alert's event in the named theme, kept in the sound server's cache once uploaded, given to a
// libcanberra call as it takes properties: names and values, then null.
template <typename Call> EventSound forAlertEvent(const std::string& theme, const Call& call) {
    return playAlertEvent([&theme, &call](const char* eventId) {
        return toEventSound(call(CA_PROP_EVENT_ID, eventId, CA_PROP_CANBERRA_XDG_THEME_NAME,
                                 theme.c_str(), CA_PROP_CANBERRA_CACHE_CONTROL, "permanent",
                                 nullptr));
    });
}

struct DestroyContext {
    void operator()(ca_context* context) const { ca_context_destroy(context); }
};

} // namespace

AlertPlatform alertPlatformFor(std::string_view platformName) {
    if (platformName == "xcb") {
        return AlertPlatform::X11;
    }
    if (platformName.starts_with("wayland")) {
        return AlertPlatform::Wayland;
    }
    if (platformName == "offscreen" || platformName == "minimal" || platformName.empty()) {
        return AlertPlatform::Silent;
    }
    return AlertPlatform::OtherDisplay;
}

EventSound playAlertEvent(const std::function<EventSound(const char* eventId)>& playEvent) {
    EventSound result = EventSound::NotInTheme;
    for (const char* eventId : alertEvents) {
        result = playEvent(eventId);
        if (result != EventSound::NotInTheme) {
            break;
        }
    }
    return result;
}

void playAlert(const AlertWays& ways) {
    EventSound sound = ways.playTheme();
    if (sound == EventSound::Failed && ways.reconnect()) {
        sound = ways.playTheme();
    }
    if (sound != EventSound::Played) {
        ways.ringBell();
    }
}

// libcanberra's context, connected to the sound server, and the theme whose alert it uploaded.
// The server keeps an uploaded sound by its event's name and plays it for that name whatever
// theme a later play names, so the alert is uploaded again whenever the theme changes. (Some
// desktops' settings daemons clear the server's sounds when their theme changes; not all do.)
// NOLINTBEGIN(cppcoreguidelines-pro-type-vararg): libcanberra takes properties as C arguments
class Player::Connection {
public:
    explicit Connection(std::string applicationName)
        : applicationName_(std::move(applicationName)) {}

    // Drops the connection, if any, and makes a new one with the theme's alert uploaded, so that
    // the next play starts at once.
    bool open(const std::string& theme) {
        context_.reset();
        ca_context* context = nullptr;
        if (ca_context_create(&context) != CA_SUCCESS) {
            return false;
        }
        context_.reset(context);
        ca_context_change_props(context, CA_PROP_APPLICATION_NAME, applicationName_.c_str(),
                                nullptr);
        // A server that takes the connection but fails the upload is no more use than none.
        if (ca_context_open(context) != CA_SUCCESS || upload(theme) == EventSound::Failed) {
            context_.reset();
            return false;
        }
        return true;
    }

    // Failed also when not connected.
    EventSound play(const std::string& theme) {
        if (!context_ || (theme != uploadedTheme_ && upload(theme) == EventSound::Failed)) {
            return EventSound::Failed;
        }
        return forAlertEvent(theme, [this](auto... properties) {
            return ca_context_play(context_.get(), alertId, properties...);
        });
    }

private:
    EventSound upload(const std::string& theme) {
        uploadedTheme_ = theme;
        return forAlertEvent(theme, [this](auto... properties) {
            return ca_context_cache(context_.get(), properties...);
        });
    }

    std::string applicationName_;
    std::unique_ptr<ca_context, DestroyContext> context_;
    std::string uploadedTheme_;
};
// NOLINTEND(cppcoreguidelines-pro-type-vararg)

// The portal has not answered yet: it is asked as the alert starts.
Player::Player(AlertPlatform platform, std::string applicationName, AlertThreads& threads)
    : display_(platform == AlertPlatform::X11 ? XDisplay::open() : std::nullopt),
      connection_(std::make_shared<Connection>(std::move(applicationName))), threads_(threads) {
    connect(themeName({}));
}

void Player::play(const std::string& portalTheme) {
    const std::string theme = themeName(portalTheme);
    playAlert({
        .playTheme =
            [this, &theme] {
                return threads_.call(
                    [connection = connection_, theme] { return connection->play(theme); });
            },
        .reconnect = [this, &theme] { return connect(theme); },
        .ringBell =
            [this] {
                if (display_) {
                    display_->ringBell();
                }
            },
    });
}

// False where no sound server answers.
bool Player::connect(const std::string& theme) {
    return threads_.call([connection = connection_, theme] {
        return connection->open(theme) ? EventSound::Played : EventSound::Failed;
    }) == EventSound::Played;
}

// The desktop may name its theme afresh between two alerts.
std::string Player::themeName(const std::string& portalTheme) const {
    const std::optional<std::string> named =
        display_ ? display_->soundThemeName() : std::optional(portalTheme);
    return named && !named->empty() ? *named : std::string(fallbackTheme);
}

} // namespace alert
