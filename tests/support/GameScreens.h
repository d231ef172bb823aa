#pragma once
// The race scene's screens as a new player meets them: "Main" on a fresh
// in-memory store at the window's size, elements found by name, their
// rectangles on the screen, and a finger on them. Shared by the layout
// tests on the null renderer and the pixel tests through GL (binaries that
// link the game's content); the fixture says how a frame is run.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/services/ServicesSystem.h"
#include "engine/storage/Store.h"
#include "engine/ui/RectTransform.h"
#include "game/core/A.h"
#include "game/core/GameController.h"
#include "game/core/GameWorld.h"
#include "game/ui/CanvasController.h"

namespace screens {

class GameScreens {
protected:
    virtual ~GameScreens() = default;
    virtual void Frames(int n) = 0;

    // The engine has its render system already and the screen its size.
    void LoadMain(engine::Engine& engine) {
        engine::Store::SetCurrent(engine::KeyValueStore::InMemory());
        GameWorld::Reset();  // a new launch
        engine.AddSystem<engine::ServicesSystem>();
        content::RegisterAll();
        engine::SceneManager::LoadScene("Main");
        Frames(2);
    }

    static CanvasController& cc() { return *A::CC(); }
    static engine::Rect ScreenRect(engine::GameObject& go) {
        return static_cast<engine::RectTransform&>(go.GetTransform()).WorldRect();
    }
    // The element is shown, whole inside the window and not a sliver.
    static ::testing::AssertionResult Inside(engine::GameObject* go) {
        if (!go || !go->ActiveInHierarchy()) return ::testing::AssertionFailure() << "not shown";
        const engine::Rect r = ScreenRect(*go);
        const int w = engine::Screen::Width(), h = engine::Screen::Height();
        if (r.xMin() < -0.5f || r.yMin() < -0.5f || r.xMax() > w + 0.5f || r.yMax() > h + 0.5f || r.width < 8 ||
            r.height < 8) {
            return ::testing::AssertionFailure() << go->Name() << " at (" << r.x << ", " << r.y << ") size "
                                                 << r.width << "x" << r.height << " in " << w << "x" << h;
        }
        return ::testing::AssertionSuccess();
    }
    static engine::GameObject& Named(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        EXPECT_TRUE(go) << name;
        return *go;
    }
    // An element anywhere under `root`.
    static engine::GameObject& Part(engine::GameObject& root, const char* name) {
        return root.GetTransform().FindDeep(name)->GetGameObject();
    }

    void Click(engine::GameObject& go) {
        engine::ScriptedInput::Tap(ScreenRect(go).center());
        Frames(3);
    }
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        engine::ScriptedInput::Press(from);
        Frames(1);
        engine::InputFeed::PointerMove(to);
        Frames(1);
        engine::ScriptedInput::Release(to);
        Frames(2);
    }
    // Blue in the open settings' colour picker: the hue bar at two thirds,
    // the square at its top right.
    void PickBlue(engine::GameObject& panel) {
        const engine::Rect hue = ScreenRect(Part(panel, "Hue")), square = ScreenRect(Part(panel, "SaturationValue"));
        Drag(hue.center(), {hue.center().x, hue.yMin() + hue.height * 2 / 3});
        Drag(square.center(), {square.xMax() + 30, square.yMax() + 30});  // clamped to the corner
    }
};

}  // namespace screens
