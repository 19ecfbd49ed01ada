/*
 * Looks up a program's kind in a fixed table of number ranges and answers what follows from a
 * kind. The other functions take the kind alone, so a change to the bank's layout is made in the
 * table.
 */
#include "tools/program-check/ProgramKinds.h"

namespace {

struct KindRange {
    int first;
    int last;
    ProgramKind kind;
};

// Bank A's layout: ranges of program numbers and their kind.
constexpr KindRange kRanges[] = {
    {0, 4, ProgramKind::Pad},     {5, 8, ProgramKind::Strings},    {9, 9, ProgramKind::Organ},
    {10, 14, ProgramKind::Lead},  {15, 18, ProgramKind::Organ},    {19, 29, ProgramKind::Keys},
    {30, 36, ProgramKind::Brass}, {37, 39, ProgramKind::Rhythmic}, {40, 48, ProgramKind::Bass},
    {49, 58, ProgramKind::Drum},  {59, 61, ProgramKind::Effect},   {62, 63, ProgramKind::Pad},
};

}  // namespace

ProgramKind programKind(int number) {
    // Both ends of a range belong to it, so 9 and 15 both give Organ. A number that no range
    // covers, such as 64 or -1, falls through to Pad without any error.
    for (const KindRange& range : kRanges) {
        if (number >= range.first && number <= range.last) return range.kind;
    }
    return ProgramKind::Pad;
}

const char* kindName(ProgramKind kind) {
    switch (kind) {
        case ProgramKind::Pad:
            return "pad";
        case ProgramKind::Strings:
            return "strings";
        case ProgramKind::Organ:
            return "organ";
        case ProgramKind::Lead:
            return "lead";
        case ProgramKind::Keys:
            return "keys";
        case ProgramKind::Brass:
            return "brass";
        case ProgramKind::Rhythmic:
            return "rhythmic";
        case ProgramKind::Bass:
            return "bass";
        case ProgramKind::Drum:
            return "drum";
        case ProgramKind::Effect:
            return "effect";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "?";
}

bool isSustainedKind(ProgramKind kind) {
    return kind == ProgramKind::Pad || kind == ProgramKind::Strings || kind == ProgramKind::Organ ||
           kind == ProgramKind::Lead || kind == ProgramKind::Brass;
}

bool isPlayedAsChord(ProgramKind kind) { return kind != ProgramKind::Drum; }
