// Ground of up to four textures, laid from above in world space: a texture's scale is its repeats per metre.
// Vertex red, green and blue are the shares of layers 1, 2 and 3; "_MainTex" shows wherever they leave room. Vertex
// alpha darkens.

#property color _Color 1 1 1 1
#property texture _MainTex 0.25 0.25
#property texture _Layer1 0.25 0.25
#property texture _Layer2 0.25 0.25
#property texture _Layer3 0.25 0.25
#property texture _Control // Read at the mesh's UVs, in place of the vertex colours.
#property float _Variation 0.35 // Broad light and dark patches, which hide the repeats.
#property float _Glossiness 0.1
#property switch _Wet 0

#ifndef HAS_Wet
#define DULL
#endif
#include "include/lighting.glsl"

#ifdef FRAGMENT

// The ground is seen at a slant, where the usual choice of mipmap is too blurred.
const float sharpening = -0.7;

// The lighter grains of a layer show first, which gives a ragged edge in place of a smear.
vec3 overlay(vec3 below, sampler2D layer, vec4 tiling, float share) {
    vec3 above = texture(layer, tiled(worldPosition.xz, tiling), sharpening).rgb;
    float grain = (luminance(above) - luminance(below)) * share * (1.0 - share);
    return mix(below, above, saturate((share + 2.0 * grain) * 1.5 - 0.25));
}

void main() {
#ifdef HAS_Control
    vec4 shares = texture(_Control, tiled(uv, _Control_Tiling));
#else
    vec4 shares = vertexColor;
#endif
    vec3 ground = vec3(1.0);
#ifdef HAS_MainTex
    ground = texture(_MainTex, tiled(worldPosition.xz, _MainTex_Tiling), sharpening).rgb;
#endif
#ifdef HAS_Layer1
    ground = overlay(ground, _Layer1, _Layer1_Tiling, shares.r);
#endif
#ifdef HAS_Layer2
    ground = overlay(ground, _Layer2, _Layer2_Tiling, shares.g);
#endif
#ifdef HAS_Layer3
    ground = overlay(ground, _Layer3, _Layer3_Tiling, shares.b);
#endif

#if SIMPLE
    vec2 patches = vec2(0.0);
#else
    const float patchRepeat = 170.0; // Metres.
    vec2 patches = texture(noiseMap, worldPosition.xz / patchRepeat).rg - 0.5;
#endif
    vec3 variation = 1.0 + _Variation * (patches.x * 2.0 + patches.y * vec3(1.6, 0.4, -0.4));
    Surface surface =
        Surface(toLinear(ground) * _Color.rgb * variation * shares.a, normalize(worldNormal), 0.0, _Glossiness, 1.0);
#ifdef HAS_Wet
    wet(surface, _Wet * saturate(0.55 - 2.0 * patches.y));
#endif
    fragmentColor = vec4(finishLight(shade(surface)), 1.0);
}

#endif
