// What a frame would draw, checked headless through the null renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderSystem.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticBatches.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextMesh.h"

using namespace engine;

namespace {

class FramePacketTest : public ::testing::Test {
protected:
    // AddSystem hands back the renderer that the tests read from. engine is declared before render
    // and driver, so it exists when both are set up from it.
    FramePacketTest() : render(engine.AddSystem<NullRenderSystem>(100, 100)) {}

    // A camera at (0, 0, -10) looking along +z.
    Camera& MakeCamera() {
        GameObject& go = GameObject::Create("Camera");
        go.GetTransform().SetPosition({0, 0, -10});
        return go.AddComponent<Camera>();
    }
    GameObject& Box(const std::string& name, const Vector3& at, const std::string& shader = "Lit") {
        GameObject& go = Primitives::Create(PrimitiveType::Cube, name, Color::white, shader);
        go.GetTransform().SetPosition(at);
        return go;
    }
    // Runs one whole frame first, so changes made since the last call are seen. The result refers
    // into the renderer's last packet, so read it before the next frame.
    const CameraView& View(size_t i = 0) {
        driver.RunFrames(1);
        EXPECT_GT(render.LastPacket().cameraCount, i);
        return render.LastPacket().cameras[i];
    }
    // For views without merged static draws only: those have a null object, which this would
    // dereference.
    static std::vector<std::string> Names(const CameraView& v) {
        std::vector<std::string> out;
        for (const MeshDraw& d : v.draws) out.push_back(d.object->Name());
        return out;
    }

