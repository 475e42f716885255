// The cloth of an airbag, over which rings of waves run as it opens. Vertex colours multiply the albedo.

#state twoSided 1

#property color _Color 1 1 1 1
#property float _ControlTime 0 // A factor on the waves' phase.
#property float _WaveSpeed 0 // That phase, in radians.
#property float _Amplitude 0 // Metres.
#property vector _ModelOrigin 0 0 0 0 // Where the car was in the world, so that no two crashes ripple alike.
#property vector _ImpactOrigin 0 0 0 0 // The middle of the rings, in the mesh's space.

#define DISPLACES
#include "include/lighting.glsl"

#ifdef VERTEX

void displace(inout vec3 position, inout vec3 normal) {
    const float wavesPerMetre = 2.5;
    float rings = distance(position, _ImpactOrigin.xyz) * wavesPerMetre + fract(_ModelOrigin.x + _ModelOrigin.z);
    position += normal * sin(rings * 6.2832 - _WaveSpeed * _ControlTime) * max(_Amplitude, 0.0) * 0.5;
}

#else

void main() {
    vec3 normal = surfaceNormal();
    Surface surface = Surface(toLinear(vertexColor.rgb) * _Color.rgb, normal, 0.0, 0.15, 1.0);
    fragmentColor = vec4(finishLight(shade(surface, sunlight(normal))), 1.0);
}

#endif
