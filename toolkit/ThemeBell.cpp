// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/ThemeBell.h"

#include <array>
#include <bit>
#include <canberra.h>
#include <cstdint>
#include <dlfcn.h>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace toolkit {

namespace {

constexpr std::array alertEvents{"bell-window-system", "bell"};

// libcanberra's handle for cancelling a sound; the alert is never cancelled (a cancel just before
// a play can catch the new sound), the ticks' pace keeps alerts apart.
constexpr std::uint32_t alertId = 1;

// unique_ptr does not call its deleter on null, so a failed dlopen() needs no case of its own.
struct CloseLibrary {
    void operator()(void* library) const { dlclose(library); }
};
using Library = std::unique_ptr<void, CloseLibrary>;

// The functions of libcanberra the bell calls, typed as <canberra.h> declares them.
struct Canberra {
    // decltype does not evaluate its operand, so naming the functions here takes their types from
    // the header without making the program link against libcanberra.
    decltype(&ca_context_create) contextCreate;
    decltype(&ca_context_change_props_full) contextChangeProps;
    decltype(&ca_context_open) contextOpen;
    decltype(&ca_context_play_full) contextPlay;
    decltype(&ca_context_destroy) contextDestroy;
    decltype(&ca_proplist_create) proplistCreate;
    decltype(&ca_proplist_sets) proplistSets;
    decltype(&ca_proplist_destroy) proplistDestroy;
};

// Function is deduced from the member passed in, so the address gets that member's declared type.
// False means the library lacks the symbol.
template <typename Function> bool resolve(void* library, const char* name, Function*& function) {
    function = std::bit_cast<Function*>(dlsym(library, name));
    return function != nullptr;
}

std::optional<Canberra> resolveCanberra(void* library) {
    Canberra ca{};
    // Stops at the first missing function; the caller then gets nullopt, not a table with null
    // entries.
    const bool resolved = resolve(library, "ca_context_create", ca.contextCreate) &&
                          resolve(library, "ca_context_change_props_full", ca.contextChangeProps) &&
                          resolve(library, "ca_context_open", ca.contextOpen) &&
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

// The destroy function is known only once the library is loaded, so the deleter carries its
// address.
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
        // The deleter has no default worth using, so even an empty result is given the real
        // function; it is not called for null.
        return {nullptr, {ca.proplistDestroy}};
    }
    Properties owned(properties, {ca.proplistDestroy});
    for (const auto& [key, value] : keysAndValues) {
        ca.proplistSets(properties, key, value);
    }
    return owned;
}

struct DestroyContext {
    decltype(&ca_context_destroy) destroy;
    void operator()(ca_context* context) const { destroy(context); }
};
using Context = std::unique_ptr<ca_context, DestroyContext>;

Context openContext(const Canberra& ca, const std::string& applicationName) {
    ca_context* context = nullptr;
    if (ca.contextCreate(&context) != CA_SUCCESS) {
        return {nullptr, {ca.contextDestroy}};
    }
    // Owned before anything else is done with it, so that each way out below either returns the
    // context or destroys it.
    Context owned(context, {ca.contextDestroy});
    // The name is optional: if no property list can be made, the context is opened without it.
    if (const Properties properties =
            makeProperties(ca, {{CA_PROP_APPLICATION_NAME, applicationName.c_str()}})) {
        ca.contextChangeProps(context, properties.get());
    }
    // The result does not decide what is returned: a context whose open failed is still handed
    // back, so that later alerts have something to play through.
    ca.contextOpen(context);
    return owned;
}

// Only CA_ERROR_NOTFOUND becomes NotInTheme, the one result that makes playAlertEvent() go on to
// the next event. Other errors would probably meet the second sound as well and end the alert as
// Failed.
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

// If the first event is NotInTheme and the second is Played, only the second is heard. If the
// first is Failed, the second is not tried. If neither is in the theme, the alert passes in
// silence.
void playAlertEvent(const std::function<EventSound(const char* eventId)>& playEvent) {
    for (const char* eventId : alertEvents) {
        if (playEvent(eventId) != EventSound::NotInTheme) {
            return;
        }
    }
}

// The loaded library and a context of its own on the sound server.
class ThemeBell::Connection {
public:
    // Null where libcanberra, one of its functions or a context cannot be had.
    static std::unique_ptr<Connection, CloseConnection> open(const std::string& applicationName) {
        // RTLD_NOW binds the library's functions at once, so an unresolved one fails here and not
        // in the middle of an alert. RTLD_LOCAL keeps its symbols from serving libraries loaded
        // later.
        Library library(dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL));
        if (!library) {
            return nullptr;
        }
        const std::optional<Canberra> ca = resolveCanberra(library.get());
        if (!ca) {
            return nullptr;
        }
        Context context = openContext(*ca, applicationName);
        if (!context) {
            return nullptr;
        }
        // make_unique can neither reach the private constructor nor supply this deleter.
        return std::unique_ptr<Connection, CloseConnection>(
            new Connection(std::move(library), *ca, std::move(context)));
    }

    EventSound play(const char* eventId) const {
        // Kept in the sound server's cache after the first alert, so later ones start at once.
        const Properties properties = makeProperties(
            ca_, {{CA_PROP_EVENT_ID, eventId}, {CA_PROP_CANBERRA_CACHE_CONTROL, "permanent"}});
        if (!properties) {
            return EventSound::Failed;
        }
        // The call does not wait for the sound to end, so Played means that it was started. No
        // callback is passed, so nothing reports its end.
        return toEventSound(
            ca_.contextPlay(context_.get(), alertId, properties.get(), nullptr, nullptr));
    }

private:
    Connection(Library library, const Canberra& ca, Context context)
        : library_(std::move(library)), ca_(ca), context_(std::move(context)) {}

    Library library_; // first, so that it is closed after the context
    // These point into library_ and are valid only while it stays loaded; the deleter in context_
    // holds one of them too.
    Canberra ca_;
    Context context_;
};

// Defined where Connection is complete. The header only declares the class, so code that destroys
// a ThemeBell needs neither its definition nor <canberra.h>.
void ThemeBell::CloseConnection::operator()(Connection* connection) const {
    delete connection;
}

ThemeBell::ThemeBell(const std::string& applicationName)
    : connection_(Connection::open(applicationName)) {}

void ThemeBell::play() {
    // The library is looked for once, in the constructor; if that failed, each later alert ends
    // here.
    if (!connection_) {
        return;
    }
    playAlertEvent([this](const char* eventId) { return connection_->play(eventId); });
}

} // namespace toolkit
