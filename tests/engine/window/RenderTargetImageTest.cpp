// Render targets on the GPU, shaders with GLSL of their own, the snow
// surface, world text meshes and screenshots, drawn through a real context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "content/art/SnowShaders.h"
#include "engine/app/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/RenderSystem.h"
#include "tests/support/GlTest.h"
#include "tests/support/TestSupport.h"
#include "util/ADev.h"

using namespace engine;
using gltest::At;
using gltest::Near;

namespace {

// Paints render targets and small scenes through a real context and compares the pixels read back
// with computed values, with the same strokes done on the CPU, or with strokes drawn one at a
// time. Most painting goes through Stroke, which copies a map to a pooled temporary and draws it
// back through the brush. Since work on Gpu targets may wait until a read needs it, several tests
// change, overwrite or destroy a target between the copy and the read. SetUp registers the snow
// shaders, which the brush and snow materials look up by name.
class RenderTargetImageTest : public gltest::GlTest<> {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip or fatal failure in the base returns only from the base, so without this check
        // the rest would run with no context.
        if (IsSkipped() || HasFatalFailure()) return;
        content::RegisterSnowShaders();
        ASSERT_TRUE(Graphics::HasGpu());
    }
    // Paints one dab centred at u, v (0 to 1 across the map); the caller sets _Size and _Stren
    // first. The brush has to read the old map while it writes the new one, so it reads from a
    // temporary copy. The copy takes the map's size, format and memory, which keeps a CPU map on
    // the CPU and a Gpu map on the GPU. Each stroke is two blits, and the released temporary
    // serves the next stroke.
    static void Stroke(RenderTexture& splat, Material& brush, float u, float v) {
        brush.SetVector("_Coordinate", {u, v, 0, 0});
        auto temp = RenderTexture::GetTemporary(splat.Width(), splat.Height(), splat.Format(), splat.Memory());
        Graphics::Blit(&splat, *temp);
        Graphics::Blit(temp.get(), splat, &brush);
        RenderTexture::ReleaseTemporary(temp);
    }
};

TEST_F(RenderTargetImageTest, GpuTargetsWriteFillAndReadBackInEveryFormat) {
    const RenderTextureFormat formats[] = {RenderTextureFormat::RGBA8, RenderTextureFormat::RGBAHalf,
                                           RenderTextureFormat::RGBAFloat};
    for (RenderTextureFormat f : formats) {
        RenderTexture t(4, 2, f, RenderTextureMemory::Gpu);
        // A Gpu target keeps no pixels on the CPU side; its contents come only from ReadPixels.
        EXPECT_TRUE(t.Pixels().empty());
        std::vector<Color> px(8);
        // Red differs from pixel to pixel (pixel 5 is 0.625), so a wrong order would show. Blue is
        // 3 for the float formats but 1 for RGBA8, which cannot hold more.
        for (size_t i = 0; i < px.size(); ++i) px[i] = Color(i / 8.0f, 0.25f, f == RenderTextureFormat::RGBA8 ? 1 : 3, 1);
        t.SetPixels(px);
        std::vector<Color> back = t.ReadPixels();
        ASSERT_EQ(back.size(), px.size());
        for (size_t i = 0; i < px.size(); ++i) {
            EXPECT_NEAR(back[i].r, px[i].r, 0.01f) << static_cast<int>(f) << " pixel " << i;
            EXPECT_NEAR(back[i].b, px[i].b, 0.01f) << "floats keep values over 1";
        }
        t.Fill(Color(0.5f, 0, 0, 1));
        back = t.ReadPixels();
        // Pixel 5 is in the second row of this 4 by 2 target; its blue was 1 or 3 before, so 0
        // shows that the fill replaced the old contents.
        EXPECT_NEAR(back[5].r, 0.5f, 0.01f);
        EXPECT_NEAR(back[5].b, 0.0f, 0.01f);
        // A new size starts over, transparent black.
        t.Resize(3, 3);
        back = t.ReadPixels();
        ASSERT_EQ(back.size(), 9u);
        EXPECT_EQ(back[4], Color::clear);
    }
}

