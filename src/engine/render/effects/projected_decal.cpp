#include "engine/render/effects/projected_decal.hpp"

#include "engine/render/mesh.hpp"

#include <array>

namespace engine {
namespace {

/// Texels beyond a triangle's edge that still take its paint, so that filtering finds no unpainted texel at a seam.
constexpr float seamReach = 0.75f;
/// Where in a texel the picture is sampled, from its middle.
constexpr std::array<Vec2, 4> samplePattern{{{-0.25f, -0.25f}, {0.25f, -0.25f}, {-0.25f, 0.25f}, {0.25f, 0.25f}}};

/// A triangle that the box holds some of, in texel space, with the box's coordinates at its corners.
struct Target {
    std::array<Vec2, 3> texel;    ///< Where each corner lies in the texture, in texels.
    std::array<Vec3, 3> inBox;    ///< Each corner in the box, from -1 to 1 across it.
    std::array<float, 3> edgeLen; ///< Of the edge opposite each corner, in texels.
    float doubleArea = 0;         ///< Signed, in square texels.
    Vec2i min, max;               ///< Texels to visit, `max` excluded.
};

float cross2(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// Whether every corner lies beyond the same face of the box.
bool outsideBox(const std::array<Vec3, 3>& corners) {
    for (int axis = 0; axis < 3; ++axis) {
        const bool below = corners[0][axis] < -1 && corners[1][axis] < -1 && corners[2][axis] < -1;
        const bool above = corners[0][axis] > 1 && corners[1][axis] > 1 && corners[2][axis] > 1;
        if (below || above)
            return true;
    }
    return false;
}

Color sample(const Image& picture, Vec2 uv) {
    const Vec2 at = clamp(uv, Vec2(0), Vec2(1)) * Vec2(picture.width, picture.height) - 0.5f;
    const Vec2i low = clamp(Vec2i(glm::floor(at)), Vec2i(0), Vec2i(picture.width - 1, picture.height - 1));
    const Vec2i high = min(low + 1, Vec2i(picture.width - 1, picture.height - 1));
    const Vec2 t = clamp(at - Vec2(low), Vec2(0), Vec2(1));
    const auto texel = [&](int x, int y) { return picture.at(x, y).toColor().toVector(); };
    const Vec4 bottom = mix(texel(low.x, low.y), texel(high.x, low.y), t.x);
    const Vec4 top = mix(texel(low.x, high.y), texel(high.x, high.y), t.x);
    return Color::fromVector(mix(bottom, top, t.y));
}

std::optional<Target> targetOf(const Mesh& mesh, const ProjectedDecal& decal, std::span<const int> corners,
                               Vec2 textureSize) {
    const std::vector<Vec3>& vertices = mesh.vertices();
    const std::vector<Vec2>& uvs = mesh.uvs();
    const Vec3 boxScale(1 / decal.halfSize.x, 1 / decal.halfSize.y, 1 / decal.halfDepth);
    Target target;
    for (int corner = 0; corner < 3; ++corner) {
        target.inBox[corner] = decal.pose.toLocal(vertices[corners[corner]]) * boxScale;
        target.texel[corner] = uvs[corners[corner]] * textureSize;
    }
    if (outsideBox(target.inBox))
        return std::nullopt;

    const Vec3 a = vertices[corners[0]], b = vertices[corners[1]], c = vertices[corners[2]];
    const Vec3 facing = conjugate(decal.pose.rotation) * normalize(cross(b - a, c - a));
    if (-facing.z < decal.leastFacing)
        return std::nullopt;

    target.doubleArea = cross2(target.texel[1] - target.texel[0], target.texel[2] - target.texel[0]);
    if (std::abs(target.doubleArea) < 1e-6f)
        return std::nullopt;
    for (int corner = 0; corner < 3; ++corner)
        target.edgeLen[corner] = length(target.texel[(corner + 2) % 3] - target.texel[(corner + 1) % 3]);
    const Vec2 low = min(min(target.texel[0], target.texel[1]), target.texel[2]) - seamReach;
    const Vec2 high = max(max(target.texel[0], target.texel[1]), target.texel[2]) + seamReach;
    target.min = max(Vec2i(glm::floor(low)), Vec2i(0));
    target.max = min(Vec2i(glm::ceil(high)), Vec2i(textureSize));
    if (target.min.x >= target.max.x || target.min.y >= target.max.y)
        return std::nullopt;
    return target;
}

} // namespace

Texture::Region paintProjectedDecal(Image& target, const Mesh& mesh, const ProjectedDecal& decal) {
    if (!decal.picture || decal.picture->empty() || target.empty() || mesh.uvs().size() != mesh.vertices().size() ||
        decal.halfSize.x == 0 || decal.halfSize.y == 0 || decal.halfDepth <= 0)
        return {};
    const Vec2 textureSize(target.width, target.height);
    std::vector<Target> targets;
    Texture::Region region{Vec2i(target.width, target.height), Vec2i(0)};
    const std::vector<int>& triangles = mesh.triangles();
    for (std::size_t first = 0; first + 2 < triangles.size(); first += 3)
        if (auto found = targetOf(mesh, decal, std::span(triangles).subspan(first, 3), textureSize)) {
            region = {min(region.min, found->min), max(region.max, found->max)};
            targets.push_back(*found);
        }
    if (targets.empty())
        return {};

    // Where triangles meet, their reaches overlap: each texel takes the paint once.
    const Vec2i regionSize = region.max - region.min;
    std::vector<bool> painted(static_cast<std::size_t>(regionSize.x) * regionSize.y);
    for (const Target& triangle : targets) {
        const auto weightsAt = [&](Vec2 point) {
            std::array<float, 3> weight{};
            for (int corner = 0; corner < 3; ++corner) {
                const Vec2 from = triangle.texel[(corner + 1) % 3], to = triangle.texel[(corner + 2) % 3];
                weight[corner] = cross2(to - from, point - from) / triangle.doubleArea;
            }
            return weight;
        };
        const auto inBoxAt = [&](const std::array<float, 3>& weight) {
            return weight[0] * triangle.inBox[0] + weight[1] * triangle.inBox[1] + weight[2] * triangle.inBox[2];
        };
        for (int y = triangle.min.y; y < triangle.max.y; ++y)
            for (int x = triangle.min.x; x < triangle.max.x; ++x) {
                const Vec2 center(x + 0.5f, y + 0.5f);
                const std::array<float, 3> weight = weightsAt(center);
                bool inside = true;
                for (int corner = 0; corner < 3 && inside; ++corner)
                    inside = weight[corner] * std::abs(triangle.doubleArea) >= -seamReach * triangle.edgeLen[corner];
                if (!inside)
                    continue;
                const std::size_t mark = static_cast<std::size_t>(y - region.min.y) * regionSize.x + (x - region.min.x);
                if (painted[mark])
                    continue;
                // Four samples a texel, so that the picture's edges come out smooth at the texture's coarser grain.
                Vec4 ink(0);
                bool any = false;
                for (const Vec2 offset : samplePattern) {
                    const Vec3 inBox = inBoxAt(weightsAt(center + offset));
                    if (std::abs(inBox.x) > 1 || std::abs(inBox.y) > 1 || std::abs(inBox.z) > 1)
                        continue;
                    const Color sampled = sample(*decal.picture, (Vec2(inBox) + 1.f) * 0.5f) * decal.tint;
                    ink += Vec4(Vec3(sampled.r, sampled.g, sampled.b) * sampled.a, sampled.a);
                    any = true;
                }
                if (!any)
                    continue;
                painted[mark] = true;
                ink /= static_cast<float>(samplePattern.size());
                if (ink.a > 0)
                    target.at(x, y) = paintedOver(target.at(x, y), Color::fromVector(Vec4(Vec3(ink) / ink.a, ink.a)));
            }
    }
    return region;
}

} // namespace engine
