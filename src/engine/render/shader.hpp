#pragma once

#include "engine/math/vector.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class Blend {
    Opaque,
    Alpha,
    Premultiplied, ///< The shader has multiplied its colour by alpha, and may add light on top.
    Additive,      ///< Adds colour times alpha.
    Multiply,
};

/// How a surface meets what has been drawn before it.
struct DrawState {
    Blend blend = Blend::Opaque; ///< Blended surfaces come after the sky, far to near, and cast no shadow.
    bool twoSided = false;
    bool depthTest = true;  ///< Off: shows through whatever is in front.
    bool depthWrite = true; ///< Only opaque surfaces ever write depth.
    int depthBias = 0;      ///< Steps towards the camera, for markings that lie on another surface.
    int order = 0;          ///< Among the opaque or among the blended surfaces, a higher one is drawn later.

    bool operator==(const DrawState&) const = default;
};

/// One file of assets/shaders: GLSL ES 3.0 that is compiled once with VERTEX defined and once with FRAGMENT, and may
/// have three more kinds of line.
///
///     #state blend alpha                 A field of `DrawState`; flags are 0 or 1.
///     #property color _Color 1 1 1 1     A uniform that materials set by name, and its default.
///     #include "include/lighting.glsl"   Pasted in once; include/mesh.glsl has the usual vertex stage.
///
/// A property is a `float`, a `vector`, a `color` (set in sRGB, read as linear light), a `switch`, a `texture` or a
/// `matrix` (a mat4, identity unless set; it takes no numbers). A switch that is not 0, or a texture that is set,
/// defines HAS_Name in a variant of its own; a texture's scale and offset are the vector _Name_Tiling. SIMPLE, FOG,
/// SHADOWS and LAMPS are numbers that tell what the draw asks for.
class Shader {
public:
    struct Property {
        enum class Kind { Float, Switch, Vector, Color, Texture, Matrix };

        std::string name;
        Kind kind = Kind::Float;
        Vec4 initial;
        int slot = 0; ///< Its first vector in the uniform array; a matrix takes four, by columns.

        int slots() const { return kind == Kind::Matrix ? 4 : 1; }
    };

    static constexpr std::size_t maxProperties = 64;

    std::string name;
    DrawState state; ///< What a new material starts with.
    std::vector<Property> properties;
    int slotCount = 0; ///< Vectors in the uniform array.
    std::string code;  ///< GLSL for both stages, with the includes pasted in and the declarations above taken out.

    /// Reads assets/shaders/NAME.glsl, once. Throws if it is missing or malformed. Any thread may call it.
    static std::shared_ptr<const Shader> load(const std::string& name);
    /// Throws for a malformed declaration or a missing include.
    static Shader parse(std::string name, std::string_view text);

    const Property* findProperty(std::string_view propertyName) const;
};

} // namespace engine
