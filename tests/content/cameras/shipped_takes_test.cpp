/*
 * Checks the text form of recorded drives in both directions. One test writes a small take with
 * takeText(), reads it back with parseTake() and compares the records within the precision that
 * the text keeps. The other takes a shipped recording, spoils one spot at a time and expects an
 * error that names the file and the field. parseTake() reports failure through error(), which is
 * empty on success.
 */
#include "content/cameras/shipped_takes.hpp"
#include "engine/platform/files.hpp"

namespace content {
namespace {

using namespace engine;
using game::QVL_Recorder;
using testing::HasSubstr;
using testing::StartsWith;

TEST(ShippedTakes, AWrittenTakeReadsBackToTheMillimetre) {
    QVL_Recorder::Recorded take;
    // Between them the two frames set each input field that is compared below, so a field lost in
    // writing or reading shows up in one of them.
    take.inputs = {
        {.time = 0, .throttleInput = 1, .steerInput = -0.25f, .fuelInput = 1, .canGoReverse = true, .currentGear = 2},
        {.time = 1.0f / 30,
         .brakeInput = 0.5f,
         .handbrakeInput = 1,
         .direction = -1,
         .changingGear = true,
         .respawn = true,
         .indicatorsOn = game::QVL_CarControllerV3::IndicatorsOn::Left,
         .lowBeamHeadLightsOn = true,
         .highBeamHeadLightsOn = true},
    };
    // 128.0004 and -1234.5678 have more decimals than a millimetre needs, so the rounding is put
    // to use.
    take.transforms = {{0, {128.0004f, -0.0023f, -70}, fromEuler(0, 90, 0)},
                       {1.0f / 30, {-1234.5678f, 3.25f, 0.5f}, fromEuler(10, -45, 5)}};
    // The second record gives only its time and leaves both velocities at their defaults.
    take.rigids = {{0, {12.345f, 0, -3}, {0, 0.65f, 0}}, {1.0f / 30}};

    const std::string text = takeText(take, "Two frames.");
    EXPECT_THAT(text, StartsWith("// Two frames.\n"));
    const engine::Result<QVL_Recorder::Recorded> read = parseTake("two.json", text, "two");
    // Stops here on a refusal, before the result is read as a take. The size checks below likewise
    // guard the indexing in the loop.
    ASSERT_EQ(read.error(), "");
    EXPECT_EQ(read->recordName, "two");
    ASSERT_EQ(read->inputs.size(), 2u);
    ASSERT_EQ(read->transforms.size(), 2u);
    ASSERT_EQ(read->rigids.size(), 2u);
    EXPECT_TRUE(read->dents.empty());
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& [was, is] = std::pair{take.inputs[i], read->inputs[i]};
        // The tolerance leaves room for a time cut to four decimals: 1/30 written as 0.0333 is off
        // by about 0.00003.
        EXPECT_NEAR(is.time, was.time, 1e-4f);
        // Compared exactly, which works because values such as -0.25 and 0.5 are short in decimal
        // and exact in binary.
        EXPECT_EQ(std::tuple(is.throttleInput, is.brakeInput, is.steerInput, is.handbrakeInput, is.fuelInput),
                  std::tuple(was.throttleInput, was.brakeInput, was.steerInput, was.handbrakeInput, was.fuelInput));
        EXPECT_EQ(std::tuple(is.direction, is.canGoReverse, is.currentGear, is.changingGear, is.respawn,
                             is.indicatorsOn, is.lowBeamHeadLightsOn, is.highBeamHeadLightsOn),
                  std::tuple(was.direction, was.canGoReverse, was.currentGear, was.changingGear, was.respawn,
                             was.indicatorsOn, was.lowBeamHeadLightsOn, was.highBeamHeadLightsOn));
        EXPECT_EQ(read->transforms[i].time, is.time) << "the frame's three records share its time";
        // Rounding each axis to the millimetre moves a point by at most 0.87 mm, the diagonal of
        // half a millimetre on three axes.
        EXPECT_LT(distance(read->transforms[i].position, take.transforms[i].position), 1e-3f);
        EXPECT_LT(angleBetween(read->transforms[i].rotation, take.transforms[i].rotation), 0.05f);
        EXPECT_LT(distance(read->rigids[i].velocity, take.rigids[i].velocity), 0.01f);
        EXPECT_LT(distance(read->rigids[i].angularVelocity, take.rigids[i].angularVelocity), 0.01f);
    }
}

TEST(ShippedTakes, ABadTakeIsRefusedWithItsFileAndField) {
    const std::string sound = *Files::readAsset("records/drift.json");
    // The untouched take must pass first, or the refusals below would prove nothing about the
    // changes.
    ASSERT_EQ(parseTake("drift.json", sound, "drift").error(), "");
    // Except for the last, the changes keep the JSON well formed, so the complaint comes from the
    // field checks and not from the parser. Where a whole value is swapped, the old one is moved
    // under an unused key such as "more" or "was".
    const struct {
        std::string from, to, complaint;
    } cases[] = {
        {R"("frames": [)", R"("frames": [], "more": [)", "frames must list at least 1"},
        {R"("time": 0.0667)", R"("time": 0.01)", "frames[1].time must not come before the frame before's"},
        {R"("drive": [)", R"("drive": [0, )", "frames[0].drive must list 7 numbers"},
        {R"("drive": [1)", R"("drive": [2)", "frames[0].drive[0] must be a number from -1 to 1"},
        {R"("direction": 1)", R"("direction": 2)", "frames[0].direction must be a whole number from -1 to 1"},
        {R"("gear": )", R"("gear": 1.5, "was": )", "frames[0].gear must be a whole number"},
        {R"("rotation": [)", R"("rotation": [0, 0, 0, 0], "old": [)", "frames[0].rotation must be a rotation"},
        {R"("spin": [)", R"("spinning": [)", "frames[0].spin is missing"},
        {"\n]}", "\n]", "parse error"},
    };
    for (const auto& [from, to, complaint] : cases) {
        // Only the first match is replaced, on a copy, so the cases don't add up. The asset must
        // contain each `from` text to the letter, spaces included: replace() throws when find()
        // comes back empty-handed.
        const std::string spoilt = std::string(sound).replace(sound.find(from), from.size(), to);
        EXPECT_THAT(parseTake("drift.json", spoilt, "drift").error(),
                    AllOf(StartsWith("drift.json: "), HasSubstr(complaint)))
            << to;
    }
}

} // namespace
} // namespace content
