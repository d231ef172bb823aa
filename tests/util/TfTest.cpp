// Placement records Tf and their point and direction helpers.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "util/Q.h"
#include "util/Tf.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// The default tolerance leaves room for the rounding of points several units out that are scaled,
// turned, moved and brought back.
void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
    EXPECT_TRUE(engine::ApproxEqual(actual, expected, eps))
        << engine::ToString(actual) << " vs " << engine::ToString(expected);
}

// Shared, never silently copied.
static_assert(!std::is_copy_constructible_v<Tf> && !std::is_copy_assignable_v<Tf>);

TEST(TfRecord, ConstructorsFillTheDefaults) {
    const Tf none;
    EXPECT_EQ(none.t, Vector3(0, 0, 0));
    EXPECT_EQ(none.r, Vector3(0, 0, 0));
    EXPECT_EQ(none.s, Vector3(1, 1, 1));
    const Tf at(Vector3(1, 2, 3));
    EXPECT_EQ(at.t, Vector3(1, 2, 3));
    EXPECT_EQ(at.s, Vector3(1, 1, 1));
    const Tf angles(Vector3(1, 2, 3), Vector3(0, -90, 0), Vector3(2, 2, 2));
    EXPECT_EQ(angles.r, Vector3(0, -90, 0));  // kept as given
    EXPECT_EQ(angles.s, Vector3(2, 2, 2));
    // From a rotation: its Euler angles, each in [0, 360).
    const Tf rotated(Vector3(0, 0, 0), Q::Euler(0, -90, 0));
    // Here the angles are worked out from a rotation, so -90 comes back as 270, whereas angles
    // passed in directly keep their sign.
    ExpectNear(rotated.r, Vector3(0, 270, 0));
    EXPECT_EQ(rotated.s, Vector3(1, 1, 1));
}

TEST(TfRecord, RotationIsReadFromTheAnglesEachTime) {
    // Both pointers refer to one record, so a change made through either has to show through the
    // other.
    auto shared = std::make_shared<Tf>(Vector3(0, 0, 0));
    const std::shared_ptr<Tf> other = shared;
    other->r = Vector3(0, 90, 0);
    // The field was written directly, with no call that could refresh a stored rotation, so q()
    // has to compute it from the current angles.
    EXPECT_TRUE(engine::ApproxEqual(shared->q(), Q::Euler(0, 90, 0)));
    shared->Set(Vector3(1, 1, 1), Vector3(0, 0, 0), Vector3(3, 3, 3));
    EXPECT_EQ(other->t, Vector3(1, 1, 1));
    EXPECT_EQ(other->q(), Q::O);
    EXPECT_EQ(other->s, Vector3(3, 3, 3));
}

TEST(TfPoints, PntAndInvPntAreInverse) {
    const Tf tf(Vector3(1, 0, 0), Vector3(0, 90, 0), Vector3(2, 2, 2));
    // Scale comes first, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns to
    // (0, 0, -2) and moves to (1, 0, -2).
    ExpectNear(Tf::Pnt(tf, Vector3(1, 0, 0)), Vector3(1, 0, -2));
    ExpectNear(Tf::InvPnt(tf, Vector3(1, 0, -2)), Vector3(1, 0, 0));
    // The uneven scale makes the order of steps matter. With a uniform scale, turning before
    // scaling would give the same point.
    const Tf skew(Vector3(3, -1, 2), Vector3(10, 20, 30), Vector3(1, 2, 0.5f));
    for (const Vector3& p : {Vector3(0, 0, 0), Vector3(1, 2, 3), Vector3(-4, 0.5f, 7)})
        ExpectNear(Tf::InvPnt(skew, Tf::Pnt(skew, p)), p);
    // A zero scale has no inverse: a defined result, no fault.
    const Tf flat(Vector3(1, 1, 1), Vector3(0, 0, 0), Vector3(1, 0, 1));
    // The whole result is zero, not just the flattened axis: x and z alone would give 5 - 1 = 4.
    EXPECT_EQ(Tf::InvPnt(flat, Vector3(5, 5, 5)), Vector3(0, 0, 0));
}

TEST(TfPoints, DirRotRotAroundAndLookAt) {
    const Quaternion yaw = Q::Euler(0, 90, 0);
    ExpectNear(Tf::Dir(yaw, Vector3(0, 0, 1)), Vector3(1, 0, 0));
    // The length of 2 is kept, so a direction is turned but not normalised.
    ExpectNear(Tf::Dir(Vector3(0, 90, 0), Vector3(0, 0, 2)), Vector3(2, 0, 0));
    ExpectNear(Tf::Rot(yaw, Vector3(1, 0, 0)), Vector3(0, 0, -1));
    ExpectNear(Tf::Rot(Vector3(0, 0, 90), Vector3(1, 0, 0)), Vector3(0, 1, 0));
    const Tf tf(Vector3(2, 0, 0));
    // The offset from the pivot, (1, 0, 0), turns to (0, 0, -1), and adding the pivot back gives
    // (1, 0, -1).
    ExpectNear(Tf::RotAround(tf, Vector3(1, 0, 0), Vector3(0, 1, 0), 90), Vector3(1, 0, -1));
    // The new position is only returned; the record keeps its own.
    EXPECT_EQ(tf.t, Vector3(2, 0, 0));
    ExpectNear(Tf::LookAt(Vector3(1, 1, 1), Vector3(1, 1, 5)) * Vector3(0, 0, 1), Vector3(0, 0, 1));
    // Only the direction from the first point to the second counts, so a distance of 3 still gives
    // a unit forward vector.
    ExpectNear(Tf::LookAt(Vector3(0, 0, 0), Vector3(-3, 0, 0)) * Vector3(0, 0, 1), Vector3(-1, 0, 0));
}

}  // namespace
