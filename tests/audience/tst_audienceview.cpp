// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audience/AudienceView.h"
#include "fixedtimer/FixedTimerWindow.h"
#include "selector/SelectorWindow.h"
#include "support/OnMonitors.h"
#include "support/WindowProbe.h"
#include "support/WindowServices.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// A laptop and, to its right, a projector.
constexpr auto monitors = R"({"windowFrameMargins": false, "screens": [
    {"name": "laptop", "x": 0, "y": 0, "width": 1920, "height": 1080},
    {"name": "projector", "x": 1920, "y": 0, "width": 1920, "height": 1080}]})";

const QRect projector(1920, 0, 1920, 1080);

// One of the five programs' windows, shown on the laptop.
class Operator {
public:
    explicit Operator(const fixedtimer::TimerProfile* profile) {
        if (profile != nullptr) {
            fixed_ = std::make_unique<fixedtimer::FixedTimerWindow>(services_.services(), *profile);
            fixed_->show();
        } else {
            selector_ = std::make_unique<selector::SelectorWindow>(services_.services());
            selector_->show();
        }
        form().move(100, 100);
    }

    [[nodiscard]] QWidget& form() const { return probe().form(); }
    [[nodiscard]] bool screenKeptAwake() { return services_.services().screenAwake.held(); }
    [[nodiscard]] static WindowProbe probe() { return {}; }

private:
    WindowServices services_;
    std::unique_ptr<fixedtimer::FixedTimerWindow> fixed_;
    std::unique_ptr<selector::SelectorWindow> selector_;
};

QWidget& audienceView() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("audienceView")) {
            return *widget;
        }
    }
    qFatal("no audience view");
}

QWidget& part(const char* name) {
    auto* widget = audienceView().findChild<QWidget*>(QLatin1String(name));
    if (widget == nullptr) {
        qFatal("no %s in the audience view", name);
    }
    return *widget;
}

// A key as the X server sends it, to the widget with the focus or, in the view, to the view.
void press(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           bool repeated = false) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), repeated);
    QApplication::sendEvent(&widget, &event);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), repeated);
    QApplication::sendEvent(&widget, &release);
}

void pressOnOperator(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    press(*QApplication::focusWidget(), key, modifiers);
}

// The box round the pixels of the colour in the image.
QRect inkOf(const QImage& image, QColor colour) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

const fixedtimer::TimerProfile* const velborin = nullptr;

} // namespace

Q_DECLARE_METATYPE(const fixedtimer::TimerProfile*)

class AudienceViewTest : public QObject {
    Q_OBJECT

private slots:
    void opensFullScreenOnTheOtherMonitor_data();
    void opensFullScreenOnTheOtherMonitor();
    void showsTheOperatorsCount_data();
    void showsTheOperatorsCount();
    void countFillsTheMonitor_data();
    void countFillsTheMonitor();
    void escapeClosesTheViewBeforeFullScreen();
    void pressesEndInTheStateTheirCountSays_data();
    void pressesEndInTheStateTheirCountSays();
    void keysInTheViewReachNothing();
    void closingOnlyTheViewLeavesTheProgram();
};

void AudienceViewTest::opensFullScreenOnTheOtherMonitor_data() {
    QTest::addColumn<const fixedtimer::TimerProfile*>("profile");
    QTest::addColumn<QString>("title");
    QTest::newRow("peldoran") << &fixedtimer::peldoran
                              << QStringLiteral("TELVUNIK · PELDORAN · İzleyici ekranı");
    QTest::newRow("orvandel") << &fixedtimer::orvandel
                              << QStringLiteral("TELVUNIK · ORVANDEL · İzleyici ekranı");
    QTest::newRow("velborin") << velborin << QStringLiteral("VELBORIN · İzleyici ekranı");
}

