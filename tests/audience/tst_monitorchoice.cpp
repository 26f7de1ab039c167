// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audience/MonitorChoice.h"

#include <QStringList>
#include <QTest>

#include <vector>

namespace {

// "name x y width height", one entry per monitor, in the order the display lists them.
std::vector<audience::Monitor> monitorsOf(const QStringList& entries) {
    std::vector<audience::Monitor> monitors;
    for (const QString& entry : entries) {
        // The name must hold no space, because the five fields are taken by position: "projector
        // 1920 0 1920 1080" gives the name and QRect(1920, 0, 1920, 1080). An entry with fewer
        // fields would be indexed past its end.
        const QStringList part = entry.split(u' ');
        monitors.push_back(
            {part[0], QRect(part[1].toInt(), part[2].toInt(), part[3].toInt(), part[4].toInt())});
    }
    return monitors;
}

QString nameOf(const std::vector<audience::Monitor>& monitors, std::optional<std::size_t> index) {
    // No index becomes a null QString, which compares equal to the "" that the rows use for no
    // monitor.
    return index ? monitors[*index].name : QString();
}

const QString laptop = QStringLiteral("laptop 0 0 1920 1080");
const QString projector = QStringLiteral("projector 1920 0 1920 1080");
const QString wholeScreen = QStringLiteral("screen 0 0 3840 1080");
const QRect onLaptop(100, 100, 373, 381);

} // namespace

class MonitorChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void choosesTheAudiencesMonitor_data();
    void choosesTheAudiencesMonitor();
};

void MonitorChoiceTest::choosesTheAudiencesMonitor_data() {
    QTest::addColumn<QStringList>("monitors");
    QTest::addColumn<QRect>("operatorWindow");
    QTest::addColumn<QString>("lastUsed");
    QTest::addColumn<QString>("own");     // where it goes or stays; none: it waits
    QTest::addColumn<QString>("opening"); // where F5 opens it

    // Side is listed before big in the rows below, so taking the first free monitor would fail
    // them: big has 8294400 pixels against 1310720 for side.
    const QString big = QStringLiteral("big 3840 0 3840 2160");
    const QString side = QStringLiteral("side 7680 0 1280 1024");
    // clang-format off
    QTest::newRow("laptop and projector") << QStringList{laptop, projector} << onLaptop << "" << "projector" << "projector";
    QTest::newRow("operator on the projector") << QStringList{laptop, projector} << onLaptop.translated(1920, 0) << "" << "laptop" << "laptop";
    // The whole screen has more pixels than the projector, 4147200 against 2073600, but it also
    // covers the operator's monitor, so it must lose wherever it is listed.
    QTest::newRow("the X server's whole screen, first") << QStringList{wholeScreen, laptop, projector} << onLaptop << "" << "projector" << "projector";
    QTest::newRow("the X server's whole screen, last") << QStringList{laptop, projector, wholeScreen} << onLaptop << "" << "projector" << "projector";
    // The window spans x 1800 to 2172: 120 columns lie on the laptop and 253 on the projector, so
    // the projector counts as the operator's and the laptop is left.
    QTest::newRow("operator across two, mostly on the right") << QStringList{laptop, projector} << QRect(1800, 0, 373, 381) << "" << "laptop" << "laptop";
    // With no second monitor the two answers part: own is empty, while opening falls back to the
    // operator's monitor.
    QTest::newRow("one monitor") << QStringList{laptop} << onLaptop << "" << "" << "laptop";
    QTest::newRow("one monitor and the whole screen") << QStringList{laptop, QStringLiteral("screen 0 0 1920 1080")} << onLaptop << "" << "" << "laptop";
    QTest::newRow("mirrored, listed twice") << QStringList{laptop, QStringLiteral("clone 0 0 1920 1080")} << onLaptop << "" << "" << "laptop";
    // The overlap starts at x 1000 and shares 920 columns with the laptop, which is enough to rule
    // it out.
    QTest::newRow("overlapping the operator's") << QStringList{laptop, QStringLiteral("overlap 1000 0 1920 1080")} << onLaptop << "" << "" << "laptop";
    QTest::newRow("operator off every monitor") << QStringList{laptop, projector} << QRect(-900, -900, 100, 100) << "" << "laptop" << "laptop";
    QTest::newRow("three: the most pixels") << QStringList{laptop, side, big} << onLaptop << "" << "big" << "big";
    QTest::newRow("three: the one last used") << QStringList{laptop, side, big} << onLaptop << "side" << "side" << "side";
    // Moved by 7680 the window starts at x 7780, inside side, so the remembered name gives way to
    // the pixel count.
    QTest::newRow("three: last used is the operator's") << QStringList{laptop, side, big} << onLaptop.translated(7680, 0) << "side" << "big" << "big";
    QTest::newRow("three: last used has gone") << QStringList{laptop, side, big} << onLaptop << "gone" << "big" << "big";
    QTest::newRow("equal pixels: the first listed") << QStringList{laptop, projector, QStringLiteral("third 3840 0 1920 1080")} << onLaptop << "" << "projector" << "projector";
    // clang-format on
}

// Both functions get the same input, and their results are compared by name, so a failure shows
// which monitor was picked rather than an index.
void MonitorChoiceTest::choosesTheAudiencesMonitor() {
    QFETCH(QStringList, monitors);
    QFETCH(QRect, operatorWindow);
    QFETCH(QString, lastUsed);
    QFETCH(QString, own);
    QFETCH(QString, opening);
    const std::vector<audience::Monitor> listed = monitorsOf(monitors);
    QCOMPARE(nameOf(listed, audience::audienceMonitor(listed, operatorWindow, lastUsed)), own);
    QCOMPARE(nameOf(listed, audience::openingMonitor(listed, operatorWindow, lastUsed)), opening);
}

// Needs no application object, as the monitors are plain names and rectangles.
QTEST_APPLESS_MAIN(MonitorChoiceTest)
#include "tst_monitorchoice.moc"
