// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/MediaPlayerAdaptor.h"

#include <QByteArray>

#include <utility>

namespace remote {

MediaPlayerAdaptor::MediaPlayerAdaptor(QObject& object, ControlledWindow& window, QString desktopId)
    : QDBusAbstractAdaptor(&object), window_(window), desktopId_(std::move(desktopId)) {}

// The launchers name each program by the last part of its id, in capitals (io.github.sayac.Peldoran
// is PELDORAN).
QString MediaPlayerAdaptor::identity() const {
    return desktopId_.section(QLatin1Char('.'), -1).toUpper();
}

// As Activate, without a token: MPRIS's callers hand the window none.
void MediaPlayerAdaptor::Raise() {
    bringForward(window_, QByteArray());
}

// CanQuit says the desktop may not end the program, and a call then does nothing.
void MediaPlayerAdaptor::Quit() {}

} // namespace remote
