/*
 * Checks how marked-up text becomes placed glyphs, and how text is drawn into an image. Most tests
 * lay out a string in a box and look at the glyphs' characters, pens, sizes and colours. The
 * monospaced style makes widths predictable, so boxes are given as multiples of one character's
 * advance.
 */
#include "engine/text/strings.hpp"
#include "engine/ui/text/paint_text.hpp"
#include "engine/ui/text/text.hpp"
#include "support/canvas_fixture.hpp"

namespace engine {
namespace {

using Texts = support::CanvasFixture;

constexpr TextStyle mono{Typeface::DejaVuMono, 10};
constexpr float monoAdvance = 6.0205f; // 1233 of 2048 units, at size 10.

/// The text with a bar where each new line begins.
std::string lines(const TextLayout& layout) {
    std::u32string text;
    for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
        // A change in pen height marks a new line. Blanks and line feeds keep their glyphs, so
        // they show up at the end of the line they close.
        if (i > 0 && layout.glyphs[i].pen.y != layout.glyphs[i - 1].pen.y)
            text += '|';
        text += layout.glyphs[i].character;
    }
    return encodeUtf8(text);
}

TEST_F(Texts, LinesBreakAtBlanksAndHyphensAndInsideOverlongWords) {
    // Seven characters fit. The blank after "one two" may hang over the edge, a word longer than
    // the line is cut after its seventh letter, and tags take no width.
    const std::pair<const char*, const char*> cases[] = {
        {"one two three", "one two |three"}, {"a\nb", "a\n|b"},
        {"well-known", "well-|known"},       {"двенадцать раз", "двенадц|ать раз"},
        {"<b></b>1234567", "1234567"},       {"", ""}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(lines(layOutText(text, mono, {{}, {7.5f * monoAdvance, 100}})), expected);
}

TEST_F(Texts, AlignmentIgnoresTrailingBlanksAndBestFitShrinksToTheBox) {
    TextStyle style = mono;
    style.alignment = Anchor::BottomRight;
    // Two advances from the right edge, not four: the blanks at the end do not push the letters
    // left.
    EXPECT_THAT(layOutText("ab  ", style, {{}, {100, 50}}).glyphs[0].pen,
                support::IsNear(Vec2(100 - 2 * monoAdvance, 2.4f), 0.01f));

    style.bestFit = true;
    // Five letters fill ten advances of size 10 at size 20, so the accepted range ends just above
    // that exact answer.
    EXPECT_NEAR(layOutText("abcde", style, {{}, {10 * monoAdvance, 500}}).fontSize, 19.85f, 0.16f);
    EXPECT_EQ(layOutText("a", style, {{}, {500, 500}}).fontSize, style.maxSize);
    // The smallest size is kept even though the text does not fit.
    EXPECT_EQ(layOutText("abcde", style, {{}, {1, 1}}).fontSize, style.minSize);
}

TEST_F(Texts, TagsMarkWhatFollowsEvenUnclosedAndMalformedOnesAreText) {
    // Closing the colour ends it, while the unclosed size of 200% carries on to the "d". The
    // "</b>" with nothing to close leaves no glyph and does not spoil the later "<b>".
    const TextLayout set = layOutText("a<color #FF0000>b<size=200%>c</color></b><pos=180px><b>d<sprite=1>",
                                      {Typeface::Regular, 10}, {{}, {500, 50}});
    ASSERT_EQ(set.glyphs.size(), 5u);
    EXPECT_EQ(set.glyphs[0].color, std::nullopt);
    EXPECT_EQ(set.glyphs[2].color, Color::red);
    EXPECT_EQ(set.glyphs[3].color, std::nullopt);
    EXPECT_EQ(set.glyphs[3].size, 20);
    EXPECT_EQ(set.glyphs[3].pen.x, 180);
    EXPECT_EQ(set.glyphs[3].glyph, &Fonts::glyph(Typeface::Bold, 'd'));
    EXPECT_EQ(set.glyphs[4].sprite, 1);

    for (const char* literal : {"1 < 2 > 0", "<color=nonsense>", "<size=>", "<size=nan>", "<<b", "<>", "</>"})
        EXPECT_EQ(lines(layOutText(literal, mono, {{}, {500, 50}})), literal);
}

TEST_F(Texts, ALinkIsFoundUnderThePointerOnly) {
    Text& text = root.addChild().add<Text>("see <link=\"terms\">this</link> now", mono);
    text.rect().place(Anchor::BottomLeft, {100, 100}, {200, 12});
    // The tags do not count: the link covers characters 4 to 7 of the plain text, and the tenth
    // advance falls in "now".
    EXPECT_EQ(text.linkAt({100 + 5 * monoAdvance, 106}), "terms");
    EXPECT_EQ(text.linkAt({100 + 10 * monoAdvance, 106}), std::nullopt);
    EXPECT_EQ(text.plainText(), "see this now");
}

TEST_F(Texts, FontsKernFallBackAndKnowIconsByName) {
    const auto width = [](const char* text) { return layOutText(text, {.size = 100, .wraps = false}).size.x; };
    // Kerning must pull the pair together by more than 2 units at size 100.
    EXPECT_LT(width("AV"), width("A") + width("V") - 2);
    // Index 0 is a font's glyph for missing characters, so any other index means a typeface with
    // this letter was found.
    EXPECT_NE(Fonts::glyph(Typeface::Regular, U'ش').index, 0u);
    EXPECT_EQ(iconText("settings"), "\uE8B8");
    support::expectError("no_such_icon");
    EXPECT_EQ(iconText("no_such_icon"), "");
}

TEST_F(Texts, PaintedTextStandsUprightAndIsCutAtThePicturesEdge) {
    // The stem of an L is on the left and its foot at the bottom.
    const Image image = textImage("L", {Typeface::DejaVuBold, 100}, Color::red, 0);
    // Rows count upwards here: the stem is at the upper left and the foot at the lower right. A
    // flipped picture would swap the next two results.
    EXPECT_EQ(image.at(20, 80), Color32::from(Color::red));
    EXPECT_EQ(image.at(50, 30).a, 255);
    EXPECT_EQ(image.at(50, 80).a, 0);

    Image small(8, 8, {0, 0, 255, 255});
    // The block is far larger than the picture and covers it completely. Half red over opaque blue
    // gives 128 of each, and the alpha stays full.
    paintText(small, "█", {Typeface::DejaVu, 100, Anchor::Center, false}, {{}, {8, 8}}, Color::red.withAlpha(0.5f));
    EXPECT_EQ(small.at(4, 4), (Color32{128, 0, 128, 255}));
}

} // namespace
} // namespace engine
