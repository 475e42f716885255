/*
 * Keeps meshes and materials in the form OpenGL needs and issues the draw calls. The kept form of
 * a mesh or material remembers the version it was made from, so that it is renewed only after a
 * change. A caller sets the frame, instances, material and state before draw; drawCover does all
 * of these but the frame itself. Sweeping covers meshes, materials and textures, while shaders and
 * their variants stay.
 */
#include "engine/render/gl/device.hpp"

#include "engine/core/log.hpp"
#include "engine/text/strings.hpp"

namespace engine::gl {
namespace {

// A mesh's streams are the attributes of their own numbers; an instance's vectors follow.
constexpr GLuint firstInstanceAttribute = Mesh::Triangles;
// Three rows and a tint make 64 bytes, or 4 attributes of 16. Instance must stay a whole number of
// Vec4s.
constexpr GLuint instanceAttributeCount = sizeof(Instance) / sizeof(Vec4);

const void* byteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

void setEnabled(GLenum capability, bool enabled) {
    (enabled ? glEnable : glDisable)(capability);
}

void setBlend(Blend blend) {
    setEnabled(GL_BLEND, blend != Blend::Opaque);
    switch (blend) {
    case Blend::Opaque:
        break;
    case Blend::Alpha:
        // Alpha has factors of its own so that it adds up as coverage: 0.5 over 0.5 gives 0.5 +
        // 0.5 * 0.5 = 0.75.
        return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case Blend::Premultiplied:
        return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case Blend::Additive:
        return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    case Blend::Multiply:
        return glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    }
}

} // namespace

Device::Device() {
    glDisable(GL_DITHER);
    glDepthFunc(GL_LEQUAL);
    // What a mesh without the stream gets.
    glVertexAttrib3f(Mesh::Normals, 0, 1, 0);
    glVertexAttrib4f(Mesh::Tangents, 1, 0, 0, 1);
    glVertexAttrib4f(Mesh::Colors, 1, 1, 1, 1);

    // One clockwise triangle that overshoots the viewport: at the right edge, x = 1, it is halfway
    // along and u is 1. It has no diagonal seam, as two triangles would.
    cover_.setVertices({{-1, -1, 0}, {-1, 3, 0}, {3, -1, 0}});
    cover_.setUvs({{0, 0}, {0, 2}, {2, 0}});
    cover_.setTriangles({0, 1, 2});
}

void Device::setFrame(const FrameValues& values) {
    glBindBufferBase(GL_UNIFORM_BUFFER, Program::frameBlockBinding, frameBuffer_);
    glBufferData(GL_UNIFORM_BUFFER, sizeof values, &values, GL_STREAM_DRAW);
}

void Device::setInstances(std::span<const Instance> instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, instances.size_bytes(), instances.data(), GL_STREAM_DRAW);
}

void Device::setState(const DrawState& state, bool mirrored) {
    setBlend(state.blend);
    setEnabled(GL_CULL_FACE, !state.twoSided);
    // Front faces are clockwise, and a mirroring matrix reverses that; without the swap, culling
    // would remove the wrong side.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    setEnabled(GL_DEPTH_TEST, state.depthTest);
    glDepthMask(state.depthWrite && state.blend == Blend::Opaque);
    setEnabled(GL_POLYGON_OFFSET_FILL, state.depthBias != 0);
    // A positive bias gives negative offsets, which pull the surface towards the viewer, so that
    // it wins over one in the same plane.
    glPolygonOffset(-1.f * state.depthBias, -4.f * state.depthBias);
}

const Program* Device::setMaterial(const Material& material, Features features, const Texture* mainTexture) {
    const PackedMaterial& packed = pack(material);
    const bool replacesMain = mainTexture && packed.mainTextureIndex >= 0;
    // The replacement counts as present even where the material has no main texture, since the
    // variant is chosen by these bits.
    const std::uint64_t present = packed.present | (replacesMain ? std::uint64_t{1} << packed.mainTextureIndex : 0);

    ShaderVariants& variants = *packed.variants;
    // Features the code doesn't mention are zeroed, so that a shader without fog has one variant
    // whether fog is on or off.
    const Features wanted{features.simple && variants.understood.simple, features.fog && variants.understood.fog,
                          variants.understood.shadows ? features.shadows : std::uint8_t{0},
                          variants.understood.lamps ? features.lamps : std::uint8_t{0}};
    // The program is built only when the key is new, and a broken one stays in the map, so it
    // isn't built again for each draw.
    const Program& program =
        variants.programs.try_emplace({wanted, present}, *variants.shader, wanted, present).first->second;
    if (!program.isValid())
        return nullptr;

    program.use();
    if (!packed.numbers.empty())
        glUniform4fv(program.properties, packed.numbers.size(), &packed.numbers[0].x);
    int unit = FirstMaterialUnit;
    // An absent texture takes no unit: if the second of three is missing, the third gets
    // FirstMaterialUnit + 1.
    for (int i = 0; i < std::ssize(packed.textures); ++i)
        if (const Texture* texture = replacesMain && i == packed.mainTextureIndex ? mainTexture : packed.textures[i])
            textures.bind(*texture, unit++);
    return &program;
}

