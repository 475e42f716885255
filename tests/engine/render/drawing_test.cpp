/*
 * Draws small scenes at 64 x 64 pixels and checks the pictures at a few points, from upright
 * textures and blending to shadows, lamps, fog, probes and the overlay. The Drawing fixture sets
 * up one camera and a card mesh; tests add cards and lights, and takePicture renders what is there
 * at that moment. Points in a picture are fractions from the bottom left, and 5 m ahead a fraction
 * f lies at 10 * f - 5 metres, so (0.75, 0.25) is (2.5, -2.5). Quality, environment and materials
 * are changed in place between pictures, so the order of steps matters.
 */
#include "content/meshes/shapes.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/overlay.hpp"
#include "engine/render/reflection_probe.hpp"
#include "engine/render/texture.hpp"
#include "support/picture.hpp"
#include "support/world.hpp"

namespace engine {
namespace {

using support::brightnessAt;
using support::colorAt;
using support::IsColor;
using support::takePicture;
using testing::Not;

/// Red at the bottom left, green at the bottom right, blue at the top left, yellow at the top right.
std::shared_ptr<Texture> quarters() {
    auto texture = std::make_shared<Texture>(2, 2, Color::red);
    // Keeps the four texels from running into each other when they are stretched over the view.
    texture->filter = Texture::Filter::Nearest;
    texture->setTexel(1, 0, Color::green);
    texture->setTexel(0, 1, Color::blue);
    texture->setTexel(1, 1, Color::yellow);
    return texture;
}

// Samples the middle of each quarter. The four colours differ, so a picture that is flipped,
// mirrored or turned fails.
void expectQuarters(const Image& picture) {
    EXPECT_THAT(colorAt(picture, 0.25f, 0.25f), IsColor(Color::red));
    EXPECT_THAT(colorAt(picture, 0.75f, 0.25f), IsColor(Color::green));
    EXPECT_THAT(colorAt(picture, 0.25f, 0.75f), IsColor(Color::blue));
    EXPECT_THAT(colorAt(picture, 0.75f, 0.75f), IsColor(Color::yellow));
}

/// A square camera at the origin. At 5 m it sees from -5 to 5 each way.
class Drawing : public testing::Test {
protected:
    Drawing() {
        Screen::setSize({64, 64});
        Quality::current().shadowMapSize = 256;
        camera.fieldOfView = 90;
        camera.clear = Camera::Clear::SolidColor;
        // Two units wide, so scaling by halfSize gives that half size in metres. Seen from the
        // camera the corners run clockwise, which makes this the front; the other order would be
        // culled.
        card->setVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
        card->setUvs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        card->setTriangles({0, 1, 2, 0, 2, 3});
        // Normals and tangents are worked out from the positions, uvs and triangles, so these
        // calls come last.
        card->recalculateNormals();
        card->recalculateTangents();
    }

    /// Faces the camera.
    MeshRenderer& addCard(Vec3 position, float halfSize, std::shared_ptr<Material> material) {
        Object& object = Object::create();
        object.transform().setPosition(position);
        object.transform().setLocalScale(Vec3(halfSize));
        return addMesh(object, card, std::move(material));
    }
    static std::shared_ptr<Material> flat(Color color) { return Material::create("unlit", color); }
    // Takes a new picture on each call, so it shows the changes made since the last one.
    static Color32 center() { return colorAt(takePicture(), 0.5f, 0.5f); }

