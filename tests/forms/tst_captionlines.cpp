// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/Form.h"
#include "forms/Twips.h"
#include "support/OnMonitors.h"
#include "support/WindowProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QScreen>
#include <QTest>
#include <QTextItem>

#include <array>
#include <map>
#include <string_view>

namespace {

// In twips, 15 to a pixel: 409 x 478 pixels.
constexpr forms::TwipsSize designSize{6135, 7170};

// Views and plain numbers, so that the tables below can be constexpr; the views point at string
// literals, which live as long as the program.
struct Caption {
    std::string_view name;
    std::string_view text;
    forms::TwipsRect bounds;
    double points = 0.0; // none: a button in the window's font
    bool bold = false;
};

// The selector's captions at their sizes and places, in the face of the row: the first three
// buttons in the window's font, at the desktop's usual sizes, and the rest in their own. The count
// display, Label1, shows a typed count too long for a line.
// clang-format off
constexpr std::array labels{
    Caption{"Label3", "YARIŞMALAR VE MÜNAZARALAR İÇİN SAYAÇ", {120, 120, 6015, 975}, 18, true},
    Caption{"Label1", "-1.23456789012345e+300", {120, 1080, 6015, 2655}, 125.25, true},
    Caption{"Label4", "SÜRE SEÇİNİZ", {120, 4920, 1335, 735}, 13.5},
    Caption{"Label5", "SÜREYİ SİZ BELİRLEYİNİZ", {120, 5760, 1335, 495}, 8.25, true},
};
// The first three leave points at 0, which Window turns into "no font of its own"; these are the
// captions that follow the point size of the row.
constexpr std::array buttons{
    Caption{"Command4", "60 SN", {1560, 4920, 615, 735}},
    Caption{"Command5", "90 SN", {2280, 4920, 615, 735}},
    Caption{"Command6", "120 SN", {3000, 4920, 735, 735}},
    Caption{"Command7", "KUTUDA YAZILI SÜREYİ SEÇ", {3720, 5760, 1815, 615}, 8.25, true},
    Caption{"Command1", "SAYACI BAŞLAT", {720, 6480, 1215, 615}, 9.75, true},
};
// clang-format on

// Monitors of the sizes the window was seen to re-wrap at, and a few more: factors from 0.7 to 5.
constexpr auto monitors = R"({"windowFrameMargins": false, "screens": [
    {"name": "1440 x 900", "x": 0, "y": 0, "width": 1440, "height": 900},
    {"name": "1600 x 900", "x": 1440, "y": 0, "width": 1600, "height": 900},
    {"name": "2048 x 1152", "x": 3040, "y": 0, "width": 2048, "height": 1152},
    {"name": "1280 x 1024", "x": 5088, "y": 0, "width": 1280, "height": 1024},
    {"name": "1080 x 1920", "x": 6368, "y": 0, "width": 1080, "height": 1920},
    {"name": "1366 x 768", "x": 7448, "y": 0, "width": 1366, "height": 768},
    {"name": "2560 x 1440", "x": 8814, "y": 0, "width": 2560, "height": 1440},
    {"name": "3840 x 2160", "x": 11374, "y": 0, "width": 3840, "height": 2160},
    {"name": "300 x 340", "x": 15214, "y": 0, "width": 300, "height": 340}]})";

// A line drawn: its words, and the size of the font they are drawn in.
struct Line {
    QString words;
    // The height of the font in pixels, not points, so that it can be multiplied by the window's
    // scale.
    double pixels = 0.0;
};

