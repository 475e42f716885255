// A picture without its colour, for things that are locked.

#state blend alpha
#state twoSided 1

#property vector _Color 1 1 1 1
#property texture _MainTex

#include "include/mesh.glsl"

#ifdef FRAGMENT

void main() {
    vec4 color = _Color * vertexColor;
#ifdef HAS_MainTex
    color *= texture(_MainTex, tiled(uv, _MainTex_Tiling));
#endif
    fragmentColor = vec4(vec3(luminance(color.rgb)), color.a);
}

#endif
