// Any lit surface. Vertex colours multiply the albedo.

#property color _Color 1 1 1 1
#property texture _MainTex // Albedo and alpha. Its scale and offset serve the occlusion and emission maps too.
#property float _Metal 0
#property float _Glossiness 0.3
#property texture _BumpMap // Normals in tangent space; the mesh needs tangents.
#property float _BumpScale 1
#property texture _OcclusionMap // Red: how much ambient light gets there.
#property color _EmissionColor 0 0 0 1
#property texture _EmissionMap
#property switch _Cutoff 0 // Above 0: less alpha than this leaves a hole, in the shadow too.
#property switch _WorldTiling 0 // Above 0: textures are laid from the nearest world axis, so many times a metre.
#property texture _Dirt // Colour, and in alpha where it settles first.
#property float _DirtTransparency 0 // How dirty, 0..1.
#property float _Wet 0
#property float _BurnAmount 0
#property switch _Sway 0 // Above 0: leaves, which the wind's wave moves sideways by so many metres.
#property vector _WaveAndDistance 0 0 0 0 // x: the wave's phase, which the scene's wind advances; y, z: its waves a
                                          // metre along the world's x and z.

#ifdef HAS_Sway
#define DISPLACES
#endif
#include "include/lighting.glsl"

#if defined(VERTEX) && defined(HAS_Sway)

void displace(inout vec3 position, inout vec3 normal) {
    vec2 across = _WaveAndDistance.yz;
    float wave = sin(dot(position.xz, across) + _WaveAndDistance.x);
    position.xz += across / max(length(across), 1e-4) * wave * _Sway;
}

#endif

#ifdef FRAGMENT

const float leavesGoneWithin = 1.0;    // Metres from the eye.
const float leavesThinningDepth = 3.0; // Metres beyond that over which they come back whole.

vec2 surfaceUv() {
#ifdef HAS_WorldTiling
    vec3 facing = abs(worldNormal);
    vec3 place = worldPosition * _WorldTiling;
    return facing.y > max(facing.x, facing.z) ? place.xz : facing.x > facing.z ? place.zy : place.xy;
#else
    return uv;
#endif
}

void main() {
    vec2 mainUv = tiled(surfaceUv(), _MainTex_Tiling);
    vec4 paint = vertexColor;
#ifdef HAS_MainTex
    paint *= texture(_MainTex, mainUv);
#endif
    float alpha = paint.a * _Color.a;
#ifdef HAS_Sway
    // Leaves thin out in a dither close to the eye, so that a camera that has gone into a crown still sees past it.
    float kept = saturate((distance(worldPosition, viewpoint) - leavesGoneWithin) / leavesThinningDepth);
    if (kept < 1.0 && hash(vec3(floor(gl_FragCoord.xy), 7.0)).x >= kept)
        discard;
#endif
#ifdef HAS_Cutoff
    if (alpha < _Cutoff)
        discard;
    alpha = 1.0;
#endif

    vec3 smoothNormal = surfaceNormal();
    Surface surface = Surface(toLinear(paint.rgb) * _Color.rgb, smoothNormal, _Metal, _Glossiness, 1.0);
#if defined(HAS_BumpMap) && !SIMPLE
    surface.normal = bumped(smoothNormal, texture(_BumpMap, tiled(surfaceUv(), _BumpMap_Tiling)).xyz, _BumpScale);
#endif
#ifdef HAS_OcclusionMap
    surface.occlusion = texture(_OcclusionMap, mainUv).r;
#endif
#ifdef HAS_Dirt
    vec4 dirt = texture(_Dirt, tiled(uv, _Dirt_Tiling));
    cover(surface, toLinear(dirt.rgb), dirtAmount(dirt.a, _DirtTransparency));
#endif
    cover(surface, soot, saturate(_BurnAmount));
    wet(surface, _Wet);

    vec3 emission = _EmissionColor.rgb;
#ifdef HAS_EmissionMap
    emission *= toLinear(texture(_EmissionMap, mainUv).rgb);
#endif
    fragmentColor = vec4(finishLight(shade(surface, sunlight(smoothNormal)) + emission), alpha);
}

#endif
