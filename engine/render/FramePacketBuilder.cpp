/*
 * Turns the current world into one FramePacket: scene settings and the main light, then for each
 * camera a list of mesh draws, batches over that list, and stream draws. Build gathers mesh
 * renderers once into collected_ and statics_, and each BuildCamera call then reads both, so
 * CollectRenderers has to run first. Stream geometry and merged static triangles of all cameras
 * are appended to vectors shared in the packet, and each draw records its own index range there.
 * The packet holds plain pointers to meshes, materials, objects and cameras, so it is good only
 * while those live.
 */
#include "engine/render/FramePacketBuilder.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/input/Input.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"

namespace engine {

// One material slot of a renderer that was not merged into the statics. `material` supplies the
// state (queue, blending), while `drawMaterial` is the one batches are formed on; the two differ
// when several materials share a look.
struct FramePacketBuilder::Collected {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const Material* drawMaterial = nullptr;
    const GameObject* object = nullptr;
    Matrix4x4 model;
};

namespace {

// Alpha falls with the square of the distance left to the rim. Texel centres map to -1..1, so
// texel (15, 15) lies 0.044 from the middle and gets about 0.956 squared, 0.91; a corner texel
// lies 1.37 away, clamps to 0 and is fully transparent.
std::shared_ptr<Texture2D> MakeSoftDot() {
    auto t = std::make_shared<Texture2D>(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const float dx = (x + 0.5f) / 16.0f - 1.0f, dy = (y + 0.5f) / 16.0f - 1.0f;
            const float a = Mathf::Clamp01(1.0f - Mathf::Sqrt(dx * dx + dy * dy));
            t->SetPixel(x, y, Color(1, 1, 1, a * a));
        }
    }
    // With a repeating wrap, filtering at uv 0 or 1 would mix in texels from the opposite edge.
    t->SetWrap(WrapMode::Clamp);
    t->SetName("ParticleDot");
    return t;
}

// Public colour fields (particles, trails, labels, camera background) may
// hold NaN; what that draws is undefined, so such a channel is 0.
Color FiniteColor(const Color& c) {
    auto f = [](float v) { return Mathf::IsFinite(v) ? v : 0.0f; };
    return {f(c.r), f(c.g), f(c.b), f(c.a)};
}

// A normalised viewport edge; NaN falls back to `fallback`.
float Viewport01(float v, float fallback) { return Mathf::IsFinite(v) ? Mathf::Clamp01(v) : fallback; }

// The new vertex's index is the size of `out` before the call, which is why callers read that size
// into `base` first.
void PutVertex(std::vector<StreamVertex>& out, const Vector3& p, const Vector2& uv, const Color& color) {
    const Color c = FiniteColor(color);
    out.push_back({{p.x, p.y, p.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}});
}

// Expects four vertices in order around the outline, starting at `base`; the triangles share the
// diagonal from the first to the third. Base 8 gives 8, 9, 10 and 8, 10, 11.
void PutQuad(std::vector<uint32_t>& idx, uint32_t base) {
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Whether a box in model space may be seen through `mvp`: false only when
// all eight corners lie outside the same clip plane.
bool MayBeVisible(const Bounds& b, const Matrix4x4& mvp) {
    const float* m = mvp.Data();  // column-major
    // The test stays in clip space, where a visible point has x, y and z between -w and w. Not
    // dividing by w means corners behind the eye need no special case. It errs towards keeping: a
    // box near a frustum corner may pass unseen, and NaN compares false, so it never counts as
    // outside.
    int outside[6] = {0, 0, 0, 0, 0, 0};
    const Vector3 lo = b.Min(), hi = b.Max();
    // The bits of i pick the corner: 5 is binary 101 and takes hi.x, lo.y, hi.z.
    for (int i = 0; i < 8; ++i) {
        const float x = (i & 1) ? hi.x : lo.x, y = (i & 2) ? hi.y : lo.y, z = (i & 4) ? hi.z : lo.z;
        const float cx = m[0] * x + m[4] * y + m[8] * z + m[12];
        const float cy = m[1] * x + m[5] * y + m[9] * z + m[13];
        const float cz = m[2] * x + m[6] * y + m[10] * z + m[14];
        const float cw = m[3] * x + m[7] * y + m[11] * z + m[15];
        outside[0] += cx < -cw;
        outside[1] += cx > cw;
        outside[2] += cy < -cw;
        outside[3] += cy > cw;
        outside[4] += cz < -cw;
        outside[5] += cz > cw;
    }
    for (int n : outside)
        if (n == 8) return false;
    return true;
}

// Starts a stream draw at the current end of the packet's indices.
StreamDraw& BeginStream(CameraView& view, FramePacket& out, StreamKind kind, const Material& m,
                        const GameObject* object) {
    // The reference points into view.streams, so it holds only until the next stream is added.
    // Streams cannot be nested either: EndStream closes whichever is last.
    StreamDraw& d = view.streams.emplace_back();
    d.kind = kind;
    d.material = &m;
    d.object = object;
    d.firstIndex = static_cast<uint32_t>(out.streamIndices.size());
    return d;
}
void EndStream(CameraView& view, FramePacket& out) {
    StreamDraw& d = view.streams.back();
    // The count is what was appended since BeginStream: first index 12 and a size of 18 now give
    // 6. A stream that got no indices is removed.
    d.indexCount = static_cast<uint32_t>(out.streamIndices.size()) - d.firstIndex;
    if (d.indexCount == 0) view.streams.pop_back();
}

}  // namespace

FramePacketBuilder::FramePacketBuilder() {
    fallback_ = Material::Create("Lit");
    particle_ = Material::Create("Particles");
    // Gives systems without a material of their own soft round particles instead of plain squares.
    particle_->SetMainTexture(MakeSoftDot());
    trail_ = Material::Create("Unlit/Transparent");
    text_ = Material::Create("Unlit/Transparent");
    sprite_ = Material::Create("Unlit/Transparent");
    lines_ = Material::Create("Unlit/Transparent");
}

// Defaulted here because the header only declares Collected, and destroying a vector of it needs
// the complete type.
FramePacketBuilder::~FramePacketBuilder() = default;

void FramePacketBuilder::Build(FramePacket& out, int width, int height) {
    ++out.frame;
    // A zero or negative size becomes 1, so later viewport sums have a real target to work with.
    out.width = std::max(1, width);
    out.height = std::max(1, height);
    // Only the count is reset. The views stay allocated so their vectors can be reused, so entries
    // from cameraCount on are leftovers of earlier frames.
    out.cameraCount = 0;
    out.streamVertices.clear();
    out.streamIndices.clear();
    out.staticIndices.clear();
    out.objects = 0;
    out.screenWidth = static_cast<float>(std::max(1, Screen::Width()));
    out.screenHeight = static_cast<float>(std::max(1, Screen::Height()));
    // Set before the early returns below, so the overlay lists are reachable even with no world or
    // camera.
    out.canvas = &Overlay2D::Canvas();
    out.gui = &Overlay2D::Gui();

    const RenderSettingsState& rs = RenderSettings::State();
    out.ambient = RenderSettings::AmbientLight();
    out.fog = rs.fog;
    out.fogColor = rs.fogColor;
    out.fogStart = rs.fogStartDistance;
    out.fogEnd = rs.fogEndDistance;
    // Stands when there is no main directional light: a direction that can be used, and a colour
    // that adds nothing.
    out.lightDirection = Vector3::down;
    out.lightColor = Color::clear;
    if (!World::TryCurrent()) return;

    const std::vector<Camera*> cameras = Camera::AllCameras();
    if (cameras.empty()) return;
    if (Light* light = Light::MainDirectional()) {
        out.lightDirection = light->Direction();
        out.lightColor = light->color * light->intensity;
    }
    CollectRenderers(out);
    // Grows but never shrinks, so a frame with fewer cameras keeps the buffers of the others for
    // later.
    if (out.cameras.size() < cameras.size()) out.cameras.resize(cameras.size());
    for (const Camera* cam : cameras) BuildCamera(out.cameras[out.cameraCount++], *cam, out);
}

// Splits the work in two: slots that statics_ accepts are drawn later by AddStatics, the others
// land in collected_ for BuildCamera. Add is called only between Begin and End.
void FramePacketBuilder::CollectRenderers(FramePacket& out) {
    collected_.clear();
    statics_.Begin();
    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
        if (!r->Enabled() || !r->IsActiveAndEnabled()) continue;
        MeshFilter* f = r->GetComponent<MeshFilter>();
        if (!f || !f->SharedMesh() || f->SharedMesh()->Triangles().empty()) continue;
        const Matrix4x4 model = r->GetTransform().LocalToWorldMatrix();
        const auto& mats = r->SharedMaterials();
        // At least one pass, so a renderer with an empty material list is still drawn once with
        // the fallback. A null slot also gets the fallback: three slots with the second null give
        // three draws of the mesh, the middle one with fallback_.
        const size_t n = std::max<size_t>(1, mats.size());
        for (size_t i = 0; i < n; ++i) {
            const Material* material = i < mats.size() && mats[i] ? mats[i].get() : fallback_.get();
            // Decided for each slot, so one renderer can be partly merged; a refused slot goes on
            // as an ordinary draw.
            if (r->IsStatic() && statics_.Add(*f->SharedMesh(), *material, model)) continue;
            Collected c;
            c.mesh = f->SharedMesh().get();
            c.material = material;
            // Drawing with a shared look lets renderers whose materials differ fall into one
            // batch, since sorting and batching compare drawMaterial. Null means there is none,
            // and the material stands for itself.
            const Material* look = statics_.SharedLook(*material);
            c.drawMaterial = look ? look : material;
            c.object = &r->GetGameObject();
            c.model = model;
            collected_.push_back(c);
        }
        // Counts renderers, not slots, and includes those that were merged.
        ++out.objects;
    }
    statics_.End();
}

