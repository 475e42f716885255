// Sun, shadows, lamps, ambient light and reflections, for the fragment stage.

#include "include/mesh.glsl"

#ifdef FRAGMENT

uniform highp sampler2DShadow shadowMap;
uniform samplerCube reflectionMap;
uniform float reflectionShare; // 0 for a renderer that mirrors only the ambient light.
#if LAMPS
uniform vec4 lamps[3 * LAMPS]; // Position and 1 / range squared; colour and cone offset; cone heading.
#endif

struct Surface {
    vec3 albedo; // Linear.
    vec3 normal;
    float metal;
    float smoothness;
    float occlusion; // 1 in the open.
};

#if SHADOWS
float shadowTap(vec2 texel, float depth) {
    return texture(shadowMap, vec3(texel / vec2(2.0 * shadowMapSize, shadowMapSize), depth));
}

float filteredShadow(vec2 texel, float depth) {
#if SHADOWS == 1
    return shadowTap(texel, depth);
#else
    // Four bilinear taps, placed and weighted so that they make one smooth tent over 3 x 3 texels.
    vec2 corner = floor(texel + 0.5);
    vec2 inside = texel + 0.5 - corner;
    vec2 lowWeight = 3.0 - 2.0 * inside;
    vec2 highWeight = 1.0 + 2.0 * inside;
    vec2 low = corner - 1.5 + (2.0 - inside) / lowWeight;
    vec2 high = corner + 0.5 + inside / highWeight;
    return (lowWeight.y * (lowWeight.x * shadowTap(low, depth) + highWeight.x * shadowTap(vec2(high.x, low.y), depth)) +
            highWeight.y * (lowWeight.x * shadowTap(vec2(low.x, high.y), depth) + highWeight.x * shadowTap(high, depth))) /
           16.0;
#endif
}
#endif

// 1 in the sun, 0 in full shadow.
float sunlight(vec3 normal) {
#if SHADOWS
    vec3 place = (worldToLight * vec4(worldPosition, 1.0)).xyz;
    vec2 inNear = abs(place.xy - cascades[0].xy) * cascades[0].z;
    bool isFar = max(inNear.x, inNear.y) > 0.98;
    vec4 cascade = isFar ? cascades[1] : cascades[0];
    // Looking up a little off the surface keeps it from shadowing itself.
    place += mat3(worldToLight) * normal * cascade.w * 1.5;
    vec2 inCascade = clamp((place.xy - cascade.xy) * cascade.z, -0.995, 0.995);
    float lit = filteredShadow((inCascade * 0.5 + vec2(isFar ? 1.5 : 0.5, 0.5)) * shadowMapSize, place.z);
    float fade = saturate(5.0 - 5.0 * distance(worldPosition, viewpoint) / shadowDistance);
    return mix(1.0, lit, fade * shadowStrength);
#else
    return 1.0;
#endif
}

vec3 ambientLight(vec3 direction) {
    return mix(ambientAround, direction.y > 0.0 ? ambientAbove : ambientBelow, abs(direction.y));
}

// What a surface mirrors along a direction.
vec3 reflectedLight(vec3 direction, float roughness) {
#if SIMPLE
    vec3 mirrored = unpackReflection(textureLod(reflectionMap, direction, 0.0).rgb);
    float sharpness = saturate(1.2 - 2.5 * roughness);
#else
    // Never sharper than the pixel, or tight curves would sparkle.
    float blur = max(roughness * (15.0 - 9.0 * roughness), log2(max(length(fwidth(direction)) * 90.0, 1.0)));
    vec3 mirrored = unpackReflection(textureLod(reflectionMap, direction, blur).rgb);
    float sharpness = saturate(2.2 - 2.4 * roughness);
#endif
    return mix(ambientLight(direction), mirrored * reflectionIntensity, sharpness * reflectionShare);
}

// How much more a surface mirrors at a glancing angle, 0..1.
float fresnel(vec3 normal, vec3 toEye) {
    float glancing = 1.0 - saturate(dot(normal, toEye));
    return square(square(glancing)) * glancing;
}

// A microfacet highlight, to be multiplied by the light that arrives and by the surface's reflectance.
float highlight(vec3 normal, vec3 toEye, vec3 toLight, float roughness) {
    vec3 halfway = normalize(toLight + toEye);
    float width = max(roughness * roughness, 0.004);
    float spread = square(saturate(dot(normal, halfway))) * (width * width - 1.0) + 1.00001;
    float shape = width * width / (spread * spread * max(square(dot(toLight, halfway)), 0.1) * (4.0 * width + 2.0));
    return min(shape, 400.0);
}

