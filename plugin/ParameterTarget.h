#pragma once

class ControllerMapHandler;
class NoteHandler;
class ParameterDisplaySet;
class SynthEngine;

// What the parameter setters act on: the engine, the note handler (voices,
// unison, legato, portamento, channel), the controller map's slots and the
// scales values are mapped through. A rig without a controller map (the
// engine tests) leaves it null; the map parameters then do nothing.
struct ParameterTarget {
    SynthEngine& engine;
    NoteHandler& notes;
    ControllerMapHandler* controllerMap;
    const ParameterDisplaySet& scales;
};