TEST_F(RenderTargetImageTest, GpuBrushStrokesMatchTheCpuOnes) {
    RenderTexture cpu(64, 64, RenderTextureFormat::RGBAFloat);
    RenderTexture gpu(64, 64, RenderTextureFormat::RGBAFloat, RenderTextureMemory::Gpu);
    Material brush(content::kSnowBrushShader);
    brush.SetFloat("_Size", 200);
    brush.SetFloat("_Stren", 0.6f);
    // The counts checked below must cover these strokes alone.
    Graphics::ResetStats();
    // The centres are 0.05 apart and a dab of this _Size is a fifth of the map wide, so the
    // strokes overlap and each must read what the one before it painted.
    for (float u : {0.3f, 0.35f, 0.4f}) {
        Stroke(cpu, brush, u, 0.4f);
        Stroke(gpu, brush, u, 0.4f);
    }
    // Three strokes of two blits each, on either side.
    EXPECT_EQ(Graphics::Stats().gpuBlits, 6);
    EXPECT_EQ(Graphics::Stats().cpuBlits, 6);
    EXPECT_EQ(Graphics::Stats().skippedBlits, 0);
    const std::vector<Color> g = gpu.ReadPixels();
    float worst = 0, painted = 0;
    for (size_t i = 0; i < g.size(); ++i) {
        worst = std::max(worst, std::abs(g[i].r - cpu.Pixels()[i].r));
        painted = std::max(painted, g[i].r);
    }
    // Two blank maps would agree as well, so the strokes must be shown to have painted.
    EXPECT_GT(painted, 0.9f);
    EXPECT_LT(worst, 0.01f);  // same stroke, same place (rows from the bottom on both)
}

// Copies between Gpu targets are recorded, not made, until needed: whatever
// happens next, a copy reads as the pixels its source had when copied.
TEST_F(RenderTargetImageTest, CopiesReadAsTheSourceWasWhenCopied) {
    const auto F = RenderTextureFormat::RGBAFloat;
    const auto G = RenderTextureMemory::Gpu;
    // Held by pointer so that it can be destroyed below before its last copy is read.
    auto source = std::make_shared<RenderTexture>(32, 32, F, G);
    std::vector<Color> pattern(32 * 32);
    // Red rises with the column and green with the row, so no two pixels are alike and a shifted
    // or flipped copy fails. Pixel 33, in column 1 of row 1, gets 1/32 in both.
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = Color((i % 32) / 32.0f, (i / 32) / 32.0f, 0.5f, 1);
    source->SetPixels(pattern);
    // Blue is the same everywhere in the pattern, so red and green are enough. The size check
    // keeps the loop inside both arrays.
    auto near = [](const std::vector<Color>& got, const std::vector<Color>& want) {
        if (got.size() != want.size()) return false;
        for (size_t i = 0; i < got.size(); ++i)
            if (std::abs(got[i].r - want[i].r) > 1e-3f || std::abs(got[i].g - want[i].g) > 1e-3f) return false;
        return true;
    };
    RenderTexture filledAfter(32, 32, F, G), brushedAfter(32, 32, F, G), outlived(32, 32, F, G);
    Graphics::Blit(source.get(), filledAfter);
    // Nothing has read the copy yet. If it were taken from the source only now, it would come out
    // blue.
    source->Fill(Color::blue);
    EXPECT_TRUE(near(filledAfter.ReadPixels(), pattern)) << "source filled after the copy";

    source->SetPixels(pattern);
    Material brush(content::kSnowBrushShader);
    brush.SetFloat("_Size", 256);
    brush.SetFloat("_Stren", 1);
    brush.SetVector("_Coordinate", {0.5f, 0.5f, 0, 0});
    Graphics::Blit(source.get(), brushedAfter);
    // The copy is now drawn into the very target it was copied from, so it must hold its own
    // pixels before the source is overwritten.
    Graphics::Blit(&brushedAfter, *source, &brush);
    EXPECT_TRUE(near(brushedAfter.ReadPixels(), pattern)) << "copy drawn back through the brush";
    const std::vector<Color> brushed = source->ReadPixels();
    // The pixel at column 16, row 16 lies at the middle of the stroke. The pattern has 0.5 red
    // there, and the brush brings it to 1.
    EXPECT_NEAR(brushed[16 * 32 + 16].r, 1.0f, 1e-3f);
    EXPECT_NEAR(brushed[2 * 32 + 2].r, pattern[2 * 32 + 2].r, 1e-3f);  // outside the stroke: kept

    Graphics::Blit(source.get(), outlived);
    // This drops the last reference, so the copy has to be right without its source.
    source.reset();
    EXPECT_TRUE(near(outlived.ReadPixels(), brushed)) << "source gone";
}

