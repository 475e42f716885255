// Frosted glass: shows the blurred screen.

#state blend alpha

#property texture _MainTex // Alpha gives the shape.
#property texture _Backdrop // Its scale turns pixels into UVs.

#include "include/mesh.glsl"

#ifdef FRAGMENT

void main() {
    fragmentColor = vertexColor;
#ifdef HAS_Backdrop
    fragmentColor.rgb *= texture(_Backdrop, tiled(gl_FragCoord.xy, _Backdrop_Tiling)).rgb;
#endif
#ifdef HAS_MainTex
    fragmentColor.a *= texture(_MainTex, uv).a;
#endif
}

#endif
