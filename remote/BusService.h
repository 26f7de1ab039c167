// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "remote/ControlledWindow.h"
#include "remote/ServedObject.h"

#include <QDBusConnection>
#include <QString>
#include <QtGlobal>

namespace remote {

// The window on a bus, under the launcher's id as its name, at the path made of that id
// (io.github.sayac.Peldoran at /io/github/sayac/Peldoran), with the desktop's application interface
// and the program's own; and as a media player (MPRIS), under the name
// org.mpris.MediaPlayer2.io.github.sayac.Peldoran at /org/mpris/MediaPlayer2, where the desktop's
// media keys find it. The names are taken only where no other program holds them: a second
// instance leaves them to the first and runs as before, unreachable, as it does without a bus.
class BusService {
public:
    BusService(const QDBusConnection& connection, const QString& desktopId,
               ControlledWindow& window);
    ~BusService() = default;
    Q_DISABLE_COPY_MOVE(BusService)

    // Whether the window answers on the bus under its name.
    [[nodiscard]] bool serves() const { return application_.serves(); }
    // Whether it answers as a media player too.
    [[nodiscard]] bool servesMediaPlayer() const { return mediaPlayer_.serves(); }

private:
    ServedObject application_;
    ServedObject mediaPlayer_; // after the application, whose name decides whether it is served
};

} // namespace remote