// A paint engine that keeps the text it is given to draw, line by line, and draws nothing.
class TextRecorder final : public QPaintEngine {
public:
    // Claims all features so that QPainter passes its calls on as they are. For a missing feature
    // it would emulate, and text could arrive in another form than text items.
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}

    // A false result would leave the painter inactive, and nothing would be recorded.
    bool begin(QPaintDevice* /*device*/) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        // The state reports just what changed, so the last transform is kept for the text items
        // that follow.
        if (state.state().testFlag(QPaintEngine::DirtyTransform)) {
            transform_ = state.transform();
        }
    }
    // Empty bodies, here and below, swallow the backgrounds, frames and button shapes that are
    // painted along with the text.
    void drawPixmap(const QRectF& /*area*/, const QPixmap& /*pixmap*/,
                    const QRectF& /*source*/) override {}
    void drawRects(const QRectF* /*rects*/, int /*count*/) override {}
    void drawLines(const QLineF* /*lines*/, int /*count*/) override {}
    void drawPath(const QPainterPath& /*path*/) override {}
    void drawPolygon(const QPointF* /*points*/, int /*count*/, PolygonDrawMode /*mode*/) override {}
    // One line can come as several items, in any order. They are grouped by the height of their
    // baseline and then sorted by their left end: "SN" at x 30 and "60 " at x 5 on one baseline
    // make "60 SN". The transform comes first, since origins given under different transforms
    // could not be compared.
    void drawTextItem(const QPointF& origin, const QTextItem& item) override {
        const QPointF at = transform_.map(origin);
        // A baseline not met before gets an empty entry here. If the items of a line differ in
        // size, the last one drawn sets the line's size.
        auto& [pieces, pixels] = lines_[at.y()];
        pieces[at.x()] += item.text();
        // QFontInfo tells the size of the font really in use; QFont::pixelSize() is -1 for a font
        // set in points.
        pixels = QFontInfo(item.font()).pixelSize();
    }
    Type type() const override { return QPaintEngine::User; }

    // From top to bottom, each line's words with its spaces at the ends dropped.
    [[nodiscard]] std::vector<Line> lines() const {
        // The maps are sorted by key and y grows downwards, so plain iteration goes from the top
        // line to the bottom one, and from left to right within a line.
        std::vector<Line> drawn;
        for (const auto& [baseline, line] : lines_) {
            QString words;
            for (const auto& [left, piece] : line.first) {
                words += piece;
            }
            // simplified() also folds runs of blanks inside the line into one, so lines are
            // compared by their words and not by their spacing.
            drawn.push_back({words.simplified(), line.second});
        }
        return drawn;
    }

private:
    QTransform transform_;
    // Baseline to a pair: the pieces of text by their left end, and the font's pixel size. Nothing
    // empties it, so a recorder serves for one painting.
    std::map<qreal, std::pair<std::map<qreal, QString>, double>> lines_;
};

// A device of the widget's size and density whose painting only keeps the text.
class TextDevice final : public QPaintDevice {
public:
    // Keeps a pointer to the widget, which has to outlive the device.
    explicit TextDevice(const QWidget& widget) : widget_(&widget) {}

    // Const in the base class, although painting changes the engine; hence the mutable member.
    [[nodiscard]] QPaintEngine* paintEngine() const override { return &engine_; }
    [[nodiscard]] std::vector<Line> lines() const { return engine_.lines(); }

protected:
    // Density has to match the widget's: a font set in points would otherwise get another pixel
    // size here, and the text could break at other places than on screen.
    [[nodiscard]] int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return widget_->width();
        case PdmHeight:
            return widget_->height();
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return widget_->logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return widget_->logicalDpiY();
        case PdmDevicePixelRatioScaled:
            // This metric is the pixel ratio multiplied by the scale, so the bare scale means a
            // ratio of 1.
            return static_cast<int>(devicePixelRatioFScale());
        default:
            // The remaining metrics, such as the size in millimetres, are never reported as 0,
            // which could end up as a divisor.
            return QPaintDevice::metric(metric) == 0 ? 1 : QPaintDevice::metric(metric);
        }
    }

private:
    const QWidget* widget_;
    mutable TextRecorder engine_;
};

// Paints at once at the widget's present size, whatever is on screen. The device is new for each
// call, so lines of an earlier painting cannot mix in.
std::vector<Line> drawnLines(QWidget& widget) {
    TextDevice device(widget);
    widget.render(&device);
    return device.lines();
}

QStringList wordsOf(const std::vector<Line>& lines) {
    QStringList words;
    for (const Line& line : lines) {
        words.append(line.words);
    }
    return words;
}

struct Window {
    forms::Form form{{"form", designSize}};

    // The face is only viewed, so the caller's string has to live while the window is built.
    explicit Window(std::string_view face) {
        for (const Caption& caption : labels) {
            const forms::LabelDesign design{.name = caption.name,
                                            .caption = caption.text,
                                            .bounds = caption.bounds,
                                            .background = {0xC0FFFF},
                                            .font = {face, caption.points, caption.bold},
                                            .alignment = forms::Alignment::Centre};
            // The count display is a widget kind of its own with its own painting, so it must be
            // added through its own call to be tested at all.
            if (caption.name == "Label1") {
                form.addCountDisplay(design);
            } else {
                form.addLabel(design);
            }
        }
        for (const Caption& caption : buttons) {
            form.addCommandButton({.name = caption.name,
                                   .caption = caption.text,
                                   .bounds = caption.bounds,
                                   .face = {0xFFE0C0},
                                   .font = caption.points == 0.0
                                               ? std::nullopt
                                               : std::optional(forms::FontDesign{
                                                     face, caption.points, caption.bold})});
        }
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&WindowProbe().form()));
    }
};

} // namespace

