/*
 * Checks the null and default-value tests over raw and smart pointers, engine handles and plain
 * values. A handle counts as null once its object is destroyed, which needs a live engine and a
 * frame after the Destroy call.
 */
#include "util/ExtensionOther.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace O = ExtensionOther;

TEST(ExtensionOther, NullTests) {
    int value = 3;
    int* missing = nullptr;
    EXPECT_TRUE(O::Null(missing));
    EXPECT_FALSE(O::Null(&value));
    EXPECT_TRUE(O::NotNull(&value));
    EXPECT_TRUE(O::Null(std::shared_ptr<int>()));
    EXPECT_TRUE(O::NotNull(std::make_unique<int>(1)));
    EXPECT_TRUE(O::Null(nullptr));
}

TEST(ExtensionOther, RefsReadAsNullOnceTheirObjectIsGone) {
    engine::Engine engine;
    engine::GameObject& object = engine::GameObject::Create("box");
    engine::Ref<engine::GameObject> ref(object);
    EXPECT_TRUE(O::NotNull(ref));
    EXPECT_FALSE(O::IsDefault(ref));
    EXPECT_TRUE(O::IsDefault(engine::Ref<engine::GameObject>()));
    // The pointer itself is tested, not the object behind it.
    EXPECT_FALSE(O::IsDefault(&object));
    EXPECT_TRUE(O::IsDefault(static_cast<engine::GameObject*>(nullptr)));
    engine::Object::Destroy(&object);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(O::Null(ref));
    EXPECT_TRUE(O::IsDefault(ref));
}

TEST(ExtensionOther, DefaultValues) {
    EXPECT_TRUE(O::IsDefault(engine::Vector3(0, 0, 0)));
    // The comparison has no tolerance: even 1e-30 in one component makes the vector differ from
    // the default.
    EXPECT_FALSE(O::IsDefault(engine::Vector3(0, 0, 1e-30f)));
    EXPECT_TRUE(O::IsDefault(engine::Color(0, 0, 0, 0)));
    EXPECT_FALSE(O::IsDefault(engine::Color(0, 0, 0, 1)));
    // Default here means every component is zero, whatever the type's own constructor produces.
    EXPECT_FALSE(O::IsDefault<engine::Color>(engine::Color()));  // the engine default is opaque black
    EXPECT_TRUE(O::IsDefault(0));
    EXPECT_TRUE(O::IsDefault(0.0f));
    EXPECT_FALSE(O::IsDefault(2));
    EXPECT_TRUE(O::IsDefault(std::string()));
    EXPECT_FALSE(O::IsDefault(std::string("x")));
}
