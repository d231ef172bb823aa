/*
 * Checks that an Animator turns clip curves into transform, label and material values at the
 * expected times. Each test builds an object, registers clips as states, steps a headless driver
 * by fixed frames and compares the pose with numbers worked out by hand. Time is counted in clip
 * lengths: seconds run, times speed, divided by the clip's length. So 1.0 is one full pass, and
 * 1.25 lies a quarter of a length past the end.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextLabel.h"

using namespace engine;

namespace {

// A 1 s pop: scale 1 -> 2 -> 1, the child label fades in, position rises.
AnimationClip Pop(bool loop) {
    AnimationClip clip;
    clip.length = 1.0f;
    clip.loop = loop;
    // The keys are not in time order, yet the tests expect 1.5 at time 0.25, so the curve has to
    // order them before it blends.
    clip.AddCurve(AnimatedProperty::LocalScale, {{1, Vector4(1, 1, 1, 0)}, {0, Vector4(1, 1, 1, 0)},
                                                 {0.5f, Vector4(2, 2, 2, 0)}});
    clip.AddCurve(AnimatedProperty::Alpha, {{0, Vector4(0, 0, 0, 0)}, {1, Vector4(1, 0, 0, 0)}}, "Label");
    clip.AddCurve(AnimatedProperty::LocalPosition, {{0, Vector4(0, 0, 0, 0)}, {1, Vector4(0, 4, 0, 0)}});
    // No object in these tests has this path, so the clip also covers a curve without a target:
    // the other curves must still apply.
    clip.AddCurve(AnimatedProperty::Color, {{0, Vector4(1, 0, 0, 1)}, {1, Vector4(0, 0, 1, 1)}}, "Missing/Part");
    return clip;
}

class AnimatorTest : public ::testing::Test {
protected:
    // Declared before the driver because members are built in order and the driver is constructed
    // from it.
    Engine engine;
    HeadlessDriver driver{engine, 0.125};  // exact in binary: times add up without drift
};

TEST_F(AnimatorTest, EvaluatesStatesAtNormalisedTimes) {
    GameObject& go = GameObject::Create("Pop");
    GameObject& label = GameObject::Create("Label", &go.GetTransform());
    TextLabel& text = label.AddComponent<TextLabel>();
    Animator& anim = go.AddComponent<Animator>();
    anim.AddState("idle", AnimationClip{});
    anim.AddState("newMark", Pop(false));
    anim.Play("newMark", -1, 0.25f);
    EXPECT_EQ(anim.CurrentStateName(), "newMark");
    EXPECT_NEAR(go.GetTransform().LocalScale().x, 1.5f, 1e-5);  // applied at once
    EXPECT_NEAR(text.color.a, 0.25f, 1e-5);

    struct Step { int frames; float time, scale, alpha, y; };
    const Step steps[] = {
        {2, 0.5f, 2.0f, 0.5f, 2.0f},
        {2, 0.75f, 1.5f, 0.75f, 3.0f},
        {4, 1.25f, 1.0f, 1.0f, 4.0f},  // finished: last pose held, time keeps growing
    };
    // Time carries over from row to row. Starting at 0.25, two frames of 0.125 s reach 0.5 of the
    // 1 s clip, where scale peaks at 2 and y is 4 x 0.5 = 2.
    for (const Step& s : steps) {
        driver.RunFrames(s.frames);
        EXPECT_NEAR(anim.NormalizedTime(), s.time, 1e-5);
        EXPECT_NEAR(go.GetTransform().LocalScale().y, s.scale, 1e-5) << s.time;
        EXPECT_NEAR(text.color.a, s.alpha, 1e-5) << s.time;
        EXPECT_NEAR(go.GetTransform().LocalPosition().y, s.y, 1e-5) << s.time;
    }
}

TEST_F(AnimatorTest, LoopSpeedAndDisableAndMaterialColour) {
    GameObject& go = Primitives::Create(PrimitiveType::Cube, "Blink");
    Animator& anim = go.AddComponent<Animator>();
    AnimationClip blink;
    blink.loop = true;
    blink.length = 2.0f;
    blink.AddCurve(AnimatedProperty::Color, {{0, Vector4(1, 0, 0, 1)}, {1, Vector4(0, 0, 1, 1)}});
    anim.AddState("blink", blink, 2.0f);  // the default state, played without a call
    driver.RunFrames(6);                 // 0.75 s x speed 2 / 2 s = 0.75
    EXPECT_EQ(anim.CurrentStateName(), "blink");
    EXPECT_NEAR(anim.NormalizedTime(), 0.75f, 1e-5);
    EXPECT_NEAR(go.GetComponent<MeshRenderer>()->GetMaterial()->GetMainColor().b, 0.75f, 1e-5);
    driver.RunFrames(4);  // 1.25: wrapped to a quarter
    EXPECT_NEAR(go.GetComponent<MeshRenderer>()->GetMaterial()->GetMainColor().b, 0.25f, 1e-5);
    // Four more frames would bring the time to 1.75; a disabled animator has to stay at 1.25.
    anim.SetEnabled(false);
    driver.RunFrames(4);
    EXPECT_NEAR(anim.NormalizedTime(), 1.25f, 1e-5);
    LogCapture log;
    anim.Play("nope");
    EXPECT_EQ(anim.CurrentStateName(), "blink");
    EXPECT_EQ(log.Count(LogKind::Warning), 1);
}

}  // namespace
