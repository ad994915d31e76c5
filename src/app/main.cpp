/*
 * Program entry point; the exit code is whatever StarcoopMain returns.
 */
#include "app/GameMain.hpp"

int main(int argc, char** argv) { return StarcoopMain(argc, argv); }
