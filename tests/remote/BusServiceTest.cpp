// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/BusService.h"
#include "fixedtimer/FixedTimerWindow.h"
#include "support/WindowProbe.h"
#include "support/WindowServices.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Script = QStringList;

// The bus name stands at the root of the others: the object path is the same name with slashes for
// dots, and the media player's name is the same name after the MPRIS prefix. A change to one must
// be carried through to the rest, the desktop entry and track id checks included.
const QString name = QStringLiteral("io.github.sayac.Peldoran");
const QString path = QStringLiteral("/io/github/sayac/Peldoran");
const QString applicationInterface = QStringLiteral("org.freedesktop.Application");
const QString timerInterface = QStringLiteral("io.github.sayac.Timer");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString mediaPlayerName = QStringLiteral("org.mpris.MediaPlayer2.io.github.sayac.Peldoran");
const QString mediaPlayerPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString mediaPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// A session bus of the test's own, which ends with it.
class PrivateBus {
public:
    // The daemon stays in the foreground, so that the process held here is the bus itself and
    // killing it ends the bus. It prints its address as a line on standard output, which is the
    // only way the test learns where to connect. If it does not start or print in time, the
    // address stays empty.
    PrivateBus() {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address")});
        if (daemon_.waitForStarted(30'000) && daemon_.waitForReadyRead(30'000)) {
            // The line ends with a newline, which must not become part of the address.
            address_ = QString::fromUtf8(daemon_.readLine().trimmed());
        }
    }
    // Killing only asks for the end; the wait sees the process gone before its QProcess is
    // destroyed.
    ~PrivateBus() {
        daemon_.kill();
        daemon_.waitForFinished(30'000);
    }
    Q_DISABLE_COPY_MOVE(PrivateBus)

    [[nodiscard]] QDBusConnection connect(const QString& connectionName) const {
        // Qt keeps connections by name: asking again for a name still in use gives back the
        // existing connection. So a subscription made on "caller" and the calls that follow it
        // share one connection, and a name must be disconnected before it can stand for a new one.
        return QDBusConnection::connectToBus(address_, connectionName);
    }

private:
    QProcess daemon_;
    QString address_;
};

// The audience view is a top-level widget of its own, known here by its object name. One that
// exists but is hidden does not count as shown.
bool audienceViewShows() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::ranges::any_of(windows, [](const QWidget* window) {
        return window->objectName() == QLatin1String("audienceView") && window->isVisible();
    });
}

} // namespace

// Window, service and caller live in one process and one thread, and talk through a real bus
// daemon. The daemon serves the whole run, while init and cleanup make and drop the window, its
// service and the connections around each test or data row.
class BusServiceTest : public QObject {
    Q_OBJECT

public slots: // NOLINT(readability-redundant-access-specifiers): not a test, unlike those below
    // Must be a slot with exactly this signature, since the bus subscriptions name it by string.
    // Qt Test runs private slots as tests, so it stays out of that section.
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated);

private slots:
    void init();
    void cleanup();

    void calls_data();
    void calls();
    void propertiesFollowTheWindow();
    void mediaPlayerCalls_data();
    void mediaPlayerCalls();
    void mediaPlayerFollowsTheWindow();
    void aSecondInstanceLeavesTheNameToTheFirst();
    void callsStillComingWhenTheWindowCloses();
    void aBusThatDiesUnderCallsLeavesTheWindowWorking();

private:
    // The call made as another program makes it, and its answer once it has come.
    QDBusMessage call(const QString& interface, const QString& method,
                      const QVariantList& arguments, const QString& service = name,
                      const QString& object = path);
    QDBusMessage callMediaPlayer(const QString& interface, const QString& method,
                                 const QVariantList& arguments = {}) {
        return call(interface, method, arguments, mediaPlayerName, mediaPlayerPath);
    }
    // The map arrives still packed as a QDBusArgument, which qdbus_cast unpacks. An answer without
    // arguments gives an empty map, so the comparisons that follow fail instead of crashing.
    QVariantMap mediaPlayerProperties(const QString& interface) {
        return qdbus_cast<QVariantMap>(
            callMediaPlayer(propertiesInterface, QStringLiteral("GetAll"), {interface})
                .arguments()
                .value(0));
    }

    PrivateBus bus_;
    WindowServices services_;
    // Optional, so that a test can end the window and its service early and in a chosen order, not
    // only when the test object goes.
    std::optional<fixedtimer::FixedTimerWindow> window_;
    std::optional<remote::BusService> service_;
    std::optional<WindowProbe> probe_;
    // One entry per announcement, not per property: two properties announced together would make
    // one map of two.
    QList<QVariantMap> changes_;
    QStringList playerChanges_; // "property: value", the metadata by its title
};

