/*
 * Passes the command line to ZrProgram::run and returns its result.
 */
#include "ZrProgram.h"

int main(int argc, char **argv)
{
    return ZrProgram::run(argc, argv);
}
