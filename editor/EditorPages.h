#pragma once

// The editor's two pages. Each holds one group per parameter in parameter
// order, made from its placement table, and takes its parameters' values
// whether it is shown or not.
//
//   MainPage        parameters 0..76, background bitmap 128 (tab PARAM)
//   ModulationPage  parameters 83..175, background bitmap 129 (tab CONTROL);
//                   the reserved 126..143 are placeholders without views

#include "editor/EditorPage.h"

class AEffGUIEditor;

class MainPage : public EditorPage {
public:
    static constexpr int32_t firstParameter = 0;
    static constexpr int32_t parameterCount = 77;

    MainPage(AEffGUIEditor* editor, CBitmap* const* bitmaps);

    void setParameter(int32_t index, float value) override;
    // values: a program's 144 values.
    void loadProgram(const float* values);
};

class ModulationPage : public EditorPage {
public:
    static constexpr int32_t firstParameter = 83;
    static constexpr int32_t parameterCount = 93;
    static constexpr int32_t firstMapParameter = 144;

    ModulationPage(AEffGUIEditor* editor, CBitmap* const* bitmaps);

    void setParameter(int32_t index, float value) override;
    // values: a program's 144 values; the controller-map rows stay.
    void loadProgram(const float* values);
    // values: the 32 values of parameters 144..175.
    void loadControllerMap(const float* values);
};
