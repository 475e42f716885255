// The sky behind everything, and the surroundings that shiny things mirror. The engine sets it from `Environment`.

#state depthWrite 0

#property color _Zenith
#property color _Horizon
#property color _Ground
#property color _CloudLight
#property color _CloudShade
#property float _CloudCover
#property float _CloudSpeed
#property float _SunRadius // Radians.
#property switch _Stars
#property switch _ForReflections
#property texture _Panorama

#include "include/frame.glsl"

#ifdef VERTEX

layout(location = 0) in vec3 meshPosition;
out vec3 ray;

void main() {
    ray = mat3(clipToRay) * vec3(meshPosition.xy, 1.0);
    gl_Position = vec4(meshPosition.xy, 1.0, 1.0);
}

#else

in vec3 ray;
out vec4 fragmentColor;

vec3 clearSky(vec3 direction) {
    float low = 1.0 - saturate(direction.y);
    float nearHorizon = square(square(low));
    return mix(_Zenith.rgb, _Horizon.rgb, mix(nearHorizon * nearHorizon, low * low, 0.3));
}

vec3 sunDisc(vec3 direction) {
    float away = length(direction - toSun) / max(_SunRadius, 1e-5);
    vec3 tint = sunColor / max(luminance(sunColor), 0.05);
    return tint * saturate((1.0 - away) * 4.0) * 10.0 + sunColor * (3.0 / (1.0 + 0.4 * away * away));
}

vec3 stars(vec3 direction) {
    vec3 place = direction * 130.0;
    vec3 dice = hash(floor(place));
    float spot = saturate(1.0 - 3.6 * length(fract(place) - 0.3 - 0.4 * dice.yzx));
    return mix(vec3(0.7, 0.8, 1.0), vec3(1.0, 0.9, 0.8), dice.y) * spot * spot * step(0.93, dice.x) * dice.z * 3.0 * _Stars;
}

// Their colour, and how much they hide.
vec4 clouds(vec3 direction) {
    // A dome and not a flat ceiling, so that they crowd towards the horizon without turning into streaks.
    vec2 place = direction.xz / (max(direction.y, 0.0) + 0.22) * 0.2 + time * _CloudSpeed * vec2(0.0012, 0.0005);
    vec4 shape = textureLod(noiseMap, place, 0.0);
    float threshold = mix(0.72, 0.2, _CloudCover);
    float thickness = shape.r - threshold;
#if SIMPLE
    float shaded = saturate(thickness * 4.0);
#else
    vec4 detail = textureLod(noiseMap, place * 3.7 - time * _CloudSpeed * 0.002, 0.0);
    thickness += (detail.g - 0.5) * 0.13 + (detail.b - 0.5) * 0.03;
    float towardsSun = textureLod(noiseMap, place + toSun.xz * 0.014, 0.0).r - threshold;
    float shaded = smoothstep(-0.08, 0.34, thickness * 0.6 + towardsSun * 0.4 + (towardsSun - thickness) * 0.7);
#endif
    return vec4(mix(_CloudLight.rgb * 1.25, _CloudShade.rgb, shaded), smoothstep(0.0, 0.17, thickness));
}

// A dark, uneven skyline gives curved paint something to show its shape with.
vec3 withLand(vec3 sky, vec3 direction) {
    vec4 outline = textureLod(noiseMap, normalize(direction.xz + 1e-5) * 0.3, 0.0);
    float skyline = 0.035 + 0.3 * max(outline.r - 0.42, 0.0) + 0.04 * (outline.b - 0.5);
    vec3 land = _Ground.rgb * (ambientAbove + sunColor * max(toSun.y, 0.0));
    land = mix(land * 0.3 + fogColor * 0.05, land, saturate(-direction.y * 5.0));
    // The brighter the sky just above it, the crisper the line along a car's flank.
    sky *= 1.0 + 1.2 * square(1.0 - saturate(direction.y));
    return mix(land, sky, smoothstep(-0.006, 0.006, direction.y - skyline));
}

void main() {
    vec3 direction = normalize(ray);
    vec3 light = clearSky(direction);
#ifdef HAS_Stars
    light += stars(direction);
#endif
    vec4 cloud = clouds(direction);
    light = mix(light, cloud.rgb, cloud.a * smoothstep(0.0, 0.22, direction.y));
#ifndef HAS_ForReflections
    light += sunDisc(direction) * (1.0 - cloud.a * _CloudCover) * saturate(direction.y * 60.0);
#endif
    light = mix(light, fogColor, square(saturate(1.0 - direction.y * 9.0))) + haze(direction);

#if defined(HAS_Panorama)
    fragmentColor = vec4(packReflection(panoramaLight(_Panorama, direction)), 1.0);
#elif defined(HAS_ForReflections)
    fragmentColor = vec4(packReflection(withLand(light, direction)), 1.0);
#else
    // Half a step of noise hides the bands of so slow a gradient.
    float dither = fract(dot(gl_FragCoord.xy, vec2(0.7548777, 0.5698403))) - 0.5;
    fragmentColor = vec4(toneMap(light) + dither / 255.0, 1.0);
#endif
}

#endif
