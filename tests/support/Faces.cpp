// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Faces.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>
#include <QWidget>

namespace {

// Holds both pairs of i, dotted and dotless, in each case.
const QString turkishLetters = QStringLiteral("ÇĞİIÖŞÜçğıiöşü");

void checkTurkishDrawn(const QFont& font) {
    const QFontMetrics metrics(font);
    for (const QChar letter : turkishLetters) {
        // A failed check returns from this helper alone, at the first missing letter.
        QVERIFY2(metrics.inFont(letter), qPrintable(QStringLiteral("no glyph for ") + letter));
    }
}

} // namespace

void checkFace(const QWidget& widget, const QString& face, double points, bool bold, bool italic) {
    const QFont& font = widget.font();
    // QFontInfo names the family actually matched, whereas the QFont would merely repeat the one
    // requested.
    QCOMPARE(QFontInfo(font).family(), face);
    QCOMPARE(font.pointSizeF(), points);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    checkTurkishDrawn(font);
}
