// A band round the edge of an interface rectangle, along which stripes run. Colours stay in sRGB, as the interface's.

#state blend alpha

#property vector _BorderColor 1 0 0 1
#property float _BorderWidth 0.05 // A share of the shorter side, or in screen space of 100 pixels.
#property float _Speed 2 // Tenths of the perimeter a second.
#property float _GradientLength 0.5 // Of a stripe, as a share of the distance between two stripes.
#property float _BorderOpacity 1
#property float _StripeCount 1
#property float _OppositeDirection 0 // 1 runs them the other way round.
#property float _UseVertexSpace 1
#property float _SmoothTransitions 1 // 1 softens the band's inner edge.
#property float _UseGradient 1 // 1 blends each stripe from the start colour at its head to the end colour.
#property vector _GradientStart 1 1 1 1
#property vector _GradientEnd 1 1 1 0
#property texture _GradientTexture // Head on the left.
#property float _UseGradientTexture 0

#include "include/mesh.glsl"

#ifdef FRAGMENT

/// How far round the perimeter, clockwise from the lower left corner, the nearest edge point lies.
float perimeterDistance(vec2 p, vec2 size, float toEdge) {
    if (toEdge == p.x)
        return p.y;
    if (toEdge == size.y - p.y)
        return size.y + p.x;
    if (toEdge == size.x - p.x)
        return size.y + size.x + (size.y - p.y);
    return 2.0 * size.y + size.x + (size.x - p.x);
}

/// Negative inside a rectangle of that size with rounded corners, in pixels.
float roundedBoxDistance(vec2 p, vec2 size, float radius) {
    vec2 q = abs(p - size * 0.5) - (size * 0.5 - vec2(radius));
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

const float cornerShare = 0.28; // Of the shorter side: the corners of the controls it goes round.

void main() {
    vec2 size = 1.0 / max(fwidth(uv), vec2(1e-4)); // Pixels, as uv runs from 0 to 1 across the rectangle.
    vec2 p = uv * size;
    float toEdge = min(min(p.x, size.x - p.x), min(p.y, size.y - p.y));
    float inward = -roundedBoxDistance(p, size, cornerShare * min(size.x, size.y));
    float width = _BorderWidth * (_UseVertexSpace > 0.5 ? min(size.x, size.y) : 100.0);
    float band = _SmoothTransitions > 0.5 ? smoothstep(0.0, 1.0, inward) * (1.0 - smoothstep(width - 1.5, width, inward))
                                          : step(0.0, inward) * step(inward, width);

    float along = perimeterDistance(p, size, toEdge) / (2.0 * (size.x + size.y));
    float direction = _OppositeDirection > 0.5 ? -1.0 : 1.0;
    float phase = fract(along * max(_StripeCount, 1.0) - direction * time * _Speed * 0.1);
    float length = clamp(_GradientLength, 0.01, 1.0);
    float fromHead = 1.0 - phase / length; // 0 at the stripe's leading end, 1 at its tail.
    float inStripe = phase <= length ? 1.0 : 0.0;

    vec4 shade = vec4(1.0);
    if (_UseGradientTexture > 0.5) {
#ifdef HAS_GradientTexture
        shade = texture(_GradientTexture, vec2(clamp(fromHead, 0.0, 1.0), 0.5));
#endif
    } else if (_UseGradient > 0.5) {
        shade = mix(_GradientStart, _GradientEnd, clamp(fromHead, 0.0, 1.0));
    }
    fragmentColor = _BorderColor * shade * vertexColor;
    fragmentColor.a *= band * inStripe * _BorderOpacity;
}

#endif
