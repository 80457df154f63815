/*
 * Entry point whose exit code is what RunAllTests returns.
 */
#include "support/RunTests.h"

int main(int argc, char** argv) { return tolvex::test::RunAllTests(argc, argv); }
