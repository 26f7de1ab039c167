// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/PlayerAdaptor.h"

#include "remote/PropertiesChanged.h"

#include <utility>

namespace remote {

PlayerAdaptor::PlayerAdaptor(QObject& object, ControlledWindow& window, QDBusConnection connection,
                             QString path, QDBusObjectPath trackId)
    : QDBusAbstractAdaptor(&object), window_(window), connection_(std::move(connection)),
      path_(std::move(path)), trackId_(std::move(trackId)) {
    const app::ClockBinding& binding = window_.binding();
    connect(&binding, &app::ClockBinding::countChanged, this,
            [this] { announce(QStringLiteral("Metadata"), metadata()); });
    connect(&binding, &app::ClockBinding::countingChanged, this,
            [this] { announce(QStringLiteral("PlaybackStatus"), playbackStatus()); });
}

// "Stopped" would be untrue of a count that can resume, and gives the media keys up no sooner.
QString PlayerAdaptor::playbackStatus() const {
    return window_.binding().counting() ? QStringLiteral("Playing") : QStringLiteral("Paused");
}

QVariantMap PlayerAdaptor::metadata() const {
    return {{QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId_)},
            {QStringLiteral("xesam:title"), window_.binding().count()}};
}

void PlayerAdaptor::PlayPause() {
    press(window_, RemoteKey::Toggle);
}

// Play and Pause say which of the two they want, unlike a keyboard's play key, which toggles: a
// play of a count that counts, and a pause of one that is stopped, do nothing.
void PlayerAdaptor::Play() {
    if (window_.state() != WindowState::Counting) {
        press(window_, RemoteKey::Toggle);
    }
}

void PlayerAdaptor::Pause() {
    if (window_.state() == WindowState::Counting) {
        press(window_, RemoteKey::Toggle);
    }
}

void PlayerAdaptor::Stop() {
    press(window_, RemoteKey::Stop);
}

void PlayerAdaptor::Next() {
    press(window_, RemoteKey::Next);
}

// CanGoPrevious and CanSeek say there is nothing to go back or seek to; such calls do nothing.
void PlayerAdaptor::Previous() {}
void PlayerAdaptor::Seek(qlonglong /*offset*/) {}
void PlayerAdaptor::SetPosition(const QDBusObjectPath& /*trackId*/, qlonglong /*position*/) {}

// SupportedUriSchemes says the program opens nothing.
void PlayerAdaptor::OpenUri(const QString& /*uri*/) {}

void PlayerAdaptor::announce(const QString& property, const QVariant& value) {
    announceChanged(connection_, path_, QStringLiteral("org.mpris.MediaPlayer2.Player"),
                    {{property, value}});
}

} // namespace remote
