/*
 * Reads JSON records through Field handles, which pair a pointer into the parsed tree with a path
 * for messages. Field::read owns the tree for one call, and operator[] notes the members that the
 * callback asks for. A failed check throws a Refusal, which read turns into a Failure. Once the
 * callback returns, refuseUnread walks the tree and refuses members that were not noted.
 */
#include "content/cars/record_reader.hpp"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <unordered_set>

namespace content {

using namespace engine;
using Json = nlohmann::json;

struct Field::Document {
    Json root;
    // Members are known by their address, which holds as long as `root` is not changed. Asking for
    // a missing member adds a null, which matches nothing.
    std::unordered_set<const void*> asked;
};

namespace {

struct Refusal {
    std::string complaint;
};

// A missing value reads as JSON null, so the kind checks fail on it and refuse() reports it as
// missing.
const Json& jsonAt(const void* value) {
    static const Json missing;
    return value ? *static_cast<const Json*>(value) : missing;
}

} // namespace

Result<> Field::read(std::string_view file, std::string_view text, const std::function<void(const Field&)>& read) {
    try {
        // Lives for this call alone, so a Field must not be kept after the callback returns.
        Document document{Json::parse(text, nullptr, true, true)};
        const Field root(document, &document.root, "");
        read(root);
        root.refuseUnread();
        return {};
    } catch (const Json::exception& error) {
        const std::string_view what = error.what();
        // The library's message opens with a bracketed id and a space, which are cut off. Without
        // a space, npos + 1 wraps to 0 and the whole text stays.
        return Failure{fmt::format("{}: {}", file, what.substr(what.find(' ') + 1))};
    } catch (const Refusal& refusal) {
        return Failure{fmt::format("{}: {}", file, refusal.complaint)};
    }
}

Field Field::operator[](const std::string& name) const {
    const Json& json = jsonAt(value_);
    if (value_ && !json.is_object())
        refuse("must be a section in braces");
    const Json* member = json.contains(name) ? &json[name] : nullptr;
    document_->asked.insert(member);
    return child(member, name);
}

float Field::number(float low, float high) const {
    const Json& json = jsonAt(value_);
    if (!json.is_number() || json.get<float>() < low || json.get<float>() > high)
        refuse(fmt::format("must be a number from {:g} to {:g}", low, high));
    return json.get<float>();
}

int Field::integer(int low, int high) const {
    const Json& json = jsonAt(value_);
    // Compared as double, so that a value too large for int is refused before the conversion. 3.0
    // is refused as well, since it is stored as a float.
    if (!json.is_number_integer() || json.get<double>() < low || json.get<double>() > high)
        refuse(fmt::format("must be a whole number from {} to {}", low, high));
    return json.get<int>();
}

bool Field::flagOr(bool fallback) const {
    // A null written in the file is present, so it is refused and does not give the fallback.
    if (value_ && !jsonAt(value_).is_boolean())
        refuse("must be true or false");
    return value_ ? jsonAt(value_).get<bool>() : fallback;
}

std::string Field::text() const {
    if (!jsonAt(value_).is_string())
        refuse("must be text in quotes");
    return jsonAt(value_).get<std::string>();
}

Color Field::color() const {
    const std::optional<Color> color = Color::parse(text());
    if (!color)
        refuse("must be a colour such as \"#1F5FBF\"");
    return *color;
}

Vec2 Field::point(float limit) const {
    if (!jsonAt(value_).is_array() || jsonAt(value_).size() != 2)
        refuse("must be two numbers in brackets");
    const std::vector<Field> parts = items();
    return {parts[0].number(-limit, limit), parts[1].number(-limit, limit)};
}

std::vector<Vec2> Field::points(int atLeast) const {
    std::vector<Vec2> points;
    for (const Field& item : items(atLeast)) {
        points.push_back(item.point());
        // Only neighbours are compared: a list may come back to an earlier point.
        if (points.size() > 1 && points.back() == points[points.size() - 2])
            item.refuse("repeats the point before it");
    }
    return points;
}

std::vector<Field> Field::items(int atLeast) const {
    const Json& json = jsonAt(value_);
    if (value_ && !json.is_array())
        refuse("must be a list in brackets");
    if (std::ssize(json) < atLeast)
        refuse(fmt::format("must list at least {}", atLeast));
    std::vector<Field> items;
    for (const Json& item : json)
        items.push_back({*document_, &item, fmt::format("{}[{}]", path_, items.size())});
    return items;
}

void Field::refuse(std::string_view complaint) const {
    throw Refusal{fmt::format("{} {}", path_.empty() ? "the record" : path_, value_ ? complaint : "is missing")};
}

Field Field::child(const void* value, const std::string& name) const {
    return {*document_, value, path_.empty() ? name : path_ + "." + name};
}

void Field::refuseUnread() const {
    const Json& json = jsonAt(value_);
    // Items need no asking of their own, but the members inside them do.
    if (json.is_array())
        for (const Field& item : items())
            item.refuseUnread();
    if (!json.is_object())
        return;
    for (const auto& [name, value] : json.items()) {
        const Field member = child(&value, name);
        if (!document_->asked.contains(&value))
            member.refuse("is not a known field");
        member.refuseUnread();
    }
}

} // namespace content
