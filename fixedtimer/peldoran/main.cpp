/*
 * Runs the fixed timer with the peldoran profile, counting from 60.
 */
#include "fixedtimer/FixedTimerWindow.h"

int main(int argc, char* argv[]) {
    return fixedtimer::runFixedTimer(argc, argv, fixedtimer::peldoran);
}
