#pragma once

#include "engine/core/function_ref.hpp"
#include "engine/math/geometry.hpp"

#include <memory>
#include <string>

namespace engine {

class FontFace;
class Texture;

enum class Typeface {
    // Inter.
    Light,
    Regular,
    Medium,
    SemiBold,
    Bold,
    Black,
    Display, ///< Extra bold and tight, for headings.

    Roboto,
    RobotoBold,
    RobotoCondensed,
    RobotoCondensedBold,
    DejaVu,
    DejaVuBold,
    DejaVuMono,
    DejaVuSerif,
    Icons
};

Typeface boldOf(Typeface typeface);

/// A character's shape in one font. It lasts as long as the engine.
struct Glyph {
    FontFace* face = nullptr;
    char32_t character = 0;
    std::uint32_t index = 0;
    float advance = 0; ///< Ems.
};

/// A glyph as a distance field in the alpha of a shared texture: 0.5 on the outline, more inside.
struct GlyphPicture {
    /// The distance, in ems, over which the field goes from 0.5 to 0.
    static constexpr float reach = 0.125f;

    std::shared_ptr<Texture> texture; ///< Null for a blank.
    Rect uv;
    Rect bounds; ///< In ems from the pen.
};

/// The fonts, opened when first needed. Main thread only.
class Fonts {
public:
    static std::string file(Typeface typeface);
    /// From another font if the typeface lacks the character. Icons come from the icon font in any typeface.
    static const Glyph& glyph(Typeface typeface, char32_t character);
    /// Ems to add between two neighbours.
    static float kerning(const Glyph& left, const Glyph& right);
    static const GlyphPicture& picture(const Glyph& glyph);
    /// Calls `plot` with the coverage, 0..1, of each pixel that the glyph touches; `size` and `pen` are in pixels.
    static void rasterize(const Glyph& glyph, float size, Vec2 pen, FunctionRef<void(Vec2i, float)> plot);
};

/// A Material icon by its name, such as "settings", as one character that any text can hold. An unknown name is an
/// error and gives an empty text.
std::string iconText(std::string_view name);

} // namespace engine
