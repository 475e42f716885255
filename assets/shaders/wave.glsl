// A sheet over which waves run along its own x, lit, in its colour: a test of the wave values that sliders set.

#state twoSided 1

#property color _Color 1 1 1 1
#property float _Amplitude 0 // Metres.
#property float _Speed 0     // Radians a second.
#property float _Frequency 0 // Radians a metre.

#define DISPLACES
#include "include/lighting.glsl"

#ifdef VERTEX

void displace(inout vec3 position, inout vec3 normal) {
    float phase = position.x * _Frequency - time * _Speed;
    position.y += sin(phase) * _Amplitude;
    normal = normalize(vec3(-cos(phase) * _Amplitude * _Frequency, 1.0, 0.0));
}

#else

void main() {
    vec3 normal = surfaceNormal();
    Surface surface = Surface(toLinear(_Color.rgb), normal, 0.0, 0.35, 1.0);
    fragmentColor = vec4(finishLight(shade(surface, sunlight(normal))), 1.0);
}

#endif