    Engine engine;
    NullRenderSystem& render;
    HeadlessDriver driver{engine, 1.0 / 60.0};
};

TEST_F(FramePacketTest, NoCameraDrawsNothing) {
    Box("Box", {0, 0, 0});
    driver.RunFrames(1);
    EXPECT_EQ(render.LastPacket().cameraCount, 0u);
}

TEST_F(FramePacketTest, OnlyWhatTheCameraSeesIsDrawn) {
    MakeCamera();
    Box("Front", {0, 0, 0});
    Box("Behind", {0, 0, -20});
    Box("FarLeft", {-100, 0, 0});
    Box("BeyondFar", {0, 0, 2000});
    // This box and the next stand where Front does, so only their state, and not the view, can
    // keep them out.
    Box("Inactive", {0, 0, 0}).SetActive(false);
    Box("Disabled", {0, 0, 0}).GetComponent<MeshRenderer>()->SetEnabled(false);
    const CameraView& v = View();
    EXPECT_EQ(Names(v), std::vector<std::string>{"Front"});
    // Behind, FarLeft and BeyondFar were looked at and rejected; with Front they make the four
    // objects counted.
    EXPECT_EQ(v.culled, 3);
    EXPECT_EQ(render.LastPacket().objects, 4);  // the inactive and disabled ones are not even seen

    // Culling off: everything enabled is drawn.
    render.Builder().SetCulling(false);
    EXPECT_EQ(View().draws.size(), 4u);
}

TEST_F(FramePacketTest, OpaqueByMaterialInBatchesThenBlendedBackToFront) {
    MakeCamera();
    // Textured: a batch per material.
    auto red = Material::Create("Lit"), blue = Material::Create("Lit");
    red->SetMainTexture(std::make_shared<Texture2D>(2, 2));
    blue->SetMainTexture(std::make_shared<Texture2D>(2, 2));
    const char* names[] = {"R1", "B1", "R2", "B2"};
    // Even boxes are red and odd ones blue, so materials alternate in creation order and batching
    // has to bring equal ones together.
    for (int i = 0; i < 4; ++i)
        Box(names[i], {i * 1.0f - 2, 0, 0}).GetComponent<MeshRenderer>()->SetSharedMaterial(i % 2 ? blue : red);
    // The near glass is made first, so drawing in creation order would fail. From the camera at z
    // = -10 the two are 5 and 15 away, and the farther must come first.
    Box("GlassNear", {0, 0, -5}, "Unlit/Transparent");
    Box("GlassFar", {0, 0, 5}, "Unlit/Transparent");
    const CameraView& v = View();
    ASSERT_EQ(v.draws.size(), 6u);
    // Two batches of two opaque boxes (one per material), then the glass far to near.
    ASSERT_EQ(v.batches.size(), 4u);
    EXPECT_EQ(v.batches[0].count, 2u);
    EXPECT_EQ(v.batches[1].count, 2u);
    EXPECT_FALSE(v.batches[1].blended);
    EXPECT_EQ(v.draws[v.batches[0].first].material, v.draws[v.batches[0].first + 1].material);
    EXPECT_EQ(v.draws[4].object->Name(), "GlassFar");
    EXPECT_EQ(v.draws[5].object->Name(), "GlassNear");
    EXPECT_TRUE(v.batches[2].blended && v.batches[3].blended);
}

TEST_F(FramePacketTest, DrawsThatDifferOnlyInColourShareABatch) {
    MakeCamera();
    // Each box tints a material of its own through GetMaterial: red is 0, 0.2 and 0.4, so none of
    // the three is white.
    for (int i = 0; i < 3; ++i)
        Box("Box", {i * 1.5f - 1.5f, 0, 0}).GetComponent<MeshRenderer>()->GetMaterial()->SetMainColor(
            Color(0.2f * i, 0.5f, 1, 1));
    Box("Unlit", {0, 1.5f, 0}, "Unlit");
    const CameraView& v = View();
    ASSERT_EQ(v.batches.size(), 2u);  // the lit boxes, the unlit one
    // The order of the two batches is left open, so the one with three draws is picked.
    const MeshBatch& lit = v.batches[0].count == 3 ? v.batches[0] : v.batches[1];
    ASSERT_EQ(lit.count, 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        const MeshDraw& d = v.draws[lit.first + i];
        // One shared white material serves the whole batch, while each draw's own material still
        // carries its tint.
        EXPECT_EQ(d.drawMaterial, v.draws[lit.first].drawMaterial);
        EXPECT_NE(d.material, d.drawMaterial);  // each keeps its own colour
        EXPECT_EQ(d.drawMaterial->GetMainColor(), Color::white);
    }
}

TEST_F(FramePacketTest, StaticSceneryDrawsMergedWithOnlyThePartsInView) {
    MakeCamera();
    render.Builder().SetBackFaceCulling(false);  // whole boxes; the faces are the next test's
    const Color colors[] = {Color::red, Color::green, Color::blue};
    for (int i = 0; i < 3; ++i) {
        GameObject& b = Box("Static", {1 + i * 1.5f, 0, 0});  // all in one cell
        b.GetComponent<MeshRenderer>()->GetMaterial()->SetMainColor(colors[i]);
        MarkStatic(b);
    }
    GameObject& behind = Box("Behind", {0, 0, -20});
    MarkStatic(behind);
    MarkStatic(Box("Glass", {2.5f, 0, -2}, "Unlit/Transparent"));  // blended: drawn on its own
    const int boxIndices = static_cast<int>(Primitives::SharedMesh(PrimitiveType::Cube)->Triangles().size());
    // A merged static draw is known by its null object. Gives null if the view has none, and the
    // last one if there are several.
    auto merged = [](const CameraView& v) {
        const MeshDraw* found = nullptr;
        for (const MeshDraw& d : v.draws)
            if (!d.object) found = &d;
        return found;
    };

    const CameraView& v = View();
    ASSERT_EQ(v.draws.size(), 2u);
    const MeshDraw* m = merged(v);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->indexCount, 3u * boxIndices);  // the three in view, one draw
    EXPECT_EQ(v.culled, 1);
    // The three boxes in view, the one behind and the glass are counted one by one, though only
    // two draws come out.
    EXPECT_EQ(render.LastPacket().objects, 5);
    EXPECT_EQ(m->material->GetMainColor(), Color::white);  // the colours went into the vertices
    const std::vector<Color>& baked = m->mesh->Colors();
    for (const Color& c : colors) EXPECT_NE(std::find(baked.begin(), baked.end(), c), baked.end());
    EXPECT_EQ(v.draws.back().object->Name(), "Glass");

