#include "toolkit/Application.h"

#include <QApplication>

namespace toolkit {

Application::Application(int& argc, char** argv)
    : application_(std::make_unique<QApplication>(argc, argv)) {}

Application::~Application() = default;

int Application::run() {
    return QApplication::exec();
}

} // namespace toolkit
