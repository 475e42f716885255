// For blits: a bell-shaped blur along one direction.

#property texture _MainTex
#property vector _Reach // To either side, in UVs.

#include "include/mesh.glsl"

#ifdef FRAGMENT

void main() {
    const int taps = 6; // To either side.
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (int i = -taps; i <= taps; ++i) {
        float along = float(i) / float(taps);
        float weight = exp(-2.5 * along * along);
#ifdef HAS_MainTex
        sum += texture(_MainTex, uv + _Reach.xy * along) * weight;
#endif
        weights += weight;
    }
    fragmentColor = sum / weights;
}

#endif
