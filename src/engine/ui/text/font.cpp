/*
 * Opens font files on demand and gives out glyphs, kerning, distance field pictures and plain
 * coverage. `Fonts` picks a `FontFace` from the `FontLibrary`, and a `Glyph` carries a pointer to
 * its face, so later calls go straight back to the font it came from. Each face caches what it has
 * worked out, by character, glyph index or pair. Drawing goes through FreeType's single glyph slot
 * per face: `draw` fills it, and `drawnBounds` and `visitDrawn` must read it before the next glyph
 * is loaded. The fields of all faces share one atlas.
 */
#include "engine/ui/text/font.hpp"

#include "engine/core/log.hpp"
#include "engine/core/system.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/texture.hpp"
#include "engine/text/strings.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <hb.h>

namespace engine {
namespace {

constexpr int fieldEm = 64; // Texels to the em in the atlas.
// 64 * 0.125 = 8 texels.
constexpr int fieldSpread = static_cast<int>(fieldEm * GlyphPicture::reach);
constexpr int pageSide = 1024;
constexpr float iconDrop = 0.14f; // Ems: icons stand on the baseline, and belong level with the capitals.
constexpr float fixedPoint = 64;  // FreeType counts in 64ths of a pixel.

/// In the order of `Typeface`, from the system's font folder.
constexpr std::array fontFiles{
    "opentype/inter/Inter-Light.otf",
    "opentype/inter/Inter-Regular.otf",
    "opentype/inter/Inter-Medium.otf",
    "opentype/inter/Inter-SemiBold.otf",
    "opentype/inter/Inter-Bold.otf",
    "opentype/inter/Inter-Black.otf",
    "opentype/inter/InterDisplay-ExtraBold.otf",
    "truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf",
    "truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf",
    "truetype/roboto/unhinted/RobotoCondensed-Regular.ttf",
    "truetype/roboto/unhinted/RobotoCondensed-Bold.ttf",
    "truetype/dejavu/DejaVuSans.ttf",
    "truetype/dejavu/DejaVuSans-Bold.ttf",
    "truetype/dejavu/DejaVuSansMono.ttf",
    "truetype/dejavu/DejaVuSerif.ttf",
    "truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
};
// The table is indexed by the enum's value, so a new typeface needs a file at the same position,
// and `Icons` has to stay last for this check to hold.
static_assert(fontFiles.size() == static_cast<std::size_t>(Typeface::Icons) + 1);

// These are Unicode's private use ranges, where no ordinary letter can be.
bool isIcon(char32_t character) {
    return (character >= 0xE000 && character <= 0xF8FF) || character >= 0xF0000;
}

/// Distance fields, packed row by row into as many textures as they need.
class GlyphAtlas {
public:
    GlyphPicture add(const Image& field) {
        // A field that would cross the right edge starts a new row. After one of 100 x 80 at the
        // corner, the cursor is at x = 101 and the next row starts at y = 81, below the tallest
        // field so far and a gap of one texel.
        if (cursor_.x + field.width > pageSide)
            cursor_ = {0, rowTop_};
        if (!page_ || cursor_.y + field.height > pageSide)
            beginPage();
        const Vec2i corner = cursor_;
        page_->setTexels(corner, field);
        cursor_.x += field.width + 1;
        rowTop_ = std::max(rowTop_, corner.y + field.height + 1);
        // `bounds` is left for the caller, who knows the glyph's scale.
        return {page_,
                Rect::fromSize(Vec2(corner) / float{pageSide}, Vec2(field.width, field.height) / float{pageSide})};
    }

private:
    void beginPage() {
        // The page before this one lives on through the pictures that share it.
        page_ = std::make_shared<Texture>(pageSide, pageSide, Color::white.withAlpha(0));
        page_->name = "Glyphs";
        page_->wrap = Texture::Wrap::Clamp;
        page_->mipmaps = true;
        cursor_ = {};
        rowTop_ = 0;
    }