// The service takes the window by reference, so the window comes first and must outlive it. Both
// names are checked here because a failure in init makes Qt Test skip the test itself, rather than
// let it fail later on calls nobody answers.
void BusServiceTest::init() {
    window_.emplace(services_.services(), fixedtimer::peldoran);
    window_->show();
    probe_.emplace();
    QVERIFY(QTest::qWaitForWindowActive(&probe_->form()));
    service_.emplace(bus_.connect(QStringLiteral("service")), name, *window_);
    QVERIFY(service_->serves());
    QVERIFY(service_->servesMediaPlayer());
}

// Takes down in the reverse order of init, the service before the window it refers to. Resetting
// what a test has already reset does nothing. Dropping the two connections gives the next test new
// ones, without this test's subscriptions.
void BusServiceTest::cleanup() {
    service_.reset();
    probe_.reset();
    window_.reset();
    changes_.clear();
    playerChanges_.clear();
    QDBusConnection::disconnectFromBus(QStringLiteral("service"));
    QDBusConnection::disconnectFromBus(QStringLiteral("caller"));
}

QDBusMessage BusServiceTest::call(const QString& interface, const QString& method,
                                  const QVariantList& arguments, const QString& service,
                                  const QString& object) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, object, interface, method);
    message.setArguments(arguments);
    const QDBusPendingCall pending = bus_.connect(QStringLiteral("caller")).asyncCall(message);
    // The window answers on this thread, so the answer is waited for with the events going.
    if (!QTest::qWaitFor([&pending] { return pending.isFinished(); }, 30'000)) {
        qWarning("no answer");
    }
    // If the wait ran out, the reply is an invalid message, neither a reply nor an error, so a
    // comparison of its type fails.
    return pending.reply();
}

// A row plays its script on a new window, which counts from 60, makes one call and gives the state
// expected after it. For example, "tick" leaves 59 and counting, and "Command2" then stops the
// count, so "resume" must give 59 and counting again.
void BusServiceTest::calls_data() {
    QTest::addColumn<Script>("before");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("error"); // empty: the call succeeds
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("counting");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("audienceView");

    const QString noError;
    const QString invalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
    // ActivateAction takes the action's name, a list of parameters and a map of platform data. The
    // list is empty unless a row gives one.
    const auto action = [](const QString& actionName, const QVariantList& parameter = {}) {
        return QVariantList{actionName, parameter, QVariantMap()};
    };
    const QString activateAction = QStringLiteral("ActivateAction");
    // clang-format off
    QTest::newRow("stop") << Script{"tick"} << activateAction << action("stop") << noError << "59" << false << false << false;
    QTest::newRow("stop, stopped: stays stopped") << Script{"tick", "Command2"} << activateAction << action("stop") << noError << "59" << false << false << false;
    QTest::newRow("resume") << Script{"tick", "Command2"} << activateAction << action("resume") << noError << "59" << true << false << false;
    // Starting over works here in the middle of a count, 59 back to 60, unlike the media player's
    // Next, which does nothing until the count is stopped.
    QTest::newRow("start-over, counting: starts over") << Script{"tick"} << activateAction << action("start-over") << noError << "60" << true << false << false;
    QTest::newRow("toggle, counting: stops") << Script{"tick"} << activateAction << action("toggle") << noError << "59" << false << false << false;
    QTest::newRow("toggle, stopped: resumes") << Script{"tick", "Command2"} << activateAction << action("toggle") << noError << "59" << true << false << false;
    QTest::newRow("full-screen") << Script{} << activateAction << action("full-screen") << noError << "60" << true << true << false;
    QTest::newRow("audience-view") << Script{} << activateAction << action("audience-view") << noError << "60" << true << false << true;
    QTest::newRow("an unknown action") << Script{} << activateAction << action("blank") << invalidArgs << "60" << true << false << false;
    // The action is a known one, but a refused call must not act: the window is still counting.
    // The value is wrapped in a QDBusVariant because the elements of the parameter list are
    // variants on the bus.
    QTest::newRow("a parameter") << Script{} << activateAction << action("stop", {QVariant::fromValue(QDBusVariant(1))}) << invalidArgs << "60" << true << false << false;
    // With the name alone the signature matches no method of the interface, so the error is that
    // of an unknown method, not of invalid arguments.
    QTest::newRow("a wrong signature") << Script{} << activateAction << QVariantList{QStringLiteral("stop")} << "org.freedesktop.DBus.Error.UnknownMethod" << "60" << true << false << false;
    QTest::newRow("Open") << Script{} << "Open" << QVariantList{QStringList{"file:///tmp/a"}, QVariantMap()} << "org.freedesktop.DBus.Error.NotSupported" << "60" << true << false << false;
    // clang-format on
}

