#include "app/Main.hpp"

int main(int argc, char** argv) { return StarcoopMain(argc, argv); }
