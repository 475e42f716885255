// A cloth that waves from its edge at x = 0, in the plane z = 0 of its mesh, with a picture thrown onto it from a box.

#state twoSided 1
#property color _Color 1 1 1 1
#property texture _MainTex
#property float _Glossiness 0.15
#property float _Speed 0 // Radians a second.
#property float _Frequency 0.3 // Radians a metre along x.
#property float _Amplitude 0.5 // Metres, reached a metre out from the edge.
#property vector _Phase 0 0 0 0 // x: radians added to the wave, so that banners side by side do not wave as one.
#property texture _DecalTex // Its alpha lays it over the cloth.
#property matrix worldToDecalMatrix // Into the space of the decal's box, whose unit cube the picture fills along z.

#define DISPLACES
#include "include/lighting.glsl"

#ifdef VERTEX

void displace(inout vec3 position, inout vec3 normal) {
    float reach = saturate(position.x) * _Amplitude;
    float angle = position.x * _Frequency - time * _Speed + _Phase.x;
    position.z += sin(angle) * reach;
    float slope = cos(angle) * _Frequency * reach;
    normal = normalize(vec3(-slope * normal.z, normal.y, normal.z));
}

#endif

#ifdef FRAGMENT

void main() {
    vec4 paint = vertexColor;
#ifdef HAS_MainTex
    paint *= texture(_MainTex, tiled(uv, _MainTex_Tiling));
#endif
    vec3 albedo = toLinear(paint.rgb) * _Color.rgb;
#ifdef HAS_DecalTex
    vec3 inBox = (worldToDecalMatrix * vec4(worldPosition, 1.0)).xyz;
    if (all(lessThanEqual(abs(inBox), vec3(0.5)))) {
        vec4 decal = texture(_DecalTex, inBox.xy + 0.5);
        albedo = mix(albedo, toLinear(decal.rgb), decal.a);
    }
#endif
    vec3 normal = surfaceNormal();
    Surface surface = Surface(albedo, normal, 0.0, _Glossiness, 1.0);
    fragmentColor = vec4(finishLight(shade(surface, sunlight(normal))), 1.0);
}

#endif
