/*
 * Spoils records that parse without an error, one spot at a time, and checks that the error then
 * names the field and the rule it breaks. Each case is a search text, its replacement and a part
 * of the expected complaint. The unspoilt record must parse first, so the complaint can only stem
 * from the replacement. The search texts are matched literally, spacing included, so editing a
 * car's JSON file can call for an edit here.
 */
#include "content/cars/car_record.hpp"
#include "engine/platform/files.hpp"

namespace content {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

TEST(CarRecords, ABadRecordIsRefusedWithItsFileAndField) {
    const struct {
        // The text from is replaced where it first occurs. Where it has gone from the file, find
        // returns npos and replace throws std::out_of_range, so a stale case fails instead of
        // passing unnoticed.
        std::string from, to, complaint;
    } cases[] = {
        {R"("brand")", R"("make")", "brand is missing"},
        {R"("id": 0,)", R"("id": 0, "spoiler": true,)", "spoiler is not a known field"},
        {R"("flare")", R"("flair")", "wheels.flair is not a known field"},
        {R"("crease")", R"("sharp")", "].sharp is not a known field"},
        {R"("radius": )", R"("radius": -)", "wheels.radius must be a number from 0.2 to 1"},
        {R"("rim": 0)", R"("rim": 23)", "wheels.rim must be a whole number from 0 to 22"},
        {R"("rimColor": "#)", R"("rimColor": "?)", "wheels.rimColor must be a colour"},
        {R"("roof": [)", R"("roof": [[9, 1], )", "shape.roof[0] must lie behind the point before it"},
        {R"("belt": [)", R"("belt": [[3], )", "shape.belt[0] must be two numbers"},
        {R"("axles": [)", R"("axles": [-1, )", "wheels.axles[1] must be a number"},
        {R"("finish": "grille")", R"("finish": "mesh")", "features[0].finish must be one of paint, glass,"},
        {R"("paint": {)", R"("paint": 3, "other": {)", "paint must be a section"},
        {R"("topSpeed": 235)", R"("topSpeed": 270)", "driving.topSpeed is more than the top gear reaches at maxRpm"},
        {R"("id": 0,)", R"("id": 0)", "parse error at line 4"},
    };
    const std::string sound = *engine::Files::readAsset("cars/car0.json");
    ASSERT_EQ(parseCarRecord("car0.json", sound).error(), "");
    for (const auto& [from, to, complaint] : cases) {
        // Works on a copy, so every case starts from the unspoilt text. A replacement may lean on
        // what follows it: a minus put after "radius": turns the file's own number negative, below
        // the least allowed 0.2.
        const std::string spoilt = std::string(sound).replace(sound.find(from), from.size(), to);
        EXPECT_THAT(parseCarRecord("car0.json", spoilt).error(),
                    AllOf(StartsWith("car0.json: "), HasSubstr(complaint)));
    }
    // carRecord reports by throwing, where parseCarRecord hands the error back.
    EXPECT_THAT([] { carRecord(998); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr("car998.json")));
}

TEST(CarRecords, WhatOnlySomeCarsHaveIsCheckedToo) {
    const struct {
        // #000000 put in front of the list's two colours makes three, which breaks the count the
        // parser asks for.
        std::string from, to, complaint;
    } cases[] = {
        {R"("part": "door_FR")", R"("part": "boot")", "stepParts.parts[1].part must be the hood or a door"},
        {R"("part": "door_FR")", R"("part": "door_RR")", "stepParts.parts[1].part names a rear door"},
        {R"("angle": 60)", R"("angle": 200)", "swings[0].angle must be a number from -120 to 120"},
        {R"("colors": [)", R"("colors": ["#000000", )", "stepParts.colors must be two colours"},
    };
    const std::string sound = *engine::Files::readAsset("cars/car47.json");
    ASSERT_EQ(parseCarRecord("car47.json", sound).error(), "");
    for (const auto& [from, to, complaint] : cases) {
        const std::string spoilt = std::string(sound).replace(sound.find(from), from.size(), to);
        EXPECT_THAT(parseCarRecord("car47.json", spoilt).error(), HasSubstr(complaint));
    }
}

TEST(CarRecords, TheSectionsOfSpecialCarsAreCheckedToo) {
    const struct {
        int car;
        // One case breaks a rule between entries: with door_RR changed to swing while door_RL
        // still slides, the list as a whole is refused.
        std::string from, to, complaint;
    } cases[] = {
        {78, R"("rear": -2.6)", R"("rear": 2.4)", "tank.track.rear must be a number from -3.1 to 1.6"},
        {78, R"("radius": 0.07)", R"("radius": 0.5)", "tank.gun.radius must be a number from 0.02 to 0.3"},
        {78, R"("bendRadius")", R"("bend")", "tank.track.bendRadius is missing"},
        {77, R"("span": 1.35)", R"("span": 4)", "flight.span must be a number from 0.3 to 3"},
        {58, R"("part": "door_RL", "slide")", R"("part": "door_FL", "slide")",
         "stepParts.parts[0].slide is for a rear door"},
        {58, R"("part": "door_RR", "slide": {"out": 0.05, "back": 0.85, "seconds": 2.2})",
         R"("part": "door_RR", "swings": [{"angle": 60, "seconds": 1}])",
         "stepParts.parts must all swing or all slide"},
        {44, R"("parts": ["door_FL")", R"("parts": ["hood")", "motorParts.parts[0] must be a door"},
        {47, R"("front": 1.94)", R"("front": 2.5)", "popUpLights.front must be a number from 0.95 to 2.3"},
    };
    for (const auto& [car, from, to, complaint] : cases) {
        // The car differs from case to case, so its record is read and proved sound anew before it
        // is spoilt; the file name in the message tells which car failed.
        const std::string file = "car" + std::to_string(car) + ".json";
        const std::string sound = *engine::Files::readAsset("cars/" + file);
        ASSERT_EQ(parseCarRecord(file, sound).error(), "") << file;
        const std::string spoilt = std::string(sound).replace(sound.find(from), from.size(), to);
        EXPECT_THAT(parseCarRecord(file, spoilt).error(), HasSubstr(complaint));
    }
}

} // namespace
} // namespace content
