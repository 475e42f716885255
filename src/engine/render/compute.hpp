#pragma once

#include "engine/math/vector.hpp"

#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// `count` elements of `stride` bytes that a compute kernel reads and writes, laid out as std430 would. It is kept on
/// the graphics device while there is one that can compute, and only in memory otherwise. Main thread only.
class ComputeBuffer {
public:
    ComputeBuffer(int count, int stride);
    ~ComputeBuffer();
    ComputeBuffer(const ComputeBuffer&) = delete;
    ComputeBuffer& operator=(const ComputeBuffer&) = delete;

    int count() const { return count_; }
    int stride() const { return stride_; }

    /// From the first element; more than there is room for throws.
    template <class T>
    void setData(std::span<const T> values) {
        setBytes(std::as_bytes(values));
    }
    template <class T>
    void setData(const std::vector<T>& values) {
        setData(std::span<const T>(values));
    }
    /// As many elements as `values` holds, from the first.
    template <class T>
    void getData(std::span<T> values) const {
        getBytes(std::as_writable_bytes(values));
    }
    template <class T>
    void getData(std::vector<T>& values) const {
        getData(std::span<T>(values));
    }
    /// Frees it on the device; it may not be used again.
    void release();
    bool isReleased() const { return released_; }

private:
    friend class ComputeShader;
    struct Native;

    void setBytes(std::span<const std::byte> bytes);
    void getBytes(std::span<std::byte> bytes) const;

    int count_;
    int stride_;
    bool released_ = false;
    std::vector<std::byte> memory_; ///< Without a device.
    std::unique_ptr<Native> native_;
};

/// A file of assets/shaders/compute in GLSL ES 3.1 without its version line, which runs on the graphics device. Each
/// line `#kernel Name` declares a kernel, compiled with KERNEL_Name defined. Storage blocks name their binding in their
/// layout; kernels find them, and their uniforms, by name. Main thread only.
class ComputeShader {
public:
    /// Reads assets/shaders/compute/NAME.glsl, once. Throws if it is missing.
    static std::shared_ptr<ComputeShader> load(const std::string& name);
    /// Whether there is a graphics device that can run kernels.
    static bool isSupported();

    ComputeShader(std::string name, std::string_view text);
    ~ComputeShader();

    const std::string& name() const { return name_; }
    /// -1 if it has none of that name.
    int findKernel(std::string_view kernelName) const;

    void setBuffer(int kernel, const std::string& blockName, ComputeBuffer& buffer);
    // Uniforms, kept for every kernel until they change. A `float` is set with `setFloat`, a `vec4` with `setVector`.
    void setFloat(const std::string& uniform, float value) { numbers_[uniform] = {Vec4(value, 0, 0, 0), 1}; }
    void setInt(const std::string& uniform, int value) { integers_[uniform] = value; }
    void setVector(const std::string& uniform, Vec4 value) { numbers_[uniform] = {value, 4}; }

    /// Runs so many work groups and waits until their writes are visible. False, and nothing runs, if there is no
    /// device that can compute or the kernel does not compile (which is logged once).
    bool dispatch(int kernel, int groupsX, int groupsY = 1, int groupsZ = 1);

private:
    struct Kernel;

    Kernel& kernel(int index);

    std::string name_;
    std::string code_;
    std::vector<std::unique_ptr<Kernel>> kernels_;
    struct Number {
        Vec4 value;
        int size = 1;
    };

    std::map<std::string, Number> numbers_;
    std::map<std::string, int> integers_;
};

} // namespace engine
