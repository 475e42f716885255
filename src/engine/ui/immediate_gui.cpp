/*
 * Runs an immediate-mode interface on ImGui and draws it through the engine's overlay. While
 * `pass` has listeners, prepareOutput feeds input, opens one window over the whole screen, raises
 * the event and submits ImGui's draw lists. Listeners call the Gui functions during that event;
 * beginWidget places and names each widget, and throws outside it. ImGui measures y downwards from
 * the top, so pointer positions, vertices and clip areas are flipped, while the callers' areas are
 * taken in ImGui's own sense.
 */
#include "engine/ui/immediate_gui.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/overlay.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/text/font.hpp"

#include <imgui.h>

#include <bit>

namespace engine {
namespace {

constexpr float bakedFontSize = 36; // Pixels; other sizes are scaled from it.
constexpr int overlayLayer = 1;     // Canvases are on 0.
constexpr ImGuiWindowFlags bareWindow = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                        ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoScrollWithMouse;

ImVec2 toImGui(Vec2 vector) {
    return {vector.x, vector.y};
}

ImVec4 toImGui(Color color) {
    return {color.r, color.g, color.b, color.a};
}

// Its own inverse, so it serves for input going in and vertices coming out.
Vec2 flipped(float x, float y) {
    return {x, Screen::height() - y};
}

class GuiSystem final : public System {
public:
    Event<> pass;

    ~GuiSystem() override {
        if (context_)
            ImGui::DestroyContext(context_);
    }

    /// Puts the cursor at the area and names the widget by its turn, so that one may change its text or place while
    /// held.
    const char* beginWidget(const Rect& area, float fontSize = GuiStyle().fontSize) {
        requirePass();
        ImGui::SetWindowFontScale(fontSize / bakedFontSize);
        ImGui::SetCursorPos(toImGui(area.min));
        // ImGui takes the identity from `###` onwards and ignores the text before it. The returned
        // pointer lasts until the next widget overwrites name_.
        name_ = fmt::format("###{}", widgetCount_++);
        return name_.c_str();
    }

    void requirePass() const {
        if (!inPass_)
            throw std::logic_error("The immediate-mode interface is used outside its pass");
    }

    int openScrollViews = 0;

private:
    void prepareOutput() override {
        // Without listeners there is no frame at all, and the context and font atlas wait for the
        // first one.
        if (pass.empty())
            return;
        if (!context_)
            start();
        feedInput();
        ImGui::NewFrame();
        // At the corner and without padding, so window coordinates equal screen ones.
        ImGui::SetNextWindowPos({});
        ImGui::SetNextWindowSize(toImGui(Screen::size()));
        ImGui::Begin("Screen", nullptr, bareWindow);
        // Restarting gives the nth widget the same name every frame; one added or left out midway
        // renames those after it.
        widgetCount_ = 0;
        inPass_ = true;
        guarded("the immediate-mode interface", [this] { pass.raise(); });
        // ImGui wants children ended before their parent, so views that the pass left open are
        // closed here.
        while (openScrollViews > 0)
            Gui::endScrollView();
        inPass_ = false;
        ImGui::End();
        ImGui::Render();
        for (const ImDrawList* list : std::span(ImGui::GetDrawData()->CmdLists, ImGui::GetDrawData()->CmdListsCount))
            submit(*list);
    }

    void start() {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Null names keep ImGui from writing its settings and log files.
        io.IniFilename = io.LogFilename = nullptr;
        ImFontConfig font;
        font.OversampleH = 1;
        io.Fonts->TexGlyphPadding = 4; // Smaller sizes read from mip levels, where neighbours would bleed in.
        io.Fonts->AddFontFromFileTTF(Fonts::file(Typeface::Roboto).c_str(), bakedFontSize, &font,
                                     io.Fonts->GetGlyphRangesCyrillic());
        unsigned char* alphas = nullptr;
        Vec2i size;
        io.Fonts->GetTexDataAsAlpha8(&alphas, &size.x, &size.y);
        Image image(size.x, size.y);
        // White with the glyph's coverage as alpha lets the vertex colour decide the text's
        // colour.
        for (Color32& pixel : image.pixels)
            pixel = {255, 255, 255, *alphas++};
        atlas_ = std::make_shared<Texture>(std::move(image));

        ImGuiStyle& style = ImGui::GetStyle();
        style.WindowPadding = {};
        style.WindowBorderSize = 0;
        style.FrameRounding = style.GrabRounding = 6;
        style.GrabMinSize = style.ScrollbarSize = 20;
        style.Colors[ImGuiCol_Button] = style.Colors[ImGuiCol_FrameBg] = {0.1f, 0.12f, 0.16f, 0.8f};
    }

    static void feedInput() {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = toImGui(Screen::size());
        io.DeltaTime = Time::unscaledDelta();
        io.MousePos = toImGui(flipped(Input::mousePosition().x, Input::mousePosition().y));
        io.MouseDown[ImGuiMouseButton_Left] = Input::isHeld(MouseButton::Left);
        io.MouseWheel = Input::wheel().y;
    }