// Brush strokes into one target are drawn together later; whatever the
// footprints do, the map and the copies the strokes read must come out as
// when each stroke is drawn (and read back) before the next.
TEST_F(RenderTargetImageTest, QueuedStrokesMatchStrokesDrawnOneByOne) {
    struct S {
        float u, v, stren;
    };
    struct Case {
        const char* name;
        std::vector<S> strokes;
        bool copyReadFirst;  // the last stroke's copy is read before the map
    };
    // A dab is a fifth of the map wide, so centres 0.3 or more apart on one axis do not touch,
    // while 0.05 or 0.02 apart they overlap. In "mixed" the third stroke overlaps the first and
    // the fifth falls on the second again, with untouched ones between, so strokes cannot simply
    // be drawn in one go.
    const Case cases[] = {
        {"apart", {{0.2f, 0.2f, 0.5f}, {0.8f, 0.8f, 0.3f}, {0.2f, 0.8f, 0.7f}, {0.8f, 0.2f, 0.4f}}, false},
        {"apart, copy read first", {{0.2f, 0.2f, 0.5f}, {0.8f, 0.8f, 0.3f}, {0.5f, 0.5f, 0.7f}}, true},
        {"overlapping", {{0.4f, 0.4f, 0.3f}, {0.45f, 0.4f, 0.3f}, {0.4f, 0.4f, 0.3f}, {0.42f, 0.43f, 0.5f}}, false},
        {"mixed",
         {{0.2f, 0.5f, 0.4f}, {0.7f, 0.5f, 0.4f}, {0.22f, 0.52f, 0.4f}, {0.7f, 0.2f, 0.6f}, {0.7f, 0.5f, 0.3f}},
         true},
    };
    const auto F = RenderTextureFormat::RGBAFloat;
    const auto G = RenderTextureMemory::Gpu;
    auto worst = [](const std::vector<Color>& a, const std::vector<Color>& b) {
        // Arrays of different length count as a huge difference, so they fail the upper limits
        // below.
        float w = a.size() == b.size() ? 0.0f : 1e9f;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) w = std::max(w, std::abs(a[i].r - b[i].r));
        return w;
    };
    std::vector<Color> start(80 * 80);
    // A ramp from 0 to 79/160 red across the columns: the strokes have room to add to it, and a
    // misplaced copy would differ.
    for (size_t i = 0; i < start.size(); ++i) start[i] = Color((i % 80) / 160.0f, 0, 0, 1);
    for (const Case& c : cases) {
        Material brush(content::kSnowBrushShader);
        brush.SetFloat("_Size", 200);  // 16 texels across on an 80 map (a size no other test pools)
        RenderTexture single(80, 80, F, G), queued(80, 80, F, G);
        single.SetPixels(start);
        queued.SetPixels(start);
        std::vector<Color> beforeLast;
        for (const S& k : c.strokes) {
            // Reading back forces the strokes so far to be drawn. After the loop this holds the
            // map just before the last stroke, which is what that stroke's copy must contain.
            beforeLast = single.ReadPixels();
            brush.SetFloat("_Stren", k.stren);
            Stroke(single, brush, k.u, k.v);
        }
        // The same strokes with nothing read between; the last one's copy is kept.
        RenderTexture kept(80, 80, F, G);
        for (size_t i = 0; i < c.strokes.size(); ++i) {
            const S& k = c.strokes[i];
            brush.SetFloat("_Stren", k.stren);
            // The last stroke is the same pair of blits made by hand, because Stroke would hand
            // its temporary back to the pool and the copy could not be read afterwards.
            if (i + 1 < c.strokes.size()) {
                Stroke(queued, brush, k.u, k.v);
                continue;
            }
            brush.SetVector("_Coordinate", {k.u, k.v, 0, 0});
            Graphics::Blit(&queued, kept);
            Graphics::Blit(&kept, queued, &brush);
        }
        brush.SetFloat("_Stren", 1);  // later changes do not reach queued strokes
        const std::vector<Color> want = single.ReadPixels();
        // Guards against two untouched maps passing as equal.
        EXPECT_GT(worst(want, start), 0.2f) << c.name << ": the strokes painted";
        // Here the copy is asked for while the stroke that reads it may still be queued; it must
        // not contain that stroke.
        if (c.copyReadFirst) {
            EXPECT_LT(worst(kept.ReadPixels(), beforeLast), 1e-4f) << c.name << ": copy";
        }
        EXPECT_LT(worst(queued.ReadPixels(), want), 1e-4f) << c.name;
        // Read after the map, the copy must still show the state before the last stroke.
        EXPECT_LT(worst(kept.ReadPixels(), beforeLast), 1e-4f) << c.name << ": copy";
    }
}

