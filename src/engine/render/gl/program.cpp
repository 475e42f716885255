/*
 * Builds one variant of a shader as GLSL text, compiles it and looks up its uniforms. The features
 * and the material's properties become macros in front of the shader's code, and the same text is
 * compiled twice, with VERTEX or FRAGMENT defined. Compile messages are collected but logged only
 * if linking fails. After a successful link the samplers are tied to their texture units once,
 * since a program keeps those values.
 */
#include "engine/render/gl/program.hpp"

#include "engine/core/log.hpp"

#include <array>

namespace engine::gl {
namespace {

using Kind = Shader::Property::Kind;

// Lets the shader's code use a property by name while the values travel in one array. A float
// `_Cutoff` in slot 3 becomes `#define _Cutoff properties[3].x`. A texture `_MainTex` in slot 0
// becomes a sampler, with `_MainTex_Tiling` for `properties[0]`, and `HAS_MainTex` if it is
// present.
std::string declareProperty(const Shader::Property& property, bool present) {
    const std::string presence = present ? fmt::format("#define HAS{}\n", property.name) : "";
    const int slot = property.slot;
    if (property.kind == Kind::Texture)
        return fmt::format("{0}uniform sampler2D {1};\n#define {1}_Tiling properties[{2}]\n", presence, property.name,
                           slot);
    // A matrix fills four slots in a row, one for each column.
    if (property.kind == Kind::Matrix)
        return fmt::format("#define {} mat4(properties[{}], properties[{}], properties[{}], properties[{}])\n",
                           property.name, slot, slot + 1, slot + 2, slot + 3);
    const bool isScalar = property.kind == Kind::Float || property.kind == Kind::Switch;
    return fmt::format("{}#define {} properties[{}]{}\n", presence, property.name, slot, isScalar ? ".x" : "");
}

std::string declarations(const Shader& shader, Features features, std::uint64_t present) {
    // The `:d` writes a bool as 0 or 1, which the preprocessor can test, and not as true or false.
    std::string text = fmt::format("precision highp float;\nprecision highp int;\n"
                                   "#define SIMPLE {:d}\n#define FOG {:d}\n#define SHADOWS {}\n#define LAMPS {}\n",
                                   features.simple, features.fog, features.shadows, features.lamps);
    if (!shader.properties.empty())
        text += fmt::format("uniform vec4 properties[{}];\n", shader.slotCount);
    for (std::size_t i = 0; i < shader.properties.size(); ++i)
        text += declareProperty(shader.properties[i], present >> i & 1);
    return text;
}

// Cuts a log off after 2047 characters, which leaves room for the closing zero.
std::string readLog(decltype(glGetShaderInfoLog) read, GLuint object) {
    std::array<char, 2048> text{};
    read(object, text.size(), nullptr, text.data());
    return text.data();
}

/// Gives what the compiler had to say.
std::string attachStage(GLuint program, GLenum stage, const std::string& body) {
    // GLSL wants `#version` before anything else, so this piece goes ahead of the declarations.
    const char* opening =
        stage == GL_VERTEX_SHADER ? "#version 300 es\n#define VERTEX\n" : "#version 300 es\n#define FRAGMENT\n";
    const std::array pieces{opening, body.c_str()};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, pieces.size(), pieces.data(), nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    const std::string messages = readLog(glGetShaderInfoLog, shader);
    // The shader is only marked here; it lives on until the program it is attached to lets go of
    // it.
    glDeleteShader(shader);
    return messages;
}

} // namespace

Program::Program(const Shader& shader, Features features, std::uint64_t present) {
    const std::string body = declarations(shader, features, present) + shader.code;
    std::string messages = attachStage(name_, GL_VERTEX_SHADER, body);
    messages += attachStage(name_, GL_FRAGMENT_SHADER, body);
    glLinkProgram(name_);
    GLint linked = GL_FALSE;
    glGetProgramiv(name_, GL_LINK_STATUS, &linked);
    // A stage that failed to compile also makes the link fail, so this one check covers both.
    valid_ = linked;
    if (valid_)
        findUniforms(shader, present);
    else
        Log::error("Shader \"{}\" does not compile: {}{}", shader.name, messages, readLog(glGetProgramInfoLog, name_));
}

void Program::findUniforms(const Shader& shader, std::uint64_t present) {
    // `glUniform1i` writes to the program in use, so this has to come first.
    use();
    properties = glGetUniformLocation(name_, "properties");
    lamps = glGetUniformLocation(name_, "lamps");
    reflectionShare = glGetUniformLocation(name_, "reflectionShare");
    if (const GLuint block = glGetUniformBlockIndex(name_, "Frame"); block != GL_INVALID_INDEX)
        glUniformBlockBinding(name_, block, frameBlockBinding);

    const auto assignUnit = [this](const char* sampler, int unit) {
        // A sampler that the variant does not use has location -1, which OpenGL ignores.
        glUniform1i(glGetUniformLocation(name_, sampler), unit);
    };
    assignUnit("shadowMap", ShadowUnit);
    assignUnit("reflectionMap", ReflectionUnit);
    assignUnit("noiseMap", NoiseUnit);
    // Units go to the textures that are present, in property order and without gaps. If properties
    // 0 and 2 are present and 1 is not, they get units 4 and 5, and textures must be bound by the
    // same count.
    int unit = FirstMaterialUnit;
    for (std::size_t i = 0; i < shader.properties.size(); ++i)
        if (shader.properties[i].kind == Kind::Texture && (present >> i & 1))
            assignUnit(shader.properties[i].name.c_str(), unit++);
}

} // namespace engine::gl
