/*
 * Turns a string into textured triangles inside the element's rectangle. The setters store values
 * and mark the vertices dirty; PopulateMesh later gathers them through Settings, runs the layout
 * and appends the result to the mesh. It also records the font, atlas generation and pixel scale
 * it built with, and NeedsRebuild compares these with the present ones to catch changes that reach
 * no setter. The preferred sizes are measured apart from the built layout.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

Text::Text() { SetRaycastTarget(true); }

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    SetVerticesDirty();
}

std::shared_ptr<Font> Text::GetFont() const { return font_ ? font_ : Font::Default(); }
void Text::SetFont(std::shared_ptr<Font> font) { font_ = std::move(font), SetVerticesDirty(); }
void Text::SetFontSize(int size) { fontSize_ = std::clamp(size, 1, 1000), SetVerticesDirty(); }
void Text::SetAlignment(TextAnchor a) { alignment_ = a, SetVerticesDirty(); }
void Text::SetHorizontalOverflow(HorizontalWrapMode m) { horizontalOverflow_ = m, SetVerticesDirty(); }
void Text::SetVerticalOverflow(VerticalWrapMode m) { verticalOverflow_ = m, SetVerticesDirty(); }
void Text::SetLineSpacing(float spacing) {
    if (std::isfinite(spacing)) lineSpacing_ = spacing, SetVerticesDirty();
}
void Text::SetSupportRichText(bool on) { richText_ = on, SetVerticesDirty(); }
void Text::SetResizeTextForBestFit(bool on) { bestFit_ = on, SetVerticesDirty(); }
// The lower bound is settled first and then limits the upper one, so min <= max holds for the
// bisection: (50, 20) becomes 50 and 50.
void Text::SetResizeTextRange(int minSize, int maxSize) {
    bestFitMin_ = std::clamp(minSize, 1, 1000);
    bestFitMax_ = std::clamp(maxSize, bestFitMin_, 1000);
    SetVerticesDirty();
}

// A tiny or non-finite scale counts as 1; a mirrored element (negative scale) uses the magnitude.
float Text::PixelsPerUnit() const {
    const float s = std::fabs(GetTransform().LossyScale().x);
    return std::isfinite(s) && s > 1e-4f ? s : 1.0f;
}

TextSettings Text::Settings(float fontSize, const Vector2& extents) const {
    TextSettings s;
    s.fontSize = fontSize;
    s.pixelsPerUnit = PixelsPerUnit();
    s.extents = extents;
    s.alignment = alignment_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.color = GetColor();
    return s;
}

bool Text::NeedsRebuild() {
    const std::shared_ptr<Font> font = GetFont();
    if (font.get() != builtFont_) return true;
    if (font && font->AtlasGeneration() != builtGeneration_) return true;
    return PixelsPerUnit() != builtPixelsPerUnit_;
}

void Text::PopulateMesh(std::vector<UIVertex>& v, std::vector<uint32_t>& idx) {
    const std::shared_ptr<Font> font = GetFont();
    builtFont_ = font.get();
    builtPixelsPerUnit_ = PixelsPerUnit();
    // Cleared before the font check, so that without a font no old glyphs or atlas linger.
    layout_ = TextLayout{};
    usedFontSize_ = fontSize_;
    if (!font) return;
    RectTransform* rt = GetRectTransform();
    const Rect r = rt ? rt->Rect() : Rect{};
    if (bestFit_) {
        // Largest size that fits, by bisection (layout cost grows with size range only logarithmically).
        int lo = bestFitMin_, hi = bestFitMax_;
        // Rounding mid up keeps the loop moving: with lo 24 and hi 25, mid is 25, so either bound
        // changes. The minimum is never tested and is used even when nothing fits.
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (LayOutText(*font, text_, Settings(static_cast<float>(mid), r.size())).fits) lo = mid;
            else hi = mid - 1;
        }
        usedFontSize_ = lo;
    }
    layout_ = LayOutText(*font, text_, Settings(static_cast<float>(usedFontSize_), r.size()));
    // Generation after layout: baking new glyphs may have grown the atlas.
    builtGeneration_ = font->AtlasGeneration();
    // Layout indices start at 0, so they are shifted past the vertices already in the list.
    const auto base = static_cast<uint32_t>(v.size());
    for (const UIVertex& vertex : layout_.vertices)
        v.push_back({{vertex.position.x + r.x, vertex.position.y + r.y}, vertex.uv, vertex.color});
    for (uint32_t i : layout_.indices) idx.push_back(base + i);
}

std::shared_ptr<Texture> Text::MainTexture() const { return layout_.atlas; }

float Text::PreferredWidth() {
    const std::shared_ptr<Font> font = GetFont();
    if (!font) return 0;
    // Measures at the set font size, even when best fit would choose another.
    TextSettings s = Settings(static_cast<float>(fontSize_), {0, 0});
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    return MeasureText(*font, text_, s).x;
}

float Text::PreferredHeight() {
    const std::shared_ptr<Font> font = GetFont();
    if (!font) return 0;
    RectTransform* rt = GetRectTransform();
    return MeasureText(*font, text_, Settings(static_cast<float>(fontSize_), {rt ? rt->Rect().width : 0.0f, 0})).y;
}

}  // namespace engine
