#pragma once

class ModuleHolder;

// Reads a section's current output holder, whatever class the section is:
// anything with getOutput() returning a holder (the oscillator sections'
// current waveform holders, for the mixer).
class SectionOutputLink {
public:
    template <class Section>
    explicit SectionOutputLink(Section* section)
        : target(section),
          read([](void* s) -> ModuleHolder* { return static_cast<Section*>(s)->getOutput(); }) {}

    ModuleHolder* current() const { return target ? read(target) : nullptr; }

private:
    void* target;
    ModuleHolder* (*read)(void*);
};