// The view opens on the projector, full screen, and the operator window stays as it was.
void AudienceViewTest::opensFullScreenOnTheOtherMonitor() {
    QFETCH(const fixedtimer::TimerProfile*, profile);
    QFETCH(QString, title);
    Operator window(profile);
    QVERIFY(QTest::qWaitForWindowExposed(&window.form()));
    const bool counting = Operator::probe().ticker().isActive();
    QVERIFY(!window.screenKeptAwake());
    const QRect operatorGeometry = window.form().geometry();
    QWidget& view = audienceView();
    QVERIFY(!view.isVisible());

    pressOnOperator(Qt::Key_F5);
    QVERIFY(view.isVisible());
    QVERIFY(view.isFullScreen());
    QTRY_COMPARE(view.geometry(), projector);
    QCOMPARE(view.screen()->name(), QStringLiteral("projector"));
    QCOMPARE(view.windowTitle(), title);
    QCOMPARE(window.form().geometry(), operatorGeometry);
    QVERIFY(!window.form().isFullScreen());
    QCOMPARE(window.screenKeptAwake(), counting);

    pressOnOperator(Qt::Key_F5);
    QVERIFY(!view.isVisible());
    QVERIFY(!window.screenKeptAwake());
}

void AudienceViewTest::showsTheOperatorsCount_data() {
    QTest::addColumn<const fixedtimer::TimerProfile*>("profile");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("banner");
    // clang-format off
    QTest::newRow("opens at the start count") << &fixedtimer::peldoran << QStringList{} << "60" << false;
    QTest::newRow("a tick") << &fixedtimer::peldoran << QStringList{"tick"} << "59" << false;
    QTest::newRow("expiry") << &fixedtimer::joravent << QStringList{"ticks:120"} << "0" << true;
    QTest::newRow("overtime") << &fixedtimer::peldoran << QStringList{"ticks:60", "Command3", "ticks:2"} << "-2" << true;
    QTest::newRow("start over after expiry") << &fixedtimer::peldoran << QStringList{"ticks:60", "Command1"} << "60" << false;
    QTest::newRow("velborin's empty display") << velborin << QStringList{} << "" << false;
    QTest::newRow("velborin's choice") << velborin << QStringList{"Command6"} << "120" << false;
    QTest::newRow("velborin's typed text") << velborin << QStringList{"type:-12345678", "Command7"} << "-12345678" << false;
    QTest::newRow("velborin's expiry") << velborin << QStringList{"Command1", "ticks:60"} << "0" << true;
    QTest::newRow("velborin's choice hides the banner") << velborin << QStringList{"Command1", "ticks:60", "Command5"} << "90" << false;
    // clang-format on
}

// The view shows the very text of the operator's count display, and the banner while it shows,
// whether it is open or not.
void AudienceViewTest::showsTheOperatorsCount() {
    QFETCH(const fixedtimer::TimerProfile*, profile);
    QFETCH(QStringList, script);
    QFETCH(QString, count);
    QFETCH(bool, banner);
    const Operator window(profile);
    QVERIFY(QTest::qWaitForWindowExposed(&window.form()));
    pressOnOperator(Qt::Key_F5);
    Operator::probe().play(script);
    QCOMPARE(Operator::probe().caption(QStringLiteral("Label1")), count);
    QCOMPARE(part("audienceCount").accessibleName(), count);
    QCOMPARE(Operator::probe().shows(QStringLiteral("Label2")), banner);
    QCOMPARE(part("audienceBanner").isVisible(), banner);
    if (banner) {
        QCOMPARE(part("audienceBanner").accessibleName(), QStringLiteral("SÜRE DOLDU"));
    }
}

void AudienceViewTest::countFillsTheMonitor_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("banner");
    QTest::addColumn<double>("leastInkHeight"); // share of the monitor's height
    QTest::addColumn<double>("leastInkWidth");  // share of its width
    // clang-format off
    QTest::newRow("60") << "60" << false << 0.5 << 0.0;
    QTest::newRow("120") << "120" << false << 0.5 << 0.0;
    QTest::newRow("-1") << "-1" << false << 0.5 << 0.0;
    QTest::newRow("0 with the banner") << "0" << true << 0.5 << 0.0;
    QTest::newRow("typed -12345678") << "-12345678" << false << 0.0 << 0.85;
    QTest::newRow("fifteen digits") << "123456789012345" << false << 0.0 << 0.85;
    QTest::newRow("1.5e-07") << "1.5e-07" << false << 0.0 << 0.85;
    // clang-format on
}

