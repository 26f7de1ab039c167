// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QByteArray>
#include <QTemporaryFile>
#include <QTest>

// Runs a window test on the offscreen platform with the monitors a configuration of that platform
// describes (JSON: "screens", each with its geometry and physical size), so that full screen meets
// the monitors the test names rather than the one the platform makes up.
template <typename Test> int runOnMonitors(const char* monitors, int argc, char** argv) {
    QTemporaryFile config;
    if (!config.open() || config.write(monitors) < 0 || !config.flush()) {
        qFatal("cannot write the monitors' configuration");
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    const QApplication application(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
