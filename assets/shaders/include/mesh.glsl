// The vertex stage of a shader that draws meshes, and what it hands to the fragment stage.
// To move vertices, define DISPLACES before including this, and the function `displace` after it.

#include "include/frame.glsl"

#ifdef VERTEX
#define varying out
#else
#define varying in
#endif

varying vec3 worldPosition;
varying vec3 localPosition;
varying vec3 worldNormal; // Not of unit length.
varying vec4 worldTangent;
varying vec2 uv;
varying vec4 vertexColor; // sRGB, with the renderer's tint.

#ifdef VERTEX

layout(location = 0) in vec3 meshPosition;
layout(location = 1) in vec3 meshNormal;
layout(location = 2) in vec4 meshTangent;
layout(location = 3) in vec2 meshUv;
layout(location = 4) in vec4 meshColor;
layout(location = 5) in mat3x4 instanceRows;
layout(location = 8) in vec4 instanceTint;

#ifdef DISPLACES
// In the mesh's own space.
void displace(inout vec3 position, inout vec3 normal);
#endif

void main() {
    vec3 position = meshPosition;
    vec3 normal = meshNormal;
#ifdef DISPLACES
    displace(position, normal);
#endif
    // Cofactors turn normals rightly under any scale, without an inverse.
    mat3 rows = mat3(instanceRows);
    mat3 cofactors = mat3(cross(rows[1], rows[2]), cross(rows[2], rows[0]), cross(rows[0], rows[1]));
    float handedness = sign(dot(rows[0], cofactors[0]));

    localPosition = position;
    worldPosition = vec4(position, 1.0) * instanceRows;
    worldNormal = normalize(normal * cofactors) * handedness;
    worldTangent = vec4(meshTangent.xyz * rows, meshTangent.w * handedness);
    uv = meshUv;
    vertexColor = meshColor * instanceTint;
    gl_Position = worldToClip * vec4(worldPosition, 1.0);
}

#else

out vec4 fragmentColor;

vec3 directionToEye() {
    return normalize(eye.xyz - worldPosition * eye.w);
}

// On the side that is seen.
vec3 surfaceNormal() {
    return normalize(gl_FrontFacing ? worldNormal : -worldNormal);
}

// Bends a normal by a texel of a normal map.
vec3 bumped(vec3 normal, vec3 texel, float strength) {
    vec3 bump = texel * 2.0 - 1.0;
    vec3 tangent = normalize(worldTangent.xyz);
    return normalize((tangent * bump.x + cross(normal, tangent) * worldTangent.w * bump.y) * strength + normal * bump.z);
}

float fogAmount() {
#if FOG
    float through = saturate((distance(worldPosition, viewpoint) - fogStart) * fogRate);
    return through * (0.6 + through * (1.4 - through));
#else
    return 0.0;
#endif
}

// From linear light to the screen.
vec3 finishLight(vec3 light) {
#if FOG
    light = mix(light, fogColor + haze(-directionToEye()), fogAmount());
#endif
    return toneMap(light);
}

// Fog over a colour that is ready for the screen.
vec3 finishColor(vec3 color, float fogShare) {
#if FOG
    color = mix(color, toneMap(fogColor + haze(-directionToEye())), fogAmount() * fogShare);
#endif
    return color;
}

#endif
