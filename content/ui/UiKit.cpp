/*
 * Creates UI objects under a parent and gives them their look. Node and Fill make the
 * RectTransform object and place it; Panel and Disc then read its size to choose a mask, so
 * placement has to come first. Label and CaptionButton combine these steps into finished text and
 * buttons. The bold font and the rounded masks live in function-local statics and are shared by
 * later calls.
 */
#include "content/ui/UiKit.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

#include "engine/ui/Shadow.h"
#include "engine/ui/Sprite.h"

namespace content::ui {

using namespace engine;

// The search runs on the first call only, and its result is kept, even when that is the default
// font.
std::shared_ptr<Font> BoldFont() {
    static std::shared_ptr<Font> bold = [] {
        for (const std::string& where : Font::CandidatePaths()) {
            std::filesystem::path p(where);
            std::error_code ec;
            // A candidate that is not a directory is replaced by its parent, so the bold face is
            // sought beside a listed font file.
            if (!std::filesystem::is_directory(p, ec)) p = p.parent_path();
            const std::filesystem::path f = p / "DejaVuSans-Bold.ttf";
            if (std::filesystem::exists(f, ec)) {
                if (auto font = Font::Load(f.string())) return font;
            }
        }
        return Font::Default();
    }();
    return bold;
}

// The cast is unchecked: `go` must have been created with a RectTransform, as Node and Fill do.
RectTransform& Rt(GameObject& go) { return static_cast<RectTransform&>(go.GetTransform()); }

GameObject& Node(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject& go = GameObject::CreateWith<RectTransform>(name, &parent);
    RectTransform& rt = Rt(go);
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot({0.5f, 0.5f});
    rt.SetAnchoredPosition(pos);
    rt.SetSizeDelta(size);
    return go;
}

GameObject& Fill(const std::string& name, Transform& parent, float inset) {
    GameObject& go = GameObject::CreateWith<RectTransform>(name, &parent);
    RectTransform& rt = Rt(go);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetAnchoredPosition({0, 0});
    // With stretched anchors this is the difference from the parent's size: inset 20 in a 400-wide
    // parent gives -40, so 360.
    rt.SetSizeDelta({-2 * inset, -2 * inset});
    return go;
}

namespace {

// A rounded-rectangle mask at a quarter of the element's canvas size, so its
// corners stay round at the element's proportions. Made once per process for
// each mask size and radius, and shared: a scene build asks for the same few
// dozen masks each time, for hundreds of panels.
std::shared_ptr<Sprite> RoundedSprite(float w, float h, float radius) {
    const int pw = std::clamp(static_cast<int>(std::lround(w / 4)), 2, 512);
    const int ph = std::clamp(static_cast<int>(std::lround(h / 4)), 2, 512);
    // A 440x84 panel of radius 24 becomes 110x21 with r = 6. Capping r at half the shorter side
    // also keeps the clamp bounds below in order.
    const float r = std::clamp(radius / 4, 0.0f, std::min(pw, ph) * 0.5f);
    static std::map<std::tuple<int, int, float>, std::shared_ptr<Sprite>> made;
    // A miss inserts an empty slot, filled through this reference at the end.
    std::shared_ptr<Sprite>& sprite = made[{pw, ph, r}];
    if (sprite) return sprite;
    auto tex = std::make_shared<Texture2D>(pw, ph);
    tex->SetWrap(WrapMode::Clamp);
    const size_t row = static_cast<size_t>(pw) * 4;  // RGBA8
    int straight = -1;  // a row clear of the corners: every such row is the same
    for (int y = 0; y < ph; ++y) {
        const float cy = std::clamp(y + 0.5f, r, ph - r);
        // With ph = 21 and r = 6, row 6 is drawn and rows 7 to 14 are copied from it.
        if (cy == y + 0.5f && straight >= 0) {
            std::vector<uint8_t>& bytes = tex->MutableRawBytes();
            std::copy_n(bytes.begin() + static_cast<ptrdiff_t>(row) * straight, row,
                        bytes.begin() + static_cast<ptrdiff_t>(row) * y);
            continue;
        }
        if (cy == y + 0.5f) straight = y;
        for (int x = 0; x < pw; ++x) {
            const float cx = std::clamp(x + 0.5f, r, pw - r);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // The edge fades over one texel: for r = 6, d = 5.5 gives 1 and 6.5 gives 0. Without
            // the r > 0 test, square corners would come out half transparent everywhere.
            const float a = r > 0 ? std::clamp(r - d + 0.5f, 0.0f, 1.0f) : 1.0f;
            tex->SetPixel(x, y, Color(1, 1, 1, a));
        }
    }
    sprite = Sprite::FromTexture(tex);
    return sprite;
}

}  // namespace

// The size is read once, so a later resize keeps the old mask. The mask is white, leaving the tint
// to `color`.
Image& Panel(GameObject& go, const Color& color, float radius) {
    Image& img = go.AddComponent<Image>();
    const Vector2 size = Rt(go).Size();
    img.SetSprite(RoundedSprite(std::max(size.x, 8.0f), std::max(size.y, 8.0f), radius));
    img.SetColor(color);
    return img;
}

Image& Disc(GameObject& go, const Color& color) {
    const Vector2 size = Rt(go).Size();
    return Panel(go, color, std::min(size.x, size.y) * 0.5f);
}

Text& Label(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size,
            const std::string& text, int fontSize, const Color& color) {
    GameObject& go = Node(name, parent, anchor, pos, size);
    Text& t = go.AddComponent<Text>();
    t.SetFont(BoldFont());
    t.SetText(text);
    t.SetFontSize(fontSize);
    t.SetAlignment(TextAnchor::MiddleCenter);
    t.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    t.SetColor(color);
    t.SetRaycastTarget(false);
    return t;
}

Button& CaptionButton(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size,
                      const std::string& caption, const Color& color, int fontSize, std::function<void()> onClick) {
    GameObject& go = Node(name, parent, anchor, pos, size);
    // A 130-high button gets radius 48, an 80-high one 40.
    Panel(go, color, std::min(size.y * 0.5f, 48.0f));
    Shadow& sh = go.AddComponent<Shadow>();
    sh.effectColor = Color(0, 0, 0, 0.35f);
    sh.effectDistance = {0, -10};
    Button& b = go.AddComponent<Button>();
    Label("Caption", go.GetTransform(), {0.5f, 0.5f}, {0, 0}, size, caption, fontSize, pal::kWhite);
    // An empty std::function throws when called, so it is not registered.
    if (onClick) b.onClick.AddListener(std::move(onClick));
    return b;
}

}  // namespace content::ui