    // Members are built in this order: the world and the graphics exist before the overlay is
    // fetched and the camera is made.
    support::World world;
    Graphics& graphics = support::startGraphics();
    Overlay& overlay = engineSystem<Overlay>();
    Camera& camera = Object::create().add<Camera>();
    // One mesh for all cards, so editing its vertices changes each card in the scene.
    std::shared_ptr<Mesh> card = std::make_shared<Mesh>();
};

TEST_F(Drawing, TheWorldIsUprightAtAnyQualityAndInAPng) {
    addCard({-2.5f, -2.5f, 5}, 2, flat(Color::red));
    addCard({2.5f, -2.5f, 5}, 2, flat(Color::green));
    addCard({-2.5f, 2.5f, 5}, 2, flat(Color::blue));
    addCard({2.5f, 2.5f, 5}, 2, flat(Color::yellow));
    expectQuarters(takePicture());
    Quality::setLevel(0);
    expectQuarters(takePicture());
    // Adds a smaller render size and a trip through PNG, whose rows run from the top down, so a
    // flip in either shows up.
    Quality::current().renderScale = 0.5f;
    expectQuarters(*decodeImage(encodePng(takePicture())));
}

TEST_F(Drawing, TexturesStayUprightThroughTargetsBlitsAndTheOverlay) {
    addCard({0, 0, 5}, 5, flat(Color::white)).material()->setMainTexture(quarters());
    expectQuarters(takePicture());

    camera.target = std::make_shared<RenderTexture>(32, 32, 4);
    // Disabled, the camera draws only through the explicit render call and adds nothing to later
    // pictures.
    camera.setEnabled(false);
    camera.render();
    expectQuarters(camera.target->read());

    const auto copy = std::make_shared<RenderTexture>(16, 8);
    copy->blit(*camera.target);
    expectQuarters(copy->read());

    // With no camera enabled, the quarters can come only from this rect, after passing through two
    // render targets.
    overlay.addRect({.texture = copy}, {{0, 0}, {64, 64}});
    expectQuarters(takePicture());
}

TEST_F(Drawing, ABlitUsesItsMaterialsBlending) {
    RenderTexture target(4, 4);
    EXPECT_THAT(target.read().at(1, 1), IsColor(Color::clear));
    target.clear(Color::blue);
    target.blit(nullptr, *Material::create("unlit_alpha", Color::red.withAlpha(0.25f)));
    // A quarter of red over three quarters of the blue beneath. A blit that ignored the material's
    // blending would leave no blue.
    EXPECT_THAT(target.read().at(1, 1), IsColor(Color{0.25f, 0, 0.75f}));
}

TEST_F(Drawing, BacksAreCulledButMirroredThingsKeepTheirFronts) {
    Transform& transform = addCard({0, 0, 5}, 1, flat(Color::red)).transform();
    // A negative scale reverses the winding of the triangles, so culling has to be reversed with
    // it or the front would vanish.
    transform.setLocalScale({-1, 1, 1});
    EXPECT_THAT(center(), IsColor(Color::red));
    // The half turn shows the back, which is culled, and leaves the black background.
    transform.setEuler({0, 180, 0});
    EXPECT_THAT(center(), IsColor(Color::black));
}

TEST_F(Drawing, ChangesToMeshesTexelsAndMaterialsShowInTheNextPicture) {
    const auto texture = quarters();
    const auto material = flat(Color::white);
    addCard({0, 0, 5}, 5, material).material()->setMainTexture(texture);
    // The first picture uses the mesh, texture and material as they are, so each change below has
    // to replace something already drawn with.
    takePicture();

    texture->setTexel(1, 1, Color::white);
    EXPECT_THAT(colorAt(takePicture(), 0.75f, 0.75f), IsColor(Color::white));
    // The bottom left quarter now reads u at 0.25 + 0.5 = 0.75, which is the green texel.
    material->setTextureOffset("_MainTex", {0.5f, 0});
    EXPECT_THAT(colorAt(takePicture(), 0.25f, 0.25f), IsColor(Color::green));
    // The card is scaled by 5, so this moves it 5 m to the right and bares the left half of the
    // view.
    for (Vec3& vertex : card->editVertices())
        vertex.x += 1;
    EXPECT_THAT(colorAt(takePicture(), 0.25f, 0.25f), IsColor(Color::black));

    support::expectError("names no vertex");
    // The triangles still name vertices up to 3 and only vertex 0 is left, so the mesh is reported
    // and not drawn.
    card->setVertices({{0, 0, 0}});
    EXPECT_THAT(colorAt(takePicture(), 0.75f, 0.25f), IsColor(Color::black));
}

TEST_F(Drawing, BlendedSurfacesGoFarToNearUnlessOrdered) {
    MeshRenderer& front = addCard({0, 0, 4}, 1, Material::create("unlit_alpha", Color::red.withAlpha(0.5f)));
    addCard({0, 0, 6}, 1, Material::create("unlit_alpha", Color::green.withAlpha(0.5f)));
    addCard({0, 0, 9}, 1, Material::create("unlit_additive", Color::white));
    addCard({0, 0, 8}, 1, flat(Color::blue));
    // Opaque blue hides the additive card behind it. Green then gives (0, 0.5, 0.5), and red over
    // that gives (0.5, 0.25, 0.25).
    EXPECT_THAT(center(), IsColor(Color{0.5f, 0.25f, 0.25f}));
    front.sortingOrder = -1;
    // Red now goes first, giving (0.5, 0, 0.5), and green over it gives (0.25, 0.5, 0.25). The
    // farther green still passes the depth test, so the red card must not have written depth.
    EXPECT_THAT(center(), IsColor(Color{0.25f, 0.5f, 0.25f}));
}

TEST_F(Drawing, CamerasStackByDepthEachWithItsMaskAndViewport) {
    addCard({0, 0, 2}, 5, flat(Color::red));
    addCard({0, 0, 50}, 20, flat(Color::green)).object().setLayer(3);
    Camera& top = Object::create().add<Camera>();
    top.cullingMask = layerMask(3);
    top.clear = Camera::Clear::DepthOnly;
    top.depth = -1;
    // The lower depth draws first, and the fixture's camera then clears and paints over it.
    EXPECT_THAT(center(), IsColor(Color::red));
    top.depth = 1;
    // Drawn last, the second camera keeps the colours but forgets the depths, so green at 50 m
    // covers red at 2 m. Its mask leaves the red card out.
    EXPECT_THAT(center(), IsColor(Color::green));

    top.viewport = {{0.5f, 0.5f}, {1, 1}};
    top.clear = Camera::Clear::SolidColor;
    top.background = Color::blue;
    const Image picture = takePicture();
    EXPECT_THAT(colorAt(picture, 0.75f, 0.75f), IsColor(Color::green));
    // Near the corner of the small viewport the green card no longer reaches, so that camera's own
    // background shows.
    EXPECT_THAT(colorAt(picture, 0.52f, 0.52f), IsColor(Color::blue));
    EXPECT_THAT(colorAt(picture, 0.75f, 0.25f), IsColor(Color::red));
}

TEST_F(Drawing, CopiesAreOneDrawCallAndWhatIsOutOfViewIsNone) {
    const auto material = flat(Color::white);
    for (const float x : {-3.f, 0.f, 3.f, 30.f})
        addCard({x, 0, 5}, 1, material).tint = x > 0 ? Color::green : Color::red;
    const Image picture = takePicture();
    // The tint does not split the batch. The card at x = 30 is out of view, which leaves three
    // cards of two triangles.
    EXPECT_EQ(graphics.stats().scene.drawCalls, 1);
    EXPECT_EQ(graphics.stats().scene.triangles, 6);
    EXPECT_THAT(colorAt(picture, 0.2f, 0.5f), IsColor(Color::red));
    EXPECT_THAT(colorAt(picture, 0.8f, 0.5f), IsColor(Color::green));
}

TEST_F(Drawing, ShadowsFallAwayFromTheSunEvenFromCastersOutOfView) {
    Object::create().add<Light>(Light::Type::Sun).transform().lookAt({1, -1, 2});
    addCard({0, 0, 5}, 5, Material::lit(Color::grey, 0));
    // Behind the camera; ten metres on, its shadow is centred at (2.5, -2.5).
    MeshRenderer& caster = addCard({-2.5f, 2.5f, -5}, 1, Material::lit(Color::grey));
    const Image picture = takePicture();
    const float lit = brightnessAt(picture, 0.25f, 0.75f);
    EXPECT_LT(brightnessAt(picture, 0.75f, 0.25f), lit * 0.6f);
    EXPECT_NEAR(brightnessAt(picture, 0.25f, 0.25f), lit, 0.03f);
    EXPECT_NEAR(brightnessAt(picture, 0.75f, 0.75f), lit, 0.03f);

    // The texture's alpha is below the cutoff everywhere, so the caster lets all the light
    // through: the cutoff has to count for shadows too.
    caster.material()->setMainTexture(std::make_shared<Texture>(1, 1, Color::clear)).setFloat("_Cutoff", 0.5f);
    EXPECT_NEAR(brightnessAt(takePicture(), 0.75f, 0.25f), lit, 0.03f);
}

TEST_F(Drawing, ANarrowViewSpendsTheShadowMapOnWhatItSees) {
    Object::create().add<Light>(Light::Type::Sun).transform().lookAt({0.2f, -0.2f, 1});
    addCard({0, 0, 8}, 5, Material::lit(Color::grey, 0));
    // Behind the camera; ten metres on, its shadow covers -1..1 each way, where the view sees -1.41..1.41.
    addCard({-2, 2, -2}, 1, Material::lit(Color::grey));
    camera.fieldOfView = 20;
    const Image picture = takePicture();
    const float lit = brightnessAt(picture, 0.5f, 0.97f), shaded = brightnessAt(picture, 0.5f, 0.5f);
    ASSERT_LT(shaded, lit * 0.6f);
    // Pixels on the middle row caught between light and shade, across both of the shadow's upright edges. The soft
    // edge spans three texels, here about three pixels each; a cascade much wider than the view needs blurs it more.
    int blurred = 0;
    for (int x = 0; x < picture.width; ++x) {
        // Runs from 0 in full shadow to 1 in full light.
        const float share = (brightnessAt(picture, (x + 0.5f) / picture.width, 0.5f) - shaded) / (lit - shaded);
        blurred += share > 0.1f && share < 0.9f;
    }
    // With no blurred pixel at all, the row would not have crossed a soft edge and the limit below
    // would prove nothing.
    EXPECT_GT(blurred, 0);
    // Two edges of about three pixels make six, with a little to spare.
    EXPECT_LE(blurred, 8);
}

TEST_F(Drawing, TheLowestLevelKeepsTheShadowsOfSmallThingsOnly) {
    Object::create().add<Light>(Light::Type::Sun).transform().lookAt({1, -1, 2});
    addCard({0, 0, 5}, 5, Material::lit(Color::grey, 0));
    Transform& caster = addCard({-2.5f, 2.5f, -5}, 1, Material::lit(Color::grey)).transform();
    const auto shadedSpot = [] { return brightnessAt(takePicture(), 0.75f, 0.25f); };
    Quality::current().shadows = Quality::Shadows::Off;
    // Measured with shadows off, as the reference for both checks below.
    const float lit = shadedSpot();
    EXPECT_EQ(graphics.stats().shadows.drawCalls, 0);

    Quality::setLevel(0);
    EXPECT_LT(shadedSpot(), lit * 0.6f);
    // The card is now 60 m wide and would still shade the spot if it cast a shadow, so at this
    // level its size alone rules it out.
    caster.setLocalScale(Vec3(30));
    EXPECT_NEAR(shadedSpot(), lit, 0.03f);
}

TEST_F(Drawing, CoarseCastersStandInForFineOnesOnlyWhereTheQualityAsksForThem) {
    Object::create().add<Light>(Light::Type::Sun).transform().lookAt({1, -1, 2});
    addCard({0, 0, 5}, 5, Material::lit(Color::grey, 0));
    // Behind the camera: their shadows fall round (2.5, -2.5) and (-2.5, -2.5).
    addCard({-2.5f, 2.5f, -5}, 1, Material::lit(Color::grey)).casterDetail = Renderer::CasterDetail::Fine;
    addCard({-7.5f, 2.5f, -5}, 1, Material::lit(Color::grey)).casterDetail = Renderer::CasterDetail::Coarse;
    // In view, but a coarse caster is never drawn.
    addCard({0, 0, 3}, 1, flat(Color::red)).casterDetail = Renderer::CasterDetail::Coarse;
    // Tells whether the fine and the coarse caster's shadow is there, in that order, against a
    // spot that neither reaches.
    const auto shadows = [] {
        const Image picture = takePicture();
        const float lit = brightnessAt(picture, 0.25f, 0.75f);
        return std::pair(brightnessAt(picture, 0.75f, 0.25f) < lit * 0.6f,
                         brightnessAt(picture, 0.25f, 0.25f) < lit * 0.6f);
    };

    EXPECT_EQ(shadows(), std::pair(true, false));
    // Only the wall: two casters are out of view, and the coarse one in view is left out of the
    // scene.
    EXPECT_EQ(graphics.stats().scene.triangles, 2);
    Quality::setLevel(0);
    EXPECT_EQ(shadows(), std::pair(false, true));
    EXPECT_EQ(graphics.stats().scene.triangles, 2);
}

TEST_F(Drawing, LampsLightOnlyTheirRangeAndCone) {
    // Without ambient and reflected light, a spot that no lamp reaches is exactly black, so the
    // checks below can ask for 0.
    Environment::current().ambientIntensity = Environment::current().reflectionIntensity = 0;
    addCard({0, 0, 5}, 5, Material::lit(Color::white, 0));
    Light& bulb = Object::create().add<Light>();
    bulb.transform().setPosition({-2.5f, 2.5f, 4});
    bulb.range = 3;
    Light& spot = Object::create().add<Light>(Light::Type::Spot);
    spot.transform().lookAt({2.5f, -2.5f, 5});
    spot.range = 20;
    spot.spotAngle = 30;

    const Image picture = takePicture();
    EXPECT_GT(brightnessAt(picture, 0.25f, 0.75f), 0.5f);
    EXPECT_GT(brightnessAt(picture, 0.75f, 0.25f), 0.5f);
    // Both dark spots are about 5.1 m from the bulb, past its range of 3, and about 48 degrees off
    // the spotlight's axis, outside its cone.
    EXPECT_EQ(brightnessAt(picture, 0.25f, 0.25f), 0);
    EXPECT_EQ(brightnessAt(picture, 0.75f, 0.75f), 0);
}

TEST_F(Drawing, MirrorsShowTheSurroundingsTheRightWayRound) {
    // The -x half of the world is red below and blue above; the +x half is green below and yellow above.
    Environment::current().panorama = quarters();
    addMesh(Object::create(), content::sphere(1, 32).move({0, 0, 5}).build(), Material::lit(Color::white, 1, 1));
    // With 1 m shown each way, the sphere of radius 1 just fills the picture.
    camera.orthographic = true;
    camera.orthographicSize = 1;

    Image picture = takePicture();
    for (Color32& pixel : picture.pixels) {
        // Rounds each channel to full or none, so the test asks where a colour lands, not how
        // exactly the mirror keeps it.
        const auto full = [](std::uint8_t channel) { return channel > 200 ? 1.f : 0.f; };
        pixel = Color32::from({full(pixel.r), full(pixel.g), full(pixel.b)});
    }
    expectQuarters(picture);
}

TEST_F(Drawing, FogMeetsTheSkyBeforeTheFarClip) {
    camera.clear = Camera::Clear::Sky;
    camera.farClip = 200;
    camera.fieldOfView = 10;
    // Taken before the wall exists, so this is the bare sky behind it.
    const Color32 horizon = center();
    Transform& wall = addCard({0, 0, 195}, 5, Material::lit(Color::black)).transform();
    // At 195 of 200 m the black wall has already faded into the sky's colour, so it would not pop
    // in or out at the far clip.
    EXPECT_THAT(center(), IsColor(horizon.toColor()));
    wall.setPosition({0, 0, 5});
    EXPECT_LT(brightnessAt(takePicture(), 0.5f, 0.5f), 0.2f);
}

TEST_F(Drawing, GlassCracksAndIsGoneOnceKnockedOut) {
    camera.background = Color::green;
    const auto glass = Material::create("glass", Color::black);
    addCard({0, 0, 5}, 5, glass);
    const Color32 intact = colorAt(takePicture(), 0.42f, 0.55f);
    // The green background shows through the glass, but only in part.
    EXPECT_THAT(intact.g, support::IsBetween(60, 230));
    glass->setFloat("_CrackVal", 1);
    EXPECT_GT(colorAt(takePicture(), 0.42f, 0.55f).r, intact.r + 30);
    glass->setFloat("_Specular", 0);
    // The tolerance of 0 asks for the exact background: once _Specular is 0, nothing of the glass
    // may remain.
    EXPECT_THAT(center(), IsColor(Color::green, 0));
}

TEST_F(Drawing, TheOverlayIsClippedMaskedAndLayered) {
    using Step = OverlayStyle::MaskStep;
    const Rect all{{0, 0}, {64, 64}}, left{{0, 0}, {32, 64}}, bottom{{0, 0}, {64, 32}}, top{{0, 32}, {64, 64}};
    // Each Push raises the mask depth by one inside its rect, and a rect shows only where its
    // maskDepth is met. Red at depth 2 is left to the bottom left quarter. A Pop repeats the rect
    // and depth of its Push, innermost first.
    overlay.addRect({.maskStep = Step::Push}, left);
    overlay.addRect({.maskStep = Step::Push, .maskDepth = 1}, bottom);
    overlay.addRect({.maskDepth = 2}, all, Color::red);
    overlay.addRect({.maskStep = Step::Pop, .maskDepth = 1}, bottom);
    overlay.addRect({.clip = top, .maskDepth = 1}, all, Color::blue);
    overlay.addRect({.maskStep = Step::Pop}, left);
    // Added last but on a lower layer, these two lie beneath the rest and show only on the right.
    overlay.addRect({.layer = -1}, bottom, Color::green);
    overlay.addRect({.layer = -1}, top, Color::yellow);
    expectQuarters(takePicture());
    // Eight rects in seven calls: the two on layer -1 have the same style and are drawn together.
    EXPECT_EQ(graphics.stats().overlay.drawCalls, 7);

    // Rects last for one frame only, so the overlay is empty again after this.
    world.runFrames();
    EXPECT_THAT(center(), IsColor(Color::black));
}

TEST_F(Drawing, TheOverlayShadesGlyphsGreyAndBlur) {
    using Shading = OverlayStyle::Shading;
    const Rect all{{0, 0}, {64, 64}};
    const auto ramp = std::make_shared<Texture>(64, 1);
    // Alpha rises from left to right like the distance across a glyph's edge: at 0.2 nothing is
    // drawn, 0.4 falls in the outline and 0.6 in the fill.
    for (int x = 0; x < 64; ++x)
        ramp->setTexel(x, 0, Color::white.withAlpha(x / 63.f));
    overlay.addRect({.texture = ramp, .shading = Shading::Glyph, .outlineColor = Color::blue, .outlineWidth = 0.2f},
                    all, Color::red);
    Image picture = takePicture();
    EXPECT_THAT(colorAt(picture, 0.2f, 0.5f), IsColor(Color::black));
    EXPECT_THAT(colorAt(picture, 0.4f, 0.5f), IsColor(Color::blue));
    EXPECT_THAT(colorAt(picture, 0.6f, 0.5f), IsColor(Color::red));

    overlay.addRect({.shading = Shading::Grey}, all, Color::green);
    // Green alone weighs 0.59 in the grey value.
    EXPECT_THAT(center(), IsColor(Color{0.59f, 0.59f, 0.59f}));

    overlay.addRect({.texture = quarters()}, all);
    // Blurs what is already drawn beneath it. The quarters' middles are 16 pixels from the seams,
    // out of reach of a radius of 8, while a point on the seam between red and green mixes both.
    overlay.addRect({.shading = Shading::Blur, .blurRadius = 8}, all);
    picture = takePicture();
    expectQuarters(picture);
    EXPECT_THAT(colorAt(picture, 0.5f, 0.1f), IsColor(Color{0.5f, 0.5f, 0}, 30));
}

TEST_F(Drawing, AMatrixPropertyReachesTheShaderWholeAndByColumns) {
    // A red picture thrown from a box over the left half of a grey cloth that fills the view.
    const auto cloth = Material::create("banner", Color::grey);
    cloth->setFloat("_Amplitude", 0);
    cloth->setTexture("_DecalTex", std::make_shared<Texture>(1, 1, Color::red));
    const Mat4 boxToWorld = Pose{{-2.5f, 0, 5}, fromEuler(0, 0, 0)}.matrix({5, 10, 2});
    // The shader needs the way from the world into the box, so the box's own matrix is inverted.
    // The box covers x from -5 to 0, the left half of the view.
    cloth->setMatrix("worldToDecalMatrix", inverse(boxToWorld));
    addCard({0, 0, 5}, 5, cloth);
    const Image picture = takePicture();
    const Color left = colorAt(picture, 0.25f, 0.5f).toColor(), right = colorAt(picture, 0.75f, 0.5f).toColor();
    EXPECT_GT(left.r, 3 * left.g) << "the box is moved, not only turned and sized";
    EXPECT_NEAR(right.r, right.g, 0.05f);
}

TEST_F(Drawing, AProbeSeesAllRoundFromItsPlaceEachFaceAlongItsAxis) {
    // Round a probe 10 m up: red to +x, the four quarters ahead along +z, and green below.
    const Vec3 middle{0, 10, 0};
    // Two-sided, so the test does not depend on which way the turned cards face.
    const auto twoSided = [](Color color) {
        auto material = flat(color);
        material->state.twoSided = true;
        return material;
    };
    addCard(middle + Vec3(5, 0, 0), 5, twoSided(Color::red)).transform().setRotation(fromEuler(0, 90, 0));
    addCard(middle + Vec3(0, -5, 0), 5, twoSided(Color::green)).transform().setRotation(fromEuler(90, 0, 0));
    addCard(middle + Vec3(0, 0, 5), 5, flat(Color::white)).material()->setMainTexture(quarters());
    auto& probe = Object::create("Probe").add<ReflectionProbe>();
    probe.transform().setPosition(middle);
    probe.resolution = 32;
    EXPECT_FALSE(probe.realtimeTexture().front()) << "nothing until asked";

    probe.RenderProbe();
    // Faces are in cube map order: +x, -x, +y, -y, +z, -z. Red is therefore on 0, green on 3 and
    // the quarters on 4.
    const auto face = [&](int index) { return probe.realtimeTexture().at(index)->read(); };
    EXPECT_EQ(face(0).width, 32);
    EXPECT_THAT(colorAt(face(0), 0.5f, 0.5f), IsColor(Color::red));
    EXPECT_THAT(colorAt(face(3), 0.5f, 0.5f), IsColor(Color::green));
    expectQuarters(face(4));
    // No card stands towards -x, +y or -z, so a colour here would mean that a face looks the wrong
    // way.
    for (const int away : {1, 2, 5})
        for (const Color seen : {Color::red, Color::green, Color::blue})
            EXPECT_THAT(colorAt(face(away), 0.5f, 0.5f), Not(IsColor(seen))) << away;
}

TEST_F(Drawing, EveryShaderCompilesBareAndWithEverythingOn) {
    Object::create().add<Light>(Light::Type::Sun);
    Object::create().add<Light>();
    // Without area: only the compiling is of interest.
    card->setVertices({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    const std::vector<Files::Path> files = Files::list(Files::assetFolder() / "shaders", ".glsl");
    ASSERT_FALSE(files.empty());
    for (const Files::Path& file : files) {
        const auto full = Material::create(file.stem());
        // Gives each texture a picture and turns each switch on; other kinds of property keep
        // their defaults.
        for (const Shader::Property& property : full->shader()->properties) {
            if (property.kind == Shader::Property::Kind::Texture)
                full->setTexture(property.name, quarters());
            else if (property.kind == Shader::Property::Kind::Switch)
                full->setFloat(property.name, 1);
        }
        // The first material slot has everything on and the second is bare, so one card tries both
        // variants of a shader.
        addCard({0, 0, 5}, 1, full).setMaterial(Material::create(file.stem()), 1);
    }
    for (const int level : {0, 2}) {
        Quality::setLevel(level);
        takePicture();
        // Two calls per shader file, one for each material. A shader that failed to compile would
        // be missing from the count.
        EXPECT_EQ(graphics.stats().scene.drawCalls, 2 * std::ssize(files));
    }
}

TEST_F(Drawing, ABrokenShaderOrTargetIsReportedAndTheRestIsDrawn) {
    support::expectError("Cannot make a surface of 1000000x1 pixels");
    Object::create().add<Camera>().target = std::make_shared<RenderTexture>(1'000'000, 1);
    support::expectError("Shader \"broken\" does not compile");
    // Parsing succeeds and the error comes only once the shader is compiled. The card stands in
    // front of the red one, so red in the middle proves that it was skipped.
    addCard({0, 0, 2}, 1, std::make_shared<Material>(std::make_shared<Shader>(Shader::parse("broken", "nonsense"))));
    addCard({0, 0, 5}, 1, flat(Color::red));
    EXPECT_THAT(center(), IsColor(Color::red));
}

} // namespace
} // namespace engine
