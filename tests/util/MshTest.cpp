// Procedural meshes: the counts and layouts of each builder.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include <functional>
#include <unordered_map>
#include "util/Msh.h"
#include "util/Tf.h"

namespace {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

struct Counts {
    const char* shape;
    std::function<void(const Msh::MeshRef&)> build;
    int vertices;
    int indices;
};

TEST(Msh, BuildersMakeTheirCounts) {
    const Tf none;
    // Index counts are three per triangle. A box has 6 faces of 4 vertices and 2 triangles: 24 and
    // 36. The flat cone has as many vertices as indices, so none is shared. The icosphere starts
    // from 12 vertices and 20 triangles; the next level adds one vertex for each of the 30 edges
    // and splits each triangle in four: 42 and 240. The torus repeats its seam both ways: 5 * 4
    // vertices for 4 * 3 quads.
    const std::vector<Counts> table = {
        {"box", [](auto& m) { Msh::Box(m, {2, 2, 2}); }, 24, 36},
        {"cone 4", [](auto& m) { Msh::Cone(m, 4, 1, 0.5f, 2, true); }, 18, 36},
        {"flat cone 4", [](auto& m) { Msh::Cone(m, 4, 1, 0.5f, 2, false); }, 36, 36},
        {"uv sphere 4x3", [](auto& m) { Msh::UvSphere(m, 4, 3, 1, true); }, 18, 48},
        {"ico 1", [](auto& m) { Msh::IcoSphere(m, 1, 1); }, 12, 60},
        {"ico 2", [](auto& m) { Msh::IcoSphere(m, 2, 1); }, 42, 240},
        {"torus 4x3", [](auto& m) { Msh::Torus(m, 4, 3, 2, 0.5f, true); }, 20, 72},
        {"sector 2", [](auto& m) { Msh::SectorSegment(m, 1, 1, 0, 0, 90, 2, false); }, 36, 36},
        {"segment 2", [](auto& m) { Msh::SectorSegment(m, 1, 1, 0, 0, 90, 2, true); }, 30, 30},
        {"lathe", [&](auto& m) { Msh::RotModel(m, true, false, 8, {{-0.5f, -0.5f}, {-0.5f, 0.5f}}, none); },
         144, 144},
        {"road 2", [](auto& m) { Msh::Road(m, false, {{0, 0, 0}, {0, 0, 10}}, {}, {2, 0.5f}); }, 36, 36},
        // Below the useful minimum: nothing, not a broken shape.
        {"cone 2", [](auto& m) { Msh::Cone(m, 2, 1, 1, 1, true); }, 0, 0},
        {"sphere 2x3", [](auto& m) { Msh::UvSphere(m, 2, 3, 1, true); }, 0, 0},
        {"torus 2x3", [](auto& m) { Msh::Torus(m, 2, 3, 1, 1, true); }, 0, 0},
        {"sector 0", [](auto& m) { Msh::SectorSegment(m, 1, 1, 0, 0, 90, 0, false); }, 0, 0},
        {"lathe n 2", [&](auto& m) { Msh::RotModel(m, true, false, 2, {{1, 0}, {1, 1}}, none); }, 0, 0},
    };
    for (const Counts& c : table) {
        auto mesh = std::make_shared<Mesh>();
        // A builder that appended would show the box's 24 vertices on top of its own, and the
        // rejected inputs must leave zero and not the old box.
        Msh::Box(mesh, {1, 1, 1});  // something to replace
        c.build(mesh);
        EXPECT_EQ(mesh->VertexCount(), c.vertices) << c.shape;
        EXPECT_EQ(static_cast<int>(mesh->Triangles().size()), c.indices) << c.shape;
    }
}

TEST(Msh, BoxFacesPointAlongTheAxesOnACrossAtlas) {
    auto mesh = std::make_shared<Mesh>();
    Msh::Box(mesh, {2, 2, 2});
    // Faces come in the order -x, +x, -y, +y, -z, +z with four consecutive vertices each; the
    // later checks on vertices 0 to 3 rely on it.
    const Vector3 normals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int f = 0; f < 6; ++f)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(mesh->Normals()[4 * f + k], normals[f]);
    // Face x = -1: u 0..0.25, v 1/3..2/3.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(mesh->Vertices()[k].x, -1);
        EXPECT_GE(mesh->UV()[k].x, 0);
        EXPECT_LE(mesh->UV()[k].x, 0.25f);
        EXPECT_NEAR(mesh->UV()[k].y, 0.5f, 1.0f / 6 + 1e-6f);
    }
}

