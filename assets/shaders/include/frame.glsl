// What every shader can read, and conversions between kinds of colour.

// Mirrors FrameValues in src/engine/render/gl/frame_values.hpp, which says what each is.
layout(std140) uniform Frame {
    mat4 worldToClip;
    mat4 clipToRay;
    vec4 eye;
    vec3 toSun;
    vec3 sunColor;
    vec3 ambientAbove;
    vec3 ambientAround;
    vec3 ambientBelow;
    vec3 fogColor;
    vec3 hazeColor;
    vec3 viewpoint;
    mat4 worldToLight;
    vec4 cascades[2];
    float fogStart;
    float fogRate;
    float exposure;
    float reflectionIntensity;
    float shadowStrength;
    float shadowDistance;
    float shadowMapSize;
    float time;
};

// Tileable, about 0.5 on average: red and green are broad and cloudy, blue is fine, alpha is smooth.
uniform sampler2D noiseMap;

const float pi = 3.14159265;

#define saturate(x) clamp(x, 0.0, 1.0)
#define tiled(uv, tiling) ((uv) * tiling.xy + tiling.zw)

float square(float x) {
    return x * x;
}

float luminance(vec3 color) {
    return dot(color, vec3(0.3, 0.59, 0.11));
}

// Evenly spread over 0..1, and unrelated for neighbouring whole numbers.
vec3 hash(vec3 cell) {
    cell = fract(cell * vec3(0.1031, 0.1030, 0.0973));
    cell += dot(cell, cell.yxz + 33.33);
    return fract((cell.xxy + cell.yxx) * cell.zyx);
}

// Cheap fits of the sRGB curve, each the other's inverse.
vec3 toLinear(vec3 color) {
    return color * color * (0.77 + 0.23 * color);
}

vec3 toDisplay(vec3 light) {
    vec3 root = sqrt(light);
    return root * (1.135 - 0.135 * root);
}

// Takes the grey veil out of dark tones, leaves middle ones alone, rolls highlights off and lets the brightest bleach.
vec3 toneMap(vec3 light) {
    const float knee = 0.74;
    light = max(light * exposure, 0.0);
    float veil = min(min(light.r, light.g), light.b);
    light -= min(veil * 0.35, 0.018);
    float peak = max(max(light.r, light.g), max(light.b, 1e-5));
    float over = max(peak - knee, 0.0);
    float mapped = min(peak, knee) + (1.0 - knee) * over / (over + 1.0 - knee);
    return toDisplay(mix(vec3(mapped), light * (mapped / peak), 1.0 / (1.0 + 0.22 * (peak - mapped))));
}

// The cube of reflections has one byte a channel, and holds light up to this bright.
const float brightestReflection = 4.0;

vec3 packReflection(vec3 light) {
    return sqrt(light / brightestReflection);
}

vec3 unpackReflection(vec3 stored) {
    return stored * stored * brightestReflection;
}

// White in a panorama is a lamp.
vec3 panoramaLight(sampler2D panorama, vec3 direction) {
    vec2 uv = vec2(atan(direction.x, direction.z) / (2.0 * pi), asin(clamp(direction.y, -1.0, 1.0)) / pi) + 0.5;
    vec3 light = toLinear(textureLod(panorama, uv, 0.0).rgb);
    return light * mix(1.0, brightestReflection, square(square(luminance(light))));
}

// The sun's glow in the air, looking along a direction.
vec3 haze(vec3 direction) {
    return hazeColor * square(square(square(max(dot(direction, toSun), 0.0))));
}
