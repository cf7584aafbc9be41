/*
 * Passes the arguments after the program name to RunCli and returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "Cli.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return soundgen::RunCli(args, std::cout, std::cerr);
}
