#pragma once

class ModuleHolder;

// One entry of a holder's downstream list: the holder that reads it and the
// input slot it reads it on.
struct DownstreamLink {
    ModuleHolder* holder;
    int input;

    bool operator==(const DownstreamLink&) const = default;
};
