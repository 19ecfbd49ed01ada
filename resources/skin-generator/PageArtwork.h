#pragma once

// The two page backgrounds (with every section title and control caption
// drawn in, and the same fixed strip at the bottom) and the about picture.

#include <cairo.h>

cairo_surface_t* drawMainPage();        // 128
cairo_surface_t* drawModulationPage();  // 129
cairo_surface_t* drawAboutPicture();    // 130

// How many labels the pages drew closer to their panel's border than the
// label check allows (LabelMargins.h); each was reported on stderr.
int labelFaultCount();