    // Moved into view, then switched off: the batch follows.
    const int64_t made = render.Builder().Statics().Rebuilds();
    behind.GetTransform().SetPosition({2.5f, 2, 0});
    EXPECT_EQ(merged(View())->indexCount, 4u * boxIndices);
    behind.SetActive(false);
    EXPECT_EQ(merged(View())->indexCount, 3u * boxIndices);
    // One rebuild for the move and one for the switching off, each made in the frame that followed
    // the change.
    EXPECT_EQ(render.Builder().Statics().Rebuilds(), made + 2);
    View();
    EXPECT_EQ(render.Builder().Statics().Rebuilds(), made + 2) << "nothing changed, nothing made again";
}

// Boxes on the camera's axis, each seen square on: of a box culling back
// faces only the face towards the camera is submitted, of one culling front
// faces the other five, of one culling none all six; an orthographic view
// or the setting off submits every face.
TEST_F(FramePacketTest, StaticFacesTheDriverWouldCullAreLeftOut) {
    Camera& cam = MakeCamera();
    const int culls[] = {2, 1, 0};  // "_Cull": back, front, none
    for (int i = 0; i < 3; ++i) {
        GameObject& b = Box("Static", {0, 0, 5.0f * i});
        b.GetComponent<MeshRenderer>()->GetMaterial()->SetInt("_Cull", culls[i]);
        MarkStatic(b);
    }
    // Each call runs a new frame, so camera and setting changes between calls take effect. It then
    // follows firstIndex and indexCount through the packet's static indices to the corners of the
    // merged draws with this cull mode.
    auto merged = [this](CullMode cull) {
        std::vector<Vector3> corners;
        const CameraView& v = View();
        for (const MeshDraw& d : v.draws)
            if (!d.object && d.material->State().cull == cull)
                for (uint32_t k = 0; k < d.indexCount; ++k)
                    corners.push_back(d.mesh->Vertices()[render.LastPacket().staticIndices[d.firstIndex + k]]);
        return corners;
    };
    const std::vector<Vector3> front = merged(CullMode::Back);
    // One face is two triangles, so six corners; the box at z = 0 has its near face at z = -0.5.
    ASSERT_EQ(front.size(), 6u);
    for (const Vector3& p : front) EXPECT_FLOAT_EQ(p.z, -0.5f) << "the face towards the camera";
    const std::vector<Vector3> rest = merged(CullMode::Front);
    // Five faces of six corners each. The missing one is the near face of the box at z = 5, which
    // is at z = 4.5, so no triangle may lie wholly in that plane.
    ASSERT_EQ(rest.size(), 30u);
    for (size_t t = 0; t < rest.size(); t += 3)
        EXPECT_FALSE(rest[t].z == 4.5f && rest[t + 1].z == 4.5f && rest[t + 2].z == 4.5f);
    EXPECT_EQ(merged(CullMode::Off).size(), 36u);

    cam.orthographic = true;
    EXPECT_EQ(merged(CullMode::Back).size(), 36u);
    // Back to perspective first, so that the setting alone is what brings all the faces back.
    cam.orthographic = false;
    render.Builder().SetBackFaceCulling(false);
    EXPECT_EQ(merged(CullMode::Back).size(), 36u);
    EXPECT_EQ(merged(CullMode::Front).size(), 36u);
}

TEST_F(FramePacketTest, StaticRenderersWithTexturesOrShadersOfTheirOwnMergeOnlyByMaterial) {
    MakeCamera();
    auto brick = Material::Create("Lit"), stone = Material::Create("Lit");
    brick->SetMainTexture(Texture2D::White());
    stone->SetMainTexture(Texture2D::White());
    for (int i = 0; i < 3; ++i) {
        GameObject& b = Box("Wall", {1 + i * 1.5f, 0, 0});
        // Two brick walls with a stone one between them, so three walls must give two draws.
        b.GetComponent<MeshRenderer>()->SetSharedMaterial(i == 1 ? stone : brick);
        MarkStatic(b);
    }
    const CameraView& v = View();
    ASSERT_EQ(v.draws.size(), 2u);
    for (const MeshDraw& d : v.draws) {
        // Even the single stone wall goes through a merged draw, and both draws keep their
        // original material instead of a shared white one.
        EXPECT_EQ(d.object, nullptr);
        EXPECT_TRUE(d.material == brick.get() || d.material == stone.get());
    }
}

