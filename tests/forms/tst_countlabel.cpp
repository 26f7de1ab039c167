// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/Form.h"
#include "support/OnMonitors.h"
#include "support/WindowProbe.h"

#include <QAccessible>
#include <QByteArray>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <array>
#include <string>

namespace {

constexpr forms::FontDesign countFont{"DejaVu Sans", 36, true};

// The design, 400 x 150 pixels: the count display and, on the same spot and hidden, a label of the
// same description to compare it with. Large text is filled from outlines in window coordinates,
// whose antialiasing can differ by a level from one place to another; on one spot the two must
// agree.
struct Window {
    forms::Form form{{"form", {6000, 2250}}};
    forms::CountDisplay count;
    forms::Label label;

    explicit Window(bool framed)
        : count(form.addCountDisplay(described("Label1", framed, true))),
          label(form.addLabel(described("Label2", framed, false))) {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&WindowProbe().form()));
    }

    static forms::LabelDesign described(std::string_view name, bool framed, bool visible) {
        return {.name = name,
                .caption = "",
                .bounds = {300, 150, 2850, 1800},
                .background = {0xC0FFC0},
                .textColour = forms::Rgb{0xFF0000},
                .font = countFont,
                .alignment = forms::Alignment::Centre,
                .border = framed,
                .visible = visible};
    }

    void setCaptions(const QString& text) {
        const std::string caption = text.toStdString();
        count.setCaption(caption);
        label.setCaption(caption);
    }
};

// What the window's backing store holds at the widget: what is on screen, whichever parts of it
// the last repaints drew.
QImage onScreen(const QWidget& widget) {
    const QWidget& window = *widget.window();
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
    return shown.copy(QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size()));
}

// The window as it shows with only one of the two widgets visible, painted whole.
QImage paintedAlone(QWidget& shown, QWidget& hidden) {
    hidden.hide();
    shown.show();
    shown.window()->repaint();
    return onScreen(shown);
}

struct Change {
    const char* name;
    const char* before;
    const char* after;
};

constexpr auto monitors = R"({"windowFrameMargins": false, "screens": [
    {"name": "3840 x 2160", "x": 0, "y": 0, "width": 3840, "height": 2160}]})";

} // namespace

class CountLabelTest : public QObject {
    Q_OBJECT

private slots:
    void paintsAsALabel_data();
    void paintsAsALabel();
    void readsAsALabel();
};

void CountLabelTest::paintsAsALabel_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("framed");
    const std::array changes{
        Change{"first count", "", "120"},
        Change{"last digit", "59", "58"},
        Change{"two digits", "120", "119"},
        Change{"every digit", "60", "59"},
        Change{"narrower", "10", "9"},
        Change{"wider, with a minus", "0", "-1"},
        Change{"fraction, broken after its minus", "1.5e-07", "1.4e-07"},
        Change{"emptied", "7", ""},
        Change{"wider than the display", "-1.23456789012345e+300", "-1.23456788012345e+300"},
        Change{"typed words, wrapped", "SÜRE DOLDU ŞİMDİ", "45"},
        Change{"typed tab", "4\t5", "4\t6"},
        Change{"right to left", "שלום", "3"},
    };
    for (const bool fullScreen : {false, true}) {
        for (const bool framed : {true, false}) {
            for (const auto& change : changes) {
                const QByteArray tag = QByteArray(change.name) +
                                       (fullScreen ? ", full screen" : ", windowed") +
                                       (framed ? ", framed" : ", unframed");
                QTest::newRow(tag.constData())
                    << QString::fromUtf8(change.before) << QString::fromUtf8(change.after)
                    << fullScreen << framed;
            }
        }
    }
}

// The count display and a label given the same texts show the same pixels, at the design size and
// scaled to a 4K monitor, framed as in the fixed timers and unframed as in the selector; and after
// a change too, where the display repainted only part of itself: a pixel left from the text before
// is a fault.
void CountLabelTest::paintsAsALabel() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, fullScreen);
    QFETCH(bool, framed);
    Window window(framed);
    const WindowProbe probe;
    if (fullScreen) {
        probe.form().showFullScreen();
        QTRY_COMPARE(probe.form().size(), QSize(3840, 2160));
    }
    QLabel& count = probe.label(QStringLiteral("Label1"));
    QLabel& label = probe.label(QStringLiteral("Label2"));
    QCOMPARE(count.size(), fullScreen ? QSize(1824, 1152) : QSize(190, 120));

    window.setCaptions(before);
    const QImage labelBefore = paintedAlone(label, count);
    const QImage countBefore = paintedAlone(count, label);
    QCOMPARE(countBefore, labelBefore);
    // What showing it asked for is painted, so that the next repaint is the change's own.
    QTest::qWait(50);

    window.setCaptions(after);
    QTRY_VERIFY(onScreen(count) != countBefore);
    const QImage countAfter = onScreen(count);
    QCOMPARE(countAfter, paintedAlone(label, count));
}

// Assistive technology finds the count display as a label whose name is the count.
void CountLabelTest::readsAsALabel() {
    Window window(true);
    window.setCaptions(QStringLiteral("59"));
    QAccessibleInterface* count =
        QAccessible::queryAccessibleInterface(&WindowProbe().label(QStringLiteral("Label1")));
    QVERIFY(count != nullptr);
    QCOMPARE(count->role(), QAccessible::StaticText);
    QCOMPARE(count->text(QAccessible::Name), QStringLiteral("59"));
}

int main(int argc, char** argv) {
    return runOnMonitors<CountLabelTest>(monitors, argc, argv);
}
#include "tst_countlabel.moc"
