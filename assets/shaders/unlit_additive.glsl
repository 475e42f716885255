// "unlit", added to what is behind it.

#state blend additive
#state twoSided 1

#define FOG_FADES_OUT
#include "unlit.glsl"
