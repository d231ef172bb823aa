/*
 * Checks the geometry and material rules that drawing relies on: face winding, averaged normals,
 * refusal of bad data, and private copies that leave shared resources unchanged. Most tests work
 * on a bare Mesh or Material; the one that creates game objects sets up an Engine first. Refused
 * input is checked in two ways, by the stored data staying as it was and by the number of messages
 * caught in a log capture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

using namespace engine;

namespace {

// The primitives' own normals point out of their faces, and recomputing
// them from the winding gives the same directions: catches a builder that
// winds a face the wrong way (it would be culled or lit from behind).
TEST(MeshTest, PrimitiveWindingMatchesOutwardNormals) {
    const std::pair<const char*, std::function<std::shared_ptr<Mesh>()>> cases[] = {
        {"box", [] { return Primitives::Box({2, 1, 3}); }},
        {"cylinder", [] { return Primitives::Cylinder(0.5f, 2.0f, 12); }},
        {"sphere", [] { return Primitives::Sphere(1.0f, 12, 8); }},
        {"plane", [] { return Primitives::Plane(4, 4); }},
        {"quad", [] { return Primitives::Quad(); }},
    };
    for (auto& [name, make] : cases) {
        auto mesh = make();
        ASSERT_FALSE(mesh->Triangles().empty()) << name;
        // Taken by value, because recalculating replaces the normals and a reference would compare
        // the new ones with themselves.
        const auto given = mesh->Normals();
        mesh->RecalculateNormals();
        const auto& recomputed = mesh->Normals();
        ASSERT_EQ(given.size(), recomputed.size()) << name;
        for (size_t i = 0; i < given.size(); ++i) {
            if (recomputed[i] == Vector3::zero) continue;  // sphere poles collapse
            EXPECT_GT(Vector3::Dot(given[i], recomputed[i]), 0.5f) << name << " vertex " << i;
            // The solid shapes are centred on the origin, so an outward normal points the same way
            // as the vertex position. Plane and quad are flat and pass through the origin, where
            // that product is 0, so they are left out.
            if (std::string(name) != "plane" && std::string(name) != "quad") {
                EXPECT_GT(Vector3::Dot(given[i], mesh->Vertices()[i]), 0.0f) << name << " vertex " << i;
            }
        }
    }
}

TEST(MeshTest, SharedVerticesGetAveragedNormals) {
    Mesh m;
    // Two triangles folded along the x axis: one facing -z, one facing +y.
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    // Triangle 0, 2, 1 has the edges (0, 1, 0) and (1, 0, 0), whose cross product is (0, 0, -1).
    // Triangle 0, 3, 1 gives (0, 1, 0) in the same way.
    ASSERT_TRUE(m.SetTriangles(std::vector<uint32_t>{0, 2, 1, 0, 3, 1}));
    m.RecalculateNormals();
    EXPECT_TRUE(ApproxEqual(m.Normals()[2], {0, 0, -1}));
    EXPECT_TRUE(ApproxEqual(m.Normals()[3], {0, 1, 0}));
    const float s = 1.0f / Mathf::Sqrt(2.0f);
    // Vertex 0 belongs to both triangles. The sum (0, 1, -1) has length 1.414, so it normalises to
    // about (0, 0.707, -0.707).
    EXPECT_TRUE(ApproxEqual(m.Normals()[0], {0, s, -s}, 1e-5f));
    m.RecalculateBounds();
    EXPECT_TRUE(ApproxEqual(m.GetBounds().Size(), {1, 1, 1}));
}

TEST(MeshTest, BadStreamsAreRefusedAndKeepTheOldData) {
    LogCapture log;
    Mesh m;
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    ASSERT_TRUE(m.SetTriangles(std::vector<uint32_t>{0, 2, 1}));
    const uint64_t v = m.Version();
    // Four kinds of bad input follow: an index past the three vertices, an index count that is not
    // a multiple of three, a negative index, and one UV for three vertices. Each must log one
    // error and leave the version alone.
    EXPECT_FALSE(m.SetTriangles(std::vector<uint32_t>{0, 1, 5}));
    EXPECT_FALSE(m.SetTriangles(std::vector<uint32_t>{0, 1}));
    EXPECT_FALSE(m.SetTriangles(std::vector<int>{0, -1, 2}));
    EXPECT_FALSE(m.SetUV({{0, 0}}));
    EXPECT_EQ(m.Triangles().size(), 3u);
    EXPECT_EQ(m.Version(), v);
    EXPECT_EQ(log.Count(LogKind::Error), 4);
    // Fewer vertices drop the triangles that pointed past them.
    m.SetVertices({{0, 0, 0}});
    EXPECT_TRUE(m.Triangles().empty());
    EXPECT_GT(m.Version(), v);
}

TEST(MeshTest, OwnMaterialAndMeshLeaveSharedOnesAlone) {
    Engine engine;
    auto shared = Material::Create("Unlit");
    shared->SetMainColor(Color::red);
    GameObject& a = Primitives::Create(PrimitiveType::Cube, "A");
    GameObject& b = Primitives::Create(PrimitiveType::Cube, "B");
    a.GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
    b.GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
    // Asking for the material, rather than the shared one, gives this renderer its own copy. From
    // then on its shared material is that copy, blue but still with the same shader.
    a.GetComponent<MeshRenderer>()->GetMaterial()->SetMainColor(Color::blue);
    EXPECT_EQ(shared->GetMainColor(), Color::red);
    EXPECT_EQ(b.GetComponent<MeshRenderer>()->SharedMaterial(), shared);
    EXPECT_EQ(a.GetComponent<MeshRenderer>()->SharedMaterial()->GetMainColor(), Color::blue);
    EXPECT_EQ(a.GetComponent<MeshRenderer>()->SharedMaterial()->GetShader()->Name(), "Unlit");

    auto& mesh = a.GetComponent<MeshFilter>()->GetMesh();
    // Emptying the mesh obtained this way must not empty the one that B draws with.
    mesh->Clear();
    EXPECT_FALSE(b.GetComponent<MeshFilter>()->SharedMesh()->Vertices().empty());
}

TEST(MaterialTest, PropertiesKeywordsAndQueue) {
    Material m("Lit");
    EXPECT_EQ(m.GetMainColor(), Color::white);
    m.SetColor("_Color", Color::green);
    EXPECT_EQ(m.GetMainColor(), Color::green);
    m.SetMainTextureOffset({0.25f, 0.5f});
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0.25f, 0.5f));
    EXPECT_EQ(m.MainTextureScale(), Vector2(1, 1));
    // The bad component becomes 0 while the valid 2 is kept.
    m.SetTextureScale("_MainTex", {NAN, 2});
    EXPECT_EQ(m.MainTextureScale(), Vector2(0, 2));  // NaN never reaches a shader
    m.EnableKeyword("_ALPHABLEND_ON");
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    m.DisableKeyword("_ALPHABLEND_ON");
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_EQ(m.RenderQueue(), kRenderQueueGeometry);
    EXPECT_FALSE(m.IsTransparent());
    m.SetInt("_SrcBlend", 5);
    m.SetInt("_DstBlend", 10);
    m.SetRenderQueue(3000);
    EXPECT_TRUE(m.IsTransparent());
    EXPECT_EQ(m.RenderQueue(), 3000);
    EXPECT_EQ(Material("Transparent").RenderQueue(), kRenderQueueTransparent);
    // Capturing starts after the valid materials are made, so the one warning comes from the
    // unknown shader name, which falls back to Lit.
    LogCapture log;
    EXPECT_EQ(Material("No Such Shader").GetShader()->Name(), "Lit");
    EXPECT_EQ(log.Count(LogKind::Warning), 1);
}

}  // namespace
