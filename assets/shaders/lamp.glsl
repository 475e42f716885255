// A glossy lens with a light behind it.

#property color _Color 0.4 0.02 0.02 1 // The lens when dark.
#property color _EmissionColor 1.6 0.25 0.15 1
#property texture _MainTex // Colour times alpha scales the glow, so a clear texture turns the lamp off.
#property float _Glossiness 0.9

#include "include/lighting.glsl"

#ifdef FRAGMENT

void main() {
    vec3 normal = surfaceNormal();
    vec3 shading = toLinear(vertexColor.rgb);
    vec3 glow = _EmissionColor.rgb * shading * (0.55 + 0.45 * square(dot(normal, directionToEye())));
#ifdef HAS_MainTex
    vec4 pattern = texture(_MainTex, tiled(uv, _MainTex_Tiling));
    glow *= toLinear(pattern.rgb) * pattern.a;
#endif
    fragmentColor = vec4(finishLight(shade(Surface(_Color.rgb * shading, normal, 0.3, _Glossiness, 1.0)) + glow), 1.0);
}

#endif