// Culls from coarse to fine: whole batch, then part, then single triangle. The indices that
// survive are copied to out.staticIndices, and each batch with any left becomes one draw over its
// range.
void FramePacketBuilder::AddStatics(CameraView& view, FramePacket& out) {
    // The side of a triangle's plane the eye is on, for the faces GL draws
    // (clockwise on screen): read off a triangle in front of the camera.
    // Orthographic views keep every face (their eye is at infinity).
    const bool perspective = backFaces_ && view.camera && !view.camera->orthographic;
    const Vector3 eye = view.position;
    float frontSide = 1;
    if (perspective) {
        // Builds a test triangle ten units ahead and compares its winding on screen with the side
        // of its plane the eye is on. Eye at the origin, forward z, right x, up y: the normal is
        // +z and the side is -10. With a projection that does not mirror, it appears
        // anticlockwise. Both tests are false, hence equal, so frontSide is 1: drawn faces have
        // the eye on the positive side.
        const Vector3 a = eye + view.forward * 10, b = a + view.right, c = a + view.up;
        const Vector3 sa = view.viewProjection.MultiplyPoint(a), sb = view.viewProjection.MultiplyPoint(b),
                      sc = view.viewProjection.MultiplyPoint(c);
        const bool clockwise = (sb.x - sa.x) * (sc.y - sa.y) - (sc.x - sa.x) * (sb.y - sa.y) < 0;
        const float side = Vector3::Dot(Vector3::Cross(b - a, c - a), eye - a);
        frontSide = (side > 0) == clockwise ? 1.0f : -1.0f;
    }
    for (const StaticBatches::Batch& b : statics_.Batches()) {
        if (culling_ && !MayBeVisible(b.bounds, view.viewProjection)) {
            // Adds the number of parts, so the tally has the same unit as when parts are rejected
            // one by one below.
            view.culled += static_cast<int>(b.parts->size());
            continue;
        }
        const uint32_t first = static_cast<uint32_t>(out.staticIndices.size());
        const std::vector<uint32_t>& tris = b.mesh->Triangles();
        // Faces GL would cull leave before the driver sees them: it shades,
        // clips and sets up each submitted triangle on this thread. Custom
        // shaders may move their vertices, so theirs are all kept; so is a
        // face seen almost edge-on (within float error of the plane), for GL
        // to decide.
        const CullMode cull = b.material->State().cull;
        const bool faces = perspective && cull != CullMode::Off && !b.material->GetShader()->HasGlsl();
        // A material that culls front faces keeps the opposite side, hence the flipped sign.
        const float keep = cull == CullMode::Front ? -frontSide : frontSide;
        // Grows with the coordinates because the rounding error of the plane distance does. An eye
        // 100 from the origin, a box centre at 200 and extents of length 50 give 0.001 + 0.00001 *
        // 350 = 0.0045.
        const float slack =
            1e-3f + 1e-5f * (eye.Magnitude() + b.bounds.center.Magnitude() + b.bounds.extents.Magnitude());
        const StaticBatches::Plane* planes = b.planes->data();
        for (const StaticBatches::Part& p : *b.parts) {
            if (culling_ && !MayBeVisible(p.bounds, view.viewProjection)) {
                ++view.culled;
                continue;
            }
            if (!faces) {
                out.staticIndices.insert(out.staticIndices.end(), tris.begin() + p.firstIndex,
                                         tris.begin() + p.firstIndex + p.indexCount);
                continue;
            }
            // Makes room for the whole part, writes the kept triangles through a pointer and trims
            // the rest afterwards. The pointer must be taken after the resize, which may move the
            // storage.
            const size_t at = out.staticIndices.size();
            out.staticIndices.resize(at + p.indexCount);
            uint32_t* to = out.staticIndices.data() + at;
            // `planes` has one entry per triangle of the merged mesh, so indices are divided by 3:
            // first index 12 with 6 indices covers triangles 4 and 5.
            for (uint32_t t = p.firstIndex / 3, end = (p.firstIndex + p.indexCount) / 3; t < end; ++t) {
                const StaticBatches::Plane& f = planes[t];
                // The bracket is the eye's signed distance from the plane. Normal up, offset 2 and
                // eye at height 5 give 3: kept when `keep` is 1, dropped when it is -1.
                if ((Vector3::Dot(f.normal, eye) - f.offset) * keep < -slack) continue;
                const uint32_t* corner = &tris[3 * t];
                to[0] = corner[0], to[1] = corner[1], to[2] = corner[2];
                to += 3;
            }
            out.staticIndices.resize(static_cast<size_t>(to - out.staticIndices.data()));
        }
        const uint32_t count = static_cast<uint32_t>(out.staticIndices.size()) - first;
        // A draw with indexCount 0 would pass for an ordinary one in BuildCamera's batching, so an
        // emptied batch adds none.
        if (count == 0) continue;
        MeshDraw d;
        d.mesh = b.mesh;
        d.material = d.drawMaterial = b.material;
        // Merged vertices, bounds and planes are already in world space.
        d.model = Matrix4x4::identity;
        d.queue = b.material->State().queue;
        d.depth = Vector3::Dot(b.bounds.center - view.position, view.forward);
        d.firstIndex = first;
        d.indexCount = count;
        view.draws.push_back(d);
    }
}