TEST(Msh, ShapesSitWhereTheirParametersSay) {
    auto mesh = std::make_shared<Mesh>();
    Msh::UvSphere(mesh, 4, 3, 1, true);
    EXPECT_NEAR(mesh->Vertices()[0].y, -0.5f, 1e-5f);  // first ring at -150 degrees
    Msh::Cone(mesh, 6, 1, 1, 2, true);                   // equal radii: a cylinder
    for (const Vector3& v : mesh->Vertices()) EXPECT_NEAR(v.x * v.x + v.z * v.z, 1, 1e-4f);
    Msh::IcoSphere(mesh, 3, 2.5f);
    for (const Vector3& v : mesh->Vertices()) EXPECT_NEAR(v.Magnitude(), 2.5f, 1e-4f);
    Msh::Road(mesh, false, {{0, 0, 0}, {0, 0, 10}}, {}, {2, 0.5f});
    const engine::Bounds b = mesh->GetBounds();
    // The road runs along z, so its width of 2 shows on x and its thickness of 0.5 on y.
    EXPECT_NEAR(b.Size().x, 2, 1e-5f);
    EXPECT_NEAR(b.Size().y, 0.5f, 1e-5f);
}

// A lathe's v runs by profile step, or by distance along the profile.
TEST(Msh, LatheUvsFollowStepsOrDistance) {
    const Tf none;
    const std::vector<engine::Vector2> profile = {{1, 0}, {1, 1}, {1, 4}};  // steps of 1 and 3
    struct Row {
        bool isDisUv;
        float vAfterFirstStep;
    };
    // The first step ends halfway by count, 1 of 2, but a quarter of the way by distance, 1 / (1 +
    // 3).
    for (const Row& r : {Row{false, 0.5f}, Row{true, 0.25f}}) {
        SCOPED_TRACE(r.isDisUv);
        auto mesh = std::make_shared<Mesh>();
        Msh::RotModel(mesh, false, r.isDisUv, 4, profile, none);
        // Two profile steps times four sides make 8 quads, each with 6 unshared vertices.
        ASSERT_EQ(mesh->VertexCount(), 2 * 4 * 6);
        // Corner 1 of the first quad lies on the second profile point; the last quad ends on the last.
        EXPECT_FLOAT_EQ(mesh->UV()[1].y, r.vAfterFirstStep);
        EXPECT_FLOAT_EQ(mesh->Vertices()[1].y, 1);
        EXPECT_FLOAT_EQ(mesh->UV()[mesh->VertexCount() - 1].y, 1);
    }
}

// A closed road meets itself: its first and last cross-sections are the same.
TEST(Msh, LoopedRoadClosesItsSeam) {
    auto mesh = std::make_shared<Mesh>();
    const std::vector<Vector3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    Msh::Road(mesh, true, square, {}, {2, 0.5f});
    const int P = 5;  // the first point again at the end
    // Each of the P - 1 stretches takes 24 vertices and the two caps 6 each: 24 * 4 + 12 = 108,
    // the same as 24 * P - 12.
    ASSERT_EQ(mesh->VertexCount(), 24 * P - 12);
    const auto& vs = mesh->Vertices();
    const size_t caps = 24 * (P - 1);
    // Cap vertices in order: start 0,1,3,3,1,2, then end L-1,L-2,L-4,L-4,L-2,L-3.
    EXPECT_EQ(vs[caps + 0], vs[caps + 8]);   // corner 0 and L-4
    EXPECT_EQ(vs[caps + 1], vs[caps + 11]);  // corner 1 and L-3
    EXPECT_EQ(vs[caps + 5], vs[caps + 7]);   // corner 2 and L-2
    EXPECT_EQ(vs[caps + 2], vs[caps + 6]);   // corner 3 and L-1
}

