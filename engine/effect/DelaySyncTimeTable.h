#pragma once

#include <array>

// The note values a tempo-synced delay time can take, as 240 x the fraction
// of a whole note: entry / tempo (BPM) is the delay in seconds, since
// 240 / tempo is one whole note of four beats. Index 0 is 1/64, index 21 is
// 2 whole notes. Constant-initialised, never written.
struct DelaySyncTimeTable {
    static constexpr int length = 22;
    static constexpr std::array<float, length> entries = {
        3.75f, 5.0f,  5.625f, 7.5f,  10.0f,  11.25f, 15.0f,  20.0f,  22.5f,  30.0f,  40.0f,
        45.0f, 60.0f, 80.0f,  90.0f, 120.0f, 160.0f, 180.0f, 240.0f, 320.0f, 360.0f, 480.0f,
    };
};
