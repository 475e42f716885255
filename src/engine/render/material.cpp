/*
 * Stores only the properties that were set, in a short list searched by name; reading falls back
 * to what the shader declares. Every setter goes through `edit`, which finds or adds the entry and
 * raises the version. One entry can hold numbers, a texture and a matrix side by side, so setting
 * one leaves the others alone.
 */
#include "engine/render/material.hpp"

#include <algorithm>

namespace engine {
namespace {

constexpr Vec4 plainTiling{1, 1, 0, 0};

} // namespace

Material::Material(const std::string& shader) : Material(Shader::load(shader)) {}

// `name` and `state` are declared before `shader_`, so they are read before the pointer is moved
// away.
Material::Material(std::shared_ptr<const Shader> shader)
    : name(shader->name), state(shader->state), shader_(std::move(shader)) {}

std::shared_ptr<Material> Material::create(const std::string& shader, Color color) {
    auto material = std::make_shared<Material>(shader);
    material->setColor(color);
    return material;
}

std::shared_ptr<Material> Material::lit(Color color, float smoothness, float metal) {
    auto material = create("standard", color);
    material->setFloat("_Glossiness", smoothness).setFloat("_Metal", metal);
    return material;
}

bool Material::has(std::string_view property) const {
    return find(property) || shader_->findProperty(property);
}

Vec4 Material::getVector(std::string_view property) const {
    if (const Value* value = find(property))
        return value->numbers;
    const Shader::Property* declared = shader_->findProperty(property);
    return declared ? declared->initial : Vec4(0);
}

std::shared_ptr<Texture> Material::getTexture(std::string_view property) const {
    const Value* value = find(property);
    return value ? value->texture : nullptr;
}

// An unknown name reads as zero elsewhere, but a scale of zero would shrink the whole texture to
// one point.
Vec2 Material::getTextureScale(std::string_view property) const {
    return has(property) ? getVector(property) : plainTiling;
}

Vec2 Material::getTextureOffset(std::string_view property) const {
    const Vec4 tiling = getVector(property);
    return {tiling.z, tiling.w};
}

Mat4 Material::getMatrix(std::string_view property) const {
    // An entry set only as numbers or a texture has no matrix and falls through to the
    // declaration.
    if (const Value* value = find(property); value && value->matrix)
        return *value->matrix;
    const Shader::Property* declared = shader_->findProperty(property);
    return declared && declared->kind == Shader::Property::Kind::Matrix ? Mat4(1) : Mat4(0);
}

Material& Material::setMatrix(std::string_view property, const Mat4& value) {
    // Makes a new matrix instead of writing into the old one, which a copied material may share.
    edit(property).matrix = std::make_shared<const Mat4>(value);
    return *this;
}

Material& Material::setVector(std::string_view property, Vec4 value) {
    edit(property).numbers = value;
    return *this;
}

Material& Material::setTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    edit(property).texture = std::move(texture);
    return *this;
}

Material& Material::setTextureScale(std::string_view property, Vec2 scale) {
    return setVector(property, Vec4(scale, getTextureOffset(property)));
}

// On a name neither declared nor set, an offset of (0.5, 0) is stored as (1, 1, 0.5, 0).
Material& Material::setTextureOffset(std::string_view property, Vec2 offset) {
    return setVector(property, Vec4(getTextureScale(property), offset));
}

const Material::Value* Material::find(std::string_view property) const {
    const auto found = std::ranges::find(values_, property, &Value::property);
    return found != values_.end() ? &*found : nullptr;
}

// The reference holds only until another property is added, which may move the list.
Material::Value& Material::edit(std::string_view property) {
    ++version_;
    const auto found = std::ranges::find(values_, property, &Value::property);
    if (found != values_.end())
        return *found;
    // A new entry starts from the shader's default, so setting just a texture keeps the declared
    // tiling; undeclared names start with scale 1 and offset 0.
    return values_.emplace_back(std::string(property), has(property) ? getVector(property) : plainTiling);
}

} // namespace engine
