#pragma once

#include "engine/framework/InputHolder.h"
#include "engine/voice/FilterModule.h"

// A holder of one filter class (N inputs, one module per voice): keeps the
// clip knee it was last given and writes it into every module it owns, again
// after every allocation.
template <int N>
class FilterHolder : public AudioInputHolder<N> {
public:
    using FilterBase = FilterModule<InputModule<N, AudioModule>>;
    static constexpr float initialKnee = 0.5f;

    FilterHolder(SynthContext* context, ModuleCreator creator)
        : AudioInputHolder<N>(context, creator) {
        pushKnee();
    }

    void allocate() override {
        AudioInputHolder<N>::allocate();
        if (this->createdModules()) pushKnee();
    }

    void setClipKnee(float fraction) {
        knee = fraction;
        pushKnee();
    }
    float clipKnee() const { return knee; }

    FilterBase* filterAt(int voice) const {
        return static_cast<FilterBase*>(this->moduleAt(voice, 0));
    }

private:
    void pushKnee() {
        this->template forEachModule<FilterBase>(
            [this](FilterBase* module) { module->setClipKnee(knee); });
    }

    float knee = initialKnee;
};
