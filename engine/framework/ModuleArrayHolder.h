#pragma once

#include "engine/framework/FrameworkLimits.h"
#include "engine/framework/ModuleCreator.h"
#include "engine/framework/ModuleHolder.h"

// A holder that owns its modules, made by its creator. At construction it
// creates the modules for reservedVoices voices (kMaxVoiceCount unless the
// holder can never be per-voice), so a voice-count change or a re-link within
// that many voices creates, deletes and reallocates nothing: the count only
// decides how many of the modules are linked in and used. The array never
// shrinks; modules above the current count keep their state.
class ModuleArrayHolder : public ModuleHolder {
public:
    ModuleArrayHolder(SynthContext* context, ModuleCreator creator, int inputCount,
                      CountMode countMode, int reservedVoices = kMaxVoiceCount);
    // Disconnects the readers first (while the modules still exist), then
    // deletes every module it created.
    ~ModuleArrayHolder() override;

    // Grows the array to the module count. Holders that keep settings for
    // all their modules push them again only when this created modules
    // (createdModules), since every module already holds them otherwise.
    void allocate() override;
    Module* moduleAt(int voice, int channel) const override;
    Module* const* moduleTable() const override { return modules.data(); }

    // reset with tick on every used module.
    void resetModules(std::uint32_t tick);

    // Every module the holder owns, used or not (settings a holder keeps for
    // all its modules go into all of them).
    int ownedModuleCount() const { return modules.size(); }
    Module* ownedModule(int index) const { return modules[index]; }
    template <class M, class F>
    void forEachModule(F&& f) const {
        for (Module* module : modules) f(static_cast<M*>(module));
    }

protected:
    // Whether the last allocate created modules.
    bool createdModules() const { return lastCreated; }

private:
    // Grows the array to count modules, keeping the ones it has.
    void growTo(int count);

    PointerVector<Module> modules;
    ModuleCreator creator;
    bool lastCreated = false;
};
