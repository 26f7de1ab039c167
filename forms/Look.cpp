// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/Look.h"

#include "forms/Utf8.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace forms {

namespace {
// Installed with the programs' dependencies; carries Ç, Ğ, İ, Ş, Ü and their lower-case forms.
constexpr auto fallbackFace = "DejaVu Sans";

// An installed face comes first, the fallback after it for letters the face lacks. A face that is
// not installed is not asked for at all: Qt would have fontconfig sort every installed font for
// its substitutes and match it once per size, at start-up, only to land on the fallback.
QStringList familiesFor(std::string_view face) {
    const QString named = toQString(face);
    const QString fallback = QString::fromLatin1(fallbackFace);
    if (QFontDatabase::families().contains(named, Qt::CaseInsensitive)) {
        return {named, fallback};
    }
    return {fallback};
}

} // namespace

QColor toQColor(Rgb colour) {
    return QColor::fromRgb(colour.value);
}

QFont toQFont(const FontDesign& design) {
    QFont font;
    font.setFamilies(familiesFor(design.face));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(design.points);
    font.setBold(design.bold);
    font.setItalic(design.italic);
    return font;
}

void applyColours(QWidget& widget, Rgb background, std::optional<Rgb> textColour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, toQColor(background));
    palette.setColor(QPalette::Button, toQColor(background));
    if (textColour) {
        palette.setColor(QPalette::WindowText, toQColor(*textColour));
        palette.setColor(QPalette::ButtonText, toQColor(*textColour));
    }
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace forms
