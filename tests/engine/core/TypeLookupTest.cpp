/*
 * Checks component lookups by concrete type, base class and interface, over the whole world, on
 * one object and up the parent chain. Small component classes form the type hierarchy, and results
 * are turned into "object:type" strings so that one comparison covers content and order. Two
 * further tests cover translation along another transform's axes and the message of an empty Ref.
 * Destroys are followed by an engine frame before their effect is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// An interface beside Component, so lookups through it must adjust the pointer.
class IHit {
public:
    virtual ~IHit() = default;
    virtual std::string Hit() const = 0;
};

// Base, Mid and Leaf form a chain, while Other shares only Behaviour and IHit with Leaf. Lookups
// by Base and by IHit therefore give different sets.
class Base : public Behaviour {};
class Mid : public Base {};
class Leaf final : public Mid, public IHit {
public:
    std::string Hit() const override { return "leaf " + Name(); }
};
class Other final : public Behaviour, public IHit {
public:
    std::string Hit() const override { return "other " + Name(); }
};
// Never added to an object, so a lookup by it must come back empty or null.
class Unused : public Behaviour {};

template <class T>
std::vector<std::string> NamesOf(const std::vector<T*>& found) {
    std::vector<std::string> out;
    // T may be IHit, which is no Component, so the cast has to go across through the complete
    // object. typeid of the dereferenced pointer gives the concrete type: a Leaf found as Base*
    // reads "a:Leaf". Each entry must be a Component, since the cast result is used unchecked.
    for (T* t : found) out.push_back(dynamic_cast<Component*>(t)->Name() + ":" + ShortTypeName(typeid(*t)));
    return out;
}

class TypeLookupTest : public ::testing::Test {
protected:
    Engine engine;
};

// Lookups by type find derived types by their bases and interfaces, in
// creation order, whichever concrete type is met first.
TEST_F(TypeLookupTest, FindsDerivedTypesByBaseInCreationOrder) {
    GameObject& a = GameObject::Create("a");
    a.AddComponent<Other>();
    a.AddComponent<Leaf>();
    a.AddComponent<Base>();
    GameObject& b = GameObject::Create("b");
    b.AddComponent<Mid>();
    b.AddComponent<Leaf>();

    using Names = std::vector<std::string>;
    // Other is absent because it derives directly from Behaviour. An object of exactly the type
    // asked for counts too, as "a:Base" shows.
    EXPECT_EQ(NamesOf(FindObjectsOfType<Base>()), (Names{"a:Leaf", "a:Base", "b:Mid", "b:Leaf"}));
    EXPECT_EQ(NamesOf(FindObjectsOfType<Mid>()), (Names{"a:Leaf", "b:Mid", "b:Leaf"}));
    EXPECT_EQ(NamesOf(FindObjectsOfType<Leaf>()), (Names{"a:Leaf", "b:Leaf"}));
    EXPECT_EQ(NamesOf(FindObjectsOfType<IHit>()), (Names{"a:Other", "a:Leaf", "b:Leaf"}));
    // Three on a and two on b; a Transform is a Component but no Behaviour.
    EXPECT_EQ(FindObjectsOfType<Behaviour>().size(), 5u);
    EXPECT_EQ(FindObjectsOfType<Component>().size(), 7u);  // with the two Transforms
    EXPECT_TRUE(FindObjectsOfType<Unused>().empty());

    EXPECT_EQ(NamesOf(a.GetComponents<Base>()), (Names{"a:Leaf", "a:Base"}));
    EXPECT_EQ(NamesOf(b.GetComponents<IHit>()), (Names{"b:Leaf"}));
    // Two components of a implement IHit. The single lookup takes the one added first, which is
    // Other.
    ASSERT_NE(a.GetComponent<IHit>(), nullptr);
    EXPECT_EQ(a.GetComponent<IHit>()->Hit(), "other a");  // the pointer is the interface's
    EXPECT_EQ(b.GetComponent<IHit>()->Hit(), "leaf b");
    EXPECT_EQ(b.GetComponent<Mid>(), static_cast<Mid*>(b.GetComponents<Mid>()[0]));
    EXPECT_EQ(a.GetComponent<Transform>(), &a.GetTransform());
    EXPECT_EQ(a.GetComponent<Unused>(), nullptr);
}

// The cached lists follow adds, destroys and activity.
TEST_F(TypeLookupTest, CachedListsFollowChanges) {
    GameObject& a = GameObject::Create("a");
    Leaf& leaf = a.AddComponent<Leaf>();
    // Asks before the next change, so that a list for this type has been used once and the add has
    // to show in it.
    EXPECT_EQ(FindObjectsOfType<IHit>().size(), 1u);
    GameObject& b = GameObject::Create("b");
    b.AddComponent<Other>();
    EXPECT_EQ(FindObjectsOfType<IHit>().size(), 2u);
    a.SetActive(false);
    EXPECT_EQ(NamesOf(FindObjectsOfType<IHit>()), (std::vector<std::string>{"b:Other"}));
    EXPECT_EQ(FindObjectsOfType<IHit>(true).size(), 2u);
    a.SetActive(true);
    // Destroys the component only. The object a lives on and can still be asked for a Base below.
    Object::Destroy(&leaf);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(NamesOf(FindObjectsOfType<IHit>(true)), (std::vector<std::string>{"b:Other"}));
    EXPECT_EQ(a.GetComponent<Base>(), nullptr);
}

// Up the hierarchy: self first, then each parent; an inactive object counts
// only when asked for, and the single lookup keeps finding it.
TEST_F(TypeLookupTest, ParentsAreSearchedFromSelfUp) {
    GameObject& root = GameObject::Create("root");
    root.AddComponent<Base>();
    root.AddComponent<Leaf>();
    GameObject& mid = GameObject::Create("mid", &root.GetTransform());
    mid.AddComponent<Mid>();
    GameObject& self = GameObject::Create("self", &mid.GetTransform());
    self.AddComponent<Leaf>();
    self.AddComponent<Other>();

    using Names = std::vector<std::string>;
    // Objects come from self upwards, but components within one object keep the order in which
    // they were added, so root gives Base before Leaf.
    EXPECT_EQ(NamesOf(self.GetComponentsInParent<Base>()), (Names{"self:Leaf", "mid:Mid", "root:Base", "root:Leaf"}));
    EXPECT_EQ(NamesOf(self.GetComponentsInParent<IHit>()), (Names{"self:Leaf", "self:Other", "root:Leaf"}));
    // Starts from a component instead of an object. Mid is a base of Leaf, not a Leaf, so the
    // match comes from root.
    EXPECT_EQ(NamesOf(mid.GetComponent<Mid>()->GetComponentsInParent<Leaf>()), (Names{"root:Leaf"}));
    EXPECT_TRUE(root.GetComponentsInParent<Unused>().empty());

    mid.SetActive(false);  // mid and self are inactive now, root is not
    // The object that starts the search is skipped as well when inactive, yet the search still
    // climbs past it to root.
    EXPECT_EQ(NamesOf(self.GetComponentsInParent<Base>()), (Names{"root:Base", "root:Leaf"}));
    EXPECT_EQ(self.GetComponentsInParent<Base>(true).size(), 4u);
    EXPECT_EQ(NamesOf(std::vector<Base*>{self.GetComponentInParent<Base>()}), (Names{"self:Leaf"}));
}

// Translate along another transform's axes: its rotation turns the delta,
// its scale does not stretch it, our own rotation does not matter.
TEST_F(TypeLookupTest, TranslateAlongAnotherTransformsAxes) {
    GameObject& guide = GameObject::Create("guide");
    guide.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    guide.GetTransform().SetLocalScale({3, 3, 3});
    GameObject& mover = GameObject::Create("mover");
    mover.GetTransform().SetPosition({1, 0, 0});
    mover.GetTransform().SetRotation(Quaternion::Euler(0, 0, 45));
    mover.GetTransform().Translate({0, 0, 2}, guide.GetTransform());  // guide's forward is world +x
    const Vector3 p = mover.GetTransform().Position();
    // 1 plus the 2 units of the delta. If guide's scale of 3 were applied, x would be 7.
    EXPECT_NEAR(p.x, 3, 1e-5f);
    EXPECT_NEAR(p.y, 0, 1e-5f);
    EXPECT_NEAR(p.z, 0, 1e-5f);
}

using RefDeathTest = TypeLookupTest;

// The alias gives this test a suite name of its own on the same fixture. GoogleTest runs suites
// whose names end in DeathTest before the others.
TEST_F(RefDeathTest, ArrowThroughEmptyRefNamesTheType) {
    if (!kCheckedRefs) GTEST_SKIP() << "empty Refs are only checked in debug and sanitizer builds";
    TREAD_SKIP_IN_BROWSER_BUILD("start processes (a death test runs in a child)");
    // In this style the child process starts the test binary anew and runs this test up to the
    // death statement, instead of going on from a fork of the running process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Ref<Transform> never;
    EXPECT_DEATH_IF_SUPPORTED(never->SetLocalPosition(Vector3(1, 2, 3)), "Ref<engine::Transform> used through '->' while empty");
    GameObject& go = GameObject::Create("gone");
    // The second case: this Ref had a target, which goes away with its object. Using it must end
    // the same way as using one that was never set.
    Ref<Leaf> dead(&go.AddComponent<Leaf>());
    Object::Destroy(&go);
    engine.Frame(1.0 / 60);
    // The expected text is a regular expression, hence the escaped star. The .* leaves room for
    // the namespace part of Leaf's name.
    EXPECT_DEATH_IF_SUPPORTED((void)(*dead).Hit(), "Ref<.*Leaf> used through '\\*' while empty");
}

}  // namespace