    std::shared_ptr<Texture> page_;
    Vec2i cursor_;
    int rowTop_ = 0;
};

} // namespace

// Makes a C library's release function into a deleter type, so that the owning pointer needs no
// stored function. `unique_ptr` does not call it for null.
template <auto release>
struct Releaser {
    void operator()(auto* owned) const { release(owned); }
};

template <class T, auto release>
using Owned = std::unique_ptr<T, Releaser<release>>;

/// One font file: FreeType draws its glyphs, and HarfBuzz reads its kerning and ligatures.
class FontFace {
public:
    FontFace(FT_Library library, const Files::Path& file, float drop) : drop_(drop) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, file.c_str(), 0, &face) != 0)
            throw std::runtime_error(fmt::format("Cannot open the font {}", file.string()));
        face_.reset(face);
        const Owned<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file(file.c_str()));
        const Owned<hb_face_t, hb_face_destroy> tables(hb_face_create(blob.get(), 0));
        // The font holds its own references to the tables and the file's data, so both locals may
        // let go of theirs here. Its scale stays at the default, one unit to a font unit, which
        // `toEms` relies on.
        shaper_.reset(hb_font_create(tables.get()));
    }

    /// Its index is 0 if the font lacks the character.
    const Glyph& glyph(char32_t character) {
        // A map node does not move when the map grows, so the references handed out stay valid. A
        // character that the font lacks is kept too, with index 0.
        const auto [found, isNew] = glyphs_.try_emplace(character);
        if (isNew) {
            const std::uint32_t index = FT_Get_Char_Index(face_.get(), character);
            found->second = {this, character, index, toEms(hb_font_get_glyph_h_advance(shaper_.get(), index))};
        }
        return found->second;
    }

    float kerning(const Glyph& left, const Glyph& right) {
        // The left index fills the upper 32 bits and the right one the lower, so the pair (5, 7)
        // and the pair (7, 5) have different keys.
        const auto [found, isNew] = kernings_.try_emplace(std::uint64_t{left.index} << 32 | right.index);
        if (isNew) {
            const auto shaped = shape(std::u32string{left.character, right.character});
            // If shaping joins or swaps the glyphs, their advances say nothing about this pair and
            // the kerning stays 0. Otherwise an advance of 0.60 against the usual 0.64 gives
            // -0.04.
            if (shaped.size() == 2 && shaped[0].index == left.index && shaped[1].index == right.index)
                found->second = shaped[0].advance - left.advance;
        }
        return found->second;
    }

    /// The character whose glyph the font draws for a whole word; 0 if there is none.
    char32_t ligatureOf(std::string_view word) {
        // Shaping yields glyph indices, so the first call builds the way back from index to icon
        // character. If several characters share a glyph, `emplace` keeps the first.
        if (charactersByIndex_.empty()) {
            FT_UInt index = 0;
            for (auto code = FT_Get_First_Char(face_.get(), &index); index != 0;
                 code = FT_Get_Next_Char(face_.get(), code, &index))
                if (isIcon(code))
                    charactersByIndex_.emplace(index, code);
        }
        const auto shaped = shape(decodeUtf8(word));
        // One glyph alone is not proof of an icon: the word "a" also gives one, but its index is
        // not in the table, and the lookup then yields 0.
        return shaped.size() == 1 ? charactersByIndex_[shaped[0].index] : 0;
    }

    const GlyphPicture& picture(const Glyph& glyph, GlyphAtlas& atlas) {
        const auto [found, isNew] = pictures_.try_emplace(glyph.index);
        // A field made from the drawn bitmap is quick, and sound where contours overlap.
        if (isNew && draw(glyph, fieldEm, {}) && FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_SDF) == 0) {
            // Read after the field is made, as that adds the spread on each side: a bitmap of 40 x
            // 48 becomes 56 x 64, or 0.875 x 1 em.
            const Rect bounds = drawnBounds();
            Image field(static_cast<int>(bounds.width()), static_cast<int>(bounds.height()));
            visitDrawn([&](Vec2i at, std::uint8_t value) { field.at(at.x, at.y) = {255, 255, 255, value}; });
            found->second = atlas.add(field);
            found->second.bounds = {bounds.min / float{fieldEm}, bounds.max / float{fieldEm}};
        }
        return found->second;
    }

    void rasterize(const Glyph& glyph, float size, Vec2 pen, FunctionRef<void(Vec2i, float)> plot) {
        // Only the fraction of the pen goes into the drawing; the whole pixels are added
        // afterwards. A pen at x = 10.25 draws with a shift of 16/64 and plots from 10 on.
        if (!draw(glyph, size, fract(pen)))
            return;
        const Vec2i corner = floor(pen) + drawnBounds().min;
        visitDrawn([&](Vec2i at, std::uint8_t value) { plot(corner + at, value / 255.f); });
    }

