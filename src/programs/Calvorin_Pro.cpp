/*
 * Runs the program through app::runProgram with default start options.
 */
#include "app/Program.h"

int main(int argc, char** argv)
{
    return app::runProgram(argc, argv, forms::StartOptions {});
}
