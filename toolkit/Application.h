#pragma once

#include <memory>

class QApplication;

namespace toolkit {

// The program's toolkit session: created first, before any Form, and run once the window is shown.
// The event loop ends when the window is closed.
class Application {
public:
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    Application(Application&&) = delete;
    Application& operator=(Application&&) = delete;

    int run();

private:
    std::unique_ptr<QApplication> application_;
};

} // namespace toolkit
