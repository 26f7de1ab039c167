#include "toolkit/Application.h"

#include <QApplication>

namespace toolkit {

Application::Application(int& argc, char** argv)
    : application_(std::make_unique<QApplication>(argc, argv)) {}

Application::~Application() = default;

// A member, not static: running needs the session this object holds.
int Application::run() { // NOLINT(readability-convert-member-functions-to-static)
    return QApplication::exec();
}

} // namespace toolkit
