#include "toolkit/ThemeBell.h"

#include <array>
#include <canberra.h>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

namespace toolkit {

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

ca_context* openContext(const std::string& applicationName) {
    ca_context* context = nullptr;
    if (ca_context_create(&context) != CA_SUCCESS) {
        return nullptr;
    }
    if (const Properties properties =
            makeProperties({{CA_PROP_APPLICATION_NAME, applicationName.c_str()}})) {
        ca_context_change_props_full(context, properties.get());
    }
    ca_context_open(context);
    return context;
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

} // namespace

void playAlertEvent(const std::function<EventSound(const char* eventId)>& playEvent) {
    for (const char* eventId : alertEvents) {
        if (playEvent(eventId) != EventSound::NotInTheme) {
            return;
        }
    }
}

void ThemeBell::CloseContext::operator()(ca_context* context) const {
    ca_context_destroy(context);
}

ThemeBell::ThemeBell(const std::string& applicationName) : context_(openContext(applicationName)) {}

void ThemeBell::play() {
    if (!context_) {
        return;
    }
    playAlertEvent([this](const char* eventId) {
        // Kept in the sound server's cache after the first alert, so later ones start at once.
        const Properties properties = makeProperties(
            {{CA_PROP_EVENT_ID, eventId}, {CA_PROP_CANBERRA_CACHE_CONTROL, "permanent"}});
        if (!properties) {
            return EventSound::Failed;
        }
        return toEventSound(
            ca_context_play_full(context_.get(), alertId, properties.get(), nullptr, nullptr));
    });
}

} // namespace toolkit