// The count as large as fits a 16:9 monitor, on one line, never cut; the banner a band below it
// of at most a quarter of the height, in its own colours.
void AudienceViewTest::countFillsTheMonitor() {
    QFETCH(QString, count);
    QFETCH(bool, banner);
    QFETCH(double, leastInkHeight);
    QFETCH(double, leastInkWidth);
    const QColor face(0xFF, 0, 0);
    const QColor digits(0, 0, 0xFF);
    const QColor bannerFace(0xFF, 0xFF, 0);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    audience::AudienceView view({{font, face, digits},
                                 {font, bannerFace, Qt::black},
                                 QStringLiteral("SÜRE DOLDU"),
                                 QStringLiteral("view")});
    view.resize(1920, 1080);
    view.setCount(count);
    view.setBannerVisible(banner);
    const QImage image = view.grab().toImage();
    const QRect ink = inkOf(image, digits);

    const QRect countArea = view.countPanel().geometry();
    QVERIFY2(countArea.adjusted(1, 1, -1, -1).contains(ink), "the count is cut");
    QVERIFY(ink.height() >= leastInkHeight * view.height());
    QVERIFY(ink.width() >= leastInkWidth * view.width());
    // One line: its ink no higher than the digits' own at that size.
    const QFontMetricsF metrics(view.countPanel().fitted().font);
    QVERIFY(ink.height() <= metrics.tightBoundingRect(QStringLiteral("0123456789")).height() + 2);
    // Centred as a line is: by its advance, which stays still while only its digits change, so
    // its ink may lie off the middle by a digit's side bearing.
    QVERIFY(qAbs(ink.center().x() - countArea.center().x()) <= view.width() / 50);
    QVERIFY(qAbs(ink.center().y() - countArea.center().y()) <= 2);

    const QRect band = view.bannerPanel().geometry();
    QCOMPARE(view.bannerPanel().isVisibleTo(&view), banner);
    if (banner) {
        QVERIFY(band.height() <= view.height() / 4);
        QCOMPARE(band.bottom(), view.height() - 1);
        QCOMPARE(image.pixelColor(band.left() + 1, band.top() + 1), bannerFace);
        QVERIFY(band.contains(inkOf(image, Qt::black)));
    } else {
        QCOMPARE(countArea, view.rect());
    }
}

// With the operator window full screen too, the first Esc closes the view and the second leaves
// full screen; F5 closes the view from the view as well.
void AudienceViewTest::escapeClosesTheViewBeforeFullScreen() {
    const Operator window(&fixedtimer::peldoran);
    QVERIFY(QTest::qWaitForWindowExposed(&window.form()));
    QWidget& view = audienceView();
    pressOnOperator(Qt::Key_F11);
    QTRY_VERIFY(window.form().isFullScreen());
    pressOnOperator(Qt::Key_F5);
    QVERIFY(view.isVisible());

    pressOnOperator(Qt::Key_Escape);
    QVERIFY(!view.isVisible());
    QVERIFY(window.form().isFullScreen());
    pressOnOperator(Qt::Key_Escape);
    QTRY_VERIFY(!window.form().isFullScreen());

    pressOnOperator(Qt::Key_F5);
    QVERIFY(view.isVisible());
    press(view, Qt::Key_Escape);
    QVERIFY(!view.isVisible());
    pressOnOperator(Qt::Key_F5);
    press(view, Qt::Key_F5);
    QVERIFY(!view.isVisible());
    QVERIFY(!window.form().isFullScreen());
}

