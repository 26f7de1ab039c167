// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The holds on a real desktop. Each is tied to a connection of this process (the X connection,
// the session bus connection), so that the X server or the desktop service drops it when the
// program ends, also when it is killed.

#include "awake/ScreenAwake.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QGuiApplication>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <functional>
#include <optional>
#include <utility>

namespace awake {

namespace {

// What the desktop shows beside the inhibition, where it lists who keeps the screen awake.
QString reason() {
    return QStringLiteral("Tam ekranda süre sayılıyor");
}

// The X server's screensaver, which also holds off the monitor's power saving, suspended for as
// long as this program's own connection asks it to be. The toolkit's connection is used, so the
// suspension ends with the program's display.
class XScreenSaverHold final : public AwakeHold {
public:
    explicit XScreenSaverHold(xcb_connection_t& connection) : connection_(&connection) {
        // Whether the server has the extension is asked now and read at the first hold, so that
        // neither waits for the server's answer.
        xcb_prefetch_extension_data(connection_, &xcb_screensaver_id);
    }

    void hold() override { suspend(true); }
    void release() override { suspend(false); }

private:
    void suspend(bool suspended) {
        const xcb_query_extension_reply_t* extension =
            xcb_get_extension_data(connection_, &xcb_screensaver_id);
        if (extension == nullptr || extension->present == 0) {
            return;
        }
        xcb_screensaver_suspend(connection_, suspended ? 1 : 0);
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_;
};

// An inhibition asked of a desktop service on the session bus without waiting for its answer.
// A service that is not there answers with an error, and the next hold asks again. An inhibition
// granted after it was released is ended as soon as it arrives.
class BusInhibition final : public AwakeHold {
public:
    // Makes the message that ends the inhibition the service granted with this reply.
    using Ending = std::function<QDBusMessage(const QDBusMessage& grant)>;

    BusInhibition(QDBusConnection bus, const QDBusMessage& request, Ending ending)
        : bus_(std::move(bus)), request_(request), ending_(std::move(ending)) {}

    void hold() override {
        wanted_ = true;
        if (!asking_ && !end_) {
            ask();
        }
    }

    void release() override {
        wanted_ = false;
        if (end_) {
            bus_.send(*end_);
            end_.reset();
        }
    }

private:
    void ask() {
        asking_ = true;
        // Parented to this object: an answer that comes after it is gone is not read.
        auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(request_), &answers_);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &answers_, [this, watcher] {
            watcher->deleteLater();
            answered(watcher->reply());
        });
    }

    void answered(const QDBusMessage& reply) {
        asking_ = false;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return;
        }
        end_ = ending_(reply);
        if (!wanted_) {
            release();
        }
    }

    QObject answers_;
    QDBusConnection bus_;
    QDBusMessage request_;
    Ending ending_;
    std::optional<QDBusMessage> end_;
    bool wanted_ = false;
    bool asking_ = false;
};

// The screensaver service of KDE, XFCE and others.
std::unique_ptr<AwakeHold> screenSaverInhibition(const QDBusConnection& bus) {
    const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
    const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
    QDBusMessage inhibit =
        QDBusMessage::createMethodCall(service, path, service, QStringLiteral("Inhibit"));
    inhibit << QGuiApplication::applicationDisplayName() << reason();
    return std::make_unique<BusInhibition>(
        bus, inhibit, [service, path](const QDBusMessage& grant) {
            QDBusMessage unInhibit =
                QDBusMessage::createMethodCall(service, path, service, QStringLiteral("UnInhibit"));
            unInhibit << grant.arguments().constFirst();
            return unInhibit;
        });
}

// The desktop portal, which GNOME answers on X11 and Wayland and every desktop on Wayland. The
// inhibition lasts as long as the request object it answers with.
std::unique_ptr<AwakeHold> portalInhibition(const QDBusConnection& bus) {
    const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
    constexpr uint idle = 8;
    QDBusMessage inhibit = QDBusMessage::createMethodCall(
        service, QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Inhibit"), QStringLiteral("Inhibit"));
    inhibit << QString() << idle << QVariantMap{{QStringLiteral("reason"), reason()}};
    return std::make_unique<BusInhibition>(bus, inhibit, [service](const QDBusMessage& grant) {
        const auto request = qvariant_cast<QDBusObjectPath>(grant.arguments().constFirst());
        return QDBusMessage::createMethodCall(service, request.path(),
                                              QStringLiteral("org.freedesktop.portal.Request"),
                                              QStringLiteral("Close"));
    });
}

// The session bus's inhibitions, with the bus connected to only when the screen is first held:
// connecting waits on the bus, and most runs never count in full screen, so it is kept off the
// way to the window's first frame. A bus that is not there is not asked again.
class SessionBusHolds final : public AwakeHold {
public:
    void hold() override {
        if (!connected_) {
            connected_ = true;
            connect();
        }
        for (const auto& inhibition : inhibitions_) {
            inhibition->hold();
        }
    }

    void release() override {
        for (const auto& inhibition : inhibitions_) {
            inhibition->release();
        }
    }

private:
    void connect() {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            return;
        }
        inhibitions_.push_back(screenSaverInhibition(bus));
        inhibitions_.push_back(portalInhibition(bus));
    }

    AwakeHolds inhibitions_;
    bool connected_ = false;
};

} // namespace

AwakeHolds platformAwakeHolds() {
    AwakeHolds holds;
    const QString platform = QGuiApplication::platformName();
    if (platform != QStringLiteral("xcb") && platform != QStringLiteral("wayland")) {
        return holds;
    }
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        holds.push_back(std::make_unique<XScreenSaverHold>(*x11->connection()));
    }
    holds.push_back(std::make_unique<SessionBusHolds>());
    return holds;
}

} // namespace awake
