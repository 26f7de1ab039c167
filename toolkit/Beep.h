#pragma once

namespace toolkit {

// Sounds the system's alert sound and returns at once: the event loop never waits for it.
void beep();

} // namespace toolkit
