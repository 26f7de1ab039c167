// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/Form.h"
#include "forms/Look.h"
#include "support/WindowProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace {

// Builds small forms from twip designs and checks the Qt widgets they turn into: fonts, captions,
// pixel geometry, face colour, opening focus and the load handler. Apart from the font test, which
// calls toQFont directly, each test makes its own form on the stack and finds its window or
// widgets through WindowProbe. Captions and geometry are read without showing the form; colour,
// focus and load are checked after show().
constexpr forms::FontDesign plainFont{"MS Sans Serif", 13.5};

// The name doubles as the caption. At 15 twips to a pixel the button is 80 x 40 pixels.
forms::ButtonDesign button(std::string_view name, int left, bool visible = true) {
    return {name, name, {left, 0, 1200, 600}, {0x00FFFF}, plainFont, visible};
}

} // namespace

class FormTest : public QObject {
    Q_OBJECT

private slots:
    void fontsAskForInstalledFacesOnly_data();
    void fontsAskForInstalledFacesOnly();
    void labelCaptionIsPlainText_data();
    void labelCaptionIsPlainText();
    void twipsBecomePixels();
    void buttonFaceIsItsOwnColour();
    void openingFocusSkipsHiddenWidgets();
    void loadRunsOnceOnFirstShow();
};

void FormTest::fontsAskForInstalledFacesOnly_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QString>("drawnIn");
    QTest::newRow("installed") << "DejaVu Serif" << QStringList{"DejaVu Serif", "DejaVu Sans"}
                               << "DejaVu Serif";
    // The families keep the spelling asked for, yet the face still counts as installed and
    // resolves to DejaVu Serif.
    QTest::newRow("installed, other case")
        << "dejavu serif" << QStringList{"dejavu serif", "DejaVu Sans"} << "DejaVu Serif";
    QTest::newRow("missing") << "MS Sans Serif" << QStringList{"DejaVu Sans"} << "DejaVu Sans";
}

// An installed face is drawn in and the fallback stands behind it; a missing one is not asked
// for, so the text is drawn in the fallback without a search for substitutes of the missing face.
void FormTest::fontsAskForInstalledFacesOnly() {
    QFETCH(QString, face);
    QFETCH(QStringList, families);
    QFETCH(QString, drawnIn);
    QVERIFY2(QFontDatabase::families().contains(QStringLiteral("DejaVu Serif")),
             "the fonts the programs depend on are installed");
    // A named string keeps the characters alive through the conversion, even if the design merely
    // refers to them.
    const std::string name = face.toStdString();
    const QFont font = forms::toQFont({name, 8.25, true, true});
    QCOMPARE(font.families(), families);
    // QFontInfo tells which face was really matched; the QFont itself would just repeat the
    // request.
    QCOMPARE(QFontInfo(font).family(), drawnIn);
    QCOMPARE(font.pointSizeF(), 8.25);
    QVERIFY(font.bold());
    QVERIFY(font.italic());
}

void FormTest::labelCaptionIsPlainText_data() {
    QTest::addColumn<QString>("caption");
    QTest::newRow("markup") << "<b>7</b>";
    QTest::newRow("entity") << "&amp; &lt;";
    QTest::newRow("ampersand") << "A & B";
    QTest::newRow("Turkish letters") << "ÇĞİŞÜ çğış ü";
}

// The caption is whatever the operator typed: it reads back exactly as set and is never rendered
// as markup.
void FormTest::labelCaptionIsPlainText() {
    QFETCH(QString, caption);
    forms::Form form({"form", {3000, 3000}});
    const std::string text = caption.toStdString();
    form.addLabel({"Label1", text, {0, 0, 3000, 600}, {0xFFFFFF}, {}, plainFont});
    const QLabel& shown = WindowProbe().label(QStringLiteral("Label1"));
    // text() returns the source string even for rich text, so the format has to be checked as
    // well.
    QCOMPARE(shown.textFormat(), Qt::PlainText);
    QCOMPARE(shown.text(), caption);
}

void FormTest::twipsBecomePixels() {
    forms::Form form({"form", {6135, 7170}, false});
    form.addLabel({"Label1", "", {120, 1080, 6015, 2655}, {0xFFFFFF}, {}, plainFont});
    const WindowProbe probe;
    // 15 twips make a pixel: 6135 / 15 = 409 and 7170 / 15 = 478; the label's left edge is 120 /
    // 15 = 8.
    QCOMPARE(probe.form().size(), QSize(409, 478));
    QCOMPARE(probe.label(QStringLiteral("Label1")).geometry(), QRect(8, 72, 401, 177));
    QVERIFY(!probe.form().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(probe.form().windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

// Filled flat, not a style's gradient tinted from it.
void FormTest::buttonFaceIsItsOwnColour() {
    forms::Form form({"form", {3000, 3000}});
    // The caption is empty, so no glyph can cover a sampled point.
    form.addCommandButton({"Command1", "", {0, 0, 1200, 600}, {0x00C000}, plainFont});
    form.show();
    const QImage face = WindowProbe().button(QStringLiteral("Command1")).grab().toImage();
    // The points run diagonally across the 80 x 40 face, clear of its edge, so a gradient in
    // either direction would show.
    for (const QPoint point : {QPoint(10, 10), QPoint(40, 20), QPoint(70, 30)}) {
        QCOMPARE(face.pixelColor(point), QColor(0x00, 0xC0, 0x00));
    }
}

void FormTest::openingFocusSkipsHiddenWidgets() {
    forms::Form form({"form", {6000, 3000}});
    const forms::CommandButton first = form.addCommandButton(button("Command1", 0, false));
    const forms::CommandButton second = form.addCommandButton(button("Command2", 1500));
    const forms::CommandButton third = form.addCommandButton(button("Command3", 3000));
    // The tab order differs from the order of creation and of position, so focus on Command3 can
    // come only from this call, with the hidden Command1 passed over.
    form.setTabOrder({first, third, second});
    form.show();
    const WindowProbe probe;
    // focusWidget() is null until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&probe.form()));
    QCOMPARE(QApplication::focusWidget(), &probe.button(QStringLiteral("Command3")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &probe.button(QStringLiteral("Command2")));
}

void FormTest::loadRunsOnceOnFirstShow() {
    forms::Form form({"form", {3000, 3000}});
    int loads = 0;
    form.onLoad([&loads] { ++loads; });
    QCOMPARE(loads, 0);
    form.show();
    // Minimising makes the second show() act on a window that has already been shown once, which
    // must not load again.
    WindowProbe().form().showMinimized();
    form.show();
    QCOMPARE(loads, 1);
}

QTEST_MAIN(FormTest)
#include "tst_form.moc"
