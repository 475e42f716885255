#pragma once

#include "engine/render/gl/handles.hpp"
#include "engine/render/shader.hpp"

#include <compare>

namespace engine::gl {

/// What a draw asks of a shader, whatever its material. Each becomes the macro of its name.
struct Features {
    bool simple = false;      ///< SIMPLE: the cheap form.
    bool fog = false;         ///< FOG.
    std::uint8_t shadows = 0; ///< SHADOWS: 0 for none, 1 for hard, 2 for soft.
    std::uint8_t lamps = 0;   ///< LAMPS: how many point and spot lights there is room for.

    auto operator<=>(const Features&) const = default;
};

/// One variant of a shader, ready to draw with.
class Program {
public:
    static constexpr GLuint frameBlockBinding = 0;

    // Where the uniforms are; -1 for one that the variant does not use.
    GLint properties = -1;
    GLint lamps = -1;
    GLint reflectionShare = -1;

    /// Bit n of `present` says that property n is a texture that is set or a switch that is on. A variant that does not
    /// compile logs an error and is not valid.
    Program(const Shader& shader, Features features, std::uint64_t present);
    ~Program() { glDeleteProgram(name_); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool isValid() const { return valid_; }
    void use() const { glUseProgram(name_); }

private:
    void findUniforms(const Shader& shader, std::uint64_t present);

    GLuint name_ = glCreateProgram();
    bool valid_ = false;
};

} // namespace engine::gl
