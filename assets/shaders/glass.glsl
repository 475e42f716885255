// A tinted pane that mirrors its surroundings and can crack.

#state blend premultiplied
#state twoSided 1

#property color _Color 0.05 0.08 0.1 1
#property float _Transprnt 0.55 // How much the tint hides; 0 is clear.
#property float _Specular 0.6 // The sun's glint. At 0 the pane has been knocked out and is not drawn at all.
#property float _SpecularUniq 1 // Scales the glint.
#property float _Glossiness 1
#property float _RefIntensity 0.75
#property texture _Cube // A panorama to mirror in place of the sky.
#property texture _MainTex // A sticker, by its alpha.
#property float _DecalTransparency 1 // How much of the sticker shows.
#property float _CrackVal 0 // How much of the web of cracks shows; it spreads over UVs 0..1.
#property float _Wet 0

#include "include/lighting.glsl"

#ifdef FRAGMENT

// 1 where `value` is within about a pixel of a whole number.
float onLine(float value, float pixel) {
    return saturate(1.0 - abs(fract(value + 0.5) - 0.5) / (pixel * 0.9 + 0.004)) * saturate(1.4 - pixel * 2.5);
}

// Spokes from the point of impact, joined by rings that jump from one wedge to the next.
float crackWeb() {
    const float spokeCount = 17.0;
    vec2 fromImpact = (fract(uv) - vec2(0.42, 0.55)) * vec2(1.7, 1.0);
    fromImpact += (texture(noiseMap, uv).gb - 0.5) * vec2(0.06, 0.025);
    float radius = length(fromImpact) + 1e-4;
    float turn = atan(fromImpact.y, fromImpact.x + 1e-6);
    float spoke = (turn + 0.09 * sin(turn * 5.0)) / (2.0 * pi) * spokeCount;
    vec3 dice = hash(vec3(floor(mod(spoke, spokeCount)), 3.0, 7.0) * 17.0);
    float ring = sqrt(radius) * (9.0 + 3.0 * dice.x) + dice.y + (dice.z - 0.5) * fract(spoke);

    float pixel = length(fwidth(uv)) * 0.9;
    float spokes = onLine(spoke, pixel / radius * spokeCount / (2.0 * pi));
    float rings = onLine(ring, pixel * 5.0 / sqrt(radius)) * saturate(1.3 - radius * 1.4);
    float crushed = square(saturate(1.0 - radius * 7.0));
    return saturate(max(spokes, rings) * 0.85 + crushed + 0.1 * dice.x * saturate(1.0 - radius));
}

void main() {
    vec3 normal = surfaceNormal();
    vec3 toEye = directionToEye();
    float sunShare = sunlight(normal);
    vec3 arriving = ambientLight(normal) + sunColor * sunShare * (0.25 + 0.45 * abs(dot(normal, toSun)));
    vec4 drop = vec4(0.0);
#if !SIMPLE
    drop = raindrop(saturate(_Wet));
    normal = normalize(normal + drop.xyz * 0.6);
#endif

    float roughness = (1.0 - saturate(_Glossiness)) * 0.35;
    vec3 bounce = reflect(-toEye, normal);
#ifdef HAS_Cube
    vec3 mirrored = mix(ambientLight(bounce), panoramaLight(_Cube, bounce) * reflectionIntensity, reflectionShare);
#else
    vec3 mirrored = reflectedLight(bounce, roughness);
#endif
    // From behind, the pane faces a dark cabin.
    float side = gl_FrontFacing ? 1.0 : 0.25;
    float mirroring = saturate(mix(0.1, 1.0, fresnel(normal, toEye)) * _RefIntensity * side + drop.w * 0.15);
    vec3 glints = sunGlint(normal, toEye, roughness) * sunShare;
    addLamps(normal, toEye, roughness, arriving, glints);

    // Layers from the back to the front, premultiplied.
    vec4 pane = vec4(_Color.rgb * arriving, 1.0) * saturate(_Transprnt) * mix(0.4, 1.0, side);
#ifdef HAS_MainTex
    vec4 sticker = texture(_MainTex, tiled(uv, _MainTex_Tiling));
    pane = mix(pane, vec4(toLinear(sticker.rgb) * arriving, 1.0), sticker.a * saturate(_DecalTransparency));
#endif
    pane = mix(pane, vec4(mirrored, 1.0), mirroring);
    if (_CrackVal > 0.0)
        pane = mix(pane, vec4(vec3(0.72, 0.8, 0.82) * arriving, 1.0), crackWeb() * saturate(_CrackVal));

    // Blending happens after tone mapping, where a plain alpha would hide too much, and mirror too little.
    vec3 glint = glints * 0.08 * _Specular * _SpecularUniq;
    vec3 own = toneMap(pane.rgb + glint);
    float hidden = 1.0 - pow(1.0 - min(pane.a, 1.0), 0.75) * (1.0 - 0.6 * luminance(own));
    float there = step(1e-4, _Specular);
    fragmentColor = vec4(mix(own, finishColor(own, 1.0) * hidden, fogAmount()), hidden) * there;
}

#endif
