// Pushes nodes out of the triangles of a flattened octree. Each thread takes every so-many-th node, so that any number
// of groups covers them all. A node that is not moved comes back at the origin.
#kernel CSMain

precision highp float;
precision highp int;

layout(local_size_x = 64) in;

struct OctreeNode {
    vec3 pos;
    float size;
    int numChildNodes;
    int firstChildIndex;
    int firstTrianglesIdsIndex;
    int trianglesIdsLength;
};

layout(std430, binding = 0) readonly buffer worldVertices { float vertexData[]; };
layout(std430, binding = 1) readonly buffer triangles { int triangleData[]; };
layout(std430, binding = 2) readonly buffer trianglesIds { int triangleIdData[]; };
layout(std430, binding = 3) readonly buffer nodes { OctreeNode nodeData[]; };
layout(std430, binding = 4) writeonly buffer forceDirs { float forceDirData[]; };
layout(std430, binding = 5) writeonly buffer forceP { float forcePointData[]; };
layout(std430, binding = 6) readonly buffer trianglesData { float cornerData[]; };
layout(std430, binding = 7) buffer sPos { float pointData[]; };

uniform float radius;
uniform int trianglesCount;
uniform int pointsCount;
uniform float rigidVelMagnitude;
uniform vec4 rigidUp;
uniform vec4 rigidRight;
uniform vec4 rigidVelNorm;

const float planeLimit = 0.2;     // Metres from a triangle's plane.
const float flatNormal = 1e-5;
const float forcePerMetre = 50000.0;
const float depthFromSpeed = 3.0; // m/s.

vec3 readPoint(int i) { return vec3(pointData[3 * i], pointData[3 * i + 1], pointData[3 * i + 2]); }

void writeVector(int i, vec3 v, int which) {
    if (which == 0) {
        pointData[3 * i] = v.x; pointData[3 * i + 1] = v.y; pointData[3 * i + 2] = v.z;
    } else if (which == 1) {
        forceDirData[3 * i] = v.x; forceDirData[3 * i + 1] = v.y; forceDirData[3 * i + 2] = v.z;
    } else {
        forcePointData[3 * i] = v.x; forcePointData[3 * i + 1] = v.y; forcePointData[3 * i + 2] = v.z;
    }
}

vec3 corner(int t, int k) {
    int base = 9 * t + 3 * k;
    return vec3(cornerData[base], cornerData[base + 1], cornerData[base + 2]);
}

bool strictlyInside(int node, vec3 point) {
    vec3 offset = abs(point - nodeData[node].pos);
    float halfEdge = nodeData[node].size / 2.0;
    return offset.x < halfEdge && offset.y < halfEdge && offset.z < halfEdge;
}

// The leaf's triangles: x is the first, y how many; (0, 0) outside the tree.
ivec2 findLeaf(vec3 point) {
    if (!strictlyInside(0, point))
        return ivec2(0);
    int index = 0;
    for (int level = 0; level < 32; ++level) {
        if (nodeData[index].numChildNodes == 0)
            return ivec2(nodeData[index].firstTrianglesIdsIndex, nodeData[index].trianglesIdsLength);
        int next = -1;
        for (int k = 0; k < nodeData[index].numChildNodes && next < 0; ++k)
            if (strictlyInside(nodeData[index].firstChildIndex + k, point))
                next = nodeData[index].firstChildIndex + k;
        if (next < 0)
            return ivec2(0);
        index = next;
    }
    return ivec2(0);
}

void handle(int i) {
    vec3 node = readPoint(i);
    writeVector(i, vec3(0.0), 1);
    ivec2 range = findLeaf(node);
    for (int c = 0; c < range.y; ++c) {
        int t = triangleIdData[range.x + c];
        vec3 a = corner(t, 0), b = corner(t, 1), cc = corner(t, 2);
        vec3 normal = cross(b - a, cc - a);
        float area = length(normal);
        normal = area > flatNormal ? normal / area : vec3(0.0);
        float d = abs(dot(node - a, normal));
        if (d > planeLimit)
            continue;
        vec3 q = node - normal * d;
        vec3 ec = cc - a, eb = b - a, w = q - a;
        float ebb = dot(eb, eb), ecc = dot(ec, ec), ebc = dot(eb, ec);
        float divisor = ebb * ecc - ebc * ebc;
        if (divisor == 0.0)
            continue;
        float u = (ebb * dot(w, ec) - dot(w, eb) * ebc) / divisor;
        float v = (ecc * dot(w, eb) - ebc * dot(w, ec)) / divisor;
        if (!(u >= 0.0 && v >= 0.0 && u + v < 1.0))
            continue;
        float dist = distance(node, q);
        if (dist >= radius)
            break;
        float depth = rigidVelMagnitude > depthFromSpeed ? radius - dist : 1.0;
        writeVector(i, node + normal * (radius - dist), 0);
        writeVector(i, normal * (depth * forcePerMetre * rigidVelMagnitude), 1);
        writeVector(i, q, 2);
        return;
    }
    writeVector(i, vec3(0.0), 0);
}

void main() {
    int threads = int(gl_NumWorkGroups.x * gl_WorkGroupSize.x);
    for (int i = int(gl_GlobalInvocationID.x); i < pointsCount; i += threads)
        handle(i);
}
