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

void main() {
    float inside = _Weight - 0.5;
#ifdef HAS_MainTex
    inside += texture(_MainTex, uv).a;
#endif
    float pixel = max(length(vec2(dFdx(inside), dFdy(inside))), 1e-4);
    vec4 ink = _Color * vertexColor;
    float filled = saturate(inside / pixel + 0.5);
    float outlined = saturate((inside + _OutlineWidth) / pixel + 0.5) * _OutlineColor.a * step(1e-4, _OutlineWidth);
    float covered = mix(outlined, 1.0, filled);
    vec3 color = mix(_OutlineColor.rgb, ink.rgb, covered > 0.0 ? filled / covered : 1.0);
    fragmentColor = vec4(finishColor(color, 1.0), covered * ink.a);
}

#endif
