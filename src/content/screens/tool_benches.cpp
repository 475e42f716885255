/*
 * Builds two scenes in which testers try single tools by hand. Each sets up a camera through
 * addEye and a panel on the left through benchPanel, then adds its controls to the column that
 * benchPanel returns. The reward bench is wired while its root is switched off. In the debug scene
 * the sliders on the panel and the sheet in the world meet in one shared material.
 */
#include "content/screens/tool_benches.hpp"

#include "content/meshes/shapes.hpp"
#include "content/screens/results/reward_elements.hpp"
#include "content/screens/widgets.hpp"
#include "engine/audio/listener.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/text/text.hpp"
#include "game/devtools/debug_utils.hpp"
#include "game/progress/reward_list.hpp"

#include <fmt/format.h>

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr float panelWidth = 560;

Camera& addEye(Vec3 at, Vec3 target) {
    Object& eye = Object::create("Camera");
    eye.tag = Camera::mainTag;
    eye.add<AudioListener>();
    eye.transform().setPosition(at);
    // The position has to be set first, because the direction to the target depends on it.
    eye.transform().lookAt(target);
    return eye.add<Camera>();
}

/// The bench's panel on the left, with its title and the way back.
Box benchPanel(Object& root, const Words& title) {
    const Box area = screen(root);
    const Box panel = area.panel("Bench").at(Anchor::Left, {Theme::margin, 0}).width(panelWidth);
    const Box column = panel.column(Theme::small);
    const Box heading = column.row(Theme::gap);
    // The handler belongs to the root, so it is tied to the bench and not to a single widget.
    heading.iconButton("arrow_back").named("Back")->clicked.add(&root, [] { Scene::load("MainMenu"); });
    heading.title(title);
    return column;
}

} // namespace

void buildRewardListBench() {
    Camera& camera = addEye({}, Axis::forward);
    camera.clear = Camera::Clear::SolidColor;
    camera.background = Theme::panel.withAlpha(1);

    Object& root = Object::create("Reward list bench");
    // Built switched off, so that the bench has its container and template before it first runs.
    root.setActive(false);
    const Box column = benchPanel(root, {"Tester/RewardList", "Reward list"});
    column.note({"Tester/RewardListNote", "Each button locks or unlocks its reward."});
    const Box switches = column.row(Theme::small);
    // The height is fixed at four elements, while the buttons follow the size of _states; change
    // the two together.
    const Box list = column.column(0).named("Rewards").height(4 * rewardElementHeight);

    auto& bench = root.add<RewardElementsTest>();
    bench._container = list.rect();
    // The catalogue has to hold at least one entry, as front() needs one. The first entry's prefab
    // serves for the whole list.
    bench._template = rewardElementsCatalog()->Entries().front()->Prefab();
    // The index is captured by value, as the loop variable is gone by the time of a click. The
    // bench is captured by reference and is also the handler's owner.
    for (std::size_t element = 0; element < bench._states.size(); ++element)
        switches.button(fmt::format("#{}", element + 1))->clicked.add(&bench, [&bench, element] {
            RewardUnlockState& state = bench._states[element];
            state = state == RewardUnlockState::Locked ? RewardUnlockState::Unlocked : RewardUnlockState::Locked;
            // The whole list is made again and not just the one element, because an element's
            // connectors depend on its neighbours.
            bench.Rebuild();
        });
    root.setActive(true);
}

namespace {

/// A square sheet, finely divided so that waves can bend it, lying flat.
std::shared_ptr<Mesh> waveSheet() {
    constexpr float size = 6;
    constexpr int steps = 48;
    std::vector<Path> rows;
    // Both loops include the last step, so that the sheet has points on both edges: 49 rows of 49
    // points, 0.125 apart. Row 0 lies at z = -3, row 24 at 0 and row 48 at 3.
    for (int row = 0; row <= steps; ++row) {
        // The cast matters: whole-number division would give 0 for every row but the last.
        const float z = size * (static_cast<float>(row) / steps - 0.5f);
        Path across;
        for (int column = 0; column <= steps; ++column)
            across.push_back({size * (static_cast<float>(column) / steps - 0.5f), 0, z});
        rows.push_back(std::move(across));
    }
    return loft(rows).build();
}

void addWave(const Box& column) {
    Object& sheet = Object::create("Wave sheet");
    const auto wave = Material::create("wave", Theme::accent);
    addMesh(sheet, waveSheet(), wave);
    auto& tuner = column.add<SliderTest>();
    // The same material that the sheet is drawn with, so that the sliders' changes show on it. It
    // is set before addSlider, which calls the tuner's setters at once.
    tuner.mat = wave;

    // Adds a labelled slider from 0 to most and ties it to one of the tuner's setters, passed as a
    // member pointer.
    const auto addSlider = [&](const Words& what, float value, float most, void (SliderTest::*set)(float)) {
        const Box row = column.row(Theme::gap);
        row.label(what).width(160);
        const auto slider = row.slider(value, 0, most).named(what.text + " slider").grow();
        // The slider has its starting value before the handler is added, so that value is passed
        // to the setter by hand. Without this the wave would not match the sliders until each was
        // moved.
        slider->changed.add(&tuner, set);
        (tuner.*set)(value);
    };
    addSlider({"Tester/Amplitude", "Amplitude"}, 0.3f, 1, &SliderTest::onValueChanged);
    addSlider({"Tester/Speed", "Speed"}, 2, 8, &SliderTest::ChangeSpeed);
    addSlider({"Tester/Frequency", "Frequency"}, 2, 6, &SliderTest::ChangeFrequency);
}

/// Shows the name of the card that it is on, as it is once the scene has been made.
class CardName final : public Component {
    // Reads the name at the start and not when added, since the holder renames the cards later.
    // The label has to be a direct child of its card: with a box between them, the box's name
    // would show.
    void onStart() override { object().require<Text>().setText(transform().parent()->object().name); }
};

/// Named by their holder as it is made; each shows its own name.
void addItems(const Box& column) {
    constexpr int count = 4;
    const Box items = column.row(Theme::small).named("Items");
    for (int item = 0; item < count; ++item)
        items.card().width(118).label("").add<CardName>();
    // Added after the cards, because it names those that the holder has at that moment.
    items.add<renameObjects>();
    auto& clearing = items.add<clearTool>();
    column.button({"Tester/ClearEverySecond", "Take every second"})
        .named("Take every second")
        ->clicked.add(&clearing, &clearTool::clear);
}

void addHiddenNote(const Box& column) {
    const auto note = column.note({"Tester/HiddenNote", "Hiding this note writes to the log."}).named("Logged note");
    // On the note's own object, which is the one that the button switches off, so that hiding the
    // note reaches it.
    note.add<OnDisableDebug>();
    column.button({"Tester/HideNote", "Hide or show the note"})
        .named("Hide or show the note")
        ->clicked.add(&column.object(), [&shown = note.object()] { shown.setActive(!shown.isActive()); });
}

} // namespace

void buildDebugToolsBench() {
    addDaylight(Object::create("Light"), Daylight::Day, 200);
    // Eye and target share x = -3.4, so the view runs straight along z and the sheet, centred on x
    // = 0, appears beside the panel and not behind it. The eye looks down at about 28 degrees.
    addEye({-3.4f, 4.2f, -8}, {-3.4f, 0, 0});
    Object& root = Object::create("Debug tools bench");
    const Box column = benchPanel(root, {"Tester/DebugTools", "Debug tools"});
    addWave(column);
    addItems(column);
    addHiddenNote(column);
}

} // namespace content
