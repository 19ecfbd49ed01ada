#pragma once

// How a holder finds its voice and channel counts.
enum CountMode : int {
    // Both counts are the largest among the connected inputs (1 when none).
    countFollowsInputs = 0,
    // Voices follow the context's voice count; channels follow the inputs.
    countFollowsContext = 1,
    // Voices are whatever was set on the holder; channels follow the inputs.
    countIsSet = 2,
    // Voices follow the inputs; channels stay as they are. No holder of this
    // instrument uses these two.
    countVoicesOnly = 3,
    countVoicesOnlyAlternate = 4,
};