// The view's matrices and axes have to be set before the draws, because culling, depth sorting and
// the Add methods read them. Draws must be complete and sorted before batches are cut from them.
void FramePacketBuilder::BuildCamera(CameraView& view, const Camera& cam, FramePacket& out) {
    const int W = out.width, H = out.height;
    view.camera = &cam;
    // A NaN origin falls back to 0 and a NaN size to 1, the full target. On a 1280 wide target, x
    // 0.5 and width 0.5 give 640 and 640. Sizes stay at 1 or more, since the aspect ratio below
    // divides by the height.
    view.x = Mathf::RoundToInt(Viewport01(cam.rect.x, 0.0f) * W);
    view.y = Mathf::RoundToInt(Viewport01(cam.rect.y, 0.0f) * H);
    view.width = std::max(1, Mathf::RoundToInt(Viewport01(cam.rect.width, 1.0f) * W));
    view.height = std::max(1, Mathf::RoundToInt(Viewport01(cam.rect.height, 1.0f) * H));
    view.clearFlags = cam.clearFlags;
    view.background = FiniteColor(cam.backgroundColor);
    view.view = cam.WorldToCameraMatrix();
    // The aspect ratio is that of the camera's own viewport, not of the target: the left half of
    // 1280x720 gives 640 / 720, about 0.89.
    view.viewProjection =
        cam.ProjectionMatrix(static_cast<float>(view.width) / static_cast<float>(view.height)) * view.view;
    const Transform& ct = cam.GetTransform();
    view.position = ct.Position();
    view.forward = ct.Forward();
    view.right = ct.Right();
    view.up = ct.Up();
    view.draws.clear();
    view.batches.clear();
    view.streams.clear();
    view.culled = 0;

    // Opaque first, then blended; each part sorted on its own.
    size_t opaqueCount = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const bool blended = pass == 1;
        const size_t start = view.draws.size();
        for (const Collected& c : collected_) {
            const MaterialState& state = c.material->State();
            if (state.transparent != blended) continue;
            // Mesh bounds are in model space, so the model matrix has to be part of the product
            // here, unlike for the merged statics.
            if (culling_ && !MayBeVisible(c.mesh->GetBounds(), view.viewProjection * c.model)) {
                ++view.culled;
                continue;
            }
            MeshDraw d;
            d.mesh = c.mesh;
            d.material = c.material;
            d.drawMaterial = c.drawMaterial;
            d.object = c.object;
            d.model = c.model;
            d.queue = state.queue;
            d.depth = Vector3::Dot(c.model.GetPosition() - view.position, view.forward);
            view.draws.push_back(d);
        }
        // Added before the sort, so merged draws take their place among the other opaque ones.
        if (!blended) AddStatics(view, out);  // merged statics are never blended
        auto first = view.draws.begin() + static_cast<std::ptrdiff_t>(start);
        if (!blended) {
            // What counts is that equal drawMaterial and mesh end up side by side, as the batching
            // loop joins only neighbours. The pointer order itself has no meaning and may differ
            // from run to run.
            std::sort(first, view.draws.end(), [](const MeshDraw& a, const MeshDraw& b) {
                if (a.queue != b.queue) return a.queue < b.queue;
                if (a.drawMaterial != b.drawMaterial) return a.drawMaterial < b.drawMaterial;
                if (a.mesh != b.mesh) return a.mesh < b.mesh;
                return a.material < b.material;
            });
            opaqueCount = view.draws.size();
        } else {
            // Blending needs what lies behind to be there first, so within a queue the farthest
            // draw leads. Stable, so that draws at equal depth keep the order they were collected
            // in.
            std::stable_sort(first, view.draws.end(), [](const MeshDraw& a, const MeshDraw& b) {
                if (a.queue != b.queue) return a.queue < b.queue;
                return a.depth > b.depth;
            });
        }
    }
    // Cuts the sorted list into runs with the same mesh and drawMaterial: for the keys A, A, B the
    // batches are (0, 2) and (2, 1). A run never crosses from opaque to blended, and a merged
    // static draw stays alone because it has its own index range. Joining only neighbours
    // preserves the back to front order.
    for (size_t i = 0; i < view.draws.size();) {
        size_t j = i + 1;
        const MeshDraw& a = view.draws[i];
        while (j < view.draws.size() && (j < opaqueCount) == (i < opaqueCount) && view.draws[j].mesh == a.mesh &&
               view.draws[j].drawMaterial == a.drawMaterial && view.draws[j].indexCount == 0 && a.indexCount == 0)
            ++j;
        view.batches.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(j - i), i >= opaqueCount});
        i = j;
    }

    // Streams are listed kind by kind in this order; depth sorting happens inside a kind, not
    // between kinds.
    AddParticles(view, out);
    AddTrails(view, out);
    AddSprites(view, out);
    AddTextLabels(view, out);
    AddDebugLines(view, out);
}

