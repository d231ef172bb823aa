#pragma once
// Building blocks of the game's screens: rounded panels, labels in the
// game's type, buttons with a caption, and anchoring in canvas units of the
// 1080x1920 reference column.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

// The palette of the screens.
namespace pal {
inline const engine::Color kInk{0.07f, 0.08f, 0.12f, 1};
inline const engine::Color kPanel{0.09f, 0.11f, 0.17f, 0.95f};
inline const engine::Color kDim{0, 0, 0, 0.55f};
inline const engine::Color kWhite{1, 1, 1, 1};
inline const engine::Color kGold{1, 0.80f, 0.16f, 1};
inline const engine::Color kGreen{0.27f, 0.80f, 0.38f, 1};
inline const engine::Color kBlue{0.20f, 0.56f, 0.96f, 1};
inline const engine::Color kRed{0.93f, 0.28f, 0.26f, 1};
inline const engine::Color kGrey{0.45f, 0.49f, 0.56f, 1};
}  // namespace pal

// The game's bold type (DejaVu Sans Bold, or the default font without it).
std::shared_ptr<engine::Font> BoldFont();

engine::RectTransform& Rt(engine::GameObject& go);

// A UI object anchored at a point of its parent, centred on `pos`.
engine::GameObject& Node(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                         engine::Vector2 pos, engine::Vector2 size);
// A UI object filling its parent (with an inset on every side).
engine::GameObject& Fill(const std::string& name, engine::Transform& parent, float inset = 0);
// A rounded rectangle of one colour (radius in canvas units).
engine::Image& Panel(engine::GameObject& go, const engine::Color& color, float radius = 36);
// A circle badge of one colour.
engine::Image& Disc(engine::GameObject& go, const engine::Color& color);
// Bold centred text, not clickable.
engine::Text& Label(const std::string& name, engine::Transform& parent, engine::Vector2 anchor, engine::Vector2 pos,
                    engine::Vector2 size, const std::string& text, int fontSize,
                    const engine::Color& color = pal::kWhite);
// A rounded button with a caption; `onClick` may be empty.
engine::Button& CaptionButton(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                              engine::Vector2 pos, engine::Vector2 size, const std::string& caption,
                              const engine::Color& color, int fontSize = 72, std::function<void()> onClick = {});

}  // namespace content::ui
