/*
 * Renders the saw jobs that a group of modules has prepared, in pairs where possible, then
 * notifies each module through batchRendered.
 */
#include "engine/oscillators/SawBatch.h"

#include "engine/oscillators/OscHighRender.h"

void renderSawBatch(Module* const* modules, int count) {
#if defined(__SSE2__)
    int i = 0;
    for (; i + 2 <= count; i += 2) {
        const auto* first = static_cast<const SawJob*>(modules[i]->batchJob());
        const auto* second = static_cast<const SawJob*>(modules[i + 1]->batchJob());
        // A pair shares one loop, so blocks of unequal length are rendered singly.
        if (first->count == second->count) {
            oscHigh::renderSawJobPair(*first, *second);
        } else {
            oscHigh::renderSawJob(*first);
            oscHigh::renderSawJob(*second);
        }
    }
    // Takes the odd job out: with 3 modules, i stops at 2 and the last one renders alone.
    for (; i < count; ++i)
        oscHigh::renderSawJob(*static_cast<const SawJob*>(modules[i]->batchJob()));
#endif
    for (int j = 0; j < count; ++j) modules[j]->batchRendered();
}