TEST_F(FramePacketTest, CamerasInDepthOrderWithTheirViewports) {
    // Made first but given the greater depth, so creation order would put it in the wrong place.
    Camera& late = MakeCamera();
    late.depth = 5;
    late.rect = {0.5f, 0, 0.5f, 1};
    Camera& early = MakeCamera();
    early.depth = -1;
    driver.RunFrames(1);
    const FramePacket& p = render.LastPacket();
    ASSERT_EQ(p.cameraCount, 2u);
    EXPECT_EQ(p.cameras[0].camera, &early);
    EXPECT_EQ(p.cameras[1].camera, &late);
    // The rect is in fractions of the 100 by 100 target: x 0.5 gives pixel 50, width 0.5 gives 50
    // and height 1 gives 100.
    EXPECT_EQ(p.cameras[1].x, 50);
    EXPECT_EQ(p.cameras[1].width, 50);
    EXPECT_EQ(p.cameras[1].height, 100);
}

TEST_F(FramePacketTest, StreamsCarryParticlesSpritesAndLabelsInOrder) {
    MakeCamera();
    GameObject& dust = GameObject::Create("Dust");
    ParticleSystem& ps = dust.AddComponent<ParticleSystem>();
    ps.emissionRateOverTime = 60;
    // Longer than the 31 frames run here, about half a second, so no particle reaches its end
    // before the count is compared.
    ps.startLifetime = 10;
    GameObject& marker = GameObject::Create("Marker");
    marker.AddComponent<SpriteRenderer>();
    driver.RunFrames(30);
    // The line list is static, so it is cleared before use and again after the frame, to keep
    // other lines out and this one from reaching later tests.
    DebugLines::Clear();
    DebugLines::Add({0, 0, 0}, {1, 1, 1}, Color::red, 1);
    const CameraView& v = View();
    DebugLines::Clear();
    ASSERT_EQ(v.streams.size(), 3u);
    EXPECT_EQ(v.streams[0].kind, StreamKind::Particles);
    // Each live particle is a quad of two triangles, so six indices.
    EXPECT_EQ(v.streams[0].indexCount, static_cast<uint32_t>(6 * ps.ParticleCount()));
    EXPECT_EQ(v.streams[1].kind, StreamKind::Sprite);
    EXPECT_EQ(v.streams[1].indexCount, 6u);
    EXPECT_EQ(v.streams[1].texture, Texture2D::White());  // no texture: a plain quad
    EXPECT_EQ(v.streams[2].kind, StreamKind::Lines);
    EXPECT_EQ(v.streams[2].indexCount, 2u);
    // Every index points into the packet's vertices.
    const FramePacket& p = render.LastPacket();
    for (uint32_t i : p.streamIndices) EXPECT_LT(i, p.streamVertices.size());
}

TEST_F(FramePacketTest, TextMeshLiesInItsObjectsPlaneWithItsColour) {
    if (!Font::Default()) GTEST_SKIP() << "no default font on this machine";
    MakeCamera();
    GameObject& sign = GameObject::Create("Sign");
    sign.GetTransform().SetPosition({2, 1, 0});
    sign.GetTransform().SetEulerAngles({0, 90, 0});  // its xy plane now faces along x
    TextMesh& tm = sign.AddComponent<TextMesh>();
    tm.text = "Snow";
    tm.characterSize = 0.5f;  // 36 px -> 1.8 units a line
    tm.color = Color(1, 0.5f, 0, 0.25f);
    const CameraView& v = View();
    ASSERT_EQ(v.streams.size(), 1u);
    EXPECT_EQ(v.streams[0].kind, StreamKind::Text);
    EXPECT_EQ(v.streams[0].object, &sign);
    const FramePacket& p = render.LastPacket();
    float lowY = 1e9f, highY = -1e9f;
    for (uint32_t i = v.streams[0].firstIndex; i < v.streams[0].firstIndex + v.streams[0].indexCount; ++i) {
        const StreamVertex& sv = p.streamVertices[p.streamIndices[i]];
        // Turned 90 degrees about y, the text lies in the plane x = 2, so every corner must share
        // that x.
        EXPECT_NEAR(sv.position[0], 2.0f, 1e-4f);  // not turned to the camera
        EXPECT_NEAR(sv.color[3], 0.25f, 1e-6f);   // faded as set
        lowY = std::min(lowY, sv.position[1]);
        highY = std::max(highY, sv.position[1]);
    }
    // The glyphs fill only part of the 1.8 line height, so the span is bounded on both sides and
    // not matched exactly.
    EXPECT_GT(highY - lowY, 0.6f);
    EXPECT_LT(highY - lowY, 1.8f + 1e-3f);

    // Pass 0 disables the component but keeps its text; pass 1 enables it with no text. Each cause
    // must empty the streams alone.
    for (auto hide : {0, 1}) {
        tm.SetEnabled(hide != 0);
        tm.text = hide ? "" : "Snow";
        EXPECT_TRUE(View().streams.empty()) << (hide ? "no text" : "disabled");
    }
}

