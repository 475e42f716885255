/*
 * Runs a two-kernel GLSL shader over buffers of floats and checks the results, the range errors,
 * and what happens without a graphics device, on a second one, or when the source does not
 * compile. Values go in through setData and the uniforms, dispatch works on the buffer in place,
 * and getData copies the result out. Graphics must be started before a dispatch that is meant to
 * run.
 */
#include "engine/render/compute.hpp"
#include "support/picture.hpp"
#include "support/world.hpp"

namespace engine {
namespace {

// The kernels share one main, and a define made of KERNEL_ and the kernel's name picks the body.
// They are numbered in the order of their #kernel lines: Double is 0 and Shift is 1.
constexpr std::string_view doubling = R"(
#kernel Double
#kernel Shift
layout(local_size_x = 4) in;
layout(std430, binding = 2) buffer values { float data[]; };
uniform float offset;
uniform vec4 scale;
uniform int count;
void main() {
    int i = int(gl_GlobalInvocationID.x);
    if (i >= count)
        return;
#ifdef KERNEL_Double
    data[i] = data[i] * 2.0 * scale.y;
#else
    data[i] = data[i] + offset;
#endif
}
)";

TEST(Compute, KernelsRunOnTheDeviceAndReadTheirUniforms) {
    support::World world;
    support::startGraphics();
    ASSERT_TRUE(ComputeShader::isSupported());
    ComputeShader shader("test", doubling);
    ASSERT_EQ(shader.findKernel("Shift"), 1);
    EXPECT_EQ(shader.findKernel("Triple"), -1);

    // Six elements of four bytes, one float each.
    ComputeBuffer buffer(6, 4);
    buffer.setData(std::vector<float>{1, 2, 3, 4, 5, 6});
    shader.setInt("count", 5);
    shader.setVector("scale", {0, 3, 0, 0});
    shader.setFloat("offset", 0.5f);
    shader.setBuffer(0, "values", buffer);
    shader.setBuffer(1, "values", buffer);
    // Two groups of four cover 8 indices, and count stops them after 5, so the sixth value stays
    // 6. The first becomes 1 * 2 * 3 = 6 and then 6.5, which needs the second dispatch to see what
    // the first wrote.
    ASSERT_TRUE(shader.dispatch(0, 2));
    ASSERT_TRUE(shader.dispatch(1, 2));
    std::vector<float> values(6);
    buffer.getData(values);
    EXPECT_THAT(values, testing::ElementsAre(6.5f, 12.5f, 18.5f, 24.5f, 30.5f, 6));

    std::vector<float> tooMany(7);
    EXPECT_THROW(buffer.setData(tooMany), std::out_of_range);
    buffer.release();
    EXPECT_THROW(buffer.getData(values), std::logic_error);
}

TEST(Compute, AKernelIsMadeAgainForALaterDevice) {
    // Outlives both worlds, so a kernel built for the first device must not be reused on the
    // second.
    ComputeShader shader("test", doubling);
    for (int device = 0; device < 2; ++device) {
        support::World world;
        support::startGraphics();
        ComputeBuffer buffer(2, 4);
        buffer.setData(std::vector<float>{1, 2});
        shader.setInt("count", 2);
        shader.setVector("scale", {0, 1, 0, 0});
        shader.setBuffer(0, "values", buffer);
        ASSERT_TRUE(shader.dispatch(0, 1)) << device;
        std::vector<float> values(2);
        buffer.getData(values);
        EXPECT_THAT(values, testing::ElementsAre(2, 4)) << device;
    }
}

TEST(Compute, WithoutADeviceNothingRunsAndBuffersStillHoldTheirData) {
    support::World world;
    EXPECT_FALSE(ComputeShader::isSupported());
    ComputeShader shader("test", doubling);
    ComputeBuffer buffer(3, 4);
    buffer.setData(std::vector<float>{1, 2, 3});
    shader.setBuffer(0, "values", buffer);
    EXPECT_FALSE(shader.dispatch(0, 1));
    std::vector<float> values(3);
    buffer.getData(values);
    EXPECT_THAT(values, testing::ElementsAre(1, 2, 3));
    // There are kernels 0 and 1 only. A bad index throws even without a device, where a good one
    // just returns false.
    EXPECT_THROW(shader.dispatch(2, 1), std::out_of_range);
}

TEST(Compute, AKernelThatDoesNotCompileIsReportedAndNeverRuns) {
    support::World world;
    support::startGraphics();
    support::expectError("does not compile");
    ComputeShader shader("broken", "#kernel Main\nvoid main() { nonsense; }\n");
    EXPECT_FALSE(shader.dispatch(0, 1));
    EXPECT_FALSE(shader.dispatch(0, 1));
}

} // namespace
} // namespace engine
