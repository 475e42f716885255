// What lies inside the car, glowing at its edges through whatever is in front.

#state blend alpha
#state depthTest 0
#state order 10

#property vector _Color 0.3 0.85 1 1
#property float _StartDistance 0 // Metres from the camera within which nothing shows.
#property texture _MainTex // Marks on it, such as a belt's ribs.

#include "include/mesh.glsl"

#ifdef FRAGMENT

void main() {
    float edge = square(1.0 - abs(dot(surfaceNormal(), directionToEye())));
    float reached = saturate(distance(worldPosition, viewpoint) - _StartDistance) * saturate(10.0 - _StartDistance);
    vec4 color = _Color * vertexColor;
#ifdef HAS_MainTex
    color *= texture(_MainTex, tiled(uv, _MainTex_Tiling));
#endif
    fragmentColor = vec4(mix(color.rgb * 0.35, color.rgb, 0.25 + 0.75 * edge), color.a * mix(0.5, 0.95, edge) * reached);
}

#endif
