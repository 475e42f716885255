// Smoke, dust and spray: blended, and as bright as the light round it. It needs no normals.

#state blend alpha
#state twoSided 1

#property color _Color 1 1 1 1
#property texture _MainTex

#include "include/mesh.glsl"

#ifdef FRAGMENT

void main() {
    vec4 puff = vertexColor;
#ifdef HAS_MainTex
    puff *= texture(_MainTex, tiled(uv, _MainTex_Tiling));
#endif
    vec3 light = ambientAbove + sunColor * 0.45;
    fragmentColor = vec4(finishLight(toLinear(puff.rgb) * _Color.rgb * light), puff.a * _Color.a);
}

#endif
