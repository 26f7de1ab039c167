// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "remote/ControlledWindow.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace remote {

// The media player's controls (MPRIS's Player), through which the desktop's media keys, which
// GNOME and KDE take before any window sees them, and a phone's media remote drive the timer while
// another program has the focus. Each control presses what a remote's key presses: play/pause as
// PageUp, next as PageDown, stop as the media stop key. The one track is the count, titled as the
// window shows it; it plays while the clock counts and is paused otherwise, since a stopped count
// can resume. There is nothing before it and no place in it to seek to.
//
// The desktop hands each media key to one player: to one that plays, so a music player that plays
// keeps them; while none plays, to the one that played or came last.
class PlayerAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(bool CanControl READ offered)
    Q_PROPERTY(bool CanPlay READ offered)
    Q_PROPERTY(bool CanPause READ offered)
    Q_PROPERTY(bool CanGoNext READ offered)
    Q_PROPERTY(bool CanGoPrevious READ notOffered)
    Q_PROPERTY(bool CanSeek READ notOffered)
    Q_PROPERTY(double Rate READ realTime)
    Q_PROPERTY(double MinimumRate READ realTime)
    Q_PROPERTY(double MaximumRate READ realTime)
    Q_PROPERTY(double Volume READ fullVolume)
    Q_PROPERTY(qlonglong Position READ start)

public:
    // Announces the changes from path on the connection, where the object is registered; the
    // count is known as the track trackId.
    PlayerAdaptor(QObject& object, ControlledWindow& window, QDBusConnection connection,
                  QString path, QDBusObjectPath trackId);

    [[nodiscard]] QString playbackStatus() const;
    [[nodiscard]] QVariantMap metadata() const;
    [[nodiscard]] static bool offered() { return true; }
    [[nodiscard]] static bool notOffered() { return false; }
    [[nodiscard]] static double realTime() { return 1.0; }
    [[nodiscard]] static double fullVolume() { return 1.0; }
    [[nodiscard]] static qlonglong start() { return 0; }

public slots: // NOLINT(readability-redundant-access-specifiers): moc's section
    void PlayPause();
    void Play();
    void Pause();
    void Stop();
    void Next();
    void Previous();
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath& trackId, qlonglong position);
    void OpenUri(const QString& uri);

private:
    void announce(const QString& property, const QVariant& value);

    ControlledWindow& window_;
    QDBusConnection connection_;
    QString path_;
    QDBusObjectPath trackId_;
};

} // namespace remote
