/*
 * Renders small scenes through GL and compares single pixels, or whole images, with expected
 * results. A test builds its objects, calls Frame to draw and read one pixel, then Again to read
 * more pixels of that same image, so a change to the scene shows only after another Frame.
 * Coordinates are worked out for a 100 x 100 target with its origin at the bottom left. pixels_
 * and LastStats() describe the latest frame, so tests that compare two render paths save what they
 * need from the first before drawing the second.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticBatches.h"
#include "engine/render/TextLabel.h"
#include "engine/render/gl/RenderSystem.h"
#include "tests/support/GlTest.h"

using namespace engine;
using gltest::At;
using gltest::Near;

namespace {

using SceneImageTest = gltest::GlTest<>;

TEST_F(SceneImageTest, UnlitBoxInTheMiddleAndClearColourInTheCorner) {
    MakeCamera();
    Primitives::Create(PrimitiveType::Cube, "Red", Color::red, "Unlit");
    EXPECT_TRUE(Near(Frame(50, 50), Color::red));
    // MakeCamera() without an argument is expected to clear to (0.1, 0.2, 0.3). Two opposite
    // corners are read, so a box that is off centre or too large would be noticed.
    EXPECT_TRUE(Near(Again(2, 2), Color(0.1f, 0.2f, 0.3f)));
    EXPECT_TRUE(Near(Again(97, 97), Color(0.1f, 0.2f, 0.3f)));
}

TEST_F(SceneImageTest, FaceTowardTheLightIsBrighter) {
    MakeCamera(Color::black);
    RenderSettings::SetAmbientLight(Color(0.2f, 0.2f, 0.2f));
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetForward(Vector3::right);  // light travels along +x
    sun.AddComponent<Light>();
    GameObject& box = Primitives::Create(PrimitiveType::Cube, "Box", Color::white, "Lit");
    box.GetTransform().SetEulerAngles({0, 45, 0});
    // The left visible face looks along (-1, 0, -1): lit at cos 45; the right
    // one along (1, 0, -1): ambient only.
    const gltest::Pixel left = Frame(40, 50), right = Again(60, 50);
    // Ambient plus the diffuse term: 0.2 + cos 45 (0.707) = 0.907. The other face points away from
    // the light, so its diffuse term must clamp to 0 rather than darken the ambient 0.2.
    EXPECT_TRUE(Near(left, Color(0.907f, 0.907f, 0.907f), 4));
    EXPECT_TRUE(Near(right, Color(0.2f, 0.2f, 0.2f), 3));
}

TEST_F(SceneImageTest, LinearFogBlendsByViewDistance) {
    MakeCamera();
    GameObject& box = Primitives::Create(PrimitiveType::Cube, "Far", Color::red, "Unlit");
    box.GetTransform().SetPosition({0, 0, 5});  // front face 9.5 units from the camera
    RenderSettings::SetFogColor(Color::blue);
    // With the face at 9.5 units, fog from 0 to 19 is 9.5 / 19 = 0.5, an even mix of red and blue.
    // An end of 5 is already passed, so the fog is full; a start of 20 is not reached, so there is
    // none. The first row repeats the half-fog distances with fog off, to show that the switch
    // alone decides.
    struct Case { bool fog; float start, end; Color want; };
    const Case cases[] = {
        {false, 0, 19, Color::red},
        {true, 0, 19, Color(0.5f, 0, 0.5f)},
        {true, 0, 5, Color::blue},
        {true, 20, 30, Color::red},
    };
    for (const Case& c : cases) {
        RenderSettings::SetFog(c.fog);
        RenderSettings::SetFogDistances(c.start, c.end);
        EXPECT_TRUE(Near(Frame(50, 50), c.want)) << c.fog << " " << c.start << ".." << c.end;
    }
}

TEST_F(SceneImageTest, TextureOffsetShiftsTheSampledColour) {
    Camera& cam = MakeCamera();
    cam.orthographic = true;
    // The size is half the view's height, so 0.5 shows exactly one world unit and pixel x / 100 is
    // also the quad's u coordinate.
    cam.orthographicSize = 0.5f;  // the unit quad fills the view
    auto tex = std::make_shared<Texture2D>(2, 1);
    tex->SetPixel(0, 0, Color::red);
    tex->SetPixel(1, 0, Color::green);
    // Point filtering keeps each half of the quad one pure colour; blending between the two texels
    // would spoil the exact comparisons.
    tex->SetFilter(FilterMode::Point);
    GameObject& quad = Primitives::Create(PrimitiveType::Quad, "Quad", Color::white, "Unlit");
    auto material = quad.GetComponent<MeshRenderer>()->GetMaterial();
    material->SetMainTexture(tex);
    EXPECT_TRUE(Near(Frame(25, 50), Color::red));
    EXPECT_TRUE(Near(Again(75, 50), Color::green));
    // Half the texture's width is one texel here. Pixel 25 now samples u = 0.25 + 0.5 = 0.75,
    // which is green, and pixel 75 samples 1.25, which has to wrap to 0.25, red.
    material->SetMainTextureOffset({0.5f, 0});
    EXPECT_TRUE(Near(Frame(25, 50), Color::green));
    EXPECT_TRUE(Near(Again(75, 50), Color::red));  // wrapped round
    material->SetMainColor(Color(1, 1, 1, 1) * 0.5f);
    EXPECT_TRUE(Near(Frame(25, 50), Color(0, 0.5f, 0)));  // colour x texture
}

TEST_F(SceneImageTest, TransparentDrawsAfterOpaqueAndBlends) {
    MakeCamera();
    // Made first, so only the queue order puts it on top.
    GameObject& glass = Primitives::Create(PrimitiveType::Quad, "Glass", Color(0, 0, 1, 0.5f), "Unlit/Transparent");
    // In front of the cube, whose near face is at z = -0.5. Half blue over red gives (0.5, 0,
    // 0.5); blending before the cube is drawn would mix with the clear colour instead.
    glass.GetTransform().SetPosition({0, 0, -1});
    Primitives::Create(PrimitiveType::Cube, "Red", Color::red, "Unlit");
    EXPECT_TRUE(Near(Frame(50, 50), Color(0.5f, 0, 0.5f)));

    // A cut-out material drops fragments under its cutoff instead of blending.
    glass.SetActive(false);
    GameObject& leaf = Primitives::Create(PrimitiveType::Quad, "Leaf", Color(0, 1, 0, 0.3f), "Unlit");
    leaf.GetTransform().SetPosition({0, 0, -1});
    auto cut = leaf.GetComponent<MeshRenderer>()->GetMaterial();
    EXPECT_TRUE(Near(Frame(50, 50), Color::green));  // opaque: alpha ignored
    // The leaf's alpha of 0.3 is below the material's starting cutoff, so its fragments go and the
    // red cube shows through. Lowering the cutoff to 0.2 lets them pass again, at full green and
    // not blended.
    cut->EnableKeyword("_ALPHATEST_ON");
    EXPECT_TRUE(Near(Frame(50, 50), Color::red));
    cut->SetFloat("_Cutoff", 0.2f);
    EXPECT_TRUE(Near(Frame(50, 50), Color::green));
}

TEST_F(SceneImageTest, BatchedAndPerObjectDrawsGiveTheSameImage) {
    MakeCamera(Color::black);
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<Light>();
    // One material object goes to all twelve boxes, and the single draw call expected below
    // depends on their having nothing else to split them.
    auto shared = Material::Create("Lit");
    shared->SetMainColor(Color(0.9f, 0.6f, 0.2f));
    for (int i = 0; i < 12; ++i) {
        GameObject& b = Primitives::Create(PrimitiveType::Cube, "B");
        b.GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
        // Four columns by three rows: i = 5 gives column 1, row 1, at (-0.9, 0). Every box also
        // gets its own turn and height, so a batch that transforms positions or normals
        // differently from the per-object path changes the image.
        b.GetTransform().SetPosition({-2.5f + (i % 4) * 1.6f, -1.5f + (i / 4) * 1.5f, 2});
        b.GetTransform().SetEulerAngles({10.0f * i, 20.0f * i, 0});
        b.GetTransform().SetLocalScale({0.8f, 0.5f + 0.1f * i, 0.8f});
    }
    render_->SetBatching(true);
    Frame(0, 0);
    // A copy, because the next Frame replaces pixels_. The images must match byte for byte, with
    // no tolerance.
    const std::vector<uint8_t> batched = pixels_;
    EXPECT_EQ(render_->LastStats().drawCalls, 1);
    EXPECT_EQ(render_->LastStats().objects, 12);
    render_->SetBatching(false);
    Frame(0, 0);
    EXPECT_EQ(render_->LastStats().drawCalls, 12);
    EXPECT_EQ(pixels_, batched);
}

// Static scenery's back faces are left out before the driver sees them; GL
// would have culled the same ones. Spheres, a mirrored box (its winding
// turned), a material culling front faces and one culling none, seen from
// outside, from above and from inside one of them.
TEST_F(SceneImageTest, StaticBackFacesLeftOutGiveTheSameImage) {
    Camera& cam = MakeCamera(Color::black);
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<Light>();
    auto inside = Material::Create("Lit"), both = Material::Create("Lit");
    inside->SetInt("_Cull", 1);  // front faces culled: the far walls show
    both->SetInt("_Cull", 0);
    // A null material leaves the one that Primitives::Create gave the object.
    struct Thing {
        PrimitiveType type;
        Vector3 at, scale;
        std::shared_ptr<Material> material;
    };
    const Thing things[] = {
        {PrimitiveType::Sphere, {-1.5f, 0.6f, 1}, {1.2f, 0.8f, 1.4f}, nullptr},
        {PrimitiveType::Sphere, {1.4f, -0.8f, 3}, {2.0f, 1.1f, 2.4f}, nullptr},
        {PrimitiveType::Cube, {0.2f, 1.1f, 2}, {-1.0f, 0.7f, 0.9f}, nullptr},  // mirrored
        {PrimitiveType::Cylinder, {-0.6f, -1.2f, 0}, {0.8f, 0.8f, 0.8f}, inside},
        {PrimitiveType::Cube, {1.6f, 1.4f, 0}, {0.7f, 0.7f, 0.7f}, both},
        {PrimitiveType::Cube, {0, 0, -5}, {3, 3, 3}, nullptr},  // the camera starts inside it
    };
    int i = 0;
    for (const Thing& t : things) {
        // The colour varies with i, so a wrongly dropped face uncovers something of a different
        // shade instead of blending in.
        GameObject& go = Primitives::Create(t.type, "Static", Color(0.3f + 0.1f * i, 0.8f - 0.1f * i, 0.5f));
        go.GetTransform().SetPosition(t.at);
        go.GetTransform().SetEulerAngles({15.0f * i, 25.0f * i, 0});
        go.GetTransform().SetLocalScale(t.scale);
        if (t.material) go.GetComponent<MeshRenderer>()->SetSharedMaterial(t.material);
        MarkStatic(go);
        ++i;
    }
    // The first eye is the centre of the big box and the last is the centre of the second sphere;
    // from there the surrounding surface shows only back faces and must vanish in both modes.
    const Vector3 eyes[] = {{0, 0, -5}, {0, 6, -6}, {-4, 1, 4}, {1.4f, -0.8f, 3}};
    for (const Vector3& eye : eyes) {
        cam.GetTransform().SetPosition(eye);
        cam.GetTransform().LookAt({0, 0, 1.5f});
        render_->SetBackFaceCulling(true);
        Frame(0, 0);
        const std::vector<uint8_t> culled = pixels_;
        // Read before the second Frame, which overwrites the stats. The strict less-than below
        // proves that triangles really were left out; without it, a culling switch that did
        // nothing would pass on equal images.
        const int64_t fewer = render_->LastStats().meshTriangles;
        render_->SetBackFaceCulling(false);
        Frame(0, 0);
        EXPECT_EQ(pixels_, culled) << "from (" << eye.x << ", " << eye.y << ", " << eye.z << ")";
        EXPECT_LT(fewer, render_->LastStats().meshTriangles);
    }
}

TEST_F(SceneImageTest, MeshUploadsOnceAndAgainWhenChanged) {
    MakeCamera();
    GameObject& box = Primitives::Create(PrimitiveType::Cube, "Box", Color::red, "Unlit");
    // The test keeps its own pointer to this mesh, so it can change the vertices later while the
    // box is using it.
    auto mesh = Primitives::Box();
    box.GetComponent<MeshFilter>()->SetSharedMesh(mesh);
    Frame(0, 0);
    EXPECT_EQ(render_->LastStats().meshUploads, 1);
    Frame(0, 0);
    EXPECT_EQ(render_->LastStats().meshUploads, 0);
    // This is a copy, so editing it does nothing to the mesh until SetVertices hands it back; that
    // call is what has to cause the second upload.
    std::vector<Vector3> v = mesh->Vertices();
    for (Vector3& p : v) p = p * 0.1f;  // shrink: the middle shows the background
    mesh->SetVertices(v);
    // The box shrinks about its own centre, from 0.5 to 0.05 on each side, so the middle pixel
    // still hits it.
    EXPECT_TRUE(Near(Frame(50, 50), Color::red));
    EXPECT_EQ(render_->LastStats().meshUploads, 1);
    EXPECT_TRUE(Near(Again(30, 50), Color(0.1f, 0.2f, 0.3f)));
}

TEST_F(SceneImageTest, OverlayQuadsLandOnTheirPixels) {
    // No camera: the frame clears to black and only the overlay draws.
    Overlay2D::Canvas().AddQuad(nullptr, Rect{10, 20, 30, 40}, Color::green);
    // A font-like Alpha8 texture: white where the byte is set, clear elsewhere.
    auto glyph = std::make_shared<Texture2D>(2, 1, TextureFormat::Alpha8);
    glyph->SetPixel(0, 0, Color(1, 1, 1, 1));
    glyph->SetFilter(FilterMode::Point);
    // Covers x 50 to 90, so each texel is 20 pixels wide: x = 60 falls on the set one and takes
    // the tint, x = 80 on the one never written, which must leave the background alone.
    Overlay2D::Canvas().AddQuad(glyph, Rect{50, 10, 40, 20}, Color::red);
    // The GUI list draws over the canvas.
    Overlay2D::Gui().AddQuad(nullptr, Rect{30, 50, 20, 20}, Color(0, 0, 1, 1));
    // The green quad spans x 10 to 40 and y 20 to 60. The probes sit just inside and just outside
    // those edges, so an error of a few pixels or a flipped y axis fails.
    EXPECT_TRUE(Near(Frame(15, 25), Color::green));
    EXPECT_TRUE(Near(Again(11, 59), Color::green));
    EXPECT_TRUE(Near(Again(41, 25), Color::black));  // right of the quad
    EXPECT_TRUE(Near(Again(15, 61), Color::black));  // above: origin is bottom-left
    EXPECT_TRUE(Near(Again(60, 20), Color::red));
    EXPECT_TRUE(Near(Again(80, 20), Color::black));
    EXPECT_TRUE(Near(Again(35, 55), Color::blue));
    const Rect clip{0, 0, 45, 100};
    Overlay2D::Gui().Clear();
    // The quad spans x 40 to 60 but the clip ends at 45, so x = 42 is kept and x = 50 is cut.
    Overlay2D::Gui().AddQuad(nullptr, Rect{40, 80, 20, 10}, Color::white, Rect{0, 0, 1, 1}, &clip);
    EXPECT_TRUE(Near(Frame(42, 85), Color::white));
    EXPECT_TRUE(Near(Again(50, 85), Color::black));  // clipped away
}

TEST_F(SceneImageTest, TinyAndZeroSizesDoNotBreakTheFrame) {
    MakeCamera();
    Primitives::Create(PrimitiveType::Cube, "Red", Color::red, "Unlit");
    Resize(1, 1);
    EXPECT_TRUE(Near(Frame(0, 0), Color::red));
    // One pixel of four bytes.
    EXPECT_EQ(pixels_.size(), 4u);
    render_->SetOffscreenSize(0, 0);  // back to the (hidden) window
    render_->SetDrawableSize(0, 0);   // minimised: clamped to 1x1
    Screen::SetSize(0, 0);
    render_->RenderFrame();
    EXPECT_EQ(render_->TargetWidth(), 1);
    EXPECT_EQ(render_->ReadPixels().size(), 4u);
}

TEST_F(SceneImageTest, LabelWithItsOwnFontDrawsWhenTheDefaultIsMissing) {
    std::shared_ptr<Font> own = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (!own) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    Font::SetSearchPaths({"/nowhere/fonts"}, false);
    if (Font::Default()) {
        // The search paths are static state shared with other tests, and GTEST_SKIP returns at
        // once, so they have to be restored first.
        Font::SetSearchPaths({}, true);
        GTEST_SKIP() << "TREAD_FONT supplies a default font";
    }
    MakeCamera(Color::black);
    // The font-less label is farther away, so it comes first in the back-to-front order.
    GameObject& far = GameObject::Create("Far");
    far.GetTransform().SetPosition({0, 0, 5});
    // No font is set, so this label falls back on the default, which is missing here. It must not
    // stop the label after it from being drawn.
    far.AddComponent<TextLabel>().text = "far";
    GameObject& near = GameObject::Create("Near");
    TextLabel& label = near.AddComponent<TextLabel>();
    label.text = "\xE2\x96\x88\xE2\x96\x88";  // two full blocks
    label.font = own;
    label.fontSize = 200;
    label.color = Color::white;
    // Drawn while the default font is still missing; the paths are restored only afterwards,
    // before the checks.
    const gltest::Pixel centre = Frame(50, 50);
    Font::SetSearchPaths({}, true);
    EXPECT_GT(render_->LastStats().drawCalls, 0);
    EXPECT_TRUE(Near(centre, Color::white, 40));
}

TEST_F(SceneImageTest, SpriteFacesTheCameraFromItsPivotWithItsTexture) {
    Camera& cam = MakeCamera(Color::black);
    cam.orthographic = true;  // 10 pixels per world unit
    auto tex = std::make_shared<Texture2D>(2, 1);
    tex->SetPixel(0, 0, Color::red);
    tex->SetPixel(1, 0, Color::green);
    tex->SetFilter(FilterMode::Point);
    GameObject& go = GameObject::Create("Marker");
    go.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));  // side on: only a billboard still shows
    SpriteRenderer& s = go.AddComponent<SpriteRenderer>();
    s.texture = tex;
    s.size = {2, 1};
    // The pivot is the lower left corner, placed at the origin, which is pixel (50, 50). At 10
    // pixels per unit the 2 x 1 sprite covers x 50 to 70 and y 50 to 60, with the colours meeting
    // at x = 60.
    s.pivot = {0, 0};
    EXPECT_TRUE(Near(Frame(54, 54), Color::red));  // left half, above and right of the pivot
    EXPECT_TRUE(Near(Again(66, 54), Color::green));
    EXPECT_TRUE(Near(Again(46, 54), Color::black));  // nothing left of the pivot
    EXPECT_TRUE(Near(Again(54, 46), Color::black));

    s.texture = nullptr;  // a plain quad of its colour, half transparent
    s.color = Color(0, 0, 1, 0.5f);
    // Centred now, so the quad covers x 40 to 60 and y 45 to 55 and the middle pixel is inside it.
    // Half blue over black gives 0.5 blue.
    s.pivot = {0.5f, 0.5f};
    EXPECT_TRUE(Near(Frame(50, 50), Color(0, 0, 0.5f)));
    s.SetEnabled(false);
    EXPECT_TRUE(Near(Frame(50, 50), Color::black));
}

}  // namespace
