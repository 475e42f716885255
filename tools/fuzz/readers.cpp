/*
 * Turns game file formats into targets for the mutation loop: each entry pairs sample inputs and
 * format tokens with a function that reads one input. The caller picks an entry by name, reads its
 * seeds unchanged, then reads damaged copies of them until the time is up. Input that is refused
 * counts as a good result, so a read passes simply by returning. It fails by crashing, hanging,
 * letting an exception escape, or calling `lost` when accepted data does not survive being written
 * and read again. The seeds come from the game's own writers where there is one, so they follow
 * the formats as these change. Preference files are read from disk, in a scratch folder that the
 * process removes at a normal exit.
 */
#include "fuzz/readers.hpp"

#include "content/language_tables.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/preference_file.hpp"
#include "engine/platform/services/remote_config_service.hpp"
#include "engine/text/base64.hpp"
#include "framework/localization/csv_reader.hpp"
#include "framework/localization/localization_text.hpp"
#include "framework/online/application_info.hpp"
#include "game/state/save/duration_text.hpp"
#include "game/state/save/player_progress.hpp"
#include "game/state/save/record_json.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>
#include <utility>

namespace fuzz {
namespace {

using namespace engine;
using namespace std::literals;

// Aborts instead of throwing, so that no catch block around a reader can swallow the finding. The
// abort raises SIGABRT, whose handler in the main program saves the input under test.
[[noreturn]] void lost(std::string_view reader, std::string_view what) {
    fmt::print(stderr, "The {} reader lost data: {}\n", reader, what);
    std::abort();
}

/// What the reader made of the text is written again, and read back as it was.
template <class Record>
void readRecord(std::string_view text, std::string_view reader) {
    // Damaged text is mostly refused here, and that is fine. Only text that was accepted is held
    // to the round trip below.
    const Result<Record> record = game::fromJson<Record>(text);
    if (!record)
        return;
    const std::string written = game::toJson(*record);
    const Result<Record> again = game::fromJson<Record>(written);
    if (!again)
        lost(reader, "its own text cannot be read back: " + again.error());
    // Compares the two written texts, not the input with the output: the input may differ in
    // spacing, in the order of its keys or in fields left out, and still be read correctly.
    if (game::toJson(*again) != written)
        lost(reader, "its own text reads back otherwise");
}

// Pictures as the game keeps them: a map's photo, a car's painted decals.
Image photo(int width, int height) {
    // Each component follows its own pattern, so swapped channels, rows or columns show up as
    // different pixels. The third wraps past 255: in a picture 40 wide, x = 32 and y = 0 give 256,
    // which is stored as 0. The last falls by one a column, so the pictures are not of one even
    // opacity.
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at(x, y) = Color32{static_cast<std::uint8_t>(x * 255 / width), static_cast<std::uint8_t>(y * 4),
                                     static_cast<std::uint8_t>((x ^ y) * 8), static_cast<std::uint8_t>(255 - x)};
    return image;
}

// Base64 makes the PNG plain text, which can stand in a JSON field or a text preference. The
// picture is small because mutations land evenly over a seed, and a large one would draw most of
// them away from the fields around it.
std::string keptPhoto() {
    return encodeBase64(encodePng(photo(24, 16)));
}

/// The record of a player who has driven a while: cars won, a car painted, events running.
game::PlayerProgress playedProgress() {
    // The parts refer to each other: car 21 is selected, unlocked, painted and uses slot 1, while
    // car 54 is still locked and so has ads watched and a cooldown.
    game::PlayerProgress progress;
    progress.TotalFinishPoints = 1340;
    progress.SelectedCar = 21;
    progress.UnlockedCars = {0, 8, 21, 78};
    // Must come before the write to slots[21], which needs that entry to exist. The slots are
    // indexed by car, and 80 of them also cover car 78.
    progress.SlotsConfig.EnsureSlotsCapacity(80);
    progress.SlotsConfig.slots[21] = 1;
    game::CarCustomizationData paint;
    paint.carSlot = 1;
    paint.rimsN = 7;
    paint.colorPaint0 = Color{0.8f, 0.1f, 0.05f, 1};
    paint.metal = 0.4f;
    paint.plate = "DENT 21";
    paint.carpaint = keptPhoto();
    progress.CarCustomizationHolder.push_back({.carIndex = 21, .CarCustomizations = {paint}});
    progress.RotationStartUtcString = "2026-12-01T00:00:00Z";
    progress.CarUnlockProgressDataHolder.AddUnlockProgressData({.CarId = 54, .WatchedAdCount = 2});
    progress.CarAdCooldownDataHolder.Entries.push_back({.CarId = 54, .DeadlineString = "2026-12-02T10:30:00Z"});
    return progress;
}

/// The instants and durations that the save record and the preferences keep as text: what reads must write again as
/// a text that reads back the same.
void readTimes(std::string_view text) {
    // The same text is tried as an instant and as a duration. Values are compared, not texts,
    // since one instant can be written in several ways. A written text that no longer parses gives
    // an empty optional, which differs from the first value and so counts as lost too.
    if (const std::optional<Instant> instant = Instant::parse(text))
        if (Instant::parse(instant->toIso()) != instant)
            lost("times", "an instant does not read back as it was written: " + instant->toIso());
    if (const std::optional<Duration> duration = game::parseDuration(text))
        if (game::parseDuration(game::formatDuration(*duration)) != duration)
            lost("times", "a duration does not read back as it was written: " + game::formatDuration(*duration));
}

std::vector<std::string> timeSeeds() {
    const Instant start = Instant::fromDate(2026, 12, 1);
    // The seeds mix what the game writes with forms it may only meet when reading: an offset,
    // seven decimals, a negative duration and a bare number. Thirty hours and 1500 ms come to one
    // day, six hours and 1.5 seconds, so days, hours and a fraction all appear in one text.
    return {start.toIso(),
            "2026-12-02T10:30:00Z",
            "2026-12-02T10:30:00.1234567+03:00",
            game::formatDuration(std::chrono::days(2)),
            game::formatDuration(std::chrono::hours(30) + std::chrono::milliseconds(1500)),
            "-1.02:03:04",
            "7"};
}

/// Every table that a remote value may replace, read from every text of the file.
void readRemoteTables(const RemoteConfigService::Texts& texts) {
    // The key is ignored on purpose: a mutation that damages a key would otherwise keep its text
    // from being read at all, and a text meant for one table must not break another.
    for (const auto& [key, text] : texts) {
        readRecord<game::InterstitialTimerData>(text, "remote");
        readRecord<game::InterstitialTriggersData>(text, "remote");
        readRecord<game::BotSettingsData>(text, "remote");
        readRecord<game::LevelProgressSettingsData>(text, "remote");
        readRecord<game::CarSpawnSettingsData>(text, "remote");
        readRecord<game::AdsBundleData>(text, "remote");
        readRecord<game::ArenaSettingsData>(text, "remote");
        readRecord<game::CarRewardUnlockDataHolder>(text, "remote");
        readRecord<game::FastStartEvironmentData>(text, "remote");
        readRecord<game::MultipleBotsFinishDistance>(text, "remote");
        readRecord<game::ScenarioRacesSettingsData>(text, "remote");
        readRecord<game::ScreenResolutionVariantData>(text, "remote");
        readRecord<game::SevenDaysRewardSettingsData>(text, "remote");
        readRecord<game::TimeLimitedEventsData>(text, "remote");
    }
}

std::string remoteFile() {
    // Each inner pair starts with a string, so the library builds an object and not an array. Most
    // tables are stored as a string that holds JSON, while the arena's is parsed first and nested
    // as an object, so that both shapes are seeded.
    const nlohmann::json file{
        {"InterstitialTimer_cfg", game::toJson(game::InterstitialTimerData())},
        {"BotDuelSettings_cfg", game::toJson(game::BotSettingsData())},
        {"InterstitialTriggers_cfg", game::toJson(game::InterstitialTriggersData())},
        {"LevelProgress_cfg", game::toJson(game::LevelProgressSettingsData())},
        {"ArenaSettings_cfg", nlohmann::json::parse(game::toJson(game::ArenaSettingsData()))},
        {"TimeLimitedEvents_cfg", game::toJson(game::TimeLimitedEventsData())},
        {"SevenDaysReward_cfg", game::toJson(game::SevenDaysRewardSettingsData())},
    };
    return file.dump(2);
}

void readLanguage(std::string_view bytes) {
    using qtx::TextFormat;
    // Every format is tried on the same bytes, because a mutation may leave a seed that suits none
    // of them. The table is new for each format, so nothing carries over from the one before.
    for (const TextFormat format : {TextFormat::JsonSingleRoot, TextFormat::XmlSingleRoot, TextFormat::Obsolete}) {
        std::shared_ptr<qtx::LocalizationText> table;
        try { // As the game reads a table: a failure is logged and the table counts as missing.
            qtx::LocalizationText::TryParse(bytes, format, table, "English");
        } catch (const std::exception&) {
        }
    }
    // Outside the try block: an exception from this reader would end the run and count as a fault.
    qtx::CSVReader::Read(bytes);
}

std::vector<std::string> languageSeeds() {
    std::vector<std::string> seeds;
    // English must stay first, since the XML and CSV seeds below are built from the front of the
    // list.
    for (const std::string language : {"english", "russian"})
        seeds.push_back(content::languageTable(language));
    // The same texts as an XML table and as the old CSV table of all languages.
    const nlohmann::json english = nlohmann::json::parse(seeds.front());
    std::string xml = "<LocalizationText><data>";
    std::string csv = "Keys,English,Russian\n";
    for (std::size_t i = 0; i < english["data"].size() && i < 40; ++i) {
        const std::string key = english["data"][i]["key"];
        const std::string text = english["data"][i]["text"];
        xml += fmt::format(R"(<String key="{}" text="{}"/>)", key, text);
        // The third column holds the English text again, wrapped in escaped quotes, to exercise
        // quotes inside a quoted field. The key play with the text Go gives the row
        // play,"Go","\"Go\"".
        csv += fmt::format("{},\"{}\",\"\\\"{}\\\"\"\n", key, text, text);
    }
    seeds.push_back(xml + "</data></LocalizationText>");
    seeds.push_back(csv);
    return seeds;
}

/// Whatever a stored picture decodes to is a whole picture, which codes again to the same pixels.
void readImage(std::string_view bytes) {
    // The bytes are tried as Base64 and as a raw file, since the seeds come in both forms. Bytes
    // that are not Base64 give an empty optional, which is skipped.
    for (const std::optional<std::string>& file : {decodeBase64(bytes), std::optional<std::string>(bytes)}) {
        if (!file)
            continue;
        const Result<Image> image = decodeImage(*file);
        if (!image)
            continue;
        // Checked before the picture is encoded, which relies on the size matching the pixels. A
        // picture of 24 by 16 must hold 384 pixels. The cast comes before the multiplication, so
        // the product is not computed in int.
        if (image->width <= 0 || image->height <= 0 || image->width > Image::maxSide ||
            image->height > Image::maxSide ||
            image->pixels.size() != static_cast<std::size_t>(image->width) * image->height)
            lost("image", "a picture came out with pixels that do not match its size");
        // PNG loses nothing, so even a picture decoded from a JPEG must come back exactly. The
        // comparison is with the decoded pixels, not with the input file.
        const Result<Image> again = decodeImage(encodePng(*image));
        if (!again || *again != *image)
            lost("image", "the decoded picture does not code again to the same pixels");
    }
}

std::vector<std::string> imageSeeds() {
    // PNG and JPEG each appear once as Base64 and once raw. The last is 17 by 9, one pixel past a
    // multiple of eight each way, so its edge blocks are only partly filled.
    return {keptPhoto(), encodePng(photo(40, 30)), encodeBase64(encodeJpeg(photo(32, 32), 80)),
            encodeJpeg(photo(17, 9), 60)};
}

void readStore(std::string_view bytes) {
    // Only the JSON reader may refuse by throwing. The page readers below have to cope with any
    // bytes, as an exception from them ends the run.
    try {
        qtx::ApplicationInfo::fromJson(bytes);
    } catch (const std::exception&) { // Logged by the game, which then uses its packaged copy.
    }
    qtx::ApplicationInfoLoader::ParseAndroidPage(bytes, {});
    qtx::AccountInfo::FindFirstApp(bytes, Platform::Android);
    qtx::AccountInfo::FindFirstApp(bytes, Platform::IPhone);
}

std::vector<std::string> storeSeeds() {
    qtx::ApplicationInfo info;
    info.artworkUrl100 = "https://img.dentworks.test/icon100.png";
    info.ipadScreenshotUrls = {"https://img.dentworks.test/shot1.png", "https://img.dentworks.test/shot2.png"};
    info.trackName = "Dentworks";
    info.description = "Crash cars, watch them crumple.";
    info.trackId = "5551";
    info.artistId = "77";
    info.version = "2.10.3";
    info.bundleId = "org.dentworks.game";
    // The name holds two numeric entities of different kinds: 39 is a plain ASCII apostrophe,
    // while 8482 lies beyond ASCII and takes three bytes in UTF-8.
    const std::string page =
        R"(<html><img src="https://img.dentworks.test/logo=w48"><img src="https://img.dentworks.test/icon=w240-h480">)"
        R"(<h1 itemprop="name"><span>Dent&#39;works &#8482;</span></h1>)"
        R"(<a href="/store/apps/dev?id=77">Dent Studio</a>)"
        R"(<div data-screenshot-item-index="0"><img srcset="https://img.dentworks.test/shot1 2x" /></div>)"
        R"(<meta itemprop="description" content="Crash cars, watch them crumple.">)"
        R"(<div>Current Version</div><span>>Current Version</span><span>2.10.3</span></html>)";
    // One link in the form of each platform's store, since the reader searches the page for both.
    // The padding keeps the links well away from either end of the text.
    const std::string developer = std::string(1500, '.') + R"(<a href="/store/apps/details?id=org.dent.first">)" +
                                  R"(<a href="https://apps.dentworks.test/app/id5551">)" + std::string(1500, '.');
    return {info.toJson(), page, developer};
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    // The stream is a temporary, closed at the end of this statement, so the whole file is written
    // before anyone opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::filesystem::path& path) {
    // A file that cannot be opened reads as empty, so check that it exists where the difference
    // matters.
    std::ifstream input(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

/// A damaged file is set aside whole before a fresh one takes its place.
void readPreferences(std::string_view bytes) {
    const std::filesystem::path folder = scratchFolder() / "preferences";
    // Emptied for each input, or a file set aside for an earlier one would be compared with these
    // bytes.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "preferences.db";
    writeFile(file, bytes);
    PreferenceValues values;
    const Result<PreferenceFile> opened = PreferenceFile::open(file, values);
    const std::filesystem::path aside = folder / "preferences.db.corrupt";
    if (std::filesystem::exists(aside) && readFile(aside) != bytes)
        lost("preferences", "the file set aside is not the damaged one");
    // An open that fails without setting the file aside must leave it as it was. After a
    // successful open nothing is compared, since the file may then rightly be changed.
    if (!opened && !std::filesystem::exists(aside) && readFile(file) != bytes)
        lost("preferences", "a file that could not be opened was changed");
}

std::vector<std::string> preferenceSeeds() {
    const std::filesystem::path file = scratchFolder() / "seed.db";
    std::filesystem::remove(file);
    {
        // The block destroys the preferences before the file is read below. The values are
        // declared first, so they outlive the preferences opened with them.
        PreferenceValues values;
        PreferenceFile preferences = *PreferenceFile::open(file, values);
        // Set after the open, which is given the same map. The entries cover text, a whole number
        // and a fraction.
        values = {{"PlayerProgress", game::toJson(playedProgress())},
                  {"photo_gridmap", keptPhoto()},
                  {"AppStoreInfoUpdateTime", 1766966400},
                  {"MasterVolume", 0.75f}};
        std::set<std::string> keys;
        for (const auto& [key, value] : values)
            keys.insert(key);
        preferences.save(keys, values).orThrow();
    }
    std::string bytes = readFile(file);
    std::filesystem::remove(file);
    return {bytes};
}

} // namespace

const std::filesystem::path& scratchFolder() {
    // Removed with the path itself at exit: a separate exit handler, registered before the path's destructor, would run
    // after it.
    struct Folder {
        std::filesystem::path path;
        explicit Folder(std::filesystem::path at) : path(std::move(at)) { std::filesystem::create_directories(path); }
        // A copy would delete the folder when destroyed, while the first one still uses it.
        Folder(const Folder&) = delete;
        Folder& operator=(const Folder&) = delete;
        ~Folder() {
            // The form with an error code does not throw for a file that cannot be removed; an
            // exception leaving a destructor would end the program.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    // Created at the first call. The process id keeps runs side by side out of each other's files.
    // A run that aborts skips this destructor and leaves its folder behind.
    static const Folder folder(std::filesystem::temp_directory_path() / fmt::format("dentworks-fuzz-{}", getpid()));
    return folder.path;
}

const std::vector<Reader>& readers() {
    // Built once and never changed: the caller compares iterators from separate calls and keeps
    // references to the tokens. A name is matched on the command line and becomes part of the
    // crash file's name, so it must be unique and fit for a file name. Tokens with zero bytes need
    // the s suffix, without which they would end at the first zero.
    static const std::vector<Reader> all{
        {.name = "save",
         .seeds =
             [] {
                 // The default record adds the lists while they are still empty, and gives the
                 // mutator a second text to splice from.
                 return std::vector<std::string>{game::toJson(playedProgress()), game::toJson(game::PlayerProgress())};
             },
         .read = [](std::string_view bytes) { readRecord<game::PlayerProgress>(bytes, "save"); },
         .tokens = {"{", "}", "[", "]", ",", ":", "\"", "null", "true", "-1", "2147483648", "1e400", "-0",
                    "\"\\u0000\"", "\"UnlockedCars\"", "\"slots\"", "\"CarCustomizations\"", "\"carpaint\"",
                    "99999999999"}},
        {.name = "times",
         .seeds = timeSeeds,
         .read = readTimes,
         .tokens = {"-", "+", ":", ".", "T", "Z", "9999", "0000", "99", "00", "24:00", "23:59:60", "10675199",
                    "2147483647", "9223372036854775807"}},
        {.name = "remote",
         .seeds = [] { return std::vector<std::string>{remoteFile()}; },
         .read =
             [](std::string_view bytes) {
                 // Catches only runtime errors. The JSON library's own exceptions are not among
                 // them, so one that escaped from a table would end the run.
                 try {
                     readRemoteTables(LocalRemoteConfig::read(bytes, "remote_config.json"));
                 } catch (const std::runtime_error&) { // The game logs it and keeps its own values.
                 }
             },
         .tokens = {"{", "}", "[", "]", ",", ":", "\"", "\\\"", "null", "false", "-1", "2147483648", "1e400", "0.5",
                    "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", "\"\\ud800\""}},
        {.name = "language",
         .seeds = languageSeeds,
         .read = readLanguage,
         .tokens = {"{",         "}",        "[",       "]",        "\"",      ",",     "\n",
                    "\r",        "\\",       "<",       ">",        "/>",      "&amp;", "&#",
                    "<![CDATA[", "\"data\"", "\"key\"", "\"text\"", "<String", "Keys",  "English"}},
        {.name = "image",
         .seeds = imageSeeds,
         .read = readImage,
         .tokens = {"IHDR", "IDAT", "IEND", "PLTE", "tRNS", "\xff\xd8", "\xff\xc0", "\xff\xc4", "\xff\xda", "\xff\xd9",
                    "====", "\x7f\xff\xff\xff", "\0\0\0\0"s, "\xff\xff\xff\xff"}},
        {.name = "store",
         .seeds = storeSeeds,
         .read = readStore,
         .tokens = {"<img src=\"", "=w240", "itemprop=\"name\"", "<span>", "</span>", "Current Version", "&#", ";", "&",
                    "details?id=", "/app/id", "\"", "{", "}", "[", "]", "null"}},
        {.name = "preferences",
         .seeds = preferenceSeeds,
         .read = readPreferences,
         .tokens = {"SQLite format 3", "\0\0\0\0"s, "\xff\xff\xff\xff", "\x0d", "\x05", "\x02", "\x0a", "preferences",
                    "CREATE TABLE"}},
    };
    return all;
}

} // namespace fuzz
