/*
 * Turns records into JSON text and back, guided by the field lists in record_fields.hpp. `Writer`
 * appends straight to a string, while `Reader` walks a parsed document and checks each value
 * before storing it. A value that does not fit throws a `Refusal`, which `fromJson` catches and
 * returns as a failure, so the exception does not reach callers.
 */
#include "game/state/save/record_json.hpp"

#include "game/state/save/record_fields.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game {
namespace {

using Json = nlohmann::json;

// Tells lists from records by whether an element can be added at the end, so both vectors and
// deques count.
template <class T>
concept List = requires(T list) {
    list.emplace_back();
};

/// Writes by hand, to keep the keys in order and each float in its own shortest form.
class Writer {
public:
    std::string text;

    template <class T>
    void write(const T& value) {
        // `bool` is integral too, and is written as true or false.
        if constexpr (std::is_enum_v<T>)
            write(static_cast<int>(value));
        else if constexpr (std::floating_point<T>)
            text += fmt::to_string(std::isfinite(value) ? value : 0);
        else if constexpr (std::integral<T>)
            text += fmt::to_string(value);
        else if constexpr (std::same_as<T, std::string>)
            text += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
        else if constexpr (List<T>)
            writeList(value);
        else
            writeRecord(value);
    }

private:
    // For 1 and 2 the text grows as "[", "[1", "[1," and "[1,2]".
    void writeList(const auto& list) {
        text += '[';
        for (const auto& element : list) {
            separateFrom('[');
            write(element);
        }
        text += ']';
    }

    template <class Record>
    void writeRecord(const Record& record) {
        text += '{';
        Fields<Record>::forEach(record, [this](const char* key, const auto& value) {
            separateFrom('{');
            // Keys go in without escaping, which holds as long as they are C++ member names.
            text.append("\"").append(key).append("\":");
            write(value);
        });
        text += '}';
    }

    // The text ends in the opening bracket only before the first element, as no written value ends
    // in one: a string ends in its quote, a nested list or record in its closing bracket.
    void separateFrom(char opening) {
        if (text.back() != opening)
            text += ',';
    }
};

/// Goes only as deep as the records do, however deep the text is.
class Reader {
public:
    struct Refusal {
        std::string reason;
    };

    void read(const Json& json, bool& value) {
        require(json.is_boolean(), "true or false");
        value = json.get<bool>();
    }
    void read(const Json& json, int& value) {
        // Read as a double, which holds every `int` exactly, so 24.0 is taken as 24 and 24.5 is
        // refused. The range is checked before the cast, because casting a number outside it is
        // undefined.
        const double number = numberWithin(json, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        require(number == std::trunc(number), "a whole number");
        value = static_cast<int>(number);
    }
    void read(const Json& json, float& value) {
        // The shortest text of the largest float reads as a slightly larger double.
        constexpr double largest = 3.4028235e38;
        // A number at this bound still rounds to the largest float, not to infinity.
        value = static_cast<float>(numberWithin(json, -largest, largest));
    }
    void read(const Json& json, double& value) {
        value = numberWithin(json, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
    }
    void read(const Json& json, std::string& value) {
        require(json.is_string(), "a text");
        value = json.get_ref<const std::string&>();
    }

    // Takes what the overloads above do not: enums, lists and records. A new kind of number needs
    // an overload of its own, or it would be treated as a record and not compile.
    template <class T>
    void read(const Json& json, T& value) {
        if constexpr (std::is_enum_v<T>) {
            int number = 0;
            read(json, number);
            value = static_cast<T>(number);
        } else if constexpr (List<T>) {
            require(json.is_array(), "a list");
            // Each element starts from its type's defaults, so a key missing from it does not take
            // a value from the default list.
            value.clear();
            for (const Json& element : json)
                read(element, value.emplace_back());
        } else {
            require(json.is_object(), "an object");
            Fields<T>::forEach(value, [&](const char* key, auto& field) { readMember(json, key, field); });
        }
    }

private:
    void readMember(const Json& object, const char* key, auto& field) {
        const auto member = object.find(key);
        if (member == object.end())
            return;
        // The path names the field in a refusal, as in "SettingsData.fps is not a whole number".
        // List positions are not part of it. After a refusal the path is not unwound, so a
        // `Reader` serves one read.
        path_.push_back(key);
        read(*member, field);
        path_.pop_back();
    }

    double numberWithin(const Json& json, double low, double high) const {
        require(json.is_number(), "a number");
        const auto number = json.get<double>();
        require(number >= low && number <= high, "within range");
        return number;
    }

    void require(bool holds, const char* what) const {
        if (!holds)
            throw Refusal{
                fmt::format("{} is not {}", path_.empty() ? "it" : fmt::to_string(fmt::join(path_, ".")), what)};
    }

    std::vector<const char*> path_;
};

} // namespace

template <class Record>
std::string toJson(const Record& record) {
    Writer writer;
    writer.write(record);
    // A member of a local is not moved implicitly; without the move the whole text would be
    // copied.
    return std::move(writer.text);
}

template <class Record>
engine::Result<Record> fromJson(std::string_view text) {
    // With exceptions turned off, bad JSON comes back as a discarded value.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded())
        return engine::Failure{"it is not JSON"};
    try {
        // Filled apart from anything the caller holds, so a refusal halfway leaves no partly read
        // record behind.
        Record record;
        Reader().read(json, record);
        return record;
    } catch (const Reader::Refusal& refusal) {
        return engine::Failure{refusal.reason};
    }
}

// The templates are defined in this source file alone, so a record type used elsewhere needs a
// line below, or the program does not link.
#define STORED_AS_JSON(Record)                                                                                         \
    template std::string toJson(const Record&);                                                                        \
    template engine::Result<Record> fromJson(std::string_view)

STORED_AS_JSON(PlayerProgress);
STORED_AS_JSON(InterstitialTimerData);
STORED_AS_JSON(InterstitialTriggersData);
STORED_AS_JSON(BotSettingsData);
STORED_AS_JSON(LevelProgressSettingsData);
STORED_AS_JSON(CarSpawnSettingsData);
STORED_AS_JSON(AdsBundleData);
STORED_AS_JSON(ArenaSettingsData);
STORED_AS_JSON(CarRewardUnlockDataHolder);
STORED_AS_JSON(FastStartEvironmentData);
STORED_AS_JSON(MultipleBotsFinishDistance);
STORED_AS_JSON(ScenarioRacesSettingsData);
STORED_AS_JSON(ScreenResolutionVariantData);
STORED_AS_JSON(SevenDaysRewardSettingsData);
STORED_AS_JSON(TimeLimitedEventsData);

} // namespace game
