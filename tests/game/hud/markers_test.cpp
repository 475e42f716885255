/*
 * Checks where markers for checkpoints and opponents land on the screen, using a bare canvas and a
 * camera at the origin instead of a whole game. Each test places targets in the world, runs frames
 * so that the marker projects them, and reads back the marker's local position, colour or text.
 * Local positions are measured from the middle of the area, so a target straight ahead gives zero.
 * Both kinds of marker mirror a target behind the camera, as its plain projection would point to
 * the wrong side.
 */
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/text/text.hpp"
#include "game/hud/markers.hpp"
#include "support/canvas_fixture.hpp"
#include "support/matchers.hpp"

namespace {

using namespace engine;
using game::BotMarker;
using game::CheckpointMarker;

constexpr Color ahead = Color::hex(0x00FF00);
constexpr Color elsewhere = Color::hex(0xFF0000);

/// A main camera at the origin that looks along z, and a marker over the whole screen.
class Markers : public support::CanvasFixture {
protected:
    Markers() {
        Object& eye = Object::create("Eye");
        eye.tag = Camera::mainTag;
        eye.add<Camera>();
    }

    // Builds the area, which is stretched over the canvas, with the movable marker as its child.
    // The image is added to the area before the CheckpointMarker, and markerImage is not set here,
    // so the component has to find it by itself; arrowColor is therefore read after frames have
    // run.
    CheckpointMarker& addMarker(Vec3 targetAt, Vec2 markerSize = Vec2(40)) {
        Transform& target = Object::create("Checkpoint").transform();
        target.setPosition(targetAt);
        RectTransform& area = RectTransform::create(root, "Marker area");
        area.stretch();
        SpriteImage& arrow = area.object().add<SpriteImage>();
        RectTransform& marker = RectTransform::create(area.object(), "Marker");
        marker.setSize(markerSize);
        auto& made = area.object().add<CheckpointMarker>();
        made.markerRoot = marker;
        made.target = target;
        made.ForwardDifferentColorMarker = true;
        made._markerForwardColor = ahead;
        made._markerDefaultColor = elsewhere;
        (void)arrow;
        return made;
    }
    static Vec3 markerAt(const CheckpointMarker& marker) { return marker.markerRoot->transform().localPosition(); }
    static Color arrowColor(const CheckpointMarker& marker) { return marker.markerImage->color(); }
};

TEST_F(Markers, ACheckpointAheadIsMarkedWhereItIsSeenInTheForwardColour) {
    const CheckpointMarker& marker = addMarker({0, 0, 50});
    world.runFrames();
    EXPECT_THAT(markerAt(marker), support::IsNear(Vec3(0), 0.01f));
    EXPECT_EQ(arrowColor(marker), ahead);
}

TEST_F(Markers, ACheckpointBehindIsMirroredAndHeldInsideTheEdge) {
    // Behind and to the right is seen on the left, so mirrored it is far out to the right: held 50 in from the edge.
    const CheckpointMarker& marker = addMarker({200, 0, -10});
    world.runFrames();
    // Half the screen, less the margin of 50, less half of the marker's 40. On a screen 1280 wide
    // that is 640 - 50 - 20 = 570.
    const float rightmost = Screen::width() / 2.f - 50 - 20;
    EXPECT_THAT(markerAt(marker), support::IsNear(Vec3(rightmost, 0, 0), 0.01f));
    EXPECT_EQ(arrowColor(marker), elsewhere);
}

TEST_F(Markers, AMarkerTooLargeForTheAreaSitsAtTheLowerBound) {
    const float width = static_cast<float>(Screen::width()) + 20;
    const CheckpointMarker& marker = addMarker({0, 0, 50}, {width, 40});
    world.runFrames();
    // The marker is wider than the room left for it, so the bounds cross. On a screen 1280 wide
    // the marker is 1300: the lower bound is -640 + 50 + 650 = 60 and the upper one 640 - 50 - 650
    // = -60. The lower one wins.
    EXPECT_NEAR(markerAt(marker).x, -Screen::width() / 2.f + 50 + width / 2, 0.01f);
}

TEST_F(Markers, AMarkerWithoutACheckpointHidesItself) {
    CheckpointMarker& marker = addMarker({0, 0, 50});
    world.runFrames();
    // Losing the target while running must switch off the marker's whole object, not leave it at
    // its last place.
    marker.target = nullptr;
    world.runFrames();
    EXPECT_FALSE(marker.object().isActive());
}

TEST_F(Markers, TheBotMarkerFollowsTheFirstOfTheLeadersMirroredWhenBehindAndGivesWholeMetres) {
    RectTransform& holder = RectTransform::create(root, "Holder");
    holder.setSize(Vec2(400));
    RectTransform& pointer = RectTransform::create(holder.object(), "Pointer");
    Transform& arrow = RectTransform::create(pointer.object(), "Arrow").transform();
    Text& distance = RectTransform::create(root, "Distance").object().add<Text>();
    SpriteImage& icon = RectTransform::create(root, "Icon").object().add<SpriteImage>();
    auto& marker = support::spawn<BotMarker>([&](BotMarker& made) {
        made.holder = holder;
        made.pointer = pointer;
        made.pointerArrow = arrow;
        made.distanceText = distance;
        made._iconImage = icon;
        made._icons = {std::make_shared<Sprite>(Sprite{.name = "never"}),
                       std::make_shared<Sprite>(Sprite{.name = "one"})};
    });
    Transform& player = Object::create("Player").transform();
    Transform& first = Object::create("First").transform();
    Transform& second = Object::create("Second").transform();
    first.setPosition({1234.6f, 0, 30});
    second.setPosition({10, 0, 30});
    // The empty first entry has to be skipped, and it still counts for the icon: the opponent
    // followed is number 1, so the icon is _icons[1], not the first in the list.
    const std::vector<Ref<Transform>> opponents{nullptr, first, second};
    marker.Initialize(&opponents, &player);
    EXPECT_EQ(icon.sprite()->name, "one");

    world.run(0.1s);
    // The distance is measured in a straight line and rounded: 1234.6 across and 30 ahead make
    // 1234.96, shown as 1,235 with a thousands separator. Cutting it off would give 1,234.
    EXPECT_EQ(distance.text(), "1,235 m");
    const Rect area = holder.bounds();
    const Vec3 at = pointer.transform().localPosition();
    EXPECT_TRUE(at.x >= area.min.x && at.x <= area.max.x && at.y >= area.min.y && at.y <= area.max.y);
    EXPECT_NEAR(length(Vec2(arrow.localPosition())), marker.pointerRadius, 0.01f) << "a pointer of no size";

    // Behind the camera the point is mirrored: 30 m behind and 3 m to the right is marked where 30 m ahead and 3 m to
    // the right would be.
    first.setPosition({3, 0, 30});
    world.run(0.1s);
    const Vec3 inFront = pointer.transform().localPosition();
    EXPECT_GT(inFront.x, 0);
    first.setPosition({3, 0, -30});
    // The second opponent is put on the other side, so a marker that switched to it would be
    // mirrored to the left and miss the position expected below.
    second.setPosition({-3, 0, -40});
    world.run(0.1s);
    EXPECT_TRUE(pointer.object().isActive());
    EXPECT_THAT(pointer.transform().localPosition(), support::IsNear(inFront, 0.01f));
}

} // namespace
