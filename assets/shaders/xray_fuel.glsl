// The x-ray picture of the fuel tank: the fuel glows amber below a surface that tilts and ripples as the car turns.

#state blend alpha
#state depthTest 0
#state order 10

#property vector _Color 0.3 0.85 1 1
#property vector _FuelColor 1 0.62 0.18 1
#property float _StartDistance 0 // Metres from the camera within which nothing shows.
#property float _Height 1.015          // The fuel's level: 0.87 is an empty tank, 1.16 a full one.
#property float _angleMultiplier 0     // rad/s at which the car turns; it tilts the surface.
#property float _Speed 0               // Likewise, for the ripples.
#property float _Bottom -0.15          // Local height of the tank's floor.
#property float _Top 0.15              // And of its top.

#include "include/mesh.glsl"

#ifdef FRAGMENT

void main() {
    const float emptyLevel = 0.87, fullLevel = 1.16;
    float fill = saturate((_Height - emptyLevel) / (fullLevel - emptyLevel));
    float depth = _Top - _Bottom;
    float tilt = clamp(_angleMultiplier * 0.35, -1.0, 1.0) * localPosition.x;
    float ripple = sin(localPosition.z * 18.0 + time * 7.0) * 0.04 * saturate(_Speed);
    float surface = _Bottom + depth * (fill + (tilt + ripple) * 0.5);
    float fuel = 1.0 - smoothstep(surface - 0.004, surface + 0.004, localPosition.y);
    // The floor of the tank is wet wherever there is fuel, and glows through the faces in front of it.
    float floorFace = smoothstep(-0.5, -0.8, normalize(worldNormal).y);
    fuel = max(fuel, floorFace * step(0.001, fill));

    float edge = square(1.0 - abs(dot(surfaceNormal(), directionToEye())));
    float reached = saturate(distance(worldPosition, viewpoint) - _StartDistance) * saturate(10.0 - _StartDistance);
    vec4 color = mix(_Color * vertexColor, _FuelColor, fuel);
    float body = mix(0.25 + 0.75 * edge, 0.8, fuel);
    float alpha = color.a * mix(mix(0.2, 0.9, edge), 0.9, fuel) * reached;
    fragmentColor = vec4(mix(color.rgb * 0.35, color.rgb, body), alpha);
}

#endif
