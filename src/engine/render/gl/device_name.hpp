#pragma once

#include "engine/render/gl/handles.hpp"

#include <string_view>

namespace engine::gl {

inline std::string_view deviceText(GLenum which) {
    return reinterpret_cast<const char*>(glGetString(which));
}

/// Whether the processor does the drawing, for want of a graphics card.
inline bool isSoftwareDevice() {
    const std::string_view name = deviceText(GL_RENDERER);
    return std::ranges::any_of(std::array{"llvmpipe", "softpipe", "SwiftShader"},
                               [name](const char* known) { return name.find(known) != name.npos; });
}

} // namespace engine::gl
