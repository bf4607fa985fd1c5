/*
 * Runs app::runProgram with day-month date order forced on.
 */
#include "app/Program.h"

int main(int argc, char** argv)
{
    forms::StartOptions options;
    options.forceDayMonthOrder = true;
    return app::runProgram(argc, argv, options);
}
