#include "selector/SelectorWindow.h"

int main(int argc, char* argv[]) {
    return selector::runSelector(argc, argv);
}
