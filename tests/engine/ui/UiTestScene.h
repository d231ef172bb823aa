#pragma once
// A headless engine with a screen canvas, and helpers to build UI elements
// and read back what was drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/NullRenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace engine;

class UiScene : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        engine_ = std::make_unique<Engine>();
        // What a real renderer would draw: the overlay lists are filled.
        renderer_ = &engine_->AddSystem<NullRenderSystem>();
        driver_ = std::make_unique<HeadlessDriver>(*engine_);
        GameObject& go = GameObject::CreateWith<RectTransform>("Canvas");
        canvas_ = &go.AddComponent<Canvas>();
        go.AddComponent<CanvasScaler>();
    }
    void TearDown() override {
        driver_.reset();
        engine_.reset();
        Screen::SetSize(540, 960);
    }

    // A centred element of `size` canvas units at `position` from the canvas centre.
    RectTransform& Element(const std::string& name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
        GameObject& go = GameObject::CreateWith<RectTransform>(name, parent ? parent : &canvas_->GetTransform());
        auto& rt = static_cast<RectTransform&>(go.GetTransform());
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }

    void Frames(int n = 1) { driver_->RunFrames(n); }

    // Screen pixel of a canvas point measured from the canvas centre.
    static Vector2 ScreenCentre() {
        return {static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f};
    }

    std::unique_ptr<Engine> engine_;
    NullRenderSystem* renderer_ = nullptr;
    std::unique_ptr<HeadlessDriver> driver_;
    Canvas* canvas_ = nullptr;
};

// Total area of the triangles, whatever their winding.
inline float TriangleArea(const std::vector<UIVertex>& v, const std::vector<uint32_t>& idx) {
    double area = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
    }
    return static_cast<float>(area);
}

// Bounding box of some vertices.
inline Rect Bounds(const std::vector<UIVertex>& v) {
    if (v.empty()) return {};
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const UIVertex& p : v) {
        x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace uitest
