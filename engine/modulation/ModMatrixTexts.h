#pragma once

// The display texts of the route sources (0..137) and destinations (0..25),
// exactly as the program shows them. A value outside the list gives the text
// of 0, "(not assigned)".
const char* modSourceText(int value);
const char* modDestinationText(int value);
