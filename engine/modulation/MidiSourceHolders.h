#pragma once

#include "engine/framework/ModuleCreator.h"
#include "engine/framework/SourceHolder.h"
#include "engine/framework/VoiceHolder.h"

// The two holder shapes of the MIDI sources: one module per voice (module i
// has voice index i), or one module for the whole instrument.

template <class M>
class VoiceSourceHolderOf : public VoiceHolder {
public:
    explicit VoiceSourceHolderOf(SynthContext* context)
        : VoiceHolder(context, createModule<M>, assignVoiceIndex<M>) {}
    M* source(int voice) const { return static_cast<M*>(moduleAt(voice, 0)); }
};

template <class M>
class GlobalSourceHolderOf : public SourceHolder {
public:
    explicit GlobalSourceHolderOf(SynthContext* context) : SourceHolder(context, createModule<M>) {}
    M* source() const { return static_cast<M*>(module()); }
};
