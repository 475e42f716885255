/*
 * Turns shader text into a `Shader`: lines that begin with one of three directives set its draw
 * state, add a property or paste in a file, and the rest is gathered as code. `load` keeps one
 * shared result for each name, while `parse` makes a new one with a `Parser`, which goes line by
 * line and calls itself for includes, so that declarations in an included file count as the
 * shader's own. A line that a reader refuses ends the whole parse with an exception.
 */
#include "engine/render/shader.hpp"

#include "engine/platform/files.hpp"
#include "engine/text/strings.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

namespace engine {
namespace {

using Kind = Shader::Property::Kind;
using Words = std::vector<std::string>;

constexpr std::pair<std::string_view, Kind> kindNames[] = {{"float", Kind::Float},     {"switch", Kind::Switch},
                                                           {"vector", Kind::Vector},   {"color", Kind::Color},
                                                           {"texture", Kind::Texture}, {"matrix", Kind::Matrix}};
constexpr std::pair<std::string_view, Blend> blendNames[] = {{"opaque", Blend::Opaque},
                                                             {"alpha", Blend::Alpha},
                                                             {"premultiplied", Blend::Premultiplied},
                                                             {"additive", Blend::Additive},
                                                             {"multiply", Blend::Multiply}};

// Compares exactly, case included. An unknown name gives nothing, which the readers turn into a
// malformed line.
template <class T, std::size_t N>
std::optional<T> lookUp(const std::pair<std::string_view, T> (&table)[N], std::string_view name) {
    const auto found = std::ranges::find(table, name, &std::pair<std::string_view, T>::first);
    return found != std::end(table) ? std::optional(found->second) : std::nullopt;
}

// Leaves out the comment: `#state  order 5 // late` gives three words. Two spaces in a row make an
// empty word, which is erased so that the word counts checked below hold.
Words wordsOf(std::string_view line) {
    Words words = split(trim(line.substr(0, line.find("//"))), ' ');
    std::erase(words, "");
    return words;
}

std::string readShaderFile(const std::string& file) {
    Result<std::string> text = Files::readAsset("shaders/" + file);
    if (!text)
        throw std::runtime_error(fmt::format("There is no shader file \"{}\"", file));
    return *text;
}

// Writes straight into the shader it is given, which must outlive it. One parser serves a shader
// and all its includes, since `included_` has to span them.
class Parser {
public:
    explicit Parser(Shader& shader) : shader_(shader) {}

    void read(std::string_view text) {
        for (const std::string& line : split(text, '\n')) {
            const Words words = wordsOf(line);
            if (!readLine(words, line))
                throw std::runtime_error(fmt::format("Shader \"{}\" has a malformed line: {}", shader_.name, line));
        }
    }

private:
    bool readLine(const Words& words, const std::string& line) {
        const std::string_view first = words.empty() ? std::string_view() : words[0];
        if (first == "#property")
            return readProperty(words);
        if (first == "#state")
            return readState(words);
        if (first == "#include")
            return readInclude(words);
        // The line goes in whole, comment and indentation too; only the words were stripped.
        shader_.code += line + '\n';
        return true;
    }

    bool readProperty(const Words& words) {
        constexpr std::size_t firstNumber = 3;
        const std::optional<Kind> kind = words.size() >= firstNumber ? lookUp(kindNames, words[1]) : std::nullopt;
        const std::size_t numbers = kind == Kind::Matrix ? 0 : 4;
        // At most four numbers may follow the name, and none for a matrix. A name that is declared
        // twice, even by an include, is refused.
        if (!kind || words.size() > firstNumber + numbers || shader_.properties.size() == Shader::maxProperties ||
            shader_.findProperty(words[2]))
            return false;
        // Numbers that are left out keep these values: a texture declared with just `2` starts as
        // (2, 1, 0, 0).
        Vec4 initial = kind == Kind::Texture ? Vec4(1, 1, 0, 0) : Vec4(0);
        for (std::size_t i = firstNumber; i < words.size(); ++i) {
            const std::optional<float> number = parseFloat(words[i]);
            if (!number)
                return false;
            initial[i - firstNumber] = *number;
        }
        // Slots follow the order of declaration: a color, a matrix and a float get 0, 1 and 5, and
        // `slotCount` ends at 6.
        const Shader::Property& added = shader_.properties.emplace_back(words[2], *kind, initial, shader_.slotCount);
        shader_.slotCount += added.slots();
        return true;
    }

    bool readState(const Words& words) {
        if (words.size() != 3)
            return false;
        DrawState& state = shader_.state;
        const std::string& key = words[1];
        // The value is read both ways, and the key decides which reading must have succeeded. A
        // later line for the same key wins.
        const std::optional<Blend> blend = lookUp(blendNames, words[2]);
        const std::optional<int> number = parseInt(words[2]);
        if (key == "blend" && blend)
            state.blend = *blend;
        else if (key == "twoSided" && number)
            state.twoSided = *number != 0;
        else if (key == "depthTest" && number)
            state.depthTest = *number != 0;
        else if (key == "depthWrite" && number)
            state.depthWrite = *number != 0;
        else if (key == "depthBias" && number)
            state.depthBias = *number;
        else if (key == "order" && number)
            state.order = *number;
        else
            return false;
        return true;
    }

    bool readInclude(const Words& words) {
        if (words.size() != 2)
            return false;
        const std::string file = replaceAll(words[1], "\"", "");
        // Noted before it is read, so that files that include each other come to an end. A repeat
        // pastes nothing and is no error.
        if (included_.insert(file).second)
            read(readShaderFile(file));
        return true;
    }

    Shader& shader_;
    std::set<std::string> included_;
};

} // namespace

std::shared_ptr<const Shader> Shader::load(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Shader>> loaded;
    // Held through reading and parsing, so a second caller for the same name waits and gets the
    // first one's result.
    const std::lock_guard lock(mutex);
    // If parsing throws, this entry stays null and the next call tries again.
    std::shared_ptr<const Shader>& shader = loaded[name];
    if (!shader)
        shader = std::make_shared<const Shader>(parse(name, readShaderFile(name + ".glsl")));
    return shader;
}

Shader Shader::parse(std::string name, std::string_view text) {
    Shader shader{.name = std::move(name)};
    Parser(shader).read(text);
    return shader;
}

// Points into `properties`, so the result holds only until that list changes. Null for an unknown
// name.
const Shader::Property* Shader::findProperty(std::string_view propertyName) const {
    const auto found = std::ranges::find(properties, propertyName, &Property::name);
    return found != properties.end() ? &*found : nullptr;
}

} // namespace engine
