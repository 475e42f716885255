/*
 * Runs GLSL compute kernels on storage buffers through OpenGL ES 3.1. A shader's text is split
 * into kernels when it is constructed, but a kernel is compiled at its first dispatch, and again
 * if the graphics have been replaced since. Buffers and uniforms set beforehand are merely
 * remembered; `dispatch` binds them, runs the groups and issues the barrier that later reads need.
 * Without a device that can compute, buffers live in ordinary memory and `dispatch` returns false.
 */
#include "engine/render/compute.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/graphics.hpp"
#include "engine/text/strings.hpp"

#include <GLES3/gl31.h>

#include <array>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

bool deviceComputes() {
    if (!Graphics::current())
        return false;
    // Asked once and remembered, but not before there are graphics, as the queries need a current
    // context. Version 3.1 passes and 3.0 does not.
    static const bool computes = [] {
        GLint major = 0, minor = 0;
        glGetIntegerv(GL_MAJOR_VERSION, &major);
        glGetIntegerv(GL_MINOR_VERSION, &minor);
        return major > 3 || (major == 3 && minor >= 1);
    }();
    return computes;
}

std::string compileLog(GLuint shader) {
    // Zeroed, so that an empty log reads as an empty string; a longer one is cut to 4095
    // characters.
    std::array<char, 4096> text{};
    glGetShaderInfoLog(shader, text.size(), nullptr, text.data());
    return text.data();
}

std::string linkLog(GLuint program) {
    std::array<char, 4096> text{};
    glGetProgramInfoLog(program, text.size(), nullptr, text.data());
    return text.data();
}

} // namespace

// ---- Buffers.

struct ComputeBuffer::Native {
    GLuint name = 0;

    explicit Native(GLsizeiptr bytes) {
        glGenBuffers(1, &name);
        glBindBuffer(GL_SHADER_STORAGE_BUFFER, name);
        // Null reserves room without filling it: the contents are undefined until written, unlike
        // `memory_`, which starts as zeros.
        glBufferData(GL_SHADER_STORAGE_BUFFER, bytes, nullptr, GL_DYNAMIC_COPY);
        glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
    }
    ~Native() { glDeleteBuffers(1, &name); }
};

// Negative sizes count as zero. A count of 3 with stride 16 takes 48 bytes, a count of 0 takes 16,
// and a stride of 0 takes 4. Where the data lives is decided here for good: a null `native_` means
// `memory_`.
ComputeBuffer::ComputeBuffer(int count, int stride) : count_(std::max(count, 0)), stride_(std::max(stride, 0)) {
    // The device refuses an empty buffer; one element of room changes nothing for a kernel that reads none.
    const std::size_t bytes = std::max<std::size_t>(std::size_t(count_) * stride_, std::size_t(std::max(stride_, 4)));
    if (deviceComputes())
        native_ = std::make_unique<Native>(static_cast<GLsizeiptr>(bytes));
    else
        memory_.resize(bytes);
}

// Defined here because `Native` must be complete where the pointer to it is destroyed.
ComputeBuffer::~ComputeBuffer() = default;

void ComputeBuffer::release() {
    native_.reset();
    memory_.clear();
    released_ = true;
}

void ComputeBuffer::setBytes(std::span<const std::byte> bytes) {
    if (released_)
        throw std::logic_error("A released compute buffer cannot be written");
    // Measured against count times stride, not against the spare room that an empty buffer gets.
    if (bytes.size() > std::size_t(count_) * stride_)
        throw std::out_of_range("More data than the compute buffer holds");
    if (bytes.empty())
        return;
    if (!native_) {
        std::memcpy(memory_.data(), bytes.data(), bytes.size());
        return;
    }
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, native_->name);
    glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, static_cast<GLsizeiptr>(bytes.size()), bytes.data());
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
}

