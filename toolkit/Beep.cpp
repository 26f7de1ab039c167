#include "toolkit/Beep.h"

#include "alert/Alert.h"

namespace toolkit {

void beep() {
    alert::sound();
}

} // namespace toolkit