private:
    struct Shaped {
        std::uint32_t index;
        float advance;
    };

    float toEms(int fontUnits) const { return static_cast<float>(fontUnits) / face_->units_per_EM; }

    std::vector<Shaped> shape(std::u32string_view text) const {
        const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
        const std::vector<std::uint32_t> codes(text.begin(), text.end());
        hb_buffer_add_utf32(buffer.get(), codes.data(), static_cast<int>(codes.size()), 0, -1);
        hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
        // Fills in only what is still unset, such as the script, so the direction stays left to
        // right.
        hb_buffer_guess_segment_properties(buffer.get());
        hb_shape(shaper_.get(), buffer.get(), nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
        std::vector<Shaped> shaped;
        // After shaping, `codepoint` holds a glyph index and no longer a character.
        for (unsigned i = 0; i < count; ++i)
            shaped.push_back({glyphs[i].codepoint, toEms(positions[i].x_advance)});
        return shaped;
    }

    /// Leaves the coverage in the face's slot; false for a blank.
    bool draw(const Glyph& glyph, float size, Vec2 shift) {
        // FreeType's y points up, so the drop is subtracted: an icon at size 64 moves by 0.14 * 64
        // * 64, rounded to 573 units, or almost 9 pixels down.
        FT_Vector offset{std::lround(shift.x * fixedPoint), std::lround((shift.y - drop_ * size) * fixedPoint)};
        // The face keeps this offset and applies it when a glyph is loaded, so it is set anew
        // before each load.
        FT_Set_Transform(face_.get(), nullptr, &offset);
        // At 72 dots per inch a point is a pixel, so `size` can be given in pixels.
        return FT_Set_Char_Size(face_.get(), 0, std::lround(size * fixedPoint), 72, 72) == 0 &&
               FT_Load_Glyph(face_.get(), glyph.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_RENDER) == 0 &&
               drawnBounds().width() > 0 && drawnBounds().height() > 0;
    }

    Rect drawnBounds() const {
        const FT_GlyphSlot slot = face_->glyph;
        const Vec2 size(slot->bitmap.width, slot->bitmap.rows);
        // `bitmap_top` is the height of the upper edge above the baseline: with 45 and 48 rows,
        // the lower edge is at -3.
        return Rect::fromSize({slot->bitmap_left, slot->bitmap_top - size.y}, size);
    }

    void visitDrawn(auto&& visit) const {
        const FT_Bitmap& bitmap = face_->glyph->bitmap;
        const int rows = static_cast<int>(bitmap.rows);
        // The bitmap's first row is the top one, while y grows upwards here: of 10 rows, row 0 is
        // visited as y = 9. `pitch` is the step between rows in bytes and can exceed the width.
        for (int row = 0; row < rows; ++row)
            for (int x = 0; x < static_cast<int>(bitmap.width); ++x)
                visit(Vec2i(x, rows - 1 - row), bitmap.buffer[row * bitmap.pitch + x]);
    }

    float drop_;
    Owned<FT_FaceRec, FT_Done_Face> face_;
    Owned<hb_font_t, hb_font_destroy> shaper_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, float> kernings_;
    std::unordered_map<std::uint32_t, GlyphPicture> pictures_;
    std::unordered_map<std::uint32_t, char32_t> charactersByIndex_;
};

