// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alert/ThemeSound.h"

#include <array>
#include <canberra.h>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>

namespace alert {

namespace {

constexpr std::array alertEvents{"bell-window-system", "bell"};

// libcanberra's handle for cancelling a sound; the alert is never cancelled (a cancel just before
// a play can catch the new sound), the ticks' pace keeps alerts apart.
constexpr std::uint32_t alertId = 1;

struct DestroyProperties {
    void operator()(ca_proplist* properties) const { ca_proplist_destroy(properties); }
};
using Properties = std::unique_ptr<ca_proplist, DestroyProperties>;

Properties
makeProperties(std::initializer_list<std::pair<const char*, const char*>> keysAndValues) {
    ca_proplist* properties = nullptr;
    if (ca_proplist_create(&properties) != CA_SUCCESS) {
        return nullptr;
    }
    Properties owned(properties);
    for (const auto& [key, value] : keysAndValues) {
        ca_proplist_sets(properties, key, value);
    }
    return owned;
}

// The alert's event in the named theme, kept in the sound server's cache once uploaded.
Properties alertProperties(const char* eventId, const std::string& theme) {
    return makeProperties({{CA_PROP_EVENT_ID, eventId},
                           {CA_PROP_CANBERRA_XDG_THEME_NAME, theme.c_str()},
                           {CA_PROP_CANBERRA_CACHE_CONTROL, "permanent"}});
}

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

struct DestroyContext {
    void operator()(ca_context* context) const { ca_context_destroy(context); }
};

} // namespace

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

// libcanberra's context, connected to the sound server, and the theme whose alert it uploaded.
// The server keeps an uploaded sound by its event's name and plays it for that name whatever
// theme a later play names, so the alert is uploaded again whenever the theme changes. (Some
// desktops' settings daemons clear the server's sounds when their theme changes; not all do.)
class ThemeSound::Connection {
public:
    explicit Connection(std::string applicationName)
        : applicationName_(std::move(applicationName)) {}

    bool open(const std::string& theme) {
        context_.reset();
        ca_context* context = nullptr;
        if (ca_context_create(&context) != CA_SUCCESS) {
            return false;
        }
        context_.reset(context);
        if (const Properties properties =
                makeProperties({{CA_PROP_APPLICATION_NAME, applicationName_.c_str()}})) {
            ca_context_change_props_full(context, properties.get());
        }
        // A server that takes the connection but fails the upload is no more use than none.
        if (ca_context_open(context) != CA_SUCCESS || upload(theme) == EventSound::Failed) {
            context_.reset();
            return false;
        }
        return true;
    }

    EventSound play(const std::string& theme) {
        if (!context_) {
            return EventSound::Failed;
        }
        if (theme != uploadedTheme_ && upload(theme) == EventSound::Failed) {
            return EventSound::Failed;
        }
        return playAlertEvent([this, &theme](const char* eventId) {
            const Properties properties = alertProperties(eventId, theme);
            return properties ? toEventSound(ca_context_play_full(
                                    context_.get(), alertId, properties.get(), nullptr, nullptr))
                              : EventSound::Failed;
        });
    }

private:
    EventSound upload(const std::string& theme) {
        uploadedTheme_ = theme;
        return playAlertEvent([this, &theme](const char* eventId) {
            const Properties properties = alertProperties(eventId, theme);
            return properties
                       ? toEventSound(ca_context_cache_full(context_.get(), properties.get()))
                       : EventSound::Failed;
        });
    }

    std::string applicationName_;
    std::unique_ptr<ca_context, DestroyContext> context_;
    std::string uploadedTheme_;
};

ThemeSound::ThemeSound(std::string applicationName, std::chrono::milliseconds bound)
    : connection_(std::make_shared<Connection>(std::move(applicationName))), calls_(bound) {}

ThemeSound::~ThemeSound() = default;

bool ThemeSound::connect(const std::string& theme) {
    return calls_.run([connection = connection_, theme] {
        return connection->open(theme) ? EventSound::Played : EventSound::Failed;
    }) == EventSound::Played;
}

EventSound ThemeSound::play(const std::string& theme) {
    return calls_.run([connection = connection_, theme] { return connection->play(theme); });
}

} // namespace alert
