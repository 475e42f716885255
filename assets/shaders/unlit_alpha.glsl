// "unlit", blended by its alpha.

#state blend alpha
#state twoSided 1

#include "unlit.glsl"
