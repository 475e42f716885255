// The soft body's nodes and beams, drawn over the car.

#state blend alpha
#state twoSided 1
#state depthTest 0
#state order 11

#property vector _Color 1 1 1 1
#property float _EndDistance 10 // Metres from the camera beyond which nothing shows.

#include "include/mesh.glsl"

#ifdef FRAGMENT

void main() {
    fragmentColor = vec4(_Color.rgb, _Color.a * saturate(_EndDistance - distance(worldPosition, viewpoint)));
}

#endif
