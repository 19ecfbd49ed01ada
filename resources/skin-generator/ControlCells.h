#pragma once

// The small bitmaps of the skin: the two knob filmstrips, the digits, the
// -/+ switches and every button cell (off image above on image).

#include <cairo.h>

// Each returns a new RGB image of the size the editor addresses it by.
cairo_surface_t* drawKnobStrip(bool variantB);  // 131, 132
cairo_surface_t* drawDigits();                  // 133
cairo_surface_t* drawPlusMinusSwitch();         // 134
cairo_surface_t* drawProgramStepSwitches();     // 135
cairo_surface_t* drawPowerSwitch();             // 136
cairo_surface_t* drawTabsAndMenuButton();       // 137
cairo_surface_t* drawBankButtons();             // 138
cairo_surface_t* drawCopyPasteButtons();        // 139
cairo_surface_t* drawUnisonLegatoButtons();     // 140
cairo_surface_t* drawWaveformButtons();         // 141
cairo_surface_t* drawQualityButtons();          // 142
cairo_surface_t* drawSyncButton();              // 143
cairo_surface_t* drawFilterFamilyButtons();     // 144
cairo_surface_t* drawFilterSlopeButtons();      // 145
cairo_surface_t* drawSaturationCurveButtons();  // 146
cairo_surface_t* drawEnvelopeCurveButtons();    // 147
cairo_surface_t* drawLfoModeButtons();          // 148
cairo_surface_t* drawFeedbackRoutingButtons();  // 149
cairo_surface_t* drawModSourceButtons();        // 150
cairo_surface_t* drawModTargetButtons();        // 151