// A row names a face, a point size and a monitor. The test records the lines of each caption at
// the design size, takes the same window full screen on that monitor, records them again and
// compares the two. Breaks are thus measured against the same face, and no expected line breaks
// are written down.
class CaptionLinesTest : public QObject {
    Q_OBJECT

private slots:
    void keepsItsLines_data();
    void keepsItsLines();
};

void CaptionLinesTest::keepsItsLines_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("monitor");
    // The screens exist already, as the application is running when the tables are filled. Rows
    // keep the index, and the test looks the screen up again.
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const char* face : {"Noto Sans", "DejaVu Sans", "Liberation Sans", "Cantarell"}) {
        for (const int points : {9, 10}) {
            for (int monitor = 0; monitor < screens.size(); ++monitor) {
                const QByteArray tag = QByteArray(face) + ' ' + QByteArray::number(points) +
                                       " pt, " + screens[monitor]->name().toUtf8();
                QTest::newRow(tag.constData()) << QString::fromLatin1(face) << points << monitor;
            }
        }
    }
}

// Every caption, full screen on a monitor of each size, shows the same words on each line as at
// the design size, drawn in the font at its scaled size, whatever the face.
void CaptionLinesTest::keepsItsLines() {
    QFETCH(QString, face);
    QFETCH(int, points);
    QFETCH(int, monitor);
    // Qt would quietly put another font in place of a missing one, and the row would then test a
    // face it does not name.
    if (!QFontDatabase::families().contains(face)) {
        QSKIP(qPrintable(face + QStringLiteral(" is not installed")));
    }
    // Has to come before the window is built, for the buttons without a font of their own. It
    // stays set for later rows, each of which sets its own.
    QApplication::setFont(QFont(face, points));
    const std::string faceName = face.toStdString();
    Window window(faceName);
    const WindowProbe probe;
    QWidget& form = probe.form();

    std::map<QString, std::vector<Line>> design;
    // Collected once: the same widgets are scaled, not replaced, so the pointers serve both before
    // and after.
    const auto captionWidgets = [&probe] {
        std::vector<QWidget*> widgets;
        widgets.reserve(labels.size() + buttons.size());
        for (const Caption& caption : labels) {
            widgets.push_back(&probe.label(QString::fromUtf8(caption.name)));
        }
        for (const Caption& caption : buttons) {
            widgets.push_back(&probe.button(QString::fromUtf8(caption.name)));
        }
        return widgets;
    }();
    // Must be done before the window leaves its design size; afterwards there is nothing to
    // compare with.
    for (QWidget* widget : captionWidgets) {
        design[widget->objectName()] = drawnLines(*widget);
    }

    QScreen* screen = QGuiApplication::screens().at(monitor);
    // A window goes full screen on the monitor it is on, so it is moved there first. Both steps
    // may take effect late, hence the repeated comparisons.
    form.move(screen->geometry().topLeft());
    QTRY_COMPARE(form.screen(), screen);
    form.showFullScreen();
    QTRY_COMPARE(form.size(), screen->size());
    const QSize designPixels = forms::toPixels(designSize);
    // The tighter direction decides, so that the whole form fits. On 1440 x 900 the ratios are
    // 3.52 and 1.88, and 1.88 holds; on 1080 x 1920 the width decides, with 2.64.
    const double factor =
        std::min(static_cast<double>(screen->size().width()) / designPixels.width(),
                 static_cast<double>(screen->size().height()) / designPixels.height());

    for (QWidget* widget : captionWidgets) {
        const std::vector<Line>& before = design[widget->objectName()];
        const std::vector<Line> after = drawnLines(*widget);
        const QString name = widget->objectName();
        // Also guards the loop below: equal word lists have equal lengths, so each index into the
        // new lines is valid for the old ones.
        QVERIFY2(wordsOf(after) == wordsOf(before),
                 qPrintable(name + QStringLiteral(": ") + wordsOf(after).join(u'|') +
                            QStringLiteral(" for ") + wordsOf(before).join(u'|')));
        for (std::size_t line = 0; line < after.size(); ++line) {
            const double scaled = before[line].pixels * factor;
            // One pixel allows for sizes being whole numbers, and a tenth for the fitting of the
            // text. A font of 18 pixels at factor 1.88 should be about 33.8 and may be from 29.5
            // to 38.2.
            QVERIFY2(std::abs(after[line].pixels - scaled) <= 1.0 + 0.1 * scaled, qPrintable(name));
        }
    }
}

// Stands in for QTEST_MAIN, which offers no way to pass the monitor layout.
int main(int argc, char** argv) {
    return runOnMonitors<CaptionLinesTest>(monitors, argc, argv);
}
#include "tst_captionlines.moc"
