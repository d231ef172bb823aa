/*
 * Builds meshes from formulas (box, cone, spheres, torus, sector, solid of revolution, road) and
 * writes them into the mesh held by a game object's filter. Init has to succeed first, because the
 * builders fill an existing mesh and stop without one. A shape collects vertices, triangle indices
 * and, where it has them, uvs and normals in local vectors, then passes them to one of the VsTs
 * functions, which add uvs and normals on top of the basic upload in VsTs. Variants ending in 2
 * first split shared vertices, so that each triangle is shaded flat. UpdTf later bakes a transform
 * into the finished mesh.
 */
#include "util/Msh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "util/M.h"
#include "util/Q.h"
#include "util/Tf.h"
#include "util/V3.h"

using engine::Vector2;
using engine::Vector3;

namespace Msh {
namespace {

// The guard run before a mesh is touched; `what` puts the function's name into the logged error.
bool Present(const MeshRef& mesh, const char* what) {
    if (mesh) return true;
    engine::Log::Error(std::string("Msh.") + what + ": no mesh (call Msh.Init first)");
    return false;
}

// The mesh emptied: a shape asked for with too few steps.
void Empty(const MeshRef& mesh) {
    mesh->Clear();
}

// Expands an indexed list to one entry per triangle corner: ts {0, 1, 2, 2, 1, 3} turns 4 values
// into 6. An index outside the list yields a default T, so a uv list shorter than the vertex list
// still gives one entry per corner.
template <class T>
std::vector<T> Unshare(const std::vector<T>& values, const std::vector<int>& ts) {
    std::vector<T> out;
    out.reserve(ts.size());
    for (int t : ts) out.push_back(t >= 0 && t < static_cast<int>(values.size()) ? values[t] : T{});
    return out;
}

// Indices 0, 1, ..., n - 1, which fit vertices already laid out corner by corner.
std::vector<int> Sequence(size_t n) {
    std::vector<int> ts(n);
    for (size_t i = 0; i < n; ++i) ts[i] = static_cast<int>(i);
    return ts;
}

// Heights at which the box's unfolded texture is divided into three rows.
constexpr float kThird = 0.33333334f;
constexpr float kTwoThirds = 0.6666667f;

}  // namespace

// An existing mesh is kept, so repeated calls do nothing. Both components are checked before the
// mesh is created; on failure the reference stays null and later builder calls stop at their own
// null check. The filter is given this same mesh, which is why later rebuilds need no new
// assignment. A material already on the renderer is left in place.
void Init(MeshRef& mesh, engine::GameObject& go) {
    if (mesh) return;
    auto* filter = go.GetComponent<engine::MeshFilter>();
    auto* renderer = go.GetComponent<engine::MeshRenderer>();
    if (!filter || !renderer) {
        engine::Log::Error("Msh.Init: '" + go.Name() + "' needs a MeshFilter and a MeshRenderer");
        return;
    }
    mesh = std::make_shared<engine::Mesh>();
    filter->SetSharedMesh(mesh);
    if (!renderer->SharedMaterial()) renderer->SetSharedMaterial(std::make_shared<engine::Material>("Standard"));
}

// The base of the whole VsTs family. Old contents are cleared first, so that triangles of a larger
// earlier shape never point past the end of a shorter new vertex list.
void VsTs(const MeshRef& mesh, const std::vector<Vector3>& vs, const std::vector<int>& ts) {
    if (!Present(mesh, "VsTs")) return;
    mesh->Clear();
    mesh->SetVertices(vs);
    mesh->SetTriangles(ts);
    mesh->RecalculateBounds();
}

void VsTsRn(const MeshRef& mesh, const std::vector<Vector3>& vs, const std::vector<int>& ts) {
    VsTs(mesh, vs, ts);
    // VsTs has already logged a missing mesh, so this test only avoids the null dereference. The
    // sibling functions below do the same.
    if (mesh) mesh->RecalculateNormals();
}

// Recalculated normals blend across triangles that share a vertex. Giving each corner its own
// vertex first leaves one triangle per vertex, and so hard edges.
void VsTsRn2(const MeshRef& mesh, const std::vector<Vector3>& vs, const std::vector<int>& ts) {
    VsTsRn(mesh, Unshare(vs, ts), Sequence(ts.size()));
}

void VsTsUv(const MeshRef& mesh, const std::vector<Vector3>& vs, const std::vector<int>& ts,
            const std::vector<Vector2>& uv) {
    VsTs(mesh, vs, ts);
    if (mesh) mesh->SetUV(uv);
}

void VsTsUvRn(const MeshRef& mesh, const std::vector<Vector3>& vs, const std::vector<int>& ts,
              const std::vector<Vector2>& uv) {
    VsTsUv(mesh, vs, ts, uv);
    if (mesh) mesh->RecalculateNormals();
}

void VsTsUvRn2(const MeshRef& mesh, const std::vector<Vector3>& vs, const std::vector<int>& ts,
               const std::vector<Vector2>& uv) {
    // Vertices and uvs are expanded through the same ts, which keeps entry i of both lists on the
    // same corner.
    VsTsUvRn(mesh, Unshare(vs, ts), Sequence(ts.size()), Unshare(uv, ts));
}

void VsTsNs(const MeshRef& mesh, const std::vector<Vector3>& vs, const std::vector<int>& ts,
            const std::vector<Vector3>& ns) {
    VsTs(mesh, vs, ts);
    if (mesh) mesh->SetNormals(ns);
}

void VsTsNsUv(const MeshRef& mesh, const std::vector<Vector3>& vs, const std::vector<int>& ts,
              const std::vector<Vector3>& ns, const std::vector<Vector2>& uv) {
    VsTsUv(mesh, vs, ts, uv);
    if (mesh) mesh->SetNormals(ns);
}

// Changes the stored vertices themselves, so calling it twice applies the transform twice.
// Vertices are scaled, then rotated, then moved: with scale 2, no rotation and offset (0, 5, 0),
// (1, 0, 0) becomes (2, 5, 0). Normals take the rotation only.
void UpdTf(const MeshRef& mesh, const Tf& tf) {
    if (!Present(mesh, "UpdTf")) return;
    std::vector<Vector3> vs = mesh->Vertices();
    std::vector<Vector3> ns = mesh->Normals();
    // The loop below reads both lists with one index, so unequal sizes are turned away before
    // anything is changed.
    if (ns.size() != vs.size()) {
        engine::Log::Error("Msh.UpdTf: the mesh needs one normal per vertex");
        return;
    }
    for (size_t i = 0; i < vs.size(); ++i) {
        vs[i] = Tf::Rot(tf.r, V3::Mul(vs[i], tf.s)) + tf.t;
        ns[i] = Tf::Rot(tf.r, ns[i]).Normalized();
    }
    mesh->SetVertices(std::move(vs));
    mesh->SetNormals(std::move(ns));
    mesh->RecalculateBounds();
}

void Box(const MeshRef& mesh, const Vector3& size) {
    if (!Present(mesh, "Box")) return;
    const float x = size.x / 2, y = size.y / 2, z = size.z / 2;
    struct Face {
        Vector3 corners[4];
        Vector3 normal;
        Vector2 uv[4];
    };
    // Each face has four vertices of its own, 24 in all, because a cube corner needs three
    // different normals and uvs. The uvs unfold the box into a cross on a grid four columns wide
    // and three rows high: the sides fill the middle row, and bottom and top sit below and above
    // the second column.
    const Face faces[6] = {
        {{{-x, -y, z}, {-x, y, z}, {-x, y, -z}, {-x, -y, -z}}, {-1, 0, 0},
         {{0, kThird}, {0, kTwoThirds}, {0.25f, kTwoThirds}, {0.25f, kThird}}},
        {{{x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z}}, {1, 0, 0},
         {{0.5f, kThird}, {0.5f, kTwoThirds}, {0.75f, kTwoThirds}, {0.75f, kThird}}},
        {{{-x, -y, z}, {-x, -y, -z}, {x, -y, -z}, {x, -y, z}}, {0, -1, 0},
         {{0.25f, 0}, {0.25f, kThird}, {0.5f, kThird}, {0.5f, 0}}},
        {{{-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z}}, {0, 1, 0},
         {{0.25f, kTwoThirds}, {0.25f, 1}, {0.5f, 1}, {0.5f, kTwoThirds}}},
        {{{-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {x, -y, -z}}, {0, 0, -1},
         {{0.25f, kThird}, {0.25f, kTwoThirds}, {0.5f, kTwoThirds}, {0.5f, kThird}}},
        {{{x, -y, z}, {x, y, z}, {-x, y, z}, {-x, -y, z}}, {0, 0, 1},
         {{0.75f, kThird}, {0.75f, kTwoThirds}, {1, kTwoThirds}, {1, kThird}}},
    };
    std::vector<Vector3> vs, ns;
    std::vector<Vector2> uv;
    std::vector<int> ts;
    for (const Face& face : faces) {
        const int f = static_cast<int>(vs.size());
        for (int k = 0; k < 4; ++k) {
            vs.push_back(face.corners[k]);
            ns.push_back(face.normal);
            uv.push_back(face.uv[k]);
        }
        // Splits the face along the diagonal between corners 1 and 3. The corner order makes both
        // triangles face along the face's normal, so reordering corners means changing this too.
        ts.insert(ts.end(), {f, f + 1, f + 3, f + 3, f + 1, f + 2});
    }
    VsTsNsUv(mesh, vs, ts, ns, uv);
}

// A frustum around the y axis, centred on the origin, with radius1 at the bottom and radius2 at
// the top. A radius2 of 0 gives a point, and the top cap's triangles then have no area.
void Cone(const MeshRef& mesh, int n, float radius1, float radius2, float depth, bool isVertexNormal) {
    if (!Present(mesh, "Cone")) return;
    if (n < 3) return Empty(mesh);
    std::vector<Vector3> vs;
    std::vector<Vector2> uv;
    vs.reserve(4 * n + 2);
    uv.reserve(4 * n + 2);
    const float fn = static_cast<float>(n);
    for (int j = 0; j < n; ++j) {
        const float a = 360.0f / fn * static_cast<float>(j);
        const float c = M::Cos(a), s = M::Sin(a);
        const Vector3 bottom(c * radius1, -depth / 2, s * radius1);
        const Vector3 top(c * radius2, depth / 2, s * radius2);
        // Each step adds four vertices: bottom and top for the side, then the same two again for
        // the caps, since caps need other uvs and a hard edge. Offsets 0 to 3 from 4 * j pick them
        // out below.
        vs.insert(vs.end(), {bottom, top, bottom, top});
        uv.insert(uv.end(), {Vector2(static_cast<float>(j) / fn, 0), Vector2(static_cast<float>(j) / fn, 0.5f),
                             Vector2(0.75f + 0.25f * c, 0.75f - 0.25f * s),
                             Vector2(0.25f + 0.25f * c, 0.75f + 0.25f * s)});
    }
    // Copies of the first side pair close the seam with u = 1 instead of 0. With n = 4 they land
    // at 16 and 17, just where the last side quad (j = 3) looks for 4 * j + 4 and 4 * j + 5.
    vs.push_back(vs[0]);
    vs.push_back(vs[1]);
    uv.emplace_back(1, 0);
    uv.emplace_back(1, 0.5f);
    std::vector<int> ts;
    ts.reserve(6 * n + 6 * (n - 2));
    for (int j = 0; j < n; ++j)
        ts.insert(ts.end(), {4 * j, 4 * j + 1, 4 * j + 4, 4 * j + 4, 4 * j + 1, 4 * j + 5});
    // Each cap is a fan of n - 2 triangles from its first rim vertex, without a centre point. The
    // two fans run in opposite orders so that one faces down and the other up.
    for (int j = 0; j + 2 < n; ++j) {
        ts.insert(ts.end(), {2, 4 * (j + 1) + 2, 4 * (j + 2) + 2});
        ts.insert(ts.end(), {3, 4 * (j + 2) + 3, 4 * (j + 1) + 3});
    }
    if (isVertexNormal) VsTsUvRn(mesh, vs, ts, uv);
    else VsTsUvRn2(mesh, vs, ts, uv);
}

// S counts the segments around the y axis and R the bands from pole to pole. Below 3 and 2 there
// is no closed solid, and the mesh is emptied.
void UvSphere(const MeshRef& mesh, int S, int R, float radius, bool isVertexNormal) {
    if (!Present(mesh, "UvSphere")) return;
    if (S < 3 || R < 2) return Empty(mesh);
    std::vector<Vector3> vs;
    std::vector<Vector2> uv;
    const float fs = static_cast<float>(S), fr = static_cast<float>(R);
    for (int i = 0; i <= R - 2; ++i) {
        // Rings climb from just above the bottom pole to just below the top one: R = 4 gives -135,
        // -180 and -225 degrees, with sines -0.707, 0 and 0.707. The poles themselves are added
        // separately. Each ring has S + 1 vertices, the last repeating the first position with u =
        // 1.
        const float d = -90.0f - (180.0f / fr) * static_cast<float>(i + 1);
        for (int j = 0; j <= S; ++j) {
            const float f = (360.0f / fs) * static_cast<float>(j);
            vs.emplace_back(M::Cos(d) * M::Cos(f) * radius, M::Sin(d) * radius, M::Cos(d) * M::Sin(f) * radius);
            uv.emplace_back(static_cast<float>(j) / fs, static_cast<float>(i + 1) / fr);
        }
    }
    // Index of the first pole vertex, after R - 1 rings of S + 1. Each segment has its own bottom
    // and top pole vertex, at a + 2 * k and a + 2 * k + 1, so that u can sit in the middle of that
    // segment.
    const int a = (S + 1) * (R - 1);
    for (int k = 0; k < S; ++k) {
        vs.emplace_back(0, -radius, 0);
        uv.emplace_back((static_cast<float>(k) + 0.5f) / fs, 0);
        vs.emplace_back(0, radius, 0);
        uv.emplace_back((static_cast<float>(k) + 0.5f) / fs, 1);
    }
    std::vector<int> ts;
    ts.reserve(6 * S * (R - 1));
    // Quads between neighbouring rings; the two tables give the column and row offset of each of a
    // quad's six corners. With R = 2 there is a single ring, and only the pole triangles below are
    // made.
    for (int i = 0; i <= R - 3; ++i)
        for (int j = 0; j < S; ++j)
            for (int k = 0; k < 6; ++k) ts.push_back((S + 1) * (i + UvVArr[k]) + j + UvUArr[k]);
    for (int k = 0; k < S; ++k) {
        ts.insert(ts.end(), {a + 2 * k, k, k + 1});
        ts.insert(ts.end(), {a + 2 * k + 1, (S + 1) * (R - 2) + k + 1, (S + 1) * (R - 2) + k});
    }
    if (isVertexNormal) {
        std::vector<Vector3> ns;
        ns.reserve(vs.size());
        // The sphere is centred on the origin, so a vertex's direction from there is its exact
        // normal, also along the seam and at the poles.
        for (const Vector3& v : vs) ns.push_back(v.Normalized());
        VsTsNsUv(mesh, vs, ts, ns, uv);
    } else {
        VsTsUvRn2(mesh, vs, ts, uv);
    }
}

// Returns the index of the edge's midpoint, pushed out to radius r, and appends it to vs on first
// request. The cache must belong to this same vs, since it stores positions in it.
int GetMidPntIdx(int p1, int p2, std::vector<Vector3>& vs, std::unordered_map<int64_t, int>& cache, float r) {
    // The smaller index goes in the high 32 bits, so edges (3, 7) and (7, 3) share one key.
    // Neighbouring triangles walk their common edge in opposite directions and still get the same
    // vertex.
    const int64_t key = (static_cast<int64_t>(std::min(p1, p2)) << 32) + std::max(p1, p2);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    vs.push_back(((vs[p1] + vs[p2]) * 0.5f).Normalized() * r);
    const int idx = static_cast<int>(vs.size()) - 1;
    cache.emplace(key, idx);
    return idx;
}

void IcoSphere(const MeshRef& mesh, int subdivisions, float radius) {
    if (!Present(mesh, "IcoSphere")) return;
    // Each round multiplies the faces by four, so the limit bounds time and memory: 8 gives 20 *
    // 4^7 = 327680 triangles.
    constexpr int kMostSubdivisions = 8;
    if (subdivisions > kMostSubdivisions) {
        engine::Log::Warning("Msh.IcoSphere: " + std::to_string(subdivisions) + " subdivisions held at " +
                             std::to_string(kMostSubdivisions));
        subdivisions = kMostSubdivisions;
    }
    const float t = 1.618034f;
    std::vector<Vector3> vs = {{-1, t, 0}, {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                               {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vector3& v : vs) v = v.Normalized() * radius;
    struct Tri {
        int x, y, z;
    };
    std::vector<Tri> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9},  {5, 11, 4},
                              {11, 10, 2}, {10, 7, 6}, {7, 1, 8},   {3, 9, 4},  {3, 4, 2},   {3, 2, 6},  {3, 6, 8},
                              {3, 8, 9},  {4, 9, 5},  {2, 4, 11},  {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    std::unordered_map<int64_t, int> cache;
    // Counting starts at 1, so a value of 1 or less leaves the plain 20-sided solid and 2 gives 80
    // triangles.
    for (int round = 1; round < subdivisions; ++round) {
        std::vector<Tri> next;
        next.reserve(faces.size() * 4);
        for (const Tri& f : faces) {
            const int m = GetMidPntIdx(f.x, f.y, vs, cache, radius);
            const int q = GetMidPntIdx(f.y, f.z, vs, cache, radius);
            const int p = GetMidPntIdx(f.z, f.x, vs, cache, radius);
            // One triangle at each old corner and one in the middle, all with the winding of the
            // original.
            next.push_back({f.x, m, p});
            next.push_back({f.y, q, m});
            next.push_back({f.z, p, q});
            next.push_back({m, q, p});
        }
        faces = std::move(next);
    }
    std::vector<int> ts;
    ts.reserve(faces.size() * 3);
    for (const Tri& f : faces) ts.insert(ts.end(), {f.x, f.y, f.z});
    std::vector<Vector3> ns;
    ns.reserve(vs.size());
    for (const Vector3& v : vs) ns.push_back(v.Normalized());
    VsTsNs(mesh, vs, ts, ns);
}

// MS counts the steps around the ring and ms those around the tube. Both loops run one step past
// the full count, repeating the first positions so that the uvs can reach 1 at the seams.
void Torus(const MeshRef& mesh, int MS, int ms, float majorRadius, float minorRadius, bool isVertexNormal) {
    if (!Present(mesh, "Torus")) return;
    if (MS < 3 || ms < 3) return Empty(mesh);
    std::vector<Vector3> vs, ns;
    std::vector<Vector2> uv;
    const float b = 360.0f / static_cast<float>(MS);
    const float step = 360.0f / static_cast<float>(ms);
    for (int i = 0; i <= MS; ++i) {
        const float bi = b * static_cast<float>(i);
        const Vector3 centre(M::Cos(bi) * majorRadius, 0, M::Sin(bi) * majorRadius);
        // The tube's cross-section is laid out in the xy plane and then turned about y. The minus
        // sign is needed to carry the x axis to (cos, 0, sin), the direction in which the centre
        // lies.
        const engine::Quaternion turn = Q::AngAxis(-bi, Vector3(0, 1, 0));
        for (int j = 0; j <= ms; ++j) {
            const float a = step * static_cast<float>(j);
            const Vector3 o = turn * Vector3(M::Cos(a) * minorRadius, M::Sin(a) * minorRadius, 0);
            vs.push_back(centre + o);
            ns.push_back(o);
            uv.emplace_back(static_cast<float>(i) / static_cast<float>(MS),
                            static_cast<float>(j) / static_cast<float>(ms));
        }
    }
    std::vector<int> ts;
    ts.reserve(6 * MS * ms);
    for (int i = 0; i < MS; ++i)
        for (int k = 0; k < ms; ++k) {
            // Rows hold ms + 1 vertices, so c + ms + 1 is the same tube step on the next ring
            // position: with ms = 3, i = 1 and k = 2, c is 6 and its neighbour 10.
            const int c = (ms + 1) * i + k;
            ts.insert(ts.end(), {c, c + 1, c + ms + 1, c + ms + 1, c + 1, c + ms + 2});
        }
    if (isVertexNormal) VsTsNsUv(mesh, vs, ts, ns, uv);
    else VsTsUvRn2(mesh, vs, ts, uv);
}

// A slab of height h centred at height dy, its arc spread evenly to both sides of staAng. The
// sector is a pie slice reaching the axis; the segment is cut off straight along the chord.
void SectorSegment(const MeshRef& mesh, float r, float h, float dy, float staAng, float ang, int n, bool isSegment) {
    if (!Present(mesh, "SectorSegment")) return;
    if (n < 1) return Empty(mesh);
    std::vector<Vector3> vs;
    for (int j = 0; j <= n; ++j) {
        const float a = staAng - ang / 2 + static_cast<float>(j) * ang / static_cast<float>(n);
        vs.emplace_back(M::Cos(a) * r, dy - h / 2, M::Sin(a) * r);
        vs.emplace_back(M::Cos(a) * r, dy + h / 2, M::Sin(a) * r);
    }
    // Vertices come in pairs, bottom at even and top at odd indices. The centre pair follows the n
    // + 1 arc pairs, so n = 4 puts it at 10 and 11.
    if (!isSegment) {
        vs.emplace_back(0, dy - h / 2, 0);
        vs.emplace_back(0, dy + h / 2, 0);
    }
    const int K = isSegment ? n + 1 : n + 2;
    std::vector<int> ts;
    // Walls join each pair to the next, and the last pair wraps to the first. That closing step
    // makes the chord wall of a segment, or the second straight side of a sector.
    for (int q = 0; q < K; ++q) {
        const int w = q + 1 < K ? q + 1 : 0;
        ts.insert(ts.end(), {2 * q, 2 * q + 1, 2 * w, 2 * w, 2 * q + 1, 2 * w + 1});
    }
    // Caps fan out from the centre pair, or from the first arc pair for a segment. In the latter
    // case the triangles for l = 0 repeat a vertex and have no area.
    const int cb = isSegment ? 0 : 2 * n + 2;
    const int ct = isSegment ? 1 : 2 * n + 3;
    for (int l = 0; l < n; ++l) {
        ts.insert(ts.end(), {cb, 2 * l, 2 * l + 2});
        ts.insert(ts.end(), {ct, 2 * l + 3, 2 * l + 1});
    }
    VsTsRn2(mesh, vs, ts);
}

// Turns a profile of (distance from axis, height) points around the y axis in n steps. The
// transform is applied to the grid points before normals are calculated, so these already fit the
// final shape.
void RotModel(const MeshRef& mesh, bool isFill, bool isDisUv, int n, const std::vector<Vector2>& points,
              const Tf& tf) {
    if (!Present(mesh, "RotModel")) return;
    std::vector<Vector2> profile = points;
    // Extra points on the axis, level with the two ends, close the solid with flat discs. Even a
    // single point then makes a profile of three, enough to pass the size check below.
    if (isFill && !profile.empty()) {
        const Vector2 first(0, profile.front().y), last(0, profile.back().y);
        profile.insert(profile.begin(), first);
        profile.push_back(last);
    }
    const int P = static_cast<int>(profile.size());
    if (n < 3 || P < 2) return Empty(mesh);
    std::vector<Vector3> grid;
    grid.reserve(static_cast<size_t>(P) * n);
    for (int i = 0; i < P; ++i)
        for (int j = 0; j < n; ++j) {
            const float c = 360.0f / static_cast<float>(n) * static_cast<float>(j);
            const Vector3 p(profile[i].x * M::Cos(c), profile[i].y, profile[i].x * M::Sin(c));
            grid.push_back(Tf::Rot(tf.r, V3::Mul(p, tf.s)) + tf.t);
        }
    // Step lengths along the profile, for uvs spread by distance.
    std::vector<float> before(P, 0), length(P, 0);
    float total = 0;
    // before[i] is the distance covered up to point i. It is measured on the profile as given, so
    // tf does not influence the uvs.
    for (int i = 0; i + 1 < P; ++i) {
        before[i] = total;
        length[i] = (profile[i + 1] - profile[i]).Magnitude();
        total += length[i];
    }
    std::vector<Vector3> vs;
    std::vector<Vector2> uv;
    const size_t count = static_cast<size_t>(P - 1) * n * 6;
    vs.reserve(count);
    uv.reserve(count);
    for (int i = 0; i + 1 < P; ++i)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < 6; ++k) {
                // The column wraps to 0 after the last step, while u below uses the unwrapped
                // number: with n = 4, the far edge of j = 3 reads column 0 but gets u = 1.
                vs.push_back(grid[(UvUArr[k] + j) % n + n * (UvVArr[k] + i)]);
                const float u = static_cast<float>(UvUArr[k] + j) / static_cast<float>(n);
                // With steps of length 1 and 3, the joint between them gets v = 0.25 by distance,
                // against 0.5 by count. A profile of zero length gets 0 instead of a division by
                // zero.
                const float v = isDisUv ? (total > 0 ? (before[i] + UvVArr[k] * length[i]) / total : 0)
                                        : static_cast<float>(UvVArr[k] + i) / static_cast<float>(P - 1);
                uv.emplace_back(u, v);
            }
    VsTsUvRn(mesh, vs, Sequence(vs.size()), uv);
}

// Sweeps a rectangle, size.x wide and size.y high, along the points. Fewer than two points or a
// missing mesh ends the call silently, and an existing mesh keeps its former shape.
void Road(const MeshRef& mesh, bool isLoop, const std::vector<Vector3>& points, const Vector3& dPos,
          const Vector2& size) {
    (void)dPos;
    if (points.size() < 2 || !mesh) return;
    std::vector<Vector3> path = points;
    if (isLoop) path.push_back(path.front());
    const int P = static_cast<int>(path.size());
    // Sideways direction in the horizontal plane: (0, 0, 1) gives (1, 0, 0). Height differences
    // drop out, so the road never banks.
    auto perpendicular = [](const Vector3& d) { return Vector3(d.z, 0, -d.x); };
    Vector3 s(0, 0, 0);
    std::vector<Vector3> grid;
    grid.reserve(4 * static_cast<size_t>(P));
    const Vector3 up(0, 1, 0);
    const float W = size.x, H = size.y;
    for (int i = 0; i < P; ++i) {
        // Both ends of a loop are the same point and take the same averaged direction, so that the
        // first and last cross-sections coincide and the ring closes.
        if (isLoop && (i == 0 || i == P - 1)) {
            const Vector3 avg = ((path[1] - path[0]) + (path[P - 1] - path[P - 2])) * 0.5f;
            s = perpendicular(avg).Normalized();
        } else {
            const Vector3 seg = i + 1 < P ? path[i + 1] - path[i] : path[i] - path[i - 1];
            // Blends the previous unit direction with the new segment's, which is not normalized,
            // so longer segments pull harder. From (1, 0, 0), a turn toward +x gives (0.71, 0,
            // -0.71) after length 1 and (0.32, 0, -0.95) after length 3.
            s = (s + perpendicular(seg)).Normalized();
        }
        const Vector3& p = path[i];
        // Corner order is low and high on the -s side, then high and low on the +s side. The wall
        // and cap indices below depend on it.
        grid.push_back(p - s * (W / 2) - up * (H / 2));
        grid.push_back(p - s * (W / 2) + up * (H / 2));
        grid.push_back(p + s * (W / 2) + up * (H / 2));
        grid.push_back(p + s * (W / 2) - up * (H / 2));
    }
    std::vector<int> idx;
    idx.reserve(24 * static_cast<size_t>(P) - 12);
    // Four walls between neighbouring cross-sections; the corner number wraps so that the fourth
    // wall ends at corner 0.
    for (int i = 0; i + 1 < P; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 6; ++k) idx.push_back((UvUArr[k] + j) % 4 + 4 * (UvVArr[k] + i));
    const int L = 4 * P;
    // Caps over the first and last cross-sections. The second lists its corners in reverse so that
    // the two face away from each other.
    idx.insert(idx.end(), {0, 1, 3, 3, 1, 2});
    idx.insert(idx.end(), {L - 1, L - 2, L - 4, L - 4, L - 2, L - 3});
    std::vector<Vector3> vs;
    std::vector<Vector2> uv;
    vs.reserve(idx.size());
    uv.reserve(idx.size());
    // Recovers the loop counters from the position in idx, which holds 24 entries per segment and
    // 6 per wall: e = 31 is segment 1, wall 1, corner 1. Each wall takes a quarter of the
    // texture's width.
    for (size_t e = 0; e < idx.size(); ++e) {
        vs.push_back(grid[idx[e]]);
        const int k = static_cast<int>(e % 24) % 6;
        const float u = (static_cast<float>(UvUArr[k]) + static_cast<float>((e % 24) / 6)) * 0.25f;
        const float v = (static_cast<float>(UvVArr[k]) + static_cast<float>(e / 24)) / static_cast<float>(P - 1);
        uv.emplace_back(u, v);
    }
    VsTsUvRn(mesh, vs, Sequence(vs.size()), uv);
}

}  // namespace Msh
