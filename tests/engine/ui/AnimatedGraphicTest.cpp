/*
 * Runs an Animator and an Image on one object and reads the image's colour back after stepping
 * frames. One state moves the alpha alone, the next replaces the whole colour.
 */
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace uitest;

using AnimatedGraphicTest = UiScene;

TEST_F(AnimatedGraphicTest, AnAnimatorFadesAndTintsAUiImage) {
    RectTransform& panel = Element("Panel", {0, 0}, {200, 100});
    Image& image = panel.GetGameObject().AddComponent<Image>();
    AnimationClip fade;
    fade.length = 1.0f;
    // The alpha is the x of each key, so halfway between 0 and 1 it reads 0.5.
    fade.AddCurve(AnimatedProperty::Alpha, {{0, Vector4(0, 0, 0, 0)}, {1, Vector4(1, 0, 0, 0)}});
    AnimationClip tint;
    tint.length = 1.0f;
    tint.AddCurve(AnimatedProperty::Color, {{0, Vector4(1, 0, 0, 1)}, {1, Vector4(0, 0, 1, 1)}});
    Animator& anim = panel.GetGameObject().AddComponent<Animator>();
    anim.AddState("fade", fade);
    anim.AddState("tint", tint);

    anim.Play("fade");
    Frames(30);  // half a second
    EXPECT_NEAR(image.GetColor().a, 0.5f, 0.05f);
    anim.Play("tint");
    Frames(60);
    EXPECT_NEAR(image.GetColor().r, 0.0f, 0.02f);
    EXPECT_NEAR(image.GetColor().b, 1.0f, 0.02f);
}
