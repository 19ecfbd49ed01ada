#pragma once

class FilterSection;

// Sets the clip knee on the filter holder of one filter type.
using ClipKneeSetter = void (*)(FilterSection* section, float knee);

// One setter per filter type (0..15); the two types of each band pair reach
// the same holder. The table is constant data of the program, shared by
// every filter section, so no section has to fill it and no two threads can
// race on it.
class ClipKneeSetterTable {
public:
    static constexpr int typeCount = 16;

    // The setter of type 0..15.
    static ClipKneeSetter at(int type);

private:
    // The setter of the section's filter holder `holder` (a pointer to
    // member, one instantiation per holder).
    template <auto holder>
    static void setKnee(FilterSection* section, float knee);

    static const ClipKneeSetter entries[typeCount];
};