const Device::PackedMaterial& Device::pack(const Material& material) {
    using Kind = Shader::Property::Kind;
    PackedMaterial& packed = materials_[material.identity()];
    if (std::exchange(packed.version, material.version()) == material.version())
        return packed;

    const std::vector<Shader::Property>& properties = material.shader()->properties;
    packed.variants = &variantsOf(material.shader());
    packed.numbers.resize(material.shader()->slotCount);
    packed.textures.resize(properties.size());
    packed.present = 0;
    for (int i = 0; i < std::ssize(properties); ++i) {
        const auto& [name, kind, initial, slot] = properties[i];
        if (kind == Kind::Matrix) {
            const Mat4 matrix = material.getMatrix(name);
            for (int column = 0; column < 4; ++column)
                packed.numbers[slot + column] = matrix[column];
        } else {
            packed.numbers[slot] = kind == Kind::Color ? material.getColor(name).toLinear() : material.getVector(name);
        }
        packed.textures[i] = kind == Kind::Texture ? material.getTexture(name).get() : nullptr;
        // Bit i stands for property i, so property 3 adds 8; the mask has room for 64.
        if (packed.textures[i] || (kind == Kind::Switch && packed.numbers[slot].x != 0))
            packed.present |= std::uint64_t{1} << i;
        if (kind == Kind::Texture && name == "_MainTex")
            packed.mainTextureIndex = i;
    }
    return packed;
}

Device::ShaderVariants& Device::variantsOf(const std::shared_ptr<const Shader>& shader) {
    // The entry's shared pointer keeps the shader alive, so its address can't come to mean
    // another. References into an unordered_map outlast its growth, which lets packed materials
    // point at the entry.
    ShaderVariants& variants = shaders_[shader.get()];
    if (!variants.shader) {
        const std::string& code = shader->code;
        variants.shader = shader;
        variants.understood = {contains(code, "SIMPLE"), contains(code, "FOG"), contains(code, "SHADOWS"),
                               contains(code, "LAMPS")};
    }
    return variants;
}

// The mesh's vertex array must be bound already, for it records the attributes and the index
// buffer set here.
void Device::upload(const Mesh& mesh, UploadedMesh& uploaded) {
    const GLenum usage = uploaded.version ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // Noting the version before the check makes a broken mesh report once per change, not at each
    // draw.
    uploaded.version = mesh.version();
    uploaded.drawable = mesh.isValid();
    if (!uploaded.drawable)
        return Log::error("Mesh \"{}\" has an index that names no vertex", mesh.name);

    const auto send = [&]<class T>(Mesh::Stream stream, GLenum target, const std::vector<T>& values) {
        // The buffer is bound even if its data is current, because glVertexAttribPointer takes
        // whichever is bound.
        glBindBuffer(target, uploaded.buffers[stream]);
        if (std::exchange(uploaded.streamVersions[stream], mesh.version(stream)) != mesh.version(stream))
            glBufferData(target, values.size() * sizeof(T), values.data(), usage);
    };
    const auto sendAttribute = [&](Mesh::Stream stream, const auto& values, int components, GLenum type) {
        // A stream whose length doesn't match, such as an empty one, falls back to the attribute's
        // constant value.
        if (std::ssize(values) != mesh.vertexCount())
            return glDisableVertexAttribArray(stream);
        send(stream, GL_ARRAY_BUFFER, values);
        glVertexAttribPointer(stream, components, type, type == GL_UNSIGNED_BYTE, 0, nullptr);
        glEnableVertexAttribArray(stream);
    };
    sendAttribute(Mesh::Vertices, mesh.vertices(), 3, GL_FLOAT);
    sendAttribute(Mesh::Normals, mesh.normals(), 3, GL_FLOAT);
    sendAttribute(Mesh::Tangents, mesh.tangents(), 4, GL_FLOAT);
    sendAttribute(Mesh::Uvs, mesh.uvs(), 2, GL_FLOAT);
    sendAttribute(Mesh::Colors, mesh.colors(), 4, GL_UNSIGNED_BYTE);
    send(Mesh::Triangles, GL_ELEMENT_ARRAY_BUFFER, mesh.triangles());
    for (GLuint i = 0; i < instanceAttributeCount; ++i) {
        glEnableVertexAttribArray(firstInstanceAttribute + i);
        glVertexAttribDivisor(firstInstanceAttribute + i, 1);
    }
}

void Device::draw(const Mesh& mesh, Range indices, Range instances) {
    UploadedMesh& uploaded = meshes_[mesh.identity()];
    glBindVertexArray(uploaded.array);
    if (uploaded.version != mesh.version())
        upload(mesh, uploaded);
    if (!uploaded.drawable)
        return;

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The start of the range goes into the offsets: for first = 10, attribute 2 begins at 10 * 64
    // + 2 * 16 = 672.
    for (GLuint i = 0; i < instanceAttributeCount; ++i)
        glVertexAttribPointer(firstInstanceAttribute + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              byteOffset(instances.first * sizeof(Instance) + i * sizeof(Vec4)));
    glDrawElementsInstanced(GL_TRIANGLES, indices.count, GL_UNSIGNED_INT, byteOffset(indices.first * sizeof(int)),
                            instances.count);
    ++drawn.drawCalls;
    drawn.triangles += indices.count / 3 * instances.count;
}

void Device::drawCover(const Material& material, const DrawState& state, Features features,
                       const Texture* mainTexture) {
    if (!setMaterial(material, features, mainTexture))
        return;
    setState(state);
    // A default Instance neither moves nor tints the triangle.
    setInstances(std::array{Instance()});
    draw(cover_, {0, 3});
}

void Device::sweep() {
    meshes_.sweep();
    materials_.sweep();
    textures.sweep();
}

} // namespace engine::gl