void BusServiceTest::calls() {
    QFETCH(Script, before);
    QFETCH(QString, method);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, error);
    QFETCH(QString, display);
    QFETCH(bool, counting);
    QFETCH(bool, fullScreen);
    QFETCH(bool, audienceView);

    probe_->play(before);
    // The answer is waited for, so the window's state can be read straight after it.
    const QDBusMessage reply = call(applicationInterface, method, arguments);
    QCOMPARE(reply.type(),
             error.isEmpty() ? QDBusMessage::ReplyMessage : QDBusMessage::ErrorMessage);
    QCOMPARE(reply.errorName(), error);
    QCOMPARE(probe_->caption(QStringLiteral("Label1")), display);
    QCOMPARE(probe_->ticker().isActive(), counting);
    // The state is a set of flags that may hold others, such as the active one, so only the
    // full-screen flag is tested.
    QCOMPARE(probe_->form().windowState().testFlag(Qt::WindowFullScreen), fullScreen);
    QCOMPARE(audienceViewShows(), audienceView);
}

void BusServiceTest::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                       const QStringList& /*invalidated*/) {
    // The bus signal is the same for all interfaces of an object; its first argument tells whose
    // properties changed.
    if (interface == timerInterface) {
        changes_ << changed;
    }
    if (interface == playerInterface) {
        // A map runs in key order, so properties announced together would be recorded
        // alphabetically, "Metadata" before "PlaybackStatus".
        for (const auto& [property, value] : changed.asKeyValueRange()) {
            const QVariant shown =
                property == QLatin1String("Metadata")
                    ? qdbus_cast<QVariantMap>(value).value(QStringLiteral("xesam:title"))
                    : value;
            playerChanges_ << property + QStringLiteral(": ") + shown.toString();
        }
    }
}

