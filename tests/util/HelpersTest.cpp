// Spawning, layers, patterns and debug drawings.
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/DebugLines.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "util/Crt.h"
#include "util/Dbg.h"
#include "util/Lyr.h"
#include "util/Mat.h"
#include "util/Rgx.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Indices wrap modulo 32 instead of being rejected: 33 lands on bit 1, which is the mask 2.
TEST(Lyr, MasksIndicesAndNames) {
    EXPECT_EQ(Lyr::LayerLm(33), 2u);
    EXPECT_EQ(Lyr::LayerLm(-1), 1u << 31);  // never a negative shift
    EXPECT_EQ(Lyr::LmLayer(8), 3);
    EXPECT_EQ(Lyr::LmLayer(0), -1);
    // An unknown name yields the same bit as LayerLm(-1), so the mask is not zero and a test
    // against zero does not detect the miss.
    EXPECT_EQ(Lyr::NameLm("no such layer"), 1u << 31);
    EXPECT_EQ(Lyr::NameLayer("Water"), 4);
    EXPECT_EQ(Lyr::LmName(1u << 4), "Water");
}

TEST(Rgx, PatternsAndCalls) {
    struct Row {
        const char* input;
        const std::string& pattern;
        bool match;
    };
    // "abc123" passes as Int although it starts with letters, so a match anywhere in the input is
    // enough. "#ff88" has four digits and fails where the six of "#ff8800" pass.
    const Row rows[] = {{"abc123", Rgx::Int, true},     {"abc", Rgx::Int, false},      {"-.5", Rgx::Float, true},
                        {"1e-3", Rgx::EInFloat, true}, {"#ff8800", Rgx::HexColor, true}, {"#ff88", Rgx::HexColor, false}};
    for (const Row& r : rows) EXPECT_EQ(Rgx::IsMatch(r.input, r.pattern), r.match) << r.input;
    EXPECT_EQ(Rgx::Replace("a1b22c", "\\d+", "#"), "a#b#c");
    // Empty pieces are kept: the doubled comma gives one and the trailing comma another, five
    // pieces in all.
    EXPECT_EQ(Rgx::Split("a,b,,c,", ","), (std::vector<std::string>{"a", "b", "", "c", ""}));
    // The bad pattern below is expected to log, so the default output is muted for that one call
    // and then switched back on.
    engine::Log::SetDefaultOutput(false);
    EXPECT_FALSE(Rgx::IsMatch("x", "("));  // does not compile: logged, no match
    engine::Log::SetDefaultOutput(true);
}

// Members are built in declaration order and destroyed in reverse, so the engine exists before the
// template and outlives it.
struct SpawnScene {
    engine::Engine engine;
    // The builder turns its root by 30 degrees about y, which lets a test tell this rotation from
    // identity or from a given one.
    engine::Template box{"Test/Box", [] () -> GameObject& {
        GameObject& go = GameObject::Create("Box");
        go.GetTransform().SetRotation(engine::Quaternion::Euler(0, 30, 0));
        return go;
    }};
};

TEST(Crt, CopiesPlacedNamedAndScattered) {
    SpawnScene s;
    Tf at(Vector3(1, 2, 3), Vector3(0, 90, 0), Vector3(2, 2, 2));
    GameObject* plain = Crt::Go(s.box, at);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Name(), "Box");  // an empty name keeps the copy's own
    EXPECT_EQ(plain->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(plain->GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(Crt::Go(s.box, at, "Named")->Name(), "Named");

    GameObject& white = Crt::Pri(engine::PrimitiveType::Capsule, Tf());
    EXPECT_EQ(white.GetComponent<engine::MeshRenderer>()->SharedMaterial()->GetMainColor(), engine::Color::white);

    const std::vector<engine::Template> pfs = {s.box};
    EXPECT_EQ(Crt::RndGos({0, 0, 0}, {10, 0, 10}, pfs, 3, 0.0f, RotType::Def).size(), 3u);
    std::vector<GameObject*> existing = {plain, &white};
    // Objects passed in count toward the total: two exist and three are asked for, so one new copy
    // is returned.
    EXPECT_EQ(Crt::RndGos({0, 0, 0}, {10, 0, 10}, existing, pfs, 3, 0.0f, RotType::Def).size(), 1u);
    // Too crowded: the draws run out and fewer copies come back.
    EXPECT_LT(Crt::RndGos({0, 0, 0}, {1, 0, 1}, pfs, 50, 5.0f, RotType::Def).size(), 50u);
    // Def keeps the template's own rotation; Rot takes the one given.
    GameObject* def = Crt::RndGo(Vector3(0, 0, 0), pfs, RotType::Def);
    EXPECT_NEAR(def->GetTransform().EulerAngles().y, 30, 1e-3f);
    GameObject* given = Crt::RndGo(Vector3(0, 0, 0), pfs, RotType::Rot, engine::Quaternion::Euler(0, 45, 0));
    EXPECT_NEAR(given->GetTransform().EulerAngles().y, 45, 1e-3f);
}

TEST(Crt, DefReadsTheRotationATemplateDeclares) {
    engine::Engine engine;
    // Counts builder runs: Def has to take the angle from info and not from a trial copy, so one
    // spawn means one build.
    int builds = 0;
    engine::TemplateInfo info;
    info.rotation = engine::Quaternion::Euler(0, 60, 0);
    // The declaration is what Def places by; the builder leaves the root unturned.
    engine::Template declared{"Test/Declared",
                              [&]() -> GameObject& {
                                  ++builds;
                                  return GameObject::Create("Declared");
                              },
                              info};
    GameObject& parent = GameObject::Create("Parent");
    // The parent is lifted to y = 1 so that a position wrongly taken as local would end at (4, 1,
    // 0) instead of (4, 0, 0).
    parent.GetTransform().SetPosition({0, 1, 0});
    GameObject* copy = Crt::RndGo(Vector3(4, 0, 0), {declared}, RotType::Def, engine::Quaternion::identity,
                                  &parent.GetTransform());
    ASSERT_TRUE(copy);
    EXPECT_EQ(builds, 1);
    EXPECT_NEAR(copy->GetTransform().EulerAngles().y, 60, 1e-3f);
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(4, 0, 0));
    EXPECT_EQ(copy->GetTransform().Parent(), &parent.GetTransform());
}

