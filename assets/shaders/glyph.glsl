// Text in the world. The texture's alpha is a distance field, 0.5 at the edge and more inside.

#state blend alpha
#state twoSided 1

#property vector _Color 1 1 1 1
#property texture _MainTex
#property vector _OutlineColor 0 0 0 0
#property float _OutlineWidth 0 // In units of the field, 0..0.5.
#property float _Weight 0 // Thickens the strokes, in the same units.

#include "include/mesh.glsl"

#ifdef FRAGMENT

// Each glyph's field has eight texels of clear margin in the atlas: read between the texels of a coarser level than
// this, it would take in the strokes of the next glyph, and draw them as dark lines along its edges.
const float coarsestLevel = 2.0;

// How much of a look at the field is ink, and how much ink or outline, for an edge `ramp` wide.
vec2 coverage(float inside, float ramp) {
    float filled = saturate(inside / ramp + 0.5);
    float outlined = saturate((inside + _OutlineWidth) / ramp + 0.5) * _OutlineColor.a * step(1e-4, _OutlineWidth);
    return vec2(filled, mix(outlined, 1.0, filled));
}

void main() {
    float inside = _Weight - 0.5;
#ifdef HAS_MainTex
    // Small text is read from a level of the atlas that suits the pixel, not from a few scattered texels of the full one.
    vec2 texels = uv * vec2(textureSize(_MainTex, 0));
    float footprint = max(length(dFdx(texels)), length(dFdy(texels)));
    float level = clamp(log2(footprint), 0.0, coarsestLevel);
    inside += textureLod(_MainTex, uv, level).a;
#endif
    float pixel = max(length(vec2(dFdx(inside), dFdy(inside))), 1e-4);
    vec2 covered = coverage(inside, pixel);
#ifdef HAS_MainTex
    // Under sixteen pixels to the em, strokes come close to a pixel's width, and one look would catch or miss them
    // whole: four looks spread over the pixel say how much of it they cover.
    if (footprint > 4.0) {
        vec2 acrossX = dFdx(uv), acrossY = dFdy(uv);
        const vec2 looks[4] = vec2[](vec2(0.125, 0.375), vec2(0.375, -0.125), vec2(-0.125, -0.375), vec2(-0.375, 0.125));
        covered = vec2(0.0);
        for (int i = 0; i < 4; ++i) {
            vec2 at = uv + looks[i].x * acrossX + looks[i].y * acrossY;
            covered += coverage(_Weight - 0.5 + textureLod(_MainTex, at, max(level - 1.0, 0.0)).a, pixel * 0.5) * 0.25;
        }
    }
#endif
    vec4 ink = _Color * vertexColor;
    vec3 color = mix(_OutlineColor.rgb, ink.rgb, covered.y > 0.0 ? covered.x / covered.y : 1.0);
    fragmentColor = vec4(finishColor(color, 1.0), covered.y * ink.a);
}

#endif
