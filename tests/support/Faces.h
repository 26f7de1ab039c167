// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

// Checks that the widget's text is drawn in the face named, at the size and weight given, and that
// every letter of Turkish has a glyph in it or in the fallback behind it. Fails the running test
// otherwise.
void checkFace(const QWidget& widget, const QString& face, double points, bool bold, bool italic);
