#include "app/Main.hpp"

int StarcoopMain(int, char**) { return 0; }