// What the properties read, and the change of each announced as the window shows it. The call
// comes back after the bus has taken the caller's subscription, which it handles in turn.
void BusServiceTest::propertiesFollowTheWindow() {
    QVERIFY(bus_.connect(QStringLiteral("caller"))
                .connect(name, path, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                         SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
    const QDBusMessage all = call(propertiesInterface, QStringLiteral("GetAll"), {timerInterface});
    // The whole map is compared, so a property added to the interface has to be added here too.
    QCOMPARE(qdbus_cast<QVariantMap>(all.arguments().value(0)),
             (QVariantMap{{QStringLiteral("Text"), QStringLiteral("60")},
                          {QStringLiteral("Counting"), true}}));

    // The tick changes only the text, 60 to 59, and the stop only the counting, so two
    // announcements of one property each are expected, in that order.
    probe_->play({"tick", "Command2"});
    QTRY_COMPARE_WITH_TIMEOUT(changes_.size(), 2, 30'000);
    QCOMPARE(changes_, (QList<QVariantMap>{{{QStringLiteral("Text"), QStringLiteral("59")}},
                                           {{QStringLiteral("Counting"), false}}}));
}

// The desktop's media keys and a phone's media remote, as MPRIS's calls: each as the remote's key
// it names, in the window's state.
void BusServiceTest::mediaPlayerCalls_data() {
    QTest::addColumn<Script>("before");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("counting");

    // The three states the calls meet: 59 and running, 59 and stopped, and 0 after all 60 ticks.
    const Script counting{"tick"};
    const Script stopped{"tick", "Command2"};
    const Script expired{"ticks:60"};
    // clang-format off
    QTest::newRow("PlayPause, counting: DURDUR") << counting << "PlayPause" << QVariantList() << "59" << false;
    QTest::newRow("PlayPause, stopped: DEVAM ET") << stopped << "PlayPause" << QVariantList() << "59" << true;
    // Resuming sets the ticker going but writes no new text, so the display still reads 0 after
    // the call.
    QTest::newRow("PlayPause, expired: DEVAM ET into overtime") << expired << "PlayPause" << QVariantList() << "0" << true;
    QTest::newRow("Play, counting: nothing") << counting << "Play" << QVariantList() << "59" << true;
    QTest::newRow("Play, stopped: DEVAM ET") << stopped << "Play" << QVariantList() << "59" << true;
    QTest::newRow("Pause, counting: DURDUR") << counting << "Pause" << QVariantList() << "59" << false;
    QTest::newRow("Pause, stopped: nothing") << stopped << "Pause" << QVariantList() << "59" << false;
    QTest::newRow("Stop, counting: DURDUR") << counting << "Stop" << QVariantList() << "59" << false;
    QTest::newRow("Stop, stopped: nothing") << stopped << "Stop" << QVariantList() << "59" << false;
    QTest::newRow("Next, counting: nothing") << counting << "Next" << QVariantList() << "59" << true;
    QTest::newRow("Next, stopped: BAŞTAN BAŞLA") << stopped << "Next" << QVariantList() << "60" << true;
    QTest::newRow("Previous, stopped: nothing") << stopped << "Previous" << QVariantList() << "59" << false;
    // MPRIS gives the offset as a 64-bit number of microseconds, hence the qlonglong: ten seconds
    // here, which must not move the count.
    QTest::newRow("Seek, counting: nothing") << counting << "Seek" << QVariantList{qlonglong{10'000'000}} << "59" << true;
    // clang-format on
}

void BusServiceTest::mediaPlayerCalls() {
    QFETCH(Script, before);
    QFETCH(QString, method);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, display);
    QFETCH(bool, counting);

    probe_->play(before);
    const QDBusMessage reply = callMediaPlayer(playerInterface, method, arguments);
    // A call that does nothing in the window's state still gets a normal reply, never an error, so
    // there is no error column.
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    QCOMPARE(probe_->caption(QStringLiteral("Label1")), display);
    QCOMPARE(probe_->ticker().isActive(), counting);
}

// How the desktop lists the timer among its players, and the track it shows: the count as its
// title, playing while it counts, each change announced as the window shows it.
void BusServiceTest::mediaPlayerFollowsTheWindow() {
    QVERIFY(bus_.connect(QStringLiteral("caller"))
                .connect(mediaPlayerName, mediaPlayerPath, propertiesInterface,
                         QStringLiteral("PropertiesChanged"), this,
                         SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
    const QVariantMap root = mediaPlayerProperties(mediaPlayerInterface);
    QCOMPARE(root.value(QStringLiteral("Identity")).toString(), QStringLiteral("PELDORAN"));
    // MPRIS wants the desktop file's base name here, which is the same as the bus name.
    QCOMPARE(root.value(QStringLiteral("DesktopEntry")).toString(), name);
    // A player control may bring the window to the front but is not offered a way to close it.
    QCOMPARE(root.value(QStringLiteral("CanRaise")).toBool(), true);
    QCOMPARE(root.value(QStringLiteral("CanQuit")).toBool(), false);

    const QVariantMap player = mediaPlayerProperties(playerInterface);
    QCOMPARE(player.value(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
    const auto metadata = qdbus_cast<QVariantMap>(player.value(QStringLiteral("Metadata")));
    QCOMPARE(metadata.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("60"));
    // The track id is an object path on the bus, not a string, so it is read as one.
    QCOMPARE(metadata.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(),
             QStringLiteral("/io/github/sayac/Peldoran/count"));

    probe_->play({"tick", "Command2"});
    QTRY_COMPARE_WITH_TIMEOUT(playerChanges_.size(), 2, 30'000);
    // The tick changes only the title and the stop only the status. A stopped count is announced
    // as Paused, since it can be resumed.
    QCOMPARE(playerChanges_, (QStringList{QStringLiteral("Metadata: 59"),
                                          QStringLiteral("PlaybackStatus: Paused")}));
}

// The second service has a connection of its own, as a second process would, and a bus gives a
// name to one connection at a time. The first window is moved on to 59 so that the answer tells
// the two apart: the second still stands at 60.
void BusServiceTest::aSecondInstanceLeavesTheNameToTheFirst() {
    fixedtimer::FixedTimerWindow second(services_.services(), fixedtimer::peldoran);
    const remote::BusService secondService(bus_.connect(QStringLiteral("second")), name, second);
    QVERIFY(!secondService.serves());

    probe_->play({"tick"});
    const QDBusMessage reply =
        call(propertiesInterface, QStringLiteral("Get"), {timerInterface, QStringLiteral("Text")});
    // Get returns its value inside a variant, which has to be unwrapped before it can be read as
    // text.
    QCOMPARE(reply.arguments().value(0).value<QDBusVariant>().variant().toString(),
             QStringLiteral("59"));
    // Cleanup does not know this connection, so the test drops it itself.
    QDBusConnection::disconnectFromBus(QStringLiteral("second"));
}

namespace {

// Sends the call and returns without waiting, so that many can be under way at once.
QDBusPendingCall toggle(const QDBusConnection& caller) {
    QDBusMessage message = QDBusMessage::createMethodCall(name, path, applicationInterface,
                                                          QStringLiteral("ActivateAction"));
    message.setArguments({QStringLiteral("toggle"), QVariant::fromValue(QVariantList{}),
                          QVariant::fromValue(QVariantMap{})});
    return caller.asyncCall(message);
}

} // namespace

// Every call gets its answer, an error once the window has gone, and nothing crashes or hangs.
void BusServiceTest::callsStillComingWhenTheWindowCloses() {
    const QDBusConnection caller = bus_.connect(QStringLiteral("caller"));
    constexpr int callCount = 100;
    std::vector<QDBusPendingCall> calls;
    calls.reserve(callCount);
    for (int call = 0; call < callCount; ++call) {
        calls.push_back(toggle(caller));
    }
    // No events are handled between the sending and these resets, so the window goes while the
    // calls are still on their way. The service goes first, as in cleanup.
    service_.reset();
    probe_.reset();
    window_.reset();
    QVERIFY(QTest::qWaitFor(
        [&calls] { return std::ranges::all_of(calls, &QDBusPendingCall::isFinished); }, 30'000));
}

// Calls in flight when the bus goes: the window goes on counting, and its buttons act as ever.
void BusServiceTest::aBusThatDiesUnderCallsLeavesTheWindowWorking() {
    // A bus apart from the shared one, which later tests still need. It is held by pointer so that
    // it can be ended in the middle of the test while the service on it lives on.
    auto dying = std::make_unique<PrivateBus>();
    const remote::BusService service(dying->connect(QStringLiteral("dying")), name, *window_);
    QVERIFY(service.serves());
    const QDBusConnection caller = dying->connect(QStringLiteral("dyingCaller"));
    for (int call = 0; call < 101; ++call) {
        toggle(caller);
    }
    // Lets waiting events run once, so that the bus may go with some calls handled and others not.
    QTest::qWait(0);
    dying.reset();
    // Goes on only once Qt has noticed the loss, so that the buttons are tried on a window whose
    // service is already cut off.
    QTRY_VERIFY_WITH_TIMEOUT(!QDBusConnection(QStringLiteral("dying")).isConnected(), 30'000);

    // How many toggles got through is not known, and an odd number leaves the count stopped.
    // Starting over gives a known state whichever it was: 60 and counting, so one tick must show
    // 59.
    probe_->play({"Command1"});
    QVERIFY(probe_->ticker().isActive());
    QVERIFY(probe_->fireTicker());
    QCOMPARE(probe_->caption(QStringLiteral("Label1")), QStringLiteral("59"));
    probe_->play({"Command2"});
    QVERIFY(!probe_->ticker().isActive());
    QDBusConnection::disconnectFromBus(QStringLiteral("dying"));
    QDBusConnection::disconnectFromBus(QStringLiteral("dyingCaller"));
}

QTEST_MAIN(BusServiceTest)
#include "BusServiceTest.moc"