TEST(MaterialStateTest, ResolvedFromPropertiesAndAgainOnlyAfterAChange) {
    struct Case {
        const char* shader;
        const char* property;  // an int property set to `value`, or null
        int value;
        bool transparent;
        BlendFactor dst;
        // -1 is expected where "_ZWrite" is not set, else the value set.
        int zWrite;
        CullMode cull;
    };
    // Plain "Lit" and "Lit" with "_DstBlend" 10 expect the same blend factor but differ in
    // transparent, so the factor alone does not tell them apart.
    const Case cases[] = {
        {"Lit", nullptr, 0, false, BlendFactor::OneMinusSrcAlpha, -1, CullMode::Back},
        {"Particles", nullptr, 0, true, BlendFactor::One, -1, CullMode::Back},
        {"Unlit/Transparent", "_DstBlend", 1, true, BlendFactor::One, -1, CullMode::Back},
        {"Unlit/Transparent", "_DstBlend", 0, true, BlendFactor::Zero, -1, CullMode::Back},  // queue 3000 still
        {"Lit", "_DstBlend", 10, true, BlendFactor::OneMinusSrcAlpha, -1, CullMode::Back},
        {"Lit", "_DstBlend", 99, true, BlendFactor::One, -1, CullMode::Back},  // unknown number
        {"Lit", "_ZWrite", 0, false, BlendFactor::OneMinusSrcAlpha, 0, CullMode::Back},
        {"Lit", "_Cull", 0, false, BlendFactor::OneMinusSrcAlpha, -1, CullMode::Off},
        {"Lit", "_Cull", 1, false, BlendFactor::OneMinusSrcAlpha, -1, CullMode::Front},
    };
    for (const Case& c : cases) {
        auto m = Material::Create(c.shader);
        // A null property leaves the material as its shader sets it up.
        if (c.property) m->SetInt(c.property, c.value);
        const MaterialState& s = m->State();
        const std::string what = std::string(c.shader) + " " + (c.property ? c.property : "");
        EXPECT_EQ(s.transparent, c.transparent) << what;
        EXPECT_EQ(s.dstBlend, c.dst) << what;
        EXPECT_EQ(s.zWrite, c.zWrite) << what;
        EXPECT_EQ(s.cull, c.cull) << what;
    }
    // The state follows every kind of change, and is the same object between them.
    auto m = Material::Create("Lit");
    const MaterialState* first = &m->State();
    EXPECT_EQ(&m->State(), first);
    m->SetMainColor(Color::red);
    EXPECT_EQ(m->State().color, Color::red);
    m->EnableKeyword("_ALPHATEST_ON");
    // No cutoff has been set yet, so the keyword alone gives 0.5; setting "_Cutoff" then replaces
    // it.
    EXPECT_FLOAT_EQ(m->State().alphaCutoff, 0.5f);
    m->SetFloat("_Cutoff", 0.2f);
    EXPECT_FLOAT_EQ(m->State().alphaCutoff, 0.2f);
    m->SetMainTextureOffset({0.25f, 0});
    EXPECT_FLOAT_EQ(m->State().mainST.z, 0.25f);
    m->SetRenderQueue(3000);
    // The queue alone is enough here: no blend property was set on this material.
    EXPECT_TRUE(m->State().transparent);
    m->SetShader(Shader::Find("Unlit"));
    EXPECT_FALSE(m->State().lit);
}

}  // namespace
