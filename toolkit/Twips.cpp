/*
 * Converts window measures from twips to whole pixels at a fixed ratio.
 */
#include "toolkit/Twips.h"

#include <QRect>
#include <QSize>

namespace toolkit {

namespace {
constexpr int twipsPerPixel = 15;
}

int twipsToPixels(int twips) {
    // Adding 7 first rounds measures from zero up to the nearest pixel: 7 gives 0, 8 gives 1.
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

QRect toPixels(const TwipsRect& rect) {
    return {twipsToPixels(rect.left), twipsToPixels(rect.top), twipsToPixels(rect.width),
            twipsToPixels(rect.height)};
}

QSize toPixels(const TwipsSize& size) {
    return {twipsToPixels(size.width), twipsToPixels(size.height)};
}

} // namespace toolkit
