#pragma once

// Double-precision helpers for building the oscillators' lookup tables once at
// library load. None of these runs on the audio thread.

// Sine integral Si(x), the integral of sin(u)/u from 0 to x, accurate to a few
// units in the last place of a double for every finite x.
double sineIntegral(double x);

// Modified Bessel function of the first kind, order 0.
double besselI0(double x);

// Kaiser window of the given half-width and shape beta at offset t
// (0 <= |t| <= halfWidth; 0 outside).
double kaiserWindow(double t, double halfWidth, double beta);

// Fills an interpolated table from a rule sampled at t = i / entriesPerUnit:
// values[i] = rule(t_i) and slopes[i] = rule(t_{i+1}) - rule(t_i), both formed
// from the unrounded doubles and then stored as the nearest float. The entry
// after the last counts as 0, so the table ends towards 0.
void fillInterpolatedTable(double (*rule)(double t), float* values, float* slopes, int size,
                           int entriesPerUnit);

// The window of the residual tables: Kaiser, half-width 16 samples, with the
// beta of Kaiser's rule for 120 dB of stop-band attenuation.
double residualWindow(double t);
