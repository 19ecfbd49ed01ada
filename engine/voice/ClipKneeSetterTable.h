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
    static void lowpass6(FilterSection* section, float knee);
    static void lowpass12(FilterSection* section, float knee);
    static void lowpass18(FilterSection* section, float knee);
    static void lowpass24(FilterSection* section, float knee);
    static void highpass6(FilterSection* section, float knee);
    static void highpass12(FilterSection* section, float knee);
    static void highpass18(FilterSection* section, float knee);
    static void highpass24(FilterSection* section, float knee);
    static void bandPass12(FilterSection* section, float knee);
    static void bandPass24(FilterSection* section, float knee);
    static void bandReject12(FilterSection* section, float knee);
    static void bandReject24(FilterSection* section, float knee);

    static const ClipKneeSetter entries[typeCount];
};