    void submit(const ImDrawList& list) const {
        std::vector<OverlayVertex> vertices;
        for (const ImDrawVert& vertex : list.VtxBuffer)
            vertices.push_back(
                {flipped(vertex.pos.x, vertex.pos.y), {vertex.uv.x, vertex.uv.y}, std::bit_cast<Color32>(vertex.col)});
        // Indices count from the start of the list, so each command takes all the vertices along
        // with its own slice of indices.
        for (const ImDrawCmd& command : list.CmdBuffer) {
            const ImDrawIdx* first = list.IdxBuffer.Data + command.IdxOffset;
            // Left, top, right and bottom. On a screen 600 high, top 100 and bottom 150 become 500
            // and 450, so the bottom supplies the minimum.
            const ImVec4 clip = command.ClipRect;
            engineSystem<Overlay>().add({.texture = atlas_,
                                         .clip = Rect{flipped(clip.x, clip.w), flipped(clip.z, clip.y)},
                                         .layer = overlayLayer},
                                        vertices, std::vector<int>(first, first + command.ElemCount));
        }
    }

    ImGuiContext* context_ = nullptr;
    std::shared_ptr<Texture> atlas_;
    std::string name_;
    int widgetCount_ = 0;
    bool inPass_ = false;
};

GuiSystem& gui() {
    return engineSystem<GuiSystem>();
}

bool drawButton(const Rect& area, std::string_view text, const GuiStyle& style, ImGuiCol fill) {
    const std::string label = std::string(text) + gui().beginWidget(area, style.fontSize);
    ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(fill));
    ImGui::PushStyleColor(ImGuiCol_Text, toImGui(style.color));
    const bool clicked = ImGui::Button(label.c_str(), toImGui(area.size()));
    ImGui::PopStyleColor(2);
    return clicked;
}

} // namespace

Event<>& Gui::pass() {
    return gui().pass;
}

void Gui::label(const Rect& area, std::string_view text, const GuiStyle& style) {
    gui().beginWidget(area, style.fontSize);
    ImGui::PushStyleColor(ImGuiCol_Text, toImGui(style.color));
    // In window coordinates, like the cursor, so the text wraps at the area's right edge.
    ImGui::PushTextWrapPos(area.max.x);
    // Takes both ends, as a string_view need not end in a null, and leaves percent signs alone.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
}

void Gui::box(const Rect& area, Color color) {
    gui().beginWidget(area);
    // Draw lists work in screen coordinates, unlike the cursor position that beginWidget sets.
    const ImVec2 corner = ImGui::GetCursorScreenPos();
    ImGui::GetWindowDrawList()->AddRectFilled(corner, {corner.x + area.width(), corner.y + area.height()},
                                              ImGui::GetColorU32(toImGui(color)));
}

bool Gui::button(const Rect& area, std::string_view text, const GuiStyle& style) {
    return drawButton(area, text, style, ImGuiCol_Button);
}

bool Gui::invisibleButton(const Rect& area) {
    // ImGui asserts on a size of zero.
    return ImGui::InvisibleButton(gui().beginWidget(area), toImGui(glm::max(area.size(), 1.f)));
}

bool Gui::toggle(const Rect& area, bool on, std::string_view text, const GuiStyle& style) {
    // A click flips the state: clicked and on gives false, clicked and off gives true, and no
    // click returns `on`.
    return drawButton(area, text, style, on ? ImGuiCol_ButtonActive : ImGuiCol_Button) != on;
}

float Gui::slider(const Rect& area, float value, float min, float max) {
    const char* name = gui().beginWidget(area);
    ImGui::SetNextItemWidth(area.width());
    // A slider is as high as its font plus padding on both sides: an area of 40 with a font of 20
    // needs 10.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {0, std::max(area.height() - ImGui::GetFontSize(), 0.f) / 2});
    ImGui::SliderFloat(name, &value, min, max, "", ImGuiSliderFlags_NoInput | ImGuiSliderFlags_NoRoundToFormat);
    ImGui::PopStyleVar();
    return value;
}

Vec2 Gui::beginScrollView(const Rect& area, Vec2 offset, Vec2 contentSize) {
    // A child window's font scale multiplies its parent's.
    const char* name = gui().beginWidget(area, bakedFontSize);
    // Applies to the next window, and so has to precede BeginChild.
    ImGui::SetNextWindowContentSize(toImGui(contentSize));
    ImGui::BeginChild(name, toImGui(area.size()));
    ++gui().openScrollViews;

    // An offset other than the one last returned is the caller's own wish.
    float& returned = *ImGui::GetStateStorage()->GetFloatRef(ImGui::GetID("offset"));
    // With 10 returned last time, passing 30 scrolls there, while passing 10 again accepts
    // wherever the wheel or bar has moved to. The sideways offset comes back as given.
    if (offset.y != returned)
        ImGui::SetScrollY(offset.y);
    else
        offset.y = ImGui::GetScrollY();
    returned = offset.y;
    return offset;
}

void Gui::endScrollView() {
    // Keeps the count in step with ImGui's own stack, where a stray EndChild would be an error.
    if (gui().openScrollViews == 0)
        throw std::logic_error("No scroll view is open");
    --gui().openScrollViews;
    ImGui::EndChild();
}

Vec2 Gui::measure(std::string_view text, const GuiStyle& style) {
    gui().requirePass();
    // A wrap width of 0 means no wrapping, so a label in a narrow area may be taller than this.
    const ImVec2 size =
        ImGui::GetFont()->CalcTextSizeA(style.fontSize, infinity, 0, text.data(), text.data() + text.size());
    return {size.x, size.y};
}

} // namespace engine
