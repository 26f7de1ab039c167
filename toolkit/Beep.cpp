#include "toolkit/Beep.h"

#include <QApplication>

namespace toolkit {

// On X11 this rings the X bell, a request the display server handles on its own.
void beep() {
    QApplication::beep();
}

} // namespace toolkit
