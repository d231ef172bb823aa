// The scene-graph shortcuts, on scene objects, components and contact records.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "util/ExtensionCollision.h"
#include "util/ExtensionComponent.h"
#include "util/ExtensionSceneObject.h"
#include "util/Mat.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using E = ExtensionSceneObject;

// Carries no behaviour of its own and only serves as a type to search for. It sits on a and b but
// not on c, so a filtered search can be told apart from an unfiltered one.
struct Marker : engine::Behaviour {};

// root
//   a            (Marker)
//     a0
//       a00
//     a1
//       a10
//   b            (Marker)
//   c
struct Tree {
    // Declared first so that it exists before the objects created by the initialisers below and is
    // destroyed after them. The rest follow parent before child, because each Make call needs a
    // parent that is already bound.
    engine::Engine engine;
    GameObject& root = GameObject::Create("root");
    // The creation order also fixes the child indices used in the tests: a is 0, b is 1 and c is 2
    // under root, while a0 is 0 and a1 is 1 under a.
    GameObject& a = Make("a", root);
    GameObject& a0 = Make("a0", a);
    GameObject& a00 = Make("a00", a0);
    GameObject& a1 = Make("a1", a);
    GameObject& a10 = Make("a10", a1);
    GameObject& b = Make("b", root);
    GameObject& c = Make("c", root);
    Tree() {
        a.AddComponent<Marker>();
        b.AddComponent<Marker>();
    }
    static GameObject& Make(const char* name, GameObject& parent) {
        return GameObject::Create(name, &parent.GetTransform());
    }
};

// Counts errors for as long as it lives and keeps expected ones off the default output. Errors
// logged before it is declared are not counted, so tests declare it just ahead of the calls they
// measure.
struct QuietLog {
    int errors = 0;
    int id;
    QuietLog() {
        engine::Log::SetDefaultOutput(false);
        // The comparison adds 1 for an error and 0 for other kinds. The listener captures this, so
        // it must be removed before the object goes away.
        id = engine::Log::AddListener([this](const engine::LogEntry& e) { errors += e.kind == engine::LogKind::Error; });
    }
    ~QuietLog() {
        engine::Log::RemoveListener(id);
        engine::Log::SetDefaultOutput(true);
    }
};

