// A picture without its colour, for things that are locked.

#define COLORLESS
#include "unlit_alpha.glsl"
