// Texture times colour times vertex colour, exactly as picked, but for fog.

#property vector _Color 1 1 1 1
#property texture _MainTex
#property switch _Cutoff 0 // Above 0: less alpha than this leaves a hole.
#property float _Fog 1 // How much fog affects it.

#include "include/mesh.glsl"

#ifdef FRAGMENT

void main() {
    vec4 color = _Color * vertexColor;
#ifdef HAS_MainTex
    color *= texture(_MainTex, tiled(uv, _MainTex_Tiling));
#endif
#ifdef HAS_Cutoff
    if (color.a < _Cutoff)
        discard;
#endif
#ifdef COLORLESS
    color.rgb = vec3(luminance(color.rgb));
#endif
#ifdef FOG_FADES_OUT
    fragmentColor = vec4(color.rgb, color.a * (1.0 - fogAmount() * _Fog));
#else
    fragmentColor = vec4(finishColor(color.rgb, _Fog), color.a);
#endif
}

#endif
