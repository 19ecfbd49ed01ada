#pragma once

// The outer main of the command-line tools: runs the tool's own run() and
// turns an error that escapes it into one line on standard error, prefixed
// with the tool's name, and the exit status the error carries.

// run: the tool's work, returning its exit status. offerHelp: after an error
// in the command line, also point the user at the tool's --help.
int runTool(const char* toolName, int (*run)(int, char**), int argc, char** argv, bool offerHelp);