TEST_F(RenderTargetImageTest, BlitIntoItselfAndWithoutShaderIsATintedCopy) {
    RenderTexture t(8, 8, RenderTextureFormat::RGBAHalf, RenderTextureMemory::Gpu);
    t.Fill(Color(0.8f, 0.4f, 1.0f, 1.0f));
    Material tint("Unlit");
    tint.SetMainColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
    // Source and destination are one target. Each channel is multiplied by the main colour: 0.8 *
    // 0.5 gives 0.4, 0.4 * 0.5 gives 0.2.
    Graphics::Blit(&t, t, &tint);
    const Color c = t.ReadPixels()[20];
    EXPECT_NEAR(c.r, 0.4f, 0.01f);
    EXPECT_NEAR(c.g, 0.2f, 0.01f);
    EXPECT_NEAR(c.b, 0.5f, 0.01f);
    // A null source reads as transparent black.
    Graphics::Blit(nullptr, t);
    EXPECT_NEAR(t.ReadPixels()[20].r, 0.0f, 0.01f);
}

TEST_F(RenderTargetImageTest, GpuObjectsOfDeadTargetsAreFreed) {
    const size_t gpuBefore = render_->GpuTargetCount();
    // The rise by one expected at the end needs a pool without a 128 by 128 float Gpu target; one
    // already there would be in this count and be reused.
    const int liveBefore = RenderTexture::LiveCount();
    Material brush(content::kSnowBrushShader);
    brush.SetFloat("_Size", 100);
    brush.SetFloat("_Stren", 1);
    for (int round = 0; round < 20; ++round) {
        auto splat = std::make_shared<RenderTexture>(128, 128, RenderTextureFormat::RGBAFloat, RenderTextureMemory::Gpu);
        Stroke(*splat, brush, 0.5f, 0.5f);
        // The same count in each of the 20 rounds means that the map of the round before was freed
        // and its temporary used again.
        EXPECT_EQ(render_->GpuTargetCount(), gpuBefore + 2);  // the map and the pooled temporary
    }
    EXPECT_EQ(RenderTexture::LiveCount(), liveBefore + 1);  // the temporary waits in the pool
    // The last map died with its round, so only the pooled temporary is left.
    EXPECT_EQ(render_->GpuTargetCount(), gpuBefore + 1);
}

TEST_F(RenderTargetImageTest, MaterialPropertiesReachCustomShaderUniforms) {
    MakeCamera();
    auto shader = std::make_shared<Shader>("Test/Uniforms", ShaderLighting::Unlit, BlendMode::Opaque,
                                           kRenderQueueGeometry);
    // Each colour channel depends on a different kind of uniform: red on a vector and a float,
    // green on an int, blue on a texture. A value that does not arrive shows up in its own
    // channel.
    shader->SetGlsl("", R"(
in vec2 vUV0;
uniform vec4 _Tint;
uniform float _Gain;
uniform int _Green;
uniform sampler2D _Mask;
out vec4 fragColor;
void main() { fragColor = vec4(_Tint.rgb * _Gain, 1.0) + vec4(0.0, float(_Green) * 0.5, texture(_Mask, vUV0).b, 0.0); }
)");
    Shader::Register(shader);
    GameObject& box = Primitives::Create(PrimitiveType::Cube, "Box", Color::white, "Test/Uniforms");
    Material& m = *box.GetComponent<MeshRenderer>()->SharedMaterials()[0];
    m.SetColor("_Tint", Color(0.8f, 0.0f, 0.0f, 1.0f));
    m.SetFloat("_Gain", 0.5f);
    m.SetInt("_Green", 1);
    // Red is 0.8 * 0.5 and green 1 * 0.5.
    EXPECT_TRUE(Near(Frame(50, 50), Color(0.4f, 0.5f, 0.0f)));  // unset map: black
    auto mask = std::make_shared<RenderTexture>(4, 4, RenderTextureFormat::RGBA8, RenderTextureMemory::Gpu);
    mask->Fill(Color(0, 0, 1, 1));
    m.SetTexture("_Mask", mask);
    EXPECT_TRUE(Near(Frame(50, 50), Color(0.4f, 0.5f, 1.0f)));  // a Gpu target sampled directly
}

