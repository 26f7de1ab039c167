// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/BusService.h"

#include "remote/ApplicationAdaptor.h"
#include "remote/MediaPlayerAdaptor.h"
#include "remote/PlayerAdaptor.h"
#include "remote/TimerAdaptor.h"

#include <QDBusObjectPath>

namespace remote {

namespace {

QString pathOf(const QString& desktopId) {
    return QLatin1Char('/') + QString(desktopId).replace(QLatin1Char('.'), QLatin1Char('/'));
}

// MPRIS lets a player's name go on after its prefix in as many parts as a bus name may have: the
// launcher's id keeps the five programs' names apart and says whose each is.
QString mediaPlayerName(const QString& desktopId) {
    return QStringLiteral("org.mpris.MediaPlayer2.") + desktopId;
}

// An object path of the program's own that names its one track, the count.
QDBusObjectPath countTrackId(const QString& desktopId) {
    return QDBusObjectPath(pathOf(desktopId) + QStringLiteral("/count"));
}

} // namespace

BusService::BusService(const QDBusConnection& connection, const QString& desktopId,
                       ControlledWindow& window)
    : application_(connection, desktopId, pathOf(desktopId)),
      mediaPlayer_(connection, mediaPlayerName(desktopId),
                   QStringLiteral("/org/mpris/MediaPlayer2")) {
    if (!connection.isConnected()) {
        return;
    }
    new ApplicationAdaptor(application_.object(), window, connection);
    new TimerAdaptor(application_.object(), window.binding(), connection, application_.path());
    // A second instance, which the first one's name turns away, leaves the media keys to it too.
    if (!application_.serve()) {
        return;
    }
    new MediaPlayerAdaptor(mediaPlayer_.object(), window, desktopId);
    new PlayerAdaptor(mediaPlayer_.object(), window, connection, mediaPlayer_.path(),
                      countTrackId(desktopId));
    mediaPlayer_.serve();
}

} // namespace remote