// root > "Body" > "Label": copies handing back a part, and copies that go.
TEST(Crt, ChildPartsAndTimedCopies) {
    engine::Engine engine;
    engine::HeadlessDriver driver{engine, 0.1};
    engine::Template tagTpl{"Test/Tag", []() -> GameObject& {
        GameObject& root = GameObject::Create("Tag");
        GameObject& body = GameObject::Create("Body", &root.GetTransform());
        GameObject::Create("Label", &body.GetTransform());
        return root;
    }};
    const Tf at(Vector3(0, 1, 0), Vector3(0, 0, 0), Vector3(1, 1, 1));
    // The path goes by child index: the root's first child is Body, and its first child is Label.
    // The name given goes to the root, two levels above the returned part.
    GameObject* label = Crt::GoChild<GameObject>(tagTpl, at, "0/0", "Named");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Name(), "Label");
    EXPECT_EQ(label->GetTransform().Parent()->Parent()->GetGameObject().Name(), "Named");
    // Ref turns false once its object is destroyed, which a raw pointer cannot show.
    engine::Ref<GameObject> gone(Crt::DstGoChild<GameObject>(tagTpl, at, 0.5f, "0"));
    engine::Ref<GameObject> whole(Crt::DstGo(tagTpl, at, 0.5f));
    ASSERT_TRUE(gone && whole);
    EXPECT_EQ(gone->Name(), "Body");
    // At 0.1 s a frame, three frames reach 0.3 s and both copies are still within their 0.5 s
    // delay; four more pass it at 0.7 s.
    driver.RunFrames(3);
    EXPECT_TRUE(gone && whole);
    driver.RunFrames(4);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(whole);
    EXPECT_TRUE(label);  // kept: it had no delay
}

TEST(Mat, FindNameMatchesTheStartOfAName) {
    engine::Engine engine;
    GameObject& go = GameObject::Create("Painted");
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    auto paint = engine::Material::Create(), glass = engine::Material::Create();
    paint->SetName("CarPaint");
    glass->SetName("Glass");
    renderer.SetSharedMaterials({paint, glass});
    struct Row {
        const char* prefix;
        const char* found;  // null: none
    };
    // An empty prefix fits any name, so the first material wins. Paint occurs inside CarPaint but
    // not at its start, so it finds nothing.
    for (const Row& r : {Row{"Glass", "Glass"}, Row{"Car", "CarPaint"}, Row{"", "CarPaint"}, Row{"Paint", nullptr}}) {
        SCOPED_TRACE(r.prefix);
        auto m = Mat::FindName(go, r.prefix);
        if (!r.found) {
            EXPECT_EQ(m, nullptr);
            continue;
        }
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->Name().starts_with(r.found));
        EXPECT_NE(m, r.found[0] == 'G' ? glass : paint);  // the renderer's own instance, not the shared one
    }
    GameObject& bare = GameObject::Create("Bare");
    EXPECT_EQ(Mat::FindName(bare, "Glass"), nullptr);
}

TEST(Dbg, ShapesAreSegmentsThatExpire) {
    engine::Engine engine;
    engine::DebugLines::Clear();
    Dbg::Sphere({0, 0, 0}, 1);
    // Shapes add to one shared list, so the counts are running totals: 30 for the sphere, 30 more
    // for the cylinder, then a cube's 12 edges.
    EXPECT_EQ(engine::DebugLines::Current(0).size(), 30u);
    Dbg::Cylinder({0, 0, 0}, 1, 2);
    EXPECT_EQ(engine::DebugLines::Current(0).size(), 60u);
    Dbg::Cube({0, 0, 0}, {1, 2, 3});
    EXPECT_EQ(engine::DebugLines::Current(0).size(), 72u);
    EXPECT_EQ(engine::DebugLines::Current(0).front().color, engine::Color(0, 0, 0, 1));  // unset is black
    engine::DebugLines::Clear();
    Dbg::Line({0, 0, 0}, {1, 0, 0}, engine::Color::red, 1);
    // The line was given 1 second: half a second on it is still listed, two seconds on it is not.
    EXPECT_EQ(engine::DebugLines::Current(engine::Time::UnscaledTime() + 0.5).size(), 1u);
    EXPECT_EQ(engine::DebugLines::Current(engine::Time::UnscaledTime() + 2).size(), 0u);
}

TEST(Primitives, CapsuleSpansItsHeight) {
    // The height includes the round ends: 3 in total, with a width of twice the 0.5 radius.
    auto capsule = engine::Primitives::Capsule(0.5f, 3.0f);
    capsule->RecalculateBounds();
    EXPECT_NEAR(capsule->GetBounds().Size().y, 3.0f, 1e-4f);
    EXPECT_NEAR(capsule->GetBounds().Size().x, 1.0f, 1e-4f);
}

}  // namespace
