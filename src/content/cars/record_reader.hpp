#pragma once

#include "engine/core/result.hpp"
#include "engine/math/color.hpp"
#include "engine/text/enum_names.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace content {

/// One value of a hand-written record: JSON in which comments are allowed. A value that is missing, of the wrong kind
/// or out of range ends the reading, with the file and the field named.
class Field {
public:
    /// Runs `read` on the record's root. A field that `read` never asked for is a failure too: it is a misspelling.
    static engine::Result<> read(std::string_view file, std::string_view text,
                                 const std::function<void(const Field& root)>& read);

    /// A member, which may be missing.
    Field operator[](const std::string& name) const;
    /// False for a missing member.
    explicit operator bool() const { return value_ != nullptr; }

    float number(float low, float high) const;
    float numberOr(float fallback, float low, float high) const { return *this ? number(low, high) : fallback; }
    int integer(int low, int high) const;
    bool flagOr(bool fallback) const;
    std::string text() const;
    /// As "#RRGGBB".
    engine::Color color() const;
    /// Two numbers, each within `limit` of zero.
    engine::Vec2 point(float limit = 20) const;
    std::vector<engine::Vec2> points(int atLeast) const;
    /// The items of a list. A missing list counts as empty.
    std::vector<Field> items(int atLeast = 0) const;

    /// One of the names in the enum's table.
    template <engine::NamedEnum Enum>
    Enum choice() const {
        if (const auto value = engine::parseEnum<Enum>(text()))
            return *value;
        std::string names;
        for (const auto& row : enumNames(Enum{}))
            names.append(names.empty() ? "" : ", ").append(row.name);
        refuse("must be one of " + names);
    }
    template <engine::NamedEnum Enum>
    Enum choiceOr(Enum fallback) const {
        return *this ? choice<Enum>() : fallback;
    }

    /// Ends the reading. `complaint` follows the field's name: "must lie ahead of the rear axle".
    [[noreturn]] void refuse(std::string_view complaint) const;

private:
    struct Document;

    Field(Document& document, const void* value, std::string path)
        : document_(&document), value_(value), path_(std::move(path)) {}

    Field child(const void* value, const std::string& name) const;
    void refuseUnread() const;

    Document* document_;
    const void* value_; ///< A JSON value, whose type would make this header slow to compile.
    std::string path_;
};

} // namespace content
