#include "content/maps/kit/buildings.hpp"
#include "content/maps/kit/scenery.hpp"
#include "content/maps/kit/speed_markers.hpp"
#include "engine/render/effects/text_mesh.hpp"
#include "game/environment/speed_marker.hpp"
#include "support/world.hpp"

namespace {

using namespace engine;

/// Of each lettering that reads `text`, widest first.
std::vector<float> widthsOf(const std::string& text) {
    std::vector<float> widths;
    for (const TextMesh* lettering : Object::findAll<TextMesh>())
        if (lettering->text() == text)
            widths.push_back(lettering->bounds().size().x);
    std::ranges::sort(widths, std::greater());
    return widths;
}

// The board of a gantry over a road `span` wide is 0.72 of that; a signboard's is its given width.
TEST(Signs, LongLetteringShrinksToStayOnItsBoardAndShortLetteringKeepsItsSize) {
    const support::World world;
    Object& map = Object::create("Map");
    content::addGantry(map, {}, 17, "ROUTE 9  CANYONLANDS");
    content::addGantry(map, {{0, 0, 40}}, 17, "GO");
    content::addSignboard(map, {{0, 0, 80}}, {3, 1}, "NORTHWOODS CAMPSITE");
    content::addSignText(map, "GO", {{0, 0, 120}}, 1.25f);

    const std::vector<float> route = widthsOf("ROUTE 9  CANYONLANDS");
    ASSERT_EQ(route.size(), 2u); // One on each side.
    EXPECT_LE(route.front(), 17 * 0.72f);
    EXPECT_GT(route.back(), 17 * 0.6f); // Shrunk no further than it needs.
    const std::vector<float> campsite = widthsOf("NORTHWOODS CAMPSITE");
    ASSERT_EQ(campsite.size(), 2u);
    EXPECT_LE(campsite.front(), 3.f);
    const std::vector<float> go = widthsOf("GO");
    ASSERT_EQ(go.size(), 3u);
    EXPECT_NEAR(go.front(), go.back(), 0.01f);
}

// Lettering reads right for someone who looks along its z axis.
TEST(Signs, ASpeedCamerasLimitFacesTheCarThatComesAtIt) {
    const support::World world;
    Object& road = Object::create("Road");
    content::addSpeedMarker(road, {{0, 0, 50}, 30}, 12, 90);
    content::addSpeedMarker(road, {{0, 0, 150}, 30}, 12, 0);
    const Vec3 heading = Object::findAny<game::speedMarker>()->transform().forward();
    for (const char* limit : {"90", "START"}) {
        const auto letterings = Object::findAll<TextMesh>();
        const auto sign = std::ranges::find(letterings, limit, &TextMesh::text);
        ASSERT_NE(sign, letterings.end()) << limit;
        EXPECT_GT(dot((*sign)->transform().forward(), heading), 0.99f) << limit;
    }
}

} // namespace
