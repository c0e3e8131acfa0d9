// The program: the game screen and its first window over the one game state.
#include "app/program.h"

int main(int argc, char** argv) {
    return pelno::runProgram(argc, argv);
}
