#pragma once

// Entry point of the starcoop executable: parses the command line and runs the game.
int StarcoopMain(int argc, char** argv);
