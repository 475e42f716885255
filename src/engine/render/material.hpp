#pragma once

#include "engine/math/color.hpp"
#include "engine/render/identity.hpp"
#include "engine/render/shader.hpp"

namespace engine {

class Texture;

/// A shader and values for its named properties. Any name can be set and read back; one that was never set reads as
/// the shader's default, or else as zero. Each shader lists its properties at the top of its file:
///
/// - "standard": any lit surface; "terrain": up to four blended ground textures
/// - "car_paint", "glass", "lamp"
/// - "unlit" (opaque), "unlit_alpha", "unlit_additive", "particle_lit", "glyph" (distance-field text in the world)
/// - "banner": a waving cloth with a picture thrown onto it from a box
///
/// All take "_Color" and "_MainTex".
class Material {
public:
    std::string name; ///< A copy keeps it.
    DrawState state;

    /// Throws for an unknown shader.
    explicit Material(const std::string& shader = "standard");
    explicit Material(std::shared_ptr<const Shader> shader);
    /// A new material of a shader, with its "_Color".
    static std::shared_ptr<Material> create(const std::string& shader = "standard", Color color = Color::white);
    /// A new "standard" material.
    static std::shared_ptr<Material> lit(Color color, float smoothness = 0.3f, float metal = 0);
    /// Textures are shared with the copy.
    std::shared_ptr<Material> copy() const { return std::make_shared<Material>(*this); }

    const std::shared_ptr<const Shader>& shader() const { return shader_; }
    /// Whether the shader declares the property or it has been set.
    bool has(std::string_view property) const;

    float getFloat(std::string_view property) const { return getVector(property).x; }
    Color getColor(std::string_view property) const { return Color::fromVector(getVector(property)); }
    Vec4 getVector(std::string_view property) const;
    std::shared_ptr<Texture> getTexture(std::string_view property) const;
    Vec2 getTextureScale(std::string_view property) const;
    Vec2 getTextureOffset(std::string_view property) const;
    /// Identity for a matrix that the shader declares and no one has set; zero for a name it does not know.
    Mat4 getMatrix(std::string_view property) const;

    Material& setFloat(std::string_view property, float value) { return setVector(property, {value, 0, 0, 0}); }
    Material& setColor(std::string_view property, Color color) { return setVector(property, color.toVector()); }
    Material& setVector(std::string_view property, Vec4 value);
    Material& setTexture(std::string_view property, std::shared_ptr<Texture> texture);
    // A texture is read at uv * scale + offset.
    Material& setTextureScale(std::string_view property, Vec2 scale);
    Material& setTextureOffset(std::string_view property, Vec2 offset);
    Material& setMatrix(std::string_view property, const Mat4& value);

    Color color() const { return getColor("_Color"); }
    Material& setColor(Color color) { return setColor("_Color", color); }
    std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
    Material& setMainTexture(std::shared_ptr<Texture> texture) { return setTexture("_MainTex", std::move(texture)); }

    /// Grows with each change of a property.
    std::uint32_t version() const { return version_; }
    const Identity& identity() const { return identity_; }

private:
    struct Value {
        std::string property;
        Vec4 numbers; ///< Of a texture, its scale and offset.
        std::shared_ptr<Texture> texture;
        std::shared_ptr<const Mat4> matrix; ///< Only for a matrix, which few materials have; a copy shares it.
    };

    const Value* find(std::string_view property) const;
    Value& edit(std::string_view property);

    std::shared_ptr<const Shader> shader_;
    std::vector<Value> values_;
    std::uint32_t version_ = 0;
    Identity identity_;
};

} // namespace engine
