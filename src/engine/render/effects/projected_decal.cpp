#include "engine/render/effects/projected_decal.hpp"

#include "engine/render/mesh.hpp"

#include <array>

namespace engine {
namespace {

/// Texels beyond a triangle's edge that still take its paint, so that filtering finds no unpainted texel at a seam.
constexpr float seamReach = 0.75f;
/// Where in a texel the picture is sampled, from its middle: four times where the picture is finer than the texture.
constexpr std::array<Vec2, 4> samplePattern{{{-0.25f, -0.25f}, {0.25f, -0.25f}, {-0.25f, 0.25f}, {0.25f, 0.25f}}};
constexpr std::array<Vec2, 1> singleSample{{{0, 0}}};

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

/// A quantity that changes evenly over a triangle, as a function of the texel position.
template <class T>
struct Affine {
    T base{0}, perX{0}, perY{0};

    T at(Vec2 point) const { return base + perX * point.x + perY * point.y; }
};

/// The texels of a row, from `min` up to but without `max`, for which `value + slope * x` lies within the bounds.
void clipRow(float value, float slope, float low, float high, float& min, float& max) {
    if (std::abs(slope) < 1e-12f) {
        if (value < low || value > high)
            max = min;
        return;
    }
    const float a = (low - value) / slope, b = (high - value) / slope;
    min = std::max(min, std::min(a, b));
    max = std::min(max, std::max(a, b));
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

/// The picture's colour at a place, blended between its four nearest pixels.
Color sample(const Image& picture, Vec2 uv) {
    const int width = picture.width, height = picture.height;
    const float x = clamp01(uv.x) * static_cast<float>(width) - 0.5f;
    const float y = clamp01(uv.y) * static_cast<float>(height) - 0.5f;
    const int left = std::clamp(static_cast<int>(std::floor(x)), 0, width - 1);
    const int bottom = std::clamp(static_cast<int>(std::floor(y)), 0, height - 1);
    const int right = std::min(left + 1, width - 1), top = std::min(bottom + 1, height - 1);
    const float across = clamp01(x - static_cast<float>(left)), up = clamp01(y - static_cast<float>(bottom));
    const Color32 a = picture.at(left, bottom), b = picture.at(right, bottom);
    const Color32 c = picture.at(left, top), d = picture.at(right, top);
    const auto blend = [&](std::uint8_t Color32::*channel) {
        const float low = static_cast<float>(a.*channel) + (static_cast<float>(b.*channel) - a.*channel) * across;
        const float high = static_cast<float>(c.*channel) + (static_cast<float>(d.*channel) - c.*channel) * across;
        return (low + (high - low) * up) * (1 / 255.f);
    };
    return {blend(&Color32::r), blend(&Color32::g), blend(&Color32::b), blend(&Color32::a)};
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
        // Each corner's weight, and so the place in the box, change evenly across the texture.
        std::array<Affine<float>, 3> weight;
        for (int corner = 0; corner < 3; ++corner) {
            const Vec2 from = triangle.texel[(corner + 1) % 3], to = triangle.texel[(corner + 2) % 3];
            const Vec2 edge = (to - from) / triangle.doubleArea;
            weight[corner] = {cross2(edge, -from), -edge.y, edge.x};
        }
        Affine<Vec3> inBox;
        for (int corner = 0; corner < 3; ++corner) {
            inBox.base += weight[corner].base * triangle.inBox[corner];
            inBox.perX += weight[corner].perX * triangle.inBox[corner];
            inBox.perY += weight[corner].perY * triangle.inBox[corner];
        }
        // How far the place in the box moves within half a texel, so that a texel at the box's edge is not missed.
        const Vec3 halfTexel = (abs(inBox.perX) + abs(inBox.perY)) * 0.5f;
        // Where a texel covers more than a pixel of the picture, one sample would make its edges ragged.
        const Vec2 pixelsPerTexel = max(abs(Vec2(inBox.perX)), abs(Vec2(inBox.perY))) * 0.5f *
                                    Vec2(decal.picture->width, decal.picture->height);
        const std::span<const Vec2> samples = decal.smoothEdges && std::max(pixelsPerTexel.x, pixelsPerTexel.y) > 1.25f
                                                  ? std::span<const Vec2>(samplePattern)
                                                  : std::span<const Vec2>(singleSample);
        for (int y = triangle.min.y; y < triangle.max.y; ++y) {
            const float row = y + 0.5f;
            float first = static_cast<float>(triangle.min.x), last = static_cast<float>(triangle.max.x);
            for (int corner = 0; corner < 3; ++corner) {
                const float least = -seamReach * triangle.edgeLen[corner] / std::abs(triangle.doubleArea);
                clipRow(weight[corner].base + weight[corner].perY * row, weight[corner].perX, least, infinity, first,
                        last);
            }
            for (int axis = 0; axis < 3; ++axis)
                clipRow(inBox.base[axis] + inBox.perY[axis] * row, inBox.perX[axis], -1 - halfTexel[axis],
                        1 + halfTexel[axis], first, last);
            const int from = std::max(triangle.min.x, static_cast<int>(std::ceil(first - 0.5f)));
            const int to = std::min(triangle.max.x, static_cast<int>(std::floor(last - 0.5f)) + 1);
            for (int x = from; x < to; ++x) {
                const std::size_t mark = static_cast<std::size_t>(y - region.min.y) * regionSize.x + (x - region.min.x);
                if (painted[mark])
                    continue;
                const Vec3 middle = inBox.at({x + 0.5f, row});
                Vec4 ink(0);
                bool any = false;
                for (const Vec2 offset : samples) {
                    const Vec3 at = middle + inBox.perX * offset.x + inBox.perY * offset.y;
                    if (std::abs(at.x) > 1 || std::abs(at.y) > 1 || std::abs(at.z) > 1)
                        continue;
                    const Color sampled = sample(*decal.picture, (Vec2(at) + 1.f) * 0.5f) * decal.tint;
                    ink += Vec4(Vec3(sampled.r, sampled.g, sampled.b) * sampled.a, sampled.a);
                    any = true;
                }
                if (!any)
                    continue;
                painted[mark] = true;
                ink /= static_cast<float>(samples.size());
                if (ink.a > 0)
                    target.at(x, y) = paintedOver(target.at(x, y), Color::fromVector(Vec4(Vec3(ink) / ink.a, ink.a)));
            }
        }
    }
    return region;
}

} // namespace engine
