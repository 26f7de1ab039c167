# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# `cpack -G DEB` in the build folder makes one Debian package of the five programs, their
# launchers, icon and AppStream file. dpkg-shlibdeps finds the libraries they link; what it cannot
# see is named here: Qt's Wayland platform for Wayland sessions (X11's comes with libqt6gui6),
# libcanberra (loaded only where the display has no bell), the sound theme and the sound server
# backend the alert plays through there, and the face that stands in for the windows' fonts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sayac)
set(CPACK_PACKAGE_CONTACT "Sayaç <sayac@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "countdown timers for school competitions and debates")
set(CPACK_PACKAGE_DESCRIPTION
    "Five small desktop timers, velborin, peldoran, ristemon, orvandel and joravent, each one \
window with one very large number: the seconds left. The last ten seconds sound the system's alert \
sound, and at zero the banner SÜRE DOLDU shows. The user interface is in Turkish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-wayland, libcanberra0, sound-theme-freedesktop, fonts-dejavu-core")
# Without it libcanberra plays through ALSA, which a PipeWire or PulseAudio desktop also routes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcanberra-pulse")
include(CPack)