TEST_F(RenderTargetImageTest, ShaderThatDoesNotCompileDrawsAsLitAndLogsOnce) {
    MakeCamera(Color::black);
    // No light is added, so a white box drawn as lit comes out at exactly this grey. Drawn as
    // unlit, which the shader below asks for, it would be white.
    RenderSettings::SetAmbientLight(Color(0.5f, 0.5f, 0.5f));
    auto broken = std::make_shared<Shader>("Test/Broken", ShaderLighting::Unlit, BlendMode::Opaque,
                                           kRenderQueueGeometry);
    broken->SetGlsl("", "out vec4 fragColor; void main() { fragColor = nosuchthing; }");
    Shader::Register(broken);
    int errors = 0;
    // Counts only errors that name this shader, so other log lines cannot upset the result.
    const int listener = Log::AddListener([&](const LogEntry& e) {
        if (e.kind == LogKind::Error && e.message.find("Test/Broken") != std::string::npos) ++errors;
    });
    Primitives::Create(PrimitiveType::Cube, "Box", Color::white, "Test/Broken");
    EXPECT_TRUE(Near(Frame(50, 50), Color(0.5f, 0.5f, 0.5f)));  // lit by the ambient light alone
    // A second frame meets the broken shader again; the error must not be logged twice.
    Frame(50, 50);
    // The listener refers to a local variable, so it has to go before the test returns.
    Log::RemoveListener(listener);
    EXPECT_EQ(errors, 1);
}

TEST_F(RenderTargetImageTest, SnowShowsDarkerTracksWhereTheBrushPainted) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1280, 720}}) {
        {
        Resize(w, h);
        MakeCamera(Color(0.45f, 0.6f, 0.8f));
        RenderSettings::SetAmbientLight(Color(0.45f, 0.45f, 0.5f));
        GameObject& sun = GameObject::Create("Sun");
        sun.GetTransform().SetEulerAngles({50, 20, 0});
        sun.AddComponent<Light>().intensity = 0.8f;
        GameObject& snow = Primitives::Create(PrimitiveType::Quad, "Snow", Color::white, content::kSnowShader);
        snow.GetTransform().SetLocalScale({5, 5, 1});
        auto splat = std::make_shared<RenderTexture>(1024, 1024, RenderTextureFormat::RGBAFloat,
                                                     RenderTextureMemory::Gpu);
        // The material shares the map rather than copying it, so the strokes painted below still
        // appear.
        snow.GetComponent<MeshRenderer>()->SharedMaterials()[0]->SetTexture("_Splat", splat);
        Material brush(content::kSnowBrushShader);
        brush.SetFloat("_Size", 60);
        brush.SetFloat("_Stren", 0.5f);
        // 41 dabs from u 0.2 to 0.8; number 20 falls on 0.5, the middle of the quad, where the
        // track pixel is read.
        for (int i = 0; i <= 40; ++i) Stroke(*splat, brush, 0.2f + i * 0.015f, 0.5f);  // a line across

        const int cx = w / 2, cy = h / 2;
        const gltest::Pixel track = Frame(cx, cy);
        // A tenth of the height away, 96 pixels at 960 and 72 at 720, is beside the line but still
        // on the snow.
        const gltest::Pixel fresh = Again(cx, cy + h / 10);
        KeepFrame("snow-tracks");
        EXPECT_GT(fresh.r, 180) << "white snow";
        EXPECT_LT(track.r + track.g + track.b, fresh.r + fresh.g + fresh.b - 60) << "tracks are darker";
        EXPECT_GT(track.b, track.r) << "and grey-blue";
        }
        // The inner block has ended, so the test's own handles on the map and brush are gone
        // before the engine is replaced.
        NewEngine();  // a fresh world for the next size
    }
}

