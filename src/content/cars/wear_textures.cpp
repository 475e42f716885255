/*
 * Paints the pictures that make a car look worn: scratches with their normal maps, dirt in three
 * colours, and a mask for each car that tells where dirt gathers. Noise and random numbers have
 * fixed seeds, so the pictures come out the same on each run. The masks are worked out from the
 * car's own model, by measuring points on its painted triangles against its wheels. Scratches go
 * out together through wearTextures, while registerDirt puts dirt and masks behind resource paths.
 */
#include "content/cars/appearance_assets.hpp"
#include "content/cars/car_model.hpp"
#include "content/cars/made_once.hpp"
#include "content/textures/noise.hpp"
#include "content/textures/painter.hpp"
#include "engine/core/resources.hpp"
#include "engine/math/random.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"
#include "game/damage/appearance/appearance_assets.hpp"

namespace content {
namespace {

using namespace engine;

/// Bundles of fine lines along u, as one scrape leaves them.
Image scratchesImage() {
    constexpr Vec2 size{256, 512};
    constexpr int scrapes = 70;
    Random random(7);
    Painter painter(size.x, size.y, Color::black);
    // Scrapes start anywhere and run up to 120 texels along u, so many cross the border; tiling
    // keeps the picture seamless there.
    painter.tiles = true;
    for (int scrape = 0; scrape < scrapes; ++scrape) {
        const Vec2 start = size * Vec2{random.value(), random.value()};
        const Vec2 run = Vec2(1, random.range(-0.35f, 0.35f)) * random.range(25.f, 120.f);
        const Vec2 bow(0, random.range(-4.f, 4.f));
        // Lines of one scrape share its direction and bow, but each has its own start, length,
        // width and strength, which makes them read as one bundle.
        for (int line = random.range(2, 7); line > 0; --line) {
            const Vec2 from = start + Vec2{random.range(-18.f, 18.f), random.range(-8.f, 8.f)};
            const Vec2 along = run * random.range(0.4f, 1.f);
            const float width = random.range(0.5f, 1.4f);
            painter.line({from, from + along / 2.f + bow, from + along}, width,
                         Color::white.withAlpha(random.range(0.3f, 1.f)));
        }
    }
    return painter.image;
}

// Swaps the axes, so 256 × 512 becomes 512 × 256 and the texel at (10, 300) lands at (300, 10).
// Scratches along u then run along v.
Image transposed(const Image& image) {
    Image turned(image.height, image.width);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            turned.at(y, x) = image.at(x, y);
    return turned;
}

// A white scratch becomes the lowest point of the relief. The turned scratches need a normal map
// worked out afresh, since turning the finished map would leave its directions pointing the old
// way.
std::shared_ptr<Texture> groovesOf(const Texture& scratches) {
    const auto relief = [&](Vec2 uv) {
        return 1 - scratches.texel(floorToInt(uv.x * scratches.width()), floorToInt(uv.y * scratches.height())).r;
    };
    return std::make_shared<Texture>(normalMap(scratches.width(), scratches.height(), 1, relief));
}

/// Blotches and spatter; alpha is highest where the dirt settles first.
std::shared_ptr<Texture> dirtTexture(Dirt kind) {
    return madeOnce(kind, [&] {
        constexpr std::array colors{Color::hex(0x857052), Color::hex(0xC2A878), Color::hex(0x96583A)};
        // The colours are picked by the number of the kind, so they must stand in the order of the
        // enum.
        const Color dry = colors[static_cast<int>(kind)];
        const FractalNoise blotches{.cells = {6, 10}, .octaves = 5, .roughness = 0.7f, .seed = 3};
        const CellNoise drops{.cells = 40, .seed = 5};
        return std::make_shared<Texture>(shadedImage(256, 256, [&](Vec2 uv) {
            const CellNoise::Sample drop = drops(uv);
            // The shade of a cell sets the size of its drop: at 1 the drop is solid to 0.2 from
            // its centre and gone at 0.4, at 0.5 the two are 0.1 and 0.2.
            const float spatter = inverseLerp(0.4f * drop.shade, 0.2f * drop.shade, drop.toCenter);
            const float thickness = clamp01(inverseLerp(0.3f, 0.72f, blotches(uv)) + 0.45f * spatter);
            return (dry * lerp(1.1f, 0.72f, thickness)).withAlpha(thickness);
        }));
    });
}

/// How readily a place on the car catches dirt, 0..1: most along the sills and where the wheels throw it.
float dirtCaught(const CarModel& model, Vec3 place) {
    const CarLandmarks& landmarks = model.landmarks;
    const float radius = landmarks.wheelRadius;
    // Height counts in wheel radii: with a radius of 0.3 m, all below 0.24 m starts at 0.9 and all
    // above 0.9 m at 0.02.
    float caught = lerp(0.9f, 0.02f, inverseLerp(radius * 0.8f, radius * 3, place.y));
    for (const Vec3 hub : landmarks.wheels) {
        // The spray is centred one radius behind the hub. It adds 0.4 within one radius of that
        // point and fades out at 2.4; several wheels can add up, hence the clamp at the end.
        const Vec3 spray = hub - Axis::forward * radius;
        caught += 0.4f * inverseLerp(radius * 2.4f, radius, distance(place, spray));
    }
    return clamp01(caught);
}

/// Draws `dirtCaught` over the paint's UVs, from points spread over each painted triangle.
void soil(Texture& mask, const CarModel& model, const CarPart& part) {
    const Mesh& mesh = *part.mesh;
    const std::span<const int> corners = mesh.triangles(part.slotOf(Surface::Paint));
    for (std::size_t first = 0; first < corners.size(); first += 3) {
        // Mixes a triangle's three corners: a share of (0.25, 0.5) takes a quarter of a, a quarter
        // of b and half of c. It serves texture coordinates and positions alike, so a texel and
        // its place on the car belong together.
        const auto blend = [&](const auto& stream, Vec2 share) {
            const auto a = stream[corners[first]], b = stream[corners[first + 1]], c = stream[corners[first + 2]];
            return a + (b - a) * share.x + (c - a) * share.y;
        };
        // Four steps give 15 points on a triangle, corners and edges included. A larger mask needs
        // more steps to stay as densely covered.
        constexpr int steps = 4;
        for (int i = 0; i <= steps; ++i) {
            for (int j = 0; i + j <= steps; ++j) {
                const Vec2 share = Vec2(i, j) / static_cast<float>(steps);
                const Vec2i texel = floor(blend(mesh.uvs(), share) * Vec2(mask.size()));
                // The part's pose brings the point into the car's space, where the landmarks are
                // given.
                const float caught = dirtCaught(model, part.pose.toWorld(blend(mesh.vertices(), share)));
                mask.setTexel(texel.x, texel.y, {caught, caught, caught});
            }
        }
    }
}

std::shared_ptr<Texture> dirtMask(int carId) {
    constexpr int size = 64;
    constexpr Color beyondThePanels{0.7f, 0.7f, 0.7f};
    const auto model = carModel(carId);
    auto mask = std::make_shared<Texture>(size, size, beyondThePanels);
    mask->wrap = Texture::Wrap::Clamp;
    // Parts with no paint have a negative slot and are passed over, as soil needs a real one.
    // Texels that no painted triangle touches keep the grey the mask was filled with.
    for (const CarPart& part : model->parts)
        if (part.slotOf(Surface::Paint) >= 0)
            soil(*mask, *model, part);
    return mask;
}

} // namespace

std::shared_ptr<const game::TextureHolderSO> wearTextures() {
    return madeOnce([] {
        // The order matters: the turned scratches are read from the first picture, and both normal
        // maps from the finished textures.
        auto holder = std::make_shared<game::TextureHolderSO>();
        holder->dirtTexture = dirtTexture(Dirt::Mud);
        holder->scratchesTexture = std::make_shared<Texture>(scratchesImage());
        holder->scratchesTexture90 = std::make_shared<Texture>(transposed(holder->scratchesTexture->image()));
        holder->scratchesTextureNormal = groovesOf(*holder->scratchesTexture);
        holder->scratchesTexture90Normal = groovesOf(*holder->scratchesTexture90);
        return holder;
    });
}

// The loaders hold kind and id by value, since they are called after the loop's variables are
// gone.
void registerDirt() {
    for (const Dirt kind : {Dirt::Mud, Dirt::Sand, Dirt::Clay})
        Resources::add<Texture>(game::dirtTexturePath(static_cast<int>(kind)), [kind] { return dirtTexture(kind); });
    for (const int id : carIds())
        Resources::add<Texture>(game::dirtMaskPath(id), [id] { return dirtMask(id); });
}

} // namespace content
