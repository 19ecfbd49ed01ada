#pragma once

// The readable form of the factory programs, parsed and checked. A program
// is a block that starts with a line "[number] name"; each following line
// "ShortName = value" sets one parameter (the short name as the plug-in
// reports it, the value 0..1); text after '#' is a comment and blank lines
// are ignored. A problem is reported with the line it was found on.

#include <string>
#include <vector>

struct ParsedValue {
    int parameter = 0;
    float value = 0.0f;
    std::string text;  // the value as written, for the generated comment
};

struct ParsedProgram {
    int number = -1;
    int line = 0;
    std::string name;
    std::vector<ParsedValue> values;  // in the order written
};

struct ProgramTextError {
    int line = 0;
    std::string message;
};

struct ParsedProgramText {
    std::vector<ParsedProgram> programs;  // by number, 0..programCount-1
    std::vector<ProgramTextError> errors;
};

// Parses the whole text; programCount programs numbered 0..programCount-1
// must each appear once. Parameter names come from the parameter description.
ParsedProgramText parseProgramText(const std::string& text, int programCount);
