/*
 * Builds the shared tables behind a once flag and publishes their completion through an atomic
 * that other threads can poll.
 */
#include "engine/oscillators/OscillatorTables.h"

#include "engine/oscillators/RampResidualTable.h"
#include "engine/oscillators/SawWavetableSet.h"
#include "engine/oscillators/StepResidualTable.h"
#include "engine/oscillators/TriangleWavetableSet.h"

#include <atomic>
#include <mutex>

namespace {

std::once_flag buildOnce;
std::atomic<bool> tablesBuilt{false};

}  // namespace

void buildOscillatorTables() {
    // Once per process, even if several threads ask at the same time.
    std::call_once(buildOnce, [] {
        buildSawWavetableSet();
        buildTriangleWavetableSet();
        StepResidualTable::build();
        RampResidualTable::build();
        // Stored last with release order, so a thread that reads true through the acquire load
        // also sees the finished tables.
        tablesBuilt.store(true, std::memory_order_release);
    });
}

// Leaves both flags set, so a later build call does nothing.
void freeOscillatorTables() {
    freeSawWavetableSet();
    freeTriangleWavetableSet();
}

bool oscillatorTablesBuilt() { return tablesBuilt.load(std::memory_order_acquire); }