void FramePacketBuilder::AddDebugLines(CameraView& view, FramePacket& out) {
    const std::vector<DebugLine>& lines = DebugLines::Current(Time::UnscaledTime());
    if (lines.empty()) return;
    // One draw holds all lines; its indices come in pairs, one pair a line, not in triples.
    BeginStream(view, out, StreamKind::Lines, *lines_, nullptr);
    for (const DebugLine& l : lines) {
        const uint32_t base = static_cast<uint32_t>(out.streamVertices.size());
        PutVertex(out.streamVertices, l.from, {0, 0}, l.color);
        PutVertex(out.streamVertices, l.to, {1, 0}, l.color);
        out.streamIndices.insert(out.streamIndices.end(), {base, base + 1});
    }
    EndStream(view, out);
}

// Each system becomes one stream, with its particles sorted back to front for this camera. Systems
// are not sorted against each other. `order` holds pointers, so the systems' own lists stay
// untouched.
void FramePacketBuilder::AddParticles(CameraView& view, FramePacket& out) {
    std::vector<const Particle*> order;
    for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>()) {
        if (!ps->IsActiveAndEnabled() || ps->Particles().empty()) continue;
        order.clear();
        for (const Particle& p : ps->Particles()) order.push_back(&p);
        std::sort(order.begin(), order.end(), [&view](const Particle* a, const Particle* b) {
            return Vector3::Dot(a->position - view.position, view.forward) >
                   Vector3::Dot(b->position - view.position, view.forward);
        });
        BeginStream(view, out, StreamKind::Particles, ps->material ? *ps->material : *particle_,
                    &ps->GetGameObject());
        for (const Particle* p : order) {
            // Spanning the quad along the camera's axes turns it to face the view. A size of 2
            // puts the edges 1 unit from the centre.
            const Vector3 r = view.right * (p->size * 0.5f), u = view.up * (p->size * 0.5f);
            const uint32_t base = static_cast<uint32_t>(out.streamVertices.size());
            PutVertex(out.streamVertices, p->position - r - u, {0, 0}, p->color);
            PutVertex(out.streamVertices, p->position - r + u, {0, 1}, p->color);
            PutVertex(out.streamVertices, p->position + r + u, {1, 1}, p->color);
            PutVertex(out.streamVertices, p->position + r - u, {1, 0}, p->color);
            PutQuad(out.streamIndices, base);
        }
        EndStream(view, out);
    }
}

