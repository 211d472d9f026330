/*
 * Hands the command line to program::run and returns its result.
 */
#include "program/program.h"

int main(int argc, char** argv) { return program::run(argc, argv); }
