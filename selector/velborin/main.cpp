#include "selector/SelectorWindow.h"
#include "toolkit/Application.h"

int main(int argc, char* argv[]) {
    return toolkit::runProgram<selector::SelectorWindow>("io.github.sayac.Velborin", argc, argv);
}