// Builds a ribbon with two vertices for each trail point, running from the oldest point to the
// head.
void FramePacketBuilder::AddTrails(CameraView& view, FramePacket& out) {
    const double now = Time::GameTimeAsDouble();
    std::vector<TrailPoint> pts;
    for (TrailRenderer* t : FindObjectsOfType<TrailRenderer>()) {
        if (!t->IsActiveAndEnabled()) continue;
        // Copied, because the current head is added for drawing only and must not enter the
        // renderer's own list.
        pts = t->Points();
        const Vector3 head = t->GetTransform().Position();
        // Stretches the ribbon to where the object is now; skipped when the last point is already
        // there, which would give a segment of no length.
        if (pts.empty() || pts.back().position != head) pts.push_back({head, now});
        if (pts.size() < 2) continue;
        BeginStream(view, out, StreamKind::Trail, t->material ? *t->material : *trail_, &t->GetGameObject());
        const uint32_t base = static_cast<uint32_t>(out.streamVertices.size());
        // Keeps the age division below from dividing by zero when the trail time is 0.
        const float life = Mathf::Max(1e-4f, t->time);
        for (size_t i = 0; i < pts.size(); ++i) {
            // The direction runs from the previous to the next point, which smooths the bends; at
            // either end the point itself replaces the missing neighbour.
            const Vector3 a = pts[i > 0 ? i - 1 : 0].position, b = pts[i + 1 < pts.size() ? i + 1 : i].position;
            // At right angles to both the ribbon and the line of sight, so its flat side faces the
            // camera.
            const Vector3 side = Vector3::Cross(b - a, pts[i].position - view.position).Normalized();
            // 0 at the head, 1 at the oldest end.
            const float age = Mathf::Clamp01(static_cast<float>((now - pts[i].time) / life));
            // Half the width, as it is applied to both sides. With a life of 2 s, a point 0.5 s
            // old has age 0.25; widths 1 to 0 give 0.75, so w is 0.375.
            const float w = Mathf::Lerp(t->startWidth, t->endWidth, age) * 0.5f;
            const Color c = Color::Lerp(t->startColor, t->endColor, age);
            PutVertex(out.streamVertices, pts[i].position - side * w, {age, 0}, c);
            PutVertex(out.streamVertices, pts[i].position + side * w, {age, 1}, c);
            // Joins this pair of vertices to the previous one, so the first point adds no
            // triangles. For i = 1 and base 0, k is 2 and the triangles are 0, 1, 3 and 0, 3, 2.
            if (i > 0) {
                const uint32_t k = base + static_cast<uint32_t>(2 * i);
                out.streamIndices.insert(out.streamIndices.end(), {k - 2, k - 1, k + 1, k - 2, k + 1, k});
            }
        }
        EndStream(view, out);
    }
}