// The sun's highlight on a polished layer. It is never so tight that it could fall between pixels.
vec3 sunGlint(vec3 normal, vec3 toEye, float roughness) {
    return sunColor * saturate(dot(normal, toSun)) * highlight(normal, toEye, toSun, max(roughness, 0.1));
}

// Adds the point and spot lights: what arrives, and its highlights.
void addLamps(vec3 normal, vec3 toEye, float roughness, inout vec3 arriving, inout vec3 highlights) {
#if LAMPS
    for (int i = 0; i < LAMPS; ++i) {
        vec3 offset = lamps[3 * i].xyz - worldPosition;
        float distanceSquared = max(dot(offset, offset), 1e-4);
        vec3 toLamp = offset * inversesqrt(distanceSquared);
        float travelled = distanceSquared * lamps[3 * i].w;
        float cone = saturate(lamps[3 * i + 1].w - dot(lamps[3 * i + 2].xyz, toLamp));
        // Wrapped a little, so that head lamps light the road that they only graze.
        float facing = saturate(dot(normal, toLamp) * 0.75 + 0.25);
        vec3 light = lamps[3 * i + 1].rgb * (square(saturate(1.0 - travelled) * cone) * facing / (1.0 + 5.0 * travelled));
        arriving += light;
#if !SIMPLE
        highlights += light * highlight(normal, toEye, toLamp, max(roughness, 0.15));
#endif
    }
#endif
}

// The light that leaves a surface towards the eye; `sunShare` is from `sunlight`.
vec3 shade(Surface surface, float sunShare) {
    vec3 normal = surface.normal;
    vec3 toEye = directionToEye();
    float roughness = 1.0 - surface.smoothness;
    vec3 sun = sunColor * (saturate(dot(normal, toSun)) * sunShare);
    vec3 arriving = sun + ambientLight(normal) * surface.occlusion;
    vec3 highlights = sun * highlight(normal, toEye, toSun, roughness);
    addLamps(normal, toEye, roughness, arriving, highlights);

    vec3 reflectance = mix(vec3(0.04), surface.albedo, surface.metal);
    vec3 bounce = reflect(-toEye, normal);
#if SIMPLE || defined(DULL)
    vec3 surroundings = ambientLight(bounce) * 1.3;
#else
    vec3 surroundings = reflectedLight(bounce, roughness);
#endif
    vec3 mirroring = mix(reflectance, vec3(1.0), fresnel(normal, toEye) * square(surface.smoothness));
    return surface.albedo * (1.0 - surface.metal) * arriving + reflectance * highlights +
           mirroring * surroundings * surface.occlusion;
}

vec3 shade(Surface surface) {
    return shade(surface, sunlight(surface.normal));
}

// Rain darkens what soaks it up, and gives it a shine.
void wet(inout Surface surface, float amount) {
    amount = saturate(amount);
    surface.albedo *= 1.0 - 0.45 * amount * (1.0 - surface.smoothness);
    surface.smoothness = mix(surface.smoothness, max(surface.smoothness, 0.74), amount);
}

// Covers a surface with something matt.
void cover(inout Surface surface, vec3 albedo, float amount) {
    surface.albedo = mix(surface.albedo, albedo, amount);
    surface.metal *= 1.0 - amount;
    surface.smoothness = mix(surface.smoothness, 0.1, amount);
}

// How much dirt lies at a place that attracts it by `liking`, on a thing that is `dirtiness` dirty.
float dirtAmount(float liking, float dirtiness) {
    return saturate((liking - 1.0 + dirtiness * 1.15) * 2.5) * saturate(dirtiness * 8.0) * 0.92;
}

const vec3 soot = vec3(0.012);

// Drops that lie on a surface: the slope of the one here, if any, and in w whether there is one.
vec4 raindrop(float wetness) {
    const float perMetre = 42.0;
    vec3 place = localPosition * perMetre;
    vec3 dice = hash(floor(place));
    vec3 fromCenter = (fract(place) - 0.35 - 0.3 * dice) / (0.2 + 0.15 * dice.z);
    float visible = saturate(2.0 - 3.0 * length(fwidth(place))) * step(dice.x + 0.001, wetness);
    return vec4(fromCenter, 1.0) * saturate(4.0 - 4.0 * length(fromCenter)) * visible;
}

#endif
