#pragma once

#include "engine/core/object.hpp"

#include <array>

namespace engine {

class Camera;
class RenderTexture;

/// Sees all round from its object's position: six square pictures, one along each axis of the world, each as a camera
/// of 90 degrees draws it. It draws only when asked, for tools; what surfaces mirror is the sky's cube.
///
/// The faces look along +x, -x, +y, -y, +z and -z, in that order. Seen from inside, +y is at the top of the four side
/// faces; the top of the +y face is towards -z, and that of the -y face towards +z.
class ReflectionProbe final : public Component {
public:
    static constexpr int faceCount = 6;

    int resolution = 128;  ///< Pixels along each side of a face.
    float nearClip = 0.1f; ///< Metres.
    float farClip = 1000;  ///< Metres.
    LayerMask cullingMask = allLayers;

    /// Draws the six faces now. Does nothing without `Graphics`.
    void RenderProbe();
    /// The faces of the last `RenderProbe`, which are null before the first.
    const std::array<std::shared_ptr<RenderTexture>, faceCount>& realtimeTexture() const { return faces_; }

private:
    Camera& eye();

    std::array<std::shared_ptr<RenderTexture>, faceCount> faces_;
    Ref<Camera> eye_;
};

} // namespace engine
