/*
 * Program entry: passes the command line to orv::runGame and returns its result as the exit code.
 */
#include "startup.h"

int main(int argc, char **argv)
{
    return orv::runGame(argc, argv);
}
