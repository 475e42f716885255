// Metallic paint under a clear coat, with a decal, scratches, dirt and rain on top. Vertex colours darken it; their
// alpha marks the seams between panels.

#property color _Color 0.8 0.1 0.1 1
#property color _PearlescentColor 0 0 0 1 // A second colour, which shows where the surface turns away.
#property float _ShininessIntensity 0 // How strong that colour is, 0..1.
#property float _ShininessScale 0.5 // How far it reaches in from the edges, 0..1.
#property float _Metal 0.4
#property float _Glossiness 0.9
#property float _RefVisibility 0 // A holographic rainbow, 0..1.
#property texture _Decal // Lies over the paint by its alpha.
#property float _DecalTransparency 0 // How metallic the decal is.
#property float _DecalReflection 0.8 // How smooth the decal is.
#property texture _MainTex // Red: where the paint is scratched.
#property texture _Scratches // Red times alpha: the pattern of the scratches.
#property texture _NormalMap // Their grooves, tiled like the pattern.
#property texture _Dirt // Colour, and in alpha where it settles first.
#property texture _DirtMask // Red: the parts of the body that catch dirt.
#property float _DirtTransparency 0 // How dirty, 0..1.
#property float _Wet 0
#property float _BurnAmount 0

#include "include/lighting.glsl"

#ifdef FRAGMENT

const vec3 bareMetal = vec3(0.5, 0.51, 0.53);
const vec3 dryMud = vec3(0.16, 0.11, 0.06);

vec3 paintColor(float facing) {
    float pearl = saturate(_ShininessIntensity) * pow(1.0 - facing, mix(4.0, 0.5, saturate(_ShininessScale)));
    vec3 color = mix(_Color.rgb, _PearlescentColor.rgb, pearl);
    vec3 rainbow = saturate(abs(fract(facing * 1.6 + vec3(0.0, 0.667, 0.333)) * 6.0 - 3.0) - 1.0);
    return mix(color, rainbow * rainbow * 0.8 + 0.03, saturate(_RefVisibility) * 0.7);
}

// Each flake lies at a slant of its own. They melt into an even sheen before they get smaller than a pixel.
vec3 flakeTilt() {
    const float perMetre = 420.0;
    vec3 place = localPosition * perMetre;
    return (hash(floor(place)) - 0.5) * 0.07 * saturate(1.6 - 0.5 * length(fwidth(place)));
}

float scratchAmount() {
#ifdef HAS_MainTex
    float damage = texture(_MainTex, tiled(uv, _MainTex_Tiling)).r;
#ifdef HAS_Scratches
    vec4 pattern = texture(_Scratches, tiled(uv, _Scratches_Tiling));
    return saturate(pattern.r * pattern.a * damage * 1.6);
#else
    return damage * smoothstep(0.56, 0.66, texture(noiseMap, uv * vec2(2.0, 16.0)).b);
#endif
#else
    return 0.0;
#endif
}

// Fire chars the paint in blotches that spread as it burns: scorched brown first, then black soot, and last the
// paint burns off to rusty metal in places. Returns how much of the clear coat it has taken.
float scorch(inout Surface surface, float burn) {
    const vec3 scorched = vec3(0.06, 0.03, 0.012);
    const vec3 rust = vec3(0.2, 0.075, 0.03);
    vec4 noise = texture(noiseMap, localPosition.xz * 0.9 + localPosition.y * 0.6);
    float spread = burn * 1.6 + (noise.r - 0.5) * 0.6 - 0.3;
    float brown = saturate(spread * 2.5);
    cover(surface, scorched, brown);
    cover(surface, soot, saturate(spread * 1.8 - 0.8) * 0.9);
    cover(surface, rust, saturate((burn - 0.7) * 4.0) * smoothstep(0.58, 0.68, noise.g));
    return brown;
}

