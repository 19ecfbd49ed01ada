#include "engine/oscillators/OscillatorTables.h"

#include "engine/oscillators/RampResidualTable.h"
#include "engine/oscillators/SawWavetableSet.h"
#include "engine/oscillators/StepResidualTable.h"
#include "engine/oscillators/TriangleWavetableSet.h"

#include <atomic>

namespace {

std::atomic<bool> tablesBuilt{false};

}  // namespace

void buildOscillatorTables()
{
    if (tablesBuilt.load(std::memory_order_acquire))
        return;
    buildSawWavetableSet();
    buildTriangleWavetableSet();
    StepResidualTable::build();
    RampResidualTable::build();
    tablesBuilt.store(true, std::memory_order_release);
}

void freeOscillatorTables()
{
    freeSawWavetableSet();
    freeTriangleWavetableSet();
}

bool oscillatorTablesBuilt()
{
    return tablesBuilt.load(std::memory_order_acquire);
}
