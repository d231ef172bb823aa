#pragma once
// Text in the element's rectangle: font, size, nine-point alignment, wrapping
// or overflow, line spacing and an optional best fit. Markup (<color=...>,
// <b>) is read only when supportRichText is on; otherwise the text, such as a
// typed player name, is drawn exactly as written, malformed UTF-8 as U+FFFD.
// Without a font (none found) it draws nothing.
#include <memory>
#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    Text();

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    // The font in use: the one set, else the default font (may be null).
    std::shared_ptr<Font> GetFont() const;
    void SetFont(std::shared_ptr<Font> font);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);  // canvas units, at least 1
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return richText_; }
    void SetSupportRichText(bool on);
    // Best fit: the largest size in [min, max] at which the text fits.
    bool ResizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool on);
    int ResizeTextMinSize() const { return bestFitMin_; }
    int ResizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextRange(int minSize, int maxSize);

    // Size the text would like (no wrapping for the width, wrapping at the
    // current width for the height), in canvas units.
    float PreferredWidth();
    float PreferredHeight();
    // Size used by the last layout (best fit may shrink it).
    int FontSizeUsedForBestFit() const { return usedFontSize_; }
    // The layout of the last build (positions in local space).
    const TextLayout& LastLayout() const { return layout_; }

protected:
    void PopulateMesh(std::vector<UIVertex>& vertices, std::vector<uint32_t>& indices) override;
    std::shared_ptr<Texture> MainTexture() const override;
    bool NeedsRebuild() override;

private:
    TextSettings Settings(float fontSize, const Vector2& extents) const;
    float PixelsPerUnit() const;

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1;
    bool richText_ = false;
    bool bestFit_ = false;
    int bestFitMin_ = 10, bestFitMax_ = 40;

    TextLayout layout_;
    int usedFontSize_ = 14;
    float builtPixelsPerUnit_ = 0;
    uint64_t builtGeneration_ = 0;
    const Font* builtFont_ = nullptr;
};

}  // namespace engine