void ComputeBuffer::getBytes(std::span<std::byte> bytes) const {
    if (released_)
        throw std::logic_error("A released compute buffer cannot be read");
    if (bytes.size() > std::size_t(count_) * stride_)
        throw std::out_of_range("More data asked for than the compute buffer holds");
    if (bytes.empty())
        return;
    if (!native_) {
        std::memcpy(bytes.data(), memory_.data(), bytes.size());
        return;
    }
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, native_->name);
    // OpenGL ES has no call that copies a buffer back, so it is mapped for reading. The driver may
    // have to wait for kernels that still write to it.
    const void* mapped =
        glMapBufferRange(GL_SHADER_STORAGE_BUFFER, 0, static_cast<GLsizeiptr>(bytes.size()), GL_MAP_READ_BIT);
    if (mapped)
        std::memcpy(bytes.data(), mapped, bytes.size());
    glUnmapBuffer(GL_SHADER_STORAGE_BUFFER);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
    // Thrown last, so that the binding is already undone when the caller sees the error.
    if (!mapped)
        throw std::runtime_error("The graphics device would not give a compute buffer back");
}

// ---- Kernels.

struct ComputeShader::Kernel {
    std::string name;
    GLuint program = 0;
    // Set even if compiling fails, so a broken kernel is compiled and logged once per device, not
    // at each dispatch.
    bool tried = false;
    std::uint64_t device = 0; ///< The `Graphics::serial` that the program belongs to.
    // By block name. The buffers are not owned: one must outlive its last dispatch here or be
    // replaced through `setBuffer`.
    std::map<std::string, ComputeBuffer*> buffers;

    ~Kernel() {
        // Under other graphics the same number could name somebody else's program, so it is
        // deleted only under those that made it.
        if (program && Graphics::current() && Graphics::current()->serial() == device)
            glDeleteProgram(program);
    }

    // Needs current graphics, which `dispatch` has checked through `deviceComputes`.
    bool compile(const ComputeShader& shader) {
        // A program dies with the graphics that made it.
        if (const std::uint64_t current = Graphics::current()->serial(); current != device) {
            device = current;
            tried = false;
            program = 0;
        }
        if (tried)
            return program != 0;
        tried = true;
        // The version must come before everything else in the source. As GLSL counts lines afresh
        // in each string, passing this one separately leaves the file's own line numbers
        // unchanged.
        const std::string opening = fmt::format("#version 310 es\n#define KERNEL_{}\n", name);
        const std::array pieces{opening.c_str(), shader.code_.c_str()};
        const GLuint stage = glCreateShader(GL_COMPUTE_SHADER);
        glShaderSource(stage, pieces.size(), pieces.data(), nullptr);
        glCompileShader(stage);
        GLint compiled = GL_FALSE;
        glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
        const std::string messages = compileLog(stage);
        GLuint linked = glCreateProgram();
        glAttachShader(linked, stage);
        glLinkProgram(linked);
        // An attached shader is merely marked here and goes when the program is deleted.
        glDeleteShader(stage);
        GLint ok = GL_FALSE;
        glGetProgramiv(linked, GL_LINK_STATUS, &ok);
        if (compiled && ok) {
            program = linked;
            return true;
        }
        Log::error("Compute kernel \"{}\" of \"{}\" does not compile: {}{}", name, shader.name_, messages,
                   linkLog(linked));
        glDeleteProgram(linked);
        return false;
    }
};

std::shared_ptr<ComputeShader> ComputeShader::load(const std::string& name) {
    static std::map<std::string, std::shared_ptr<ComputeShader>> loaded;
    // A failed read leaves a null entry behind, so the next call tries the file again. Callers
    // that load the same name share one shader, with its buffers and uniforms.
    std::shared_ptr<ComputeShader>& shader = loaded[name];
    if (!shader) {
        Result<std::string> text = Files::readAsset("shaders/compute/" + name + ".glsl");
        if (!text)
            throw std::runtime_error(fmt::format("There is no compute shader file \"{}.glsl\"", name));
        shader = std::make_shared<ComputeShader>(name, *text);
    }
    return shader;
}

