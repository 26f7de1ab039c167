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
#include <QTextLayout>
#include <QTextOption>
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

// A line as a painter draws it, where a line's trailing spaces take no room.
QString withoutTrailingSpaces(QString line) {
    while (!line.isEmpty() && line.back().isSpace()) {
        line.chop(1);
    }
    return line;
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

void CaptionLines::setDesign(const QFont& font, int width) {
    design_ = Room{font, width};
}

// Laid out as a painter lays out text that wraps at word boundaries, with the text's own line
// breaks kept.
QString CaptionLines::broken(const QString& text, const QFont& font, int width,
                             const QPaintDevice& device) const {
    const Room room = design_.value_or(Room{font, width});
    QString paragraphs = text;
    paragraphs.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(paragraphs, room.font, &device);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width);
        lines.append(withoutTrailingSpaces(paragraphs.mid(line.textStart(), line.textLength())));
    }
    layout.endLayout();
    return lines.join(u'\n');
}

} // namespace forms
