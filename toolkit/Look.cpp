/*
 * Turns the specs' colours and fonts into Qt's own types and gives a widget its colours through
 * its palette.
 */
#include "toolkit/Look.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace toolkit {

namespace {
// Installed with the programs' dependencies; carries Ç, Ğ, İ, Ş, Ü and their lower-case forms.
constexpr auto fallbackFace = "DejaVu Sans";
} // namespace

QColor toQColor(Rgb colour) {
    // fromRgb() ignores the alpha byte, so the colour is opaque.
    return QColor::fromRgb(colour.value);
}

QFont toQFont(const FontSpec& spec) {
    QFont font;
    // Qt tries the families in order, so the fallback serves where the spec's face is not
    // installed.
    font.setFamilies({QString::fromUtf8(spec.face.data(), static_cast<qsizetype>(spec.face.size())),
                      QString::fromLatin1(fallbackFace)});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(spec.points);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

void applyColours(QWidget& widget, Rgb background, std::optional<Rgb> textColour) {
    // Starts from the widget's own palette, so roles not set below, and the text colour when none
    // is given, stay as they were.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, toQColor(background));
    palette.setColor(QPalette::Button, toQColor(background));
    if (textColour) {
        palette.setColor(QPalette::WindowText, toQColor(*textColour));
        palette.setColor(QPalette::ButtonText, toQColor(*textColour));
    }
    widget.setPalette(palette);
    // Without this a plain child such as a label would let its parent's background show through.
    widget.setAutoFillBackground(true);
}

} // namespace toolkit