bool ComputeShader::isSupported() {
    return deviceComputes();
}

ComputeShader::ComputeShader(std::string name, std::string_view text) : name_(std::move(name)) {
    for (const std::string& line : split(text, '\n')) {
        const std::string_view words = trim(line);
        // "  #kernel Blur " is trimmed and cut after its first 8 characters, leaving "Blur". A
        // kernel's index is its place among these lines.
        if (words.starts_with("#kernel ")) {
            kernels_.push_back(std::make_unique<Kernel>());
            kernels_.back()->name = std::string(trim(words.substr(8)));
            code_ += "\n"; // Keeps the compiler's line numbers.
        } else {
            code_ += line + "\n";
        }
    }
}

ComputeShader::~ComputeShader() = default;

int ComputeShader::findKernel(std::string_view kernelName) const {
    for (std::size_t i = 0; i < kernels_.size(); ++i)
        if (kernels_[i]->name == kernelName)
            return static_cast<int>(i);
    return -1;
}

// `findKernel` gives -1 for an unknown name, which throws here if it is passed on unchecked.
ComputeShader::Kernel& ComputeShader::kernel(int index) {
    if (index < 0 || index >= std::ssize(kernels_))
        throw std::out_of_range(fmt::format("Compute shader \"{}\" has no kernel {}", name_, index));
    return *kernels_[index];
}

void ComputeShader::setBuffer(int index, const std::string& blockName, ComputeBuffer& buffer) {
    // Setting the same block again replaces the buffer; it stays set for later dispatches.
    kernel(index).buffers[blockName] = &buffer;
}

bool ComputeShader::dispatch(int index, int groupsX, int groupsY, int groupsZ) {
    // Looked up first, so a bad index throws even where nothing can compute.
    Kernel& chosen = kernel(index);
    if (!deviceComputes() || !chosen.compile(*this))
        return false;
    const GLuint program = chosen.program;
    glUseProgram(program);
    for (const auto& [blockName, buffer] : chosen.buffers) {
        const GLuint block = glGetProgramResourceIndex(program, GL_SHADER_STORAGE_BLOCK, blockName.c_str());
        // The kernel may not use this block, as buffers are matched by name, or the buffer may be
        // released or held in memory. Either way it is passed over without an error.
        if (block == GL_INVALID_INDEX || !buffer->native_)
            continue;
        const GLenum property = GL_BUFFER_BINDING;
        GLint binding = 0;
        glGetProgramResourceiv(program, GL_SHADER_STORAGE_BLOCK, block, 1, &property, 1, nullptr, &binding);
        // Bound at the number read back from the shader's layout, so callers need not know it.
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, static_cast<GLuint>(binding), buffer->native_->name);
    }
    for (const auto& [uniform, number] : numbers_)
        if (const GLint location = glGetUniformLocation(program, uniform.c_str()); location >= 0) {
            const Vec4 value = number.value;
            // The call must match the declared type: OpenGL rejects four floats for a `float`.
            number.size == 1 ? glUniform1f(location, value.x)
                             : glUniform4f(location, value.x, value.y, value.z, value.w);
        }
    for (const auto& [uniform, value] : integers_)
        if (const GLint location = glGetUniformLocation(program, uniform.c_str()); location >= 0)
            glUniform1i(location, value);
    // A negative count would turn into a huge unsigned one: -3 would become 4294967293. Zero
    // groups run nothing, yet the result is still true.
    glDispatchCompute(static_cast<GLuint>(std::max(groupsX, 0)), static_cast<GLuint>(std::max(groupsY, 0)),
                      static_cast<GLuint>(std::max(groupsZ, 0)));
    // Covers later kernels and the reads and writes of `ComputeBuffer`. Using a buffer in another
    // way, such as for vertices, needs its own barrier bit.
    glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT | GL_SHADER_STORAGE_BARRIER_BIT);
    glUseProgram(0);
    return true;
}

} // namespace engine
