// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alert/ThemeSound.h"

#include <array>
#include <bit>
#include <canberra.h>
#include <cstdint>
#include <dlfcn.h>
#include <initializer_list>
#include <optional>
#include <utility>

namespace alert {

namespace {

constexpr std::array alertEvents{"bell-window-system", "bell"};

// libcanberra's handle for cancelling a sound; the alert is never cancelled (a cancel just before
// a play can catch the new sound), the ticks' pace keeps alerts apart.
constexpr std::uint32_t alertId = 1;

struct CloseLibrary {
    void operator()(void* library) const { dlclose(library); }
};
using LibraryHandle = std::unique_ptr<void, CloseLibrary>;

// The functions of libcanberra the alert calls, typed as <canberra.h> declares them.
struct Canberra {
    decltype(&ca_context_create) contextCreate;
    decltype(&ca_context_change_props_full) contextChangeProps;
    decltype(&ca_context_open) contextOpen;
    decltype(&ca_context_cache_full) contextCache;
    decltype(&ca_context_play_full) contextPlay;
    decltype(&ca_context_destroy) contextDestroy;
    decltype(&ca_proplist_create) proplistCreate;
    decltype(&ca_proplist_sets) proplistSets;
    decltype(&ca_proplist_destroy) proplistDestroy;
};

template <typename Function> bool resolve(void* library, const char* name, Function*& function) {
    function = std::bit_cast<Function*>(dlsym(library, name));
    return function != nullptr;
}

std::optional<Canberra> resolveCanberra(void* library) {
    Canberra ca{};
    const bool resolved = resolve(library, "ca_context_create", ca.contextCreate) &&
                          resolve(library, "ca_context_change_props_full", ca.contextChangeProps) &&
                          resolve(library, "ca_context_open", ca.contextOpen) &&
                          resolve(library, "ca_context_cache_full", ca.contextCache) &&
                          resolve(library, "ca_context_play_full", ca.contextPlay) &&
                          resolve(library, "ca_context_destroy", ca.contextDestroy) &&
                          resolve(library, "ca_proplist_create", ca.proplistCreate) &&
                          resolve(library, "ca_proplist_sets", ca.proplistSets) &&
                          resolve(library, "ca_proplist_destroy", ca.proplistDestroy);
    if (!resolved) {
        return std::nullopt;
    }
    return ca;
}

struct DestroyProperties {
    decltype(&ca_proplist_destroy) destroy;
    void operator()(ca_proplist* properties) const { destroy(properties); }
};
using Properties = std::unique_ptr<ca_proplist, DestroyProperties>;

Properties
makeProperties(const Canberra& ca,
               std::initializer_list<std::pair<const char*, const char*>> keysAndValues) {
    ca_proplist* properties = nullptr;
    if (ca.proplistCreate(&properties) != CA_SUCCESS) {
        return {nullptr, {ca.proplistDestroy}};
    }
    Properties owned(properties, {ca.proplistDestroy});
    for (const auto& [key, value] : keysAndValues) {
        ca.proplistSets(properties, key, value);
    }
    return owned;
}

// The alert's event in the named theme, kept in the sound server's cache once uploaded.
Properties alertProperties(const Canberra& ca, const char* eventId, const std::string& theme) {
    return makeProperties(ca, {{CA_PROP_EVENT_ID, eventId},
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

// libcanberra loaded, with the functions the alert calls.
class ThemeSound::Library {
public:
    static std::unique_ptr<Library> load() {
        LibraryHandle handle(dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL));
        if (!handle) {
            return nullptr;
        }
        const std::optional<Canberra> ca = resolveCanberra(handle.get());
        if (!ca) {
            return nullptr;
        }
        return std::unique_ptr<Library>(new Library(std::move(handle), *ca));
    }

    [[nodiscard]] const Canberra& ca() const { return ca_; }

private:
    Library(LibraryHandle handle, const Canberra& ca) : handle_(std::move(handle)), ca_(ca) {}

    LibraryHandle handle_;
    Canberra ca_;
};

// One context of libcanberra's, connected to the sound server.
class ThemeSound::Connection {
public:
    // Null where no context can be made or no sound server answers it.
    static std::unique_ptr<Connection> open(const Canberra& ca,
                                            const std::string& applicationName) {
        ca_context* context = nullptr;
        if (ca.contextCreate(&context) != CA_SUCCESS) {
            return nullptr;
        }
        auto connection = std::unique_ptr<Connection>(new Connection(ca, context));
        if (const Properties properties =
                makeProperties(ca, {{CA_PROP_APPLICATION_NAME, applicationName.c_str()}})) {
            ca.contextChangeProps(context, properties.get());
        }
        if (ca.contextOpen(context) != CA_SUCCESS) {
            return nullptr;
        }
        return connection;
    }

    ~Connection() { ca_.contextDestroy(context_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&&) = delete;
    Connection& operator=(Connection&&) = delete;

    [[nodiscard]] EventSound cache(const char* eventId, const std::string& theme) const {
        const Properties properties = alertProperties(ca_, eventId, theme);
        return properties ? toEventSound(ca_.contextCache(context_, properties.get()))
                          : EventSound::Failed;
    }

    [[nodiscard]] EventSound play(const char* eventId, const std::string& theme) const {
        const Properties properties = alertProperties(ca_, eventId, theme);
        return properties ? toEventSound(ca_.contextPlay(context_, alertId, properties.get(),
                                                         nullptr, nullptr))
                          : EventSound::Failed;
    }

private:
    Connection(const Canberra& ca, ca_context* context) : ca_(ca), context_(context) {}

    Canberra ca_;
    ca_context* context_;
};

ThemeSound::ThemeSound(std::string applicationName)
    : applicationName_(std::move(applicationName)), library_(Library::load()) {}

ThemeSound::~ThemeSound() = default;

bool ThemeSound::connect(const std::string& theme) {
    connection_.reset();
    if (!library_) {
        return false;
    }
    connection_ = Connection::open(library_->ca(), applicationName_);
    if (!connection_) {
        return false;
    }
    const EventSound cached = playAlertEvent(
        [this, &theme](const char* eventId) { return connection_->cache(eventId, theme); });
    // A server that takes the connection but fails the upload is no more use than none.
    if (cached == EventSound::Failed) {
        connection_.reset();
        return false;
    }
    return true;
}

EventSound ThemeSound::play(const std::string& theme) const {
    if (!connection_) {
        return EventSound::Failed;
    }
    return playAlertEvent(
        [this, &theme](const char* eventId) { return connection_->play(eventId, theme); });
}

} // namespace alert
