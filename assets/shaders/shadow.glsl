// Depth alone, as the sun sees it.

#property texture _MainTex // Its alpha cuts holes.
#property float _Cutoff 0

#include "include/frame.glsl"

#ifdef VERTEX

layout(location = 0) in vec3 meshPosition;
layout(location = 3) in vec2 meshUv;
layout(location = 5) in mat3x4 instanceRows;
layout(location = 8) in vec4 instanceTiling;
out vec2 uv;

void main() {
    uv = tiled(meshUv, instanceTiling);
    gl_Position = worldToClip * vec4(vec4(meshPosition, 1.0) * instanceRows, 1.0);
}

#else

in vec2 uv;

void main() {
#ifdef HAS_MainTex
    if (texture(_MainTex, uv).a < _Cutoff)
        discard;
#endif
}

#endif