void AudienceViewTest::pressesEndInTheStateTheirCountSays_data() {
    QTest::addColumn<int>("presses");
    QTest::addColumn<bool>("fromBoth"); // every other press from the view, while it is open
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("repeats"); // each press held that many repeats long
    QTest::addColumn<bool>("open");
    QTest::newRow("one") << 1 << false << Qt::KeyboardModifiers() << 0 << true;
    QTest::newRow("two") << 2 << false << Qt::KeyboardModifiers() << 0 << false;
    QTest::newRow("fifty") << 50 << false << Qt::KeyboardModifiers() << 0 << false;
    QTest::newRow("fifty-one") << 51 << false << Qt::KeyboardModifiers() << 0 << true;
    QTest::newRow("fifty from both windows") << 50 << true << Qt::KeyboardModifiers() << 0 << false;
    QTest::newRow("Shift+F5, three")
        << 3 << false << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0 << true;
    QTest::newRow("held") << 1 << false << Qt::KeyboardModifiers() << 30 << true;
    QTest::newRow("held twice") << 2 << true << Qt::KeyboardModifiers() << 30 << false;
}

// Presses as fast as they come, each acting at once: the last leaves the view open or closed as
// their count says, and an open one whole on the projector.
void AudienceViewTest::pressesEndInTheStateTheirCountSays() {
    QFETCH(int, presses);
    QFETCH(bool, fromBoth);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, repeats);
    QFETCH(bool, open);
    const Operator window(velborin);
    QVERIFY(QTest::qWaitForWindowExposed(&window.form()));
    QWidget& operatorFocus = *QApplication::focusWidget();
    QWidget& view = audienceView();
    for (int pressed = 0; pressed < presses; ++pressed) {
        QWidget& target = fromBoth && view.isVisible() ? view : operatorFocus;
        press(target, Qt::Key_F5, modifiers);
        for (int repeat = 0; repeat < repeats; ++repeat) {
            press(view.isVisible() ? view : operatorFocus, Qt::Key_F5, modifiers, true);
        }
    }
    QCOMPARE(view.isVisible(), open);
    if (open) {
        QTRY_COMPARE(view.geometry(), projector);
        QVERIFY(view.isFullScreen());
    }
    QCOMPARE(window.form().geometry().topLeft(), QPoint(100, 100));
}

// Keys other than the view's own do nothing in it, and none of them reaches the operator
// window's buttons or box: its count, its box and its full screen stay as they were.
void AudienceViewTest::keysInTheViewReachNothing() {
    const Operator window(velborin);
    QVERIFY(QTest::qWaitForWindowExposed(&window.form()));
    const WindowProbe probe;
    probe.play({QStringLiteral("type:45"), QStringLiteral("Command7"), QStringLiteral("Tab")});
    QWidget& view = audienceView();
    pressOnOperator(Qt::Key_F5);
    QVERIFY(view.isVisible());
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab,
                              Qt::Key_Backspace, Qt::Key_F11, Qt::Key_A, Qt::Key_1}) {
        press(view, key);
        QTest::keyClick(&view, key);
    }
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, view.rect().center());
    QVERIFY(view.isVisible());
    QCOMPARE(probe.caption(QStringLiteral("Label1")), QStringLiteral("45"));
    QCOMPARE(probe.textBox(QStringLiteral("Text1")).text(), QStringLiteral("45"));
    QVERIFY(!probe.ticker().isActive());
    QVERIFY(!window.form().isFullScreen());
}

// The window manager's close on the view closes only the view, which F5 opens again; the
// operator window's close ends the program's event loop, with the view open. (Last, as it ends
// the loop.)
void AudienceViewTest::closingOnlyTheViewLeavesTheProgram() {
    const Operator window(&fixedtimer::peldoran);
    QVERIFY(QTest::qWaitForWindowExposed(&window.form()));
    QWidget& view = audienceView();
    pressOnOperator(Qt::Key_F5);
    QVERIFY(view.close());
    QVERIFY(!view.isVisible());
    QVERIFY(window.form().isVisible());
    pressOnOperator(Qt::Key_F5);
    QVERIFY(view.isVisible());

    bool ended = true;
    QTimer::singleShot(0, &window.form(), [&window] { window.form().close(); });
    QTimer::singleShot(30000, &view, [&ended] {
        ended = false;
        QCoreApplication::exit(1);
    });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY2(ended, "the program runs on with only the audience view");
}

int main(int argc, char** argv) {
    return runOnMonitors<AudienceViewTest>(monitors, argc, argv);
}

#include "tst_audienceview.moc"