void FramePacketBuilder::AddSprites(CameraView& view, FramePacket& out) {
    std::vector<SpriteRenderer*> sprites;
    for (SpriteRenderer* s : FindObjectsOfType<SpriteRenderer>())
        if (s->IsActiveAndEnabled()) sprites.push_back(s);
    // Sorted from far to near for blending; stable, so sprites at equal depth do not swap places.
    std::stable_sort(sprites.begin(), sprites.end(), [&view](SpriteRenderer* a, SpriteRenderer* b) {
        return Vector3::Dot(a->GetTransform().Position() - view.position, view.forward) >
               Vector3::Dot(b->GetTransform().Position() - view.position, view.forward);
    });
    for (SpriteRenderer* s : sprites) {
        // The corners must run around the outline starting at uv (0, 0), then (0, 1), (1, 1) and
        // (1, 0), to match the vertices and PutQuad below.
        const std::array<Vector3, 4> c = s->Corners(view.right, view.up);
        StreamDraw& d = BeginStream(view, out, StreamKind::Sprite, s->material ? *s->material : *sprite_,
                                    &s->GetGameObject());
        // Without a material of its own the sprite's texture is the one drawn.
        if (!s->material) d.texture = s->texture ? s->texture : Texture2D::White();
        const uint32_t base = static_cast<uint32_t>(out.streamVertices.size());
        PutVertex(out.streamVertices, c[0], {0, 0}, s->color);
        PutVertex(out.streamVertices, c[1], {0, 1}, s->color);
        PutVertex(out.streamVertices, c[2], {1, 1}, s->color);
        PutVertex(out.streamVertices, c[3], {1, 0}, s->color);
        PutQuad(out.streamIndices, base);
        EndStream(view, out);
    }
}

