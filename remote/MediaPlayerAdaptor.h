// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "remote/ControlledWindow.h"

#include <QDBusAbstractAdaptor>
#include <QString>
#include <QStringList>

namespace remote {

// The media player's own interface (MPRIS's root), by which the desktop lists the program among
// its players, with the launcher's name and icon: the window can be brought forward, and it plays
// no files. Ending the program is left to its operator, so the desktop is not offered a quit.
class MediaPlayerAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QStringList SupportedUriSchemes READ playsNothing)
    Q_PROPERTY(QStringList SupportedMimeTypes READ playsNothing)

public:
    MediaPlayerAdaptor(QObject& object, ControlledWindow& window, QString desktopId);

    [[nodiscard]] QString identity() const;
    [[nodiscard]] const QString& desktopEntry() const { return desktopId_; }
    [[nodiscard]] static bool canQuit() { return false; }
    [[nodiscard]] static bool canRaise() { return true; }
    [[nodiscard]] static bool hasTrackList() { return false; }
    [[nodiscard]] static QStringList playsNothing() { return {}; }

public slots: // NOLINT(readability-redundant-access-specifiers): moc's section
    void Raise();
    void Quit();

private:
    ControlledWindow& window_;
    QString desktopId_;
};

} // namespace remote
