#include <gtest/gtest.h>

#include "content/ui/UiKit.h"
#include "engine/render/Texture2D.h"
#include "tests/game/core/GameFixture.h"

using namespace content::ui;

class UiKitTest : public GameFixture {
protected:
    engine::Transform& Canvas() {
        if (!canvas_ || !canvasRef_) {
            canvas_ = &engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
            Rt(*canvas_).SetSizeDelta({1080, 1920});
            canvasRef_ = engine::Ref<engine::GameObject>(canvas_);
        }
        return canvas_->GetTransform();
    }
    static engine::Texture2D& MaskOf(const engine::Image& img) {
        return static_cast<engine::Texture2D&>(*img.GetSprite()->GetTexture());
    }

private:
    engine::GameObject* canvas_ = nullptr;
    engine::Ref<engine::GameObject> canvasRef_;  // empty once a scene load took it
};

// Panels of one size and radius share one mask, made once; another size or
// radius gets its own.
TEST_F(UiKitTest, PanelsOfOneSizeAndRadiusShareTheirMask) {
    auto panel = [&](engine::Vector2 size, float radius) -> engine::Image& {
        return Panel(Node("Panel", Canvas(), {0.5f, 0.5f}, {0, 0}, size), pal::kPanel, radius);
    };
    engine::Image& a = panel({400, 120}, 36);
    engine::Image& b = panel({400, 120}, 36);
    engine::Image& wider = panel({480, 120}, 36);
    engine::Image& rounder = panel({400, 120}, 60);
    EXPECT_EQ(a.GetSprite()->GetTexture(), b.GetSprite()->GetTexture());
    EXPECT_NE(a.GetSprite()->GetTexture(), wider.GetSprite()->GetTexture());
    EXPECT_NE(a.GetSprite()->GetTexture(), rounder.GetSprite()->GetTexture());
    // A scene built again (the next race) gets the same masks.
    const std::shared_ptr<engine::Texture> mask = a.GetSprite()->GetTexture();
    engine::SceneManager::LoadScene("Main");
    driver.RunFrames(1);
    EXPECT_EQ(panel({400, 120}, 36).GetSprite()->GetTexture(), mask);
}

// The mask is a quarter of the panel's size: clear past the round corners,
// solid inside and along the straight edges, the same mirrored.
TEST_F(UiKitTest, AMaskIsRoundAtTheCornersAndSolidElsewhere) {
    engine::Image& img = Panel(Node("Panel", Canvas(), {0.5f, 0.5f}, {0, 0}, {400, 120}), pal::kPanel, 40);
    const engine::Texture2D& mask = MaskOf(img);
    ASSERT_EQ(mask.Width(), 100);
    ASSERT_EQ(mask.Height(), 30);
    EXPECT_EQ(mask.GetPixel(0, 0).a, 0);
    EXPECT_EQ(mask.GetPixel(99, 29).a, 0);
    EXPECT_EQ(mask.GetPixel(50, 15).a, 1);
    EXPECT_EQ(mask.GetPixel(50, 0).a, 1);
    EXPECT_EQ(mask.GetPixel(0, 15).a, 1);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x) {
            ASSERT_EQ(mask.GetPixel(x, y).a, mask.GetPixel(99 - x, 29 - y).a) << x << "," << y;
            ASSERT_EQ(mask.GetPixel(x, y).a, mask.GetPixel(99 - x, y).a) << x << "," << y;
        }
    const engine::Color corner = mask.GetPixel(2, 3);  // on the arc
    EXPECT_GT(corner.a, 0);
    EXPECT_LT(corner.a, 1);
    EXPECT_EQ(corner.r, 1);
}
