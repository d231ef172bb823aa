#pragma once
// Procedural meshes: assembly steps that load vertex, index, uv and normal
// arrays into a mesh (optionally un-sharing vertices for flat shading), a
// baked placement, and builders for boxes, cones, spheres, tori, sectors,
// lathe models and road tubes. Angles are degrees.
//
// Meshes are shared (std::shared_ptr); "by reference" means the caller's
// handle, which Init fills. A missing mesh is reported once per call with a
// logged error and nothing is built; counts below a shape's useful minimum
// give an empty mesh.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
}
class Tf;

namespace Msh {

using MeshRef = std::shared_ptr<engine::Mesh>;

// Corner k of a grid quad lies at column offset UvUArr[k], row offset UvVArr[k].
inline constexpr int UvUArr[6] = {0, 0, 1, 1, 0, 1};
inline constexpr int UvVArr[6] = {0, 1, 0, 0, 1, 1};

// ---- Assembly steps -------------------------------------------------------
// Creates an empty mesh when `mesh` is null and makes it go's shared mesh;
// gives go's renderer a "Standard" material when it has none. go must carry
// a MeshFilter and a MeshRenderer (logged error otherwise).
void Init(MeshRef& mesh, engine::GameObject& go);
void VsTs(const MeshRef& mesh, const std::vector<engine::Vector3>& vs, const std::vector<int>& ts);
void VsTsRn(const MeshRef& mesh, const std::vector<engine::Vector3>& vs, const std::vector<int>& ts);
// Every triangle gets its own three vertices, so the normals come out flat.
void VsTsRn2(const MeshRef& mesh, const std::vector<engine::Vector3>& vs, const std::vector<int>& ts);
void VsTsUv(const MeshRef& mesh, const std::vector<engine::Vector3>& vs, const std::vector<int>& ts,
            const std::vector<engine::Vector2>& uv);
void VsTsUvRn(const MeshRef& mesh, const std::vector<engine::Vector3>& vs, const std::vector<int>& ts,
              const std::vector<engine::Vector2>& uv);
void VsTsUvRn2(const MeshRef& mesh, const std::vector<engine::Vector3>& vs, const std::vector<int>& ts,
               const std::vector<engine::Vector2>& uv);
void VsTsNs(const MeshRef& mesh, const std::vector<engine::Vector3>& vs, const std::vector<int>& ts,
            const std::vector<engine::Vector3>& ns);
void VsTsNsUv(const MeshRef& mesh, const std::vector<engine::Vector3>& vs, const std::vector<int>& ts,
              const std::vector<engine::Vector3>& ns, const std::vector<engine::Vector2>& uv);
// Bakes tf into the mesh (scale, then rotation, then position; normals
// rotated and normalised). Needs one normal per vertex.
void UpdTf(const MeshRef& mesh, const Tf& tf);

// ---- Builders ---------------------------------------------------------------
// 24 vertices, 36 indices; faces laid out as a cross on a 4 x 3 atlas.
void Box(const MeshRef& mesh, const engine::Vector3& size);
// A cone or cylinder along y, `vertices` steps round (at least 3).
void Cone(const MeshRef& mesh, int vertices, float radius1, float radius2, float depth, bool isVertexNormal);
// Latitude-longitude sphere: at least 3 segments and 2 rings.
void UvSphere(const MeshRef& mesh, int segments, int rings, float radius, bool isVertexNormal);
// Subdivided icosahedron; 1 or less is the plain icosahedron, more than 8
// is held at 8 (about 1.3 million triangles).
void IcoSphere(const MeshRef& mesh, int subdivisions, float radius);
// Index of the midpoint of p1-p2 pushed out to radius r, made once per edge.
int GetMidPntIdx(int p1, int p2, std::vector<engine::Vector3>& vs, std::unordered_map<int64_t, int>& cache,
                 float r);
// At least 3 segments each way.
void Torus(const MeshRef& mesh, int majorSegments, int minorSegments, float majorRadius, float minorRadius,
           bool isVertexNormal);
// A prism of height h centred at dy over an arc of radius r spanning ang
// degrees about staAng, n steps (at least 1); closed by the centre (sector)
// or by the chord (segment).
void SectorSegment(const MeshRef& mesh, float r, float h, float dy, float staAng, float ang, int n,
                   bool isSegment);
// Lathe: each profile point (x, y) sweeps a circle of radius x about y, n
// steps round (at least 3); isFill closes both ends to the axis.
void RotModel(const MeshRef& mesh, bool isFill, bool isDisUv, int n, const std::vector<engine::Vector2>& points,
              const Tf& tf);
// A rectangular tube of size.x by size.y along the path; nothing for fewer
// than two points or a missing mesh. dPos is not used.
void Road(const MeshRef& mesh, bool isLoop, const std::vector<engine::Vector3>& points,
          const engine::Vector3& dPos, const engine::Vector2& size);

}  // namespace Msh