TEST(ExtensionFamily, PathsParentsAndSiblings) {
    Tree t;
    EXPECT_EQ(ext::ParsePath("0/2/1"), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(ext::ParsePath("0 2 1"), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(ext::ParsePath("c0c2c1"), (std::vector<int>{0, 2, 1}));
    // From a, index 1 is a1 and its index 0 is a10. The text path and the vector of indices must
    // walk the same way.
    EXPECT_EQ(E::Child(t.a, "1/0"), &t.a10.GetTransform());
    EXPECT_EQ(E::Child(t.a, std::vector<int>{1, 0}), &t.a10.GetTransform());
    // An empty path takes no steps, so the start itself comes back.
    EXPECT_EQ(E::Child(t.a, ""), &t.a.GetTransform());
    // The number counts steps beyond the direct parent: 0 gives a0 and 1 gives a. A negative
    // number behaves like 0.
    EXPECT_EQ(E::Parent(t.a00, 0), &t.a0.GetTransform());
    EXPECT_EQ(E::Parent(t.a00, 1), &t.a.GetTransform());
    EXPECT_EQ(E::Parent(t.a00, -3), &t.a0.GetTransform());
    EXPECT_EQ(E::Parent(t.root, 0), nullptr);
    // Goes up first and then down: from a00 one step past its parent is a, then "1/0" leads
    // through a1 to a10.
    EXPECT_EQ(E::ParentChildGo(t.a00, 1, "1/0"), &t.a10);
    EXPECT_EQ(E::SiblingGo(t.a1, 1), &t.a1);  // its own index
    EXPECT_EQ(E::SiblingGo(t.a1, 0), &t.a0);
    EXPECT_EQ(E::FindGo(t.root, "a/a1/a10"), &t.a10);
    EXPECT_EQ(E::Childs<Marker>(t.root).size(), 2u);
    EXPECT_EQ(E::ChildGos(t.root), (std::vector<GameObject*>{&t.a, &t.b, &t.c}));
    QuietLog log;
    // a has only the indices 0 and 1.
    EXPECT_EQ(E::Child(t.a, "5"), nullptr);  // reported, not followed
    EXPECT_EQ(log.errors, 1);
}

TEST(ExtensionFamily, ShowHideAndDestroy) {
    Tree t;
    // Index 2 is looked up among the children of a's parent, so this hides c, and the path "2"
    // from root reaches the same object again.
    E::SiblingHide(t.a, 2);
    EXPECT_FALSE(t.c.ActiveSelf());
    E::ChildShow(t.root, "2");
    EXPECT_TRUE(t.c.ActiveSelf());
    E::Hide(t.b);
    EXPECT_FALSE(E::Enabled(t.b));
    // Null counts as not enabled. The cast gives the literal a pointer type, so that the call has
    // an object type to work with.
    EXPECT_FALSE(E::Enabled(static_cast<GameObject*>(nullptr)));
    // These handles can be asked whether their object still exists, whereas the references in Tree
    // must not be used once the object is destroyed.
    engine::Ref<GameObject> a(t.a), b(t.b), c(t.c);
    // The list holds a and b, since c has no Marker. Start 1 with end -1 therefore picks b, which
    // is found although it was hidden above.
    E::DestroyChilds<Marker>(t.root, 1, -1);  // every listed child but the first
    // The handles are checked after a full frame, which gives the requested destruction time to
    // take effect.
    t.engine.Frame(1.0 / 60);
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(c);
    // Without a type, c is listed too. With b gone the list is a, c, and the range 0, 1 takes a
    // alone.
    E::DestroyChilds(t.root, 0, 1);
    t.engine.Frame(1.0 / 60);
    EXPECT_FALSE(a);
    EXPECT_TRUE(c);
}

TEST(ExtensionFamily, TransformFieldsPerAxis) {
    Tree t;
    E::Tp(t.a, 1, 2, 3);
    E::TpX(t.a, 5);
    EXPECT_EQ(E::Tp(t.a), Vector3(5, 2, 3));
    // The D variants add to the current value where the others replace it: x was set to 5, so
    // adding 5 gives 10 and leaves y and z alone.
    E::TpDx(t.a, 5);
    EXPECT_EQ(E::Tp(t.a), Vector3(10, 2, 3));
    E::TpYz(t.a, 0, 0);
    EXPECT_EQ(E::Tp(t.a), Vector3(10, 0, 0));
    E::TlsD(t.a, 1, 1, 1);
    EXPECT_EQ(E::Tls(t.a), Vector3(2, 2, 2));
    E::TleDy(t.a, 90);
    EXPECT_NEAR(E::Tle(t.a).y, 90, 1e-3f);
    // A quarter turn about y takes forward to world x. The length stays 1 although a is scaled by
    // 2, so directions ignore scale.
    EXPECT_NEAR(E::TfDir(t.a, Vector3(0, 0, 1)).x, 1, 1e-5f);
    // Points do use scale and position: (0, 0, 1) doubles, turns to (2, 0, 0) and lands at (12, 0,
    // 0). The inverse must bring z back to 1.
    const Vector3 world = E::TfPnt(t.a, 0, 0, 1);
    EXPECT_NEAR(E::TfInvPnt(t.a, world).z, 1, 1e-5f);
    // Moving along another object's axes.
    E::Tle(t.b, 0, 90, 0);
    E::Tp(t.c, 0, 0, 0);
    // b is turned 90 degrees about y, so 2 along its z axis is 2 along world x.
    E::TfTra(t.c, Vector3(0, 0, 2), t.b.GetTransform());
    EXPECT_NEAR(E::Tp(t.c).x, 2, 1e-5f);
}

TEST(ExtensionFamily, ColoursMaterialsAndBodies) {
    Tree t;
    const engine::Color fallback(0.1f, 0.2f, 0.3f, 1);
    EXPECT_EQ(E::UiCol(t.c, fallback), fallback);
    auto& ui = GameObject::Create("ui");
    ui.AddComponent<engine::Image>().SetColor(engine::Color::red);
    EXPECT_EQ(E::UiCol(ui, fallback), engine::Color::red);
    t.a.AddComponent<engine::MeshRenderer>();
    t.a10.AddComponent<engine::MeshRenderer>(engine::Material::Create());
    E::RenMatCol(t.a, engine::Color::green);
    EXPECT_EQ(E::RenMatCol(t.a), engine::Color::green);
    // The call both returns the materials and switches them to transparent. Index 2 belongs to
    // a10, two levels down, which shows that the search goes deeper than direct children.
    const auto mats = E::MatLisTransparent(t.a);
    ASSERT_EQ(mats.size(), 3u);  // own renderer twice (own list, then the in-children search), then a10's
    EXPECT_EQ(mats[2]->RawRenderQueue(), 3000);
    EXPECT_EQ(mats[2]->GetInt("_ZWrite"), 0);
    QuietLog log;
    // Looking for a missing body just gives null. The single error expected below covers this call
    // and the freeze together.
    EXPECT_EQ(E::Rb(t.c), nullptr);
    E::RbFreezeAll(t.c);  // reported, nothing to freeze
    EXPECT_EQ(log.errors, 1);
}

TEST(ExtensionFamily, OtherReceiversNameTheirObjects) {
    Tree t;
    Marker* marker = t.a.GetComponent<Marker>();
    // The marker stands for the object it is attached to, so the path starts at a and runs through
    // a0 to a00.
    EXPECT_EQ(ExtensionComponent::ChildGo(marker, "0/0"), &t.a00);
    ExtensionComponent::Hide(*marker);
    EXPECT_FALSE(t.a.ActiveSelf());
    engine::Collision hit;
    // Only this field is filled in, so the helper has to find the object through it.
    hit.gameObject = engine::Ref<GameObject>(t.b);
    EXPECT_TRUE(ExtensionCollision::Contains<Marker>(hit));
    engine::Collision2D flat;
    flat.gameObject = engine::Ref<GameObject>(t.c);
    ExtensionCollision2D::TpY(flat, 4);
    EXPECT_EQ(E::Tp(t.c).y, 4);
    QuietLog log;
    engine::Collision none;
    // A record without an object gives a zero position and one error.
    EXPECT_EQ(ExtensionCollision::Tp(none), Vector3(0, 0, 0));
    EXPECT_EQ(log.errors, 1);
}

// A ball that knocks out whatever it lands on, through the record it is given.
struct Smasher : engine::Behaviour {
    // The starting values differ from what the test expects, so a contact that never arrives fails
    // it.
    engine::Rigidbody* hitBody = nullptr;
    bool tagged = false;
    float hitY = -1;
    int exits = 0;
    void OnCollisionEnter(const engine::Collision& c) override {
        hitBody = ExtensionCollision::Rb(c);
        tagged = ExtensionCollision::Tag(c, "Crate");
        hitY = ExtensionCollision::Tp(c).y;
        // Comes last, after the crate has been read. Deactivating the crate ends the contact,
        // which leads to OnCollisionExit.
        ExtensionCollision::Hide(c);
    }
    void OnCollisionExit(const engine::Collision& c) override { exits += ExtensionCollision::Tag(c, "Crate") ? 1 : 0; }
};

TEST(ExtensionFamily, DeliveredContactRecordsNameTheOtherParty) {
    engine::Engine engine;
    engine::HeadlessDriver driver{engine, 0.02};
    GameObject& floor = GameObject::Create("Floor");
    // Half the height of 1 above a centre at -0.5 puts the top of the floor at y = 0.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({10, 1, 10});
    GameObject& crate = GameObject::Create("Crate");
    crate.SetTag("Crate");
    crate.GetTransform().SetPosition({0, 0.5f, 0});
    crate.AddComponent<engine::BoxCollider>();
    auto& crateBody = crate.AddComponent<engine::Rigidbody>();
    GameObject& ball = GameObject::Create("Ball");
    ball.GetTransform().SetPosition({0, 2, 0});
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
    ball.AddComponent<engine::Rigidbody>();
    auto& smasher = ball.AddComponent<Smasher>();
    // Must be long enough for the crate contact to begin and end, but stop before the ball lands
    // on the floor: a second OnCollisionEnter would overwrite the recorded values with those of
    // the floor.
    driver.RunFrames(40);
    EXPECT_EQ(smasher.hitBody, &crateBody);
    EXPECT_TRUE(smasher.tagged);
    EXPECT_NEAR(smasher.hitY, 0.5f, 0.1f);
    EXPECT_FALSE(crate.ActiveSelf());  // hidden through the record
    EXPECT_EQ(smasher.exits, 1);       // and so the contact ended
}

TEST(Mat, RenderingModesSetBlendDepthAndQueue) {
    engine::Material m;
    struct Row {
        RenderingMode rm;
        int src, dst, zwrite, queue;
        bool test, blend, pre;
    };
    // One material goes through all rows, so each mode must also undo the one before it. Fade, for
    // example, has to switch off the _ALPHATEST_ON keyword that Cutout switched on.
    const Row rows[] = {{RenderingMode::Opaque, 1, 0, 1, -1, false, false, false},
                        {RenderingMode::Cutout, 1, 0, 1, 2450, true, false, false},
                        {RenderingMode::Fade, 5, 10, 0, 3000, false, true, false},
                        {RenderingMode::Transparent, 1, 10, 0, 3000, false, false, true}};
    for (const Row& r : rows) {
        Mat::RenMode(m, r.rm);
        EXPECT_EQ(m.GetInt("_SrcBlend"), r.src);
        EXPECT_EQ(m.GetInt("_DstBlend"), r.dst);
        EXPECT_EQ(m.GetInt("_ZWrite"), r.zwrite);
        EXPECT_EQ(m.RawRenderQueue(), r.queue);
        EXPECT_EQ(m.IsKeywordEnabled("_ALPHATEST_ON"), r.test);
        EXPECT_EQ(m.IsKeywordEnabled("_ALPHABLEND_ON"), r.blend);
        EXPECT_EQ(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), r.pre);
    }
    // The 3000 checked next is left over from the last row, Transparent, so that row has to stay
    // last.
    Mat::RenMode(m, static_cast<RenderingMode>(9));  // unknown: unchanged
    EXPECT_EQ(m.RawRenderQueue(), 3000);
}

}  // namespace
