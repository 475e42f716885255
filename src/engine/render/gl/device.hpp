#pragma once

#include "engine/render/frame_stats.hpp"
#include "engine/render/gl/asset_cache.hpp"
#include "engine/render/gl/frame_values.hpp"
#include "engine/render/gl/program.hpp"
#include "engine/render/gl/texture_store.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

#include <map>

namespace engine::gl {

/// One placing of a mesh.
struct Instance {
    glm::mat3x4 rows{1}; ///< The top three rows of its matrix.
    Vec4 tint{1};
};

struct Range {
    int first = 0;
    int count = 0;
};

/// Draws meshes with materials on whichever surface is bound, and keeps their uploaded forms.
class Device {
public:
    TextureStore textures;
    DrawCount drawn; ///< Grows until it is reset.

    Device();

    void setFrame(const FrameValues& values);
    /// What the following draws pick their instances from.
    void setInstances(std::span<const Instance> instances);
    /// `mirrored` is for instances whose matrix turns the winding round.
    void setState(const DrawState& state, bool mirrored = false);
    /// `mainTexture`, if any, stands in for "_MainTex". Null if the shader is broken: then draw nothing.
    const Program* setMaterial(const Material& material, Features features = {}, const Texture* mainTexture = nullptr);

    void draw(const Mesh& mesh, Range indices, Range instances = {0, 1});
    /// Covers the viewport with UVs 0..1, ignoring depth unless the state tests it. It replaces the instances.
    void drawCover(const Material& material, const DrawState& state, Features features = {},
                   const Texture* mainTexture = nullptr);

    /// Frees what belonged to assets that are gone.
    void sweep();

private:
    struct UploadedMesh {
        VertexArray array;
        std::array<Buffer, Mesh::StreamCount> buffers;
        std::array<std::uint32_t, Mesh::StreamCount> streamVersions{};
        std::optional<std::uint32_t> version;
        bool drawable = false;
    };

    struct ShaderVariants {
        std::shared_ptr<const Shader> shader;
        Features understood; ///< Non-zero for those that its code mentions; the others make no new variant.
        std::map<std::pair<Features, std::uint64_t>, Program> programs;
    };

    /// A material's values in the order of its shader's properties.
    struct PackedMaterial {
        std::optional<std::uint32_t> version;
        ShaderVariants* variants = nullptr;
        std::vector<Vec4> numbers;
        std::vector<const Texture*> textures;
        std::uint64_t present = 0;
        int mainTextureIndex = -1;
    };

    void upload(const Mesh& mesh, UploadedMesh& uploaded);
    const PackedMaterial& pack(const Material& material);
    ShaderVariants& variantsOf(const std::shared_ptr<const Shader>& shader);

    AssetCache<UploadedMesh> meshes_;
    AssetCache<PackedMaterial> materials_;
    std::unordered_map<const Shader*, ShaderVariants> shaders_;
    Buffer frameBuffer_;
    Buffer instanceBuffer_;
    Mesh cover_;
};

} // namespace engine::gl
