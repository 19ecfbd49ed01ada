#pragma once

// The colours of the skin. The three text colours of the editor's fields and
// menus (amber on dark brown, black frames) set the tone; the panel is a warm
// dark grey on which amber titles and cream labels read clearly.

struct Rgb {
    double r;
    double g;
    double b;
};

constexpr Rgb rgb(int r, int g, int b) { return Rgb{r / 255.0, g / 255.0, b / 255.0}; }

namespace palette {
// The editor's own text colours.
inline constexpr Rgb skinFont = rgb(229, 176, 52);
inline constexpr Rgb skinBack = rgb(51, 34, 0);
inline constexpr Rgb skinFrame = rgb(0, 0, 0);

// Panel: every knob and button sits on this flat colour.
inline constexpr Rgb panel = rgb(56, 49, 40);
inline constexpr Rgb panelLine = rgb(112, 94, 64);
inline constexpr Rgb header = rgb(33, 28, 22);
inline constexpr Rgb title = skinFont;
inline constexpr Rgb label = rgb(226, 210, 176);
inline constexpr Rgb labelDim = rgb(160, 146, 118);
inline constexpr Rgb recess = rgb(28, 24, 19);

// Buttons: off is dark with a cream caption, on is lit amber with a dark one.
inline constexpr Rgb buttonOff = rgb(36, 31, 25);
inline constexpr Rgb buttonOffEdge = rgb(16, 13, 10);
inline constexpr Rgb buttonOffHighlight = rgb(78, 68, 54);
inline constexpr Rgb buttonOffInk = rgb(204, 188, 152);
inline constexpr Rgb buttonOn = rgb(232, 178, 56);
inline constexpr Rgb buttonOnEdge = rgb(120, 80, 10);
inline constexpr Rgb buttonOnHighlight = rgb(255, 226, 140);
inline constexpr Rgb buttonOnInk = rgb(40, 26, 0);

// Knobs.
inline constexpr Rgb knobWell = rgb(22, 19, 15);
inline constexpr Rgb knobTrack = rgb(84, 74, 60);
inline constexpr Rgb knobArcA = skinFont;
inline constexpr Rgb knobCapA = rgb(92, 82, 68);
inline constexpr Rgb knobCapEdgeA = rgb(30, 26, 21);
inline constexpr Rgb knobPointerA = rgb(250, 238, 210);
inline constexpr Rgb knobArcB = rgb(150, 200, 214);
inline constexpr Rgb knobCapB = rgb(214, 202, 176);
inline constexpr Rgb knobCapEdgeB = rgb(96, 86, 70);
inline constexpr Rgb knobPointerB = rgb(40, 30, 18);

// Digits and LEDs.
inline constexpr Rgb digitBack = rgb(20, 13, 2);
inline constexpr Rgb digitLit = skinFont;
inline constexpr Rgb digitUnlit = rgb(58, 40, 8);
inline constexpr Rgb ledOff = rgb(86, 44, 24);
inline constexpr Rgb ledOn = rgb(255, 110, 40);
}  // namespace palette