// The dirt's colour, and how much of it there is.
vec4 dirtLayer() {
#ifdef HAS_Dirt
    vec4 dirt = texture(_Dirt, tiled(uv, _Dirt_Tiling));
    dirt.rgb = toLinear(dirt.rgb);
#else
    vec4 dirt = vec4(dryMud, 0.5);
#endif
#ifdef HAS_DirtMask
    dirt.a = texture(_DirtMask, tiled(uv, _DirtMask_Tiling)).r * (0.5 + 0.5 * dirt.a);
#endif
    return vec4(dirt.rgb, dirtAmount(dirt.a, _DirtTransparency));
}

// How much a gap between panels darkens the paint here, 0..1. The vertex alpha falls to 0 at the paint's edge along a
// gap. A few metres off the gap is narrower than a pixel and would show only where it happens to hold a pixel's centre,
// so the paint darkens along that edge for about a pixel, less only once even that would be too bold, and the seam
// draws as an even line.
float seamShade() {
    const float gapPerSide = 0.0026; // Metres, as the body's panels are cut.
    float perPixel = fwidth(vertexColor.a);
    if (perPixel <= 0.0)
        return 0.0;
    float nearEdge = saturate(1.25 - vertexColor.a / perPixel);
    vec3 pixel = fwidth(worldPosition);
    return nearEdge * saturate(8.0 * gapPerSide / max(max(pixel.x, max(pixel.y, pixel.z)), 1e-5));
}

void main() {
    vec3 normal = surfaceNormal();
    vec3 toEye = directionToEye();
    Surface base = Surface(paintColor(min(abs(dot(normal, toEye)), 0.999)), normal, _Metal, _Glossiness, 1.0);
#ifdef HAS_Decal
    vec4 decal = texture(_Decal, tiled(uv, _Decal_Tiling));
    base.albedo = mix(base.albedo, toLinear(decal.rgb), decal.a);
    base.metal = mix(base.metal, _DecalTransparency, decal.a);
    base.smoothness = mix(base.smoothness, _DecalReflection, decal.a);
#endif
    // The gloss belongs to the coat. The paint under it scatters widely, and even at its most metallic keeps a body.
    float gloss = saturate(base.smoothness);
    base.smoothness = gloss * mix(0.35, 0.62, saturate(base.metal));
    base.metal = saturate(base.metal) * 0.8;

    float scratched = scratchAmount();
    base.albedo = mix(base.albedo, bareMetal, scratched * 0.85);
    vec4 dirt = dirtLayer();
    cover(base, dirt.rgb, dirt.a);
    float burnt = scorch(base, saturate(_BurnAmount));
    float wetness = saturate(_Wet);
    base.albedo *= toLinear(vertexColor.rgb) * (1.0 - 0.2 * wetness);
    float coat = mix(saturate(gloss * 1.25) * (1.0 - scratched) * (1.0 - dirt.a) * (1.0 - burnt), 1.0, wetness * 0.7);
    float coatRoughness = (1.0 - gloss) * mix(0.7, 0.3, gloss) * (1.0 - 0.7 * wetness);

    vec3 coatNormal = normal;
#if !SIMPLE
    base.normal = normalize(normal + flakeTilt() * base.metal);
    coatNormal = normalize(normal + raindrop(wetness).xyz * 0.5);
#ifdef HAS_NormalMap
    base.normal = bumped(base.normal, texture(_NormalMap, tiled(uv, _Scratches_Tiling)).xyz, scratched);
#endif
#endif

    float sunShare = sunlight(normal);
    vec3 unused = vec3(0.0);
    vec3 glints = sunGlint(coatNormal, toEye, coatRoughness) * sunShare;
    addLamps(coatNormal, toEye, coatRoughness, unused, glints);
    float mirroring = mix(0.05, 0.85, fresnel(coatNormal, toEye)) * coat;
    vec3 mirrored = reflectedLight(reflect(-toEye, coatNormal), coatRoughness) * luminance(vertexColor.rgb);
    // The full blue of the sky would turn red paint pink.
    mirrored = mix(mirrored, vec3(luminance(mirrored)), 0.45);
    vec3 light = mix(shade(base, sunShare), mirrored, mirroring) + glints * 0.05 * coat;
    light *= 1.0 - seamShade();
    fragmentColor = vec4(finishLight(light), 1.0);
}

#endif
