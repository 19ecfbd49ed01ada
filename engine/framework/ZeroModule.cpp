/*
 * Both passes are empty, so the output stays at zero.
 */
#include "engine/framework/ZeroModule.h"

ZeroModule::ZeroModule(SynthContext* context) : AudioModule(context) { markInert(); }

void ZeroModule::reset(std::uint32_t) {}

void ZeroModule::update(std::uint32_t) {}