namespace {

class FontLibrary final : public System {
public:
    GlyphAtlas atlas;

    FontLibrary() {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0)
            throw std::runtime_error("Cannot start FreeType");
        library_.reset(library);
        // Sets the reach of fields made from bitmaps, so it has to come before the first picture.
        // It keeps them true to `GlyphPicture::reach`.
        FT_Property_Set(library, "bsdf", "spread", &fieldSpread);
    }

    FontFace& face(Typeface typeface) {
        const auto index = static_cast<std::size_t>(typeface);
        // The face is built in place and stays there, because its glyphs point to it. If opening
        // throws, the slot stays empty and the next call tries again.
        if (!faces_.at(index))
            faces_[index].emplace(library_.get(), Fonts::file(typeface), typeface == Typeface::Icons ? iconDrop : 0);
        return *faces_[index];
    }

private:
    // Declared before the faces, so it is destroyed after them: FreeType must still be running
    // when a face is released.
    Owned<FT_LibraryRec_, FT_Done_FreeType> library_;
    std::array<std::optional<FontFace>, fontFiles.size()> faces_;
};

} // namespace

// Text that is bold already goes one step further, so that emphasis still shows: `Regular` gives
// `Bold`, and `Bold` gives `Black`. A typeface without a heavier partner here comes back
// unchanged.
Typeface boldOf(Typeface typeface) {
    switch (typeface) {
    case Typeface::Light:
    case Typeface::Regular:
    case Typeface::Medium:
        return Typeface::Bold;
    case Typeface::SemiBold:
    case Typeface::Bold:
        return Typeface::Black;
    case Typeface::Roboto:
        return Typeface::RobotoBold;
    case Typeface::RobotoCondensed:
        return Typeface::RobotoCondensedBold;
    case Typeface::DejaVu:
        return Typeface::DejaVuBold;
    default:
        return typeface;
    }
}

std::string Fonts::file(Typeface typeface) {
    return Files::fontFolder() / fontFiles.at(static_cast<std::size_t>(typeface));
}

const Glyph& Fonts::glyph(Typeface typeface, char32_t character) {
    FontLibrary& library = engineSystem<FontLibrary>();
    const Typeface forLetters = typeface == Typeface::Icons ? Typeface::Regular : typeface;
    const Glyph& own = library.face(isIcon(character) ? Typeface::Icons : forLetters).glyph(character);
    // If DejaVu lacks the character as well, its glyph with index 0 is returned, so the caller
    // gets a valid reference in any case.
    return own.index != 0 ? own : library.face(Typeface::DejaVu).glyph(character);
}

float Fonts::kerning(const Glyph& left, const Glyph& right) {
    // Glyph indices mean something only within their own font, so a letter beside an icon or a
    // fallback glyph gets no kerning.
    return left.face == right.face ? left.face->kerning(left, right) : 0;
}

const GlyphPicture& Fonts::picture(const Glyph& glyph) {
    return glyph.face->picture(glyph, engineSystem<FontLibrary>().atlas);
}

void Fonts::rasterize(const Glyph& glyph, float size, Vec2 pen, FunctionRef<void(Vec2i, float)> plot) {
    glyph.face->rasterize(glyph, size, pen, plot);
}

std::string iconText(std::string_view name) {
    // The icon font draws a whole name as one ligature. The character found for it lies in the
    // range of `isIcon`, which is how `Fonts::glyph` finds the icon again within text of any
    // typeface.
    if (const char32_t icon = engineSystem<FontLibrary>().face(Typeface::Icons).ligatureOf(name))
        return encodeUtf8({&icon, 1});
    Log::error("There is no icon \"{}\"", name);
    return {};
}

} // namespace engine