// Both component kinds are reduced to one list of Text entries so that a single depth sort covers
// them. The entries point at the components' strings and are used only within this call.
void FramePacketBuilder::AddTextLabels(CameraView& view, FramePacket& out) {
    // Labels and text meshes alike: a flat block of glyphs placed by the
    // object's transform, drawn back to front together.
    struct Text {
        const Component* owner;
        const std::string* text;
        std::shared_ptr<Font> font;
        float lineHeight, pixelSize;
        TextAnchor anchor;
        Color color;
        float depth;
    };
    std::vector<Text> texts;
    auto depthOf = [&view](const Component& c) {
        return Vector3::Dot(c.GetTransform().Position() - view.position, view.forward);
    };
    for (TextLabel* l : FindObjectsOfType<TextLabel>())
        if (l->IsActiveAndEnabled() && !l->text.empty())
            texts.push_back({l, &l->text, l->font, l->LineHeight(), l->fontSize, l->anchor, l->color, depthOf(*l)});
    for (TextMesh* t : FindObjectsOfType<TextMesh>())
        if (t->IsActiveAndEnabled() && !t->text.empty())
            texts.push_back({t, &t->text, t->font, t->LineHeight(), static_cast<float>(t->PixelSize()), t->anchor,
                             t->color, depthOf(*t)});
    if (texts.empty()) return;
    std::stable_sort(texts.begin(), texts.end(), [](const Text& a, const Text& b) { return a.depth > b.depth; });
    for (const Text& t : texts) {
        std::shared_ptr<Font> font = t.font ? t.font : Font::Default();
        if (!font) continue;  // reported by Font::Default; texts with their own font still draw
        TextSettings s;
        s.fontSize = t.lineHeight;
        s.pixelsPerUnit = t.lineHeight > 0 ? Mathf::Max(1.0f, t.pixelSize) / t.lineHeight : 1.0f;
        s.alignment = t.anchor;
        s.horizontalOverflow = HorizontalWrapMode::Overflow;
        s.color = t.color;
        const TextLayout layout = LayOutText(*font, *t.text, s);
        if (layout.indices.empty() || !layout.atlas) continue;
        const Matrix4x4 m = t.owner->GetTransform().LocalToWorldMatrix();
        // Each text gets its own stream, since the atlas texture may differ from font to font.
        StreamDraw& d = BeginStream(view, out, StreamKind::Text, *text_, &t.owner->GetGameObject());
        d.texture = layout.atlas;
        const uint32_t base = static_cast<uint32_t>(out.streamVertices.size());
        for (const UIVertex& uv : layout.vertices)
            PutVertex(out.streamVertices, m.MultiplyPoint3x4({uv.position.x, uv.position.y, 0}), uv.uv, uv.color);
        // Layout indices count from 0 within the text, so they are shifted to where its vertices
        // start in the shared vector.
        for (uint32_t i : layout.indices) out.streamIndices.push_back(base + i);
        EndStream(view, out);
    }
}

}  // namespace engine