TEST_F(RenderTargetImageTest, TextMeshIsDrawnInItsPlaneAndFadesWithItsAlpha) {
    if (!Font::Default()) GTEST_SKIP() << "no default font on this machine";
    Resize(540, 960);
    MakeCamera(Color::black);
    GameObject& sign = GameObject::Create("Sign");
    sign.GetTransform().SetPosition({0, 0.5f, 0});
    TextMesh& tm = sign.AddComponent<TextMesh>();
    tm.text = "TREAD";
    tm.characterSize = 0.25f;
    tm.anchor = TextAnchor::MiddleCenter;
    tm.color = Color(1.0f, 0.8f, 0.2f, 1.0f);
    GameObject& tilted = GameObject::Create("Tilted");
    tilted.GetTransform().SetPosition({0, -1.0f, 0});
    tilted.GetTransform().SetEulerAngles({0, 60, 0});  // turned away: narrower on screen
    TextMesh& tm2 = tilted.AddComponent<TextMesh>();
    tm2.text = "TREAD";
    tm2.characterSize = 0.25f;
    tm2.anchor = TextAnchor::MiddleCenter;
    // Brightest red and the width of what was drawn, in the rows of one text.
    auto measure = [&](int y0, int y1) {
        // If no pixel is brighter than 40 the width comes out negative, -1 minus the screen width,
        // and fails the width check.
        int brightest = 0, left = width_, right = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < width_; ++x) {
                const int r = Again(x, y).r;
                brightest = std::max(brightest, r);
                if (r > 40) left = std::min(left, x), right = std::max(right, x);
            }
        return std::tuple{brightest, right - left};
    };
    Frame(0, 0);
    KeepFrame("textmesh");
    // The rows are counted from the bottom: 500 to 619 hold the upper text and 260 to 439 the
    // tilted one, so neither measurement sees the other.
    const auto [full, width] = measure(height_ / 2 + 20, height_ / 2 + 140);
    const auto [tiltedFull, tiltedWidth] = measure(height_ / 2 - 220, height_ / 2 - 40);
    EXPECT_GT(full, 240);
    EXPECT_GT(tiltedFull, 200);
    EXPECT_GT(width, 200);
    EXPECT_LT(tiltedWidth, width * 0.7) << "cos 60 of the width, not turned to the camera";
    tm.color = tm.color.WithAlpha(0.5f);
    Frame(0, 0);
    const auto [faded, fadedWidth] = measure(height_ / 2 + 20, height_ / 2 + 140);
    // Half of 255 over black is about 128. This works only because the background adds no red.
    EXPECT_NEAR(faded, 128, 8);
    (void)fadedWidth;
}

TEST_F(RenderTargetImageTest, ScreenshotSavesTheNextDrawnFrame) {
    testsupport::TempDir dir;
    MakeCamera(Color::green);
    const std::string path = dir.File("shot.png");
    std::string error;
    ASSERT_TRUE(Screenshot::SaveNextFrame(path, &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(path));  // not before the frame is drawn
    Frame(1, 1);
    EXPECT_TRUE(std::filesystem::exists(path));
    // The request is used up by the frame, so later frames do not write the file again.
    EXPECT_EQ(Screenshot::PendingCount(), 0u);
    auto shot = Texture2D::Load(path, &error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->Width(), width_);
    EXPECT_EQ(shot->GetPixel(3, 3), Color::green);
    // An unsupported file ending is refused at the call, without waiting for a frame.
    EXPECT_FALSE(Screenshot::SaveNextFrame(dir.File("shot.txt"), &error));
    EXPECT_NE(error.find("png"), std::string::npos) << error;

    // The game's own call makes the folder first.
    const std::string folder = dir.File("shots/menu");
    EXPECT_TRUE(A::Screenshot(folder, "start"));
    Frame(1, 1);
    EXPECT_TRUE(std::filesystem::exists(folder + "/start.png"));
}

}  // namespace
