#pragma once

// The programs whose names name a technique must use it: a table from a word
// of the name to a condition on the program's values (read by parameter id).

#include <string>
#include <vector>

#include "plugin/ProgramRecord.h"

struct TechniqueRule {
    const char* word;         // matched as a part of the program name
    const char* requirement;  // what the program must do, for messages
    bool (*holds)(const float* values);
};

// The rules that apply to a program, by the words of its name and, for the
// rhythmic programs 37..39, by its number.
std::vector<const TechniqueRule*> rulesForProgram(int number, const std::string& name);