TEST(Msh, MidpointsAreMadeOncePerEdge) {
    std::vector<Vector3> vs = {{1, 0, 0}, {0, 1, 0}};
    std::unordered_map<int64_t, int> cache;
    // The midpoint (0.5, 0.5, 0) has length 0.71 and is pushed out to radius 1. Asking for 1, 0
    // must hit the same cache entry as 0, 1, or neighbouring triangles would each add their own
    // vertex on the shared edge.
    const int a = Msh::GetMidPntIdx(0, 1, vs, cache, 1);
    EXPECT_EQ(Msh::GetMidPntIdx(1, 0, vs, cache, 1), a);
    EXPECT_EQ(vs.size(), 3u);
    EXPECT_NEAR(vs[a].Magnitude(), 1, 1e-6f);
}

TEST(Msh, BakedPlacementMovesVerticesAndTurnsNormals) {
    auto mesh = std::make_shared<Mesh>();
    Msh::Box(mesh, {2, 2, 2});
    Tf tf(Vector3(0, 5, 0), Vector3(0, 90, 0), Vector3(2, 2, 2));
    Msh::UpdTf(mesh, tf);
    EXPECT_NEAR(mesh->GetBounds().center.y, 5, 1e-4f);
    // Size 2 scaled by 2 gives 4, and a quarter turn leaves a cube's extents alone.
    EXPECT_NEAR(mesh->GetBounds().Size().x, 4, 1e-4f);
    // The -x face now faces +z after a quarter turn about y.
    EXPECT_NEAR(mesh->Normals()[0].z, 1, 1e-5f);
    // The scale of 2 must not stretch the normals, so they stay at length 1.
    EXPECT_NEAR(mesh->Normals()[0].Magnitude(), 1, 1e-5f);
}

TEST(Msh, MissingMeshesAndObjectsAreReportedNotFollowed) {
    int errors = 0;
    engine::Log::SetDefaultOutput(false);
    // The listener still counts errors with the default output off. It holds the counter by
    // reference, so it has to be removed before that variable goes out of scope.
    const int id = engine::Log::AddListener([&](const engine::LogEntry& e) { errors += e.kind == engine::LogKind::Error; });
    Msh::MeshRef none;
    Msh::Box(none, {1, 1, 1});
    Msh::Road(none, false, {{0, 0, 0}, {1, 0, 0}}, {}, {1, 1});  // returns quietly
    EXPECT_EQ(errors, 1);
    engine::Engine engine;
    auto& bare = engine::GameObject::Create("Bare");
    // Bare has no mesh filter, so Init logs the second error and leaves the reference null.
    Msh::Init(none, bare);
    EXPECT_FALSE(none);
    EXPECT_EQ(errors, 2);
    auto& drawn = engine::GameObject::Create("Drawn");
    auto& filter = drawn.AddComponent<engine::MeshFilter>();
    auto& renderer = drawn.AddComponent<engine::MeshRenderer>();
    // With a filter and a renderer present, Init fills the caller's reference with a mesh that the
    // filter shares, and the renderer ends up with a material.
    Msh::Init(none, drawn);
    ASSERT_TRUE(none);
    EXPECT_EQ(filter.SharedMesh(), none);
    EXPECT_TRUE(renderer.SharedMaterial());
    engine::Log::RemoveListener(id);
    engine::Log::SetDefaultOutput(true);
}

}  // namespace
