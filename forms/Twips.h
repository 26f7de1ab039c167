// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QRect;
class QSize;

namespace forms {

// Every position and size of a window is given in twips, 1440 to the inch, within the client area.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct TwipsSize {
    int width = 0;
    int height = 0;
};

// The one place where twips become pixels: Qt's device-independent pixels of the screen's logical
// inch, the inch its fonts' points are measured in. That is 15 twips to the pixel at 96 dpi and,
// with Qt's density scaling, at every density: Qt scales by the device pixel ratio itself.
[[nodiscard]] int twipsToPixels(int twips);
[[nodiscard]] QRect toPixels(const TwipsRect& rect);
[[nodiscard]] QSize toPixels(const TwipsSize& size);

} // namespace forms
