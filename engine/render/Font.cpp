#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/log/LogText.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;
constexpr int kExactPixelSizes = 64;  // baked at their own size
constexpr int kMinAtlasSize = 32;
constexpr int kFirstAtlasSize = 256;
constexpr int kMaxAtlasSize = 4096;
// Blank pixels kept between glyphs and at the atlas edge, so that filtered sampling of one glyph
// does not pick up its neighbour.
constexpr int kPadding = 1;

// A new atlas holds about sixteen glyphs of its size and grows as more are
// baked: most sizes draw one short label (a timer, a popping word), and an
// atlas each is kept on both sides of the driver.
int FirstAtlasSide(int pixelSize) {
    int side = kMinAtlasSize;
    while (side < kFirstAtlasSize && side < 4 * (pixelSize + 2 * kPadding)) side *= 2;
    return side;
}

}  // namespace

struct Font::SizeAtlas {
    std::shared_ptr<Texture2D> texture;
    std::unordered_map<char32_t, BakedGlyph*> lookup;
    std::vector<std::unique_ptr<BakedGlyph>> glyphs;
    int shelfX = kPadding, shelfY = kPadding, shelfHeight = 0;
    float scale = 1;
};

namespace {

struct FreeTypeLibraryDeleter {
    void operator()(FT_LibraryRec_* library) const { FT_Done_FreeType(library); }
};
struct FreeTypeFaceDeleter {
    void operator()(FT_FaceRec_* face) const { FT_Done_Face(face); }
};

// FreeType's own words for its error codes, from its error list.
#undef FTERRORS_H_
// FreeType's error header expands these macros once per error, which makes the include below fill
// the table. Removing the include guard first lets the header be read again, and the null message
// marks the closing entry that FreeTypeReason skips.
#define FT_ERRORDEF(e, v, s) {e, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST {0, nullptr}};
const struct {
    int code;
    const char* message;
} kFreeTypeErrors[] =
#include FT_ERRORS_H

std::string FreeTypeReason(FT_Error error) {
    for (const auto& e : kFreeTypeErrors)
        if (e.message && e.code == error) return e.message;
    return "FreeType error " + std::to_string(error);
}

// The first four bytes of TrueType, OpenType and collection files: such a
// file that does not open is damaged rather than something else.
bool LooksLikeFontFile(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 4) return false;
    // The length is given explicitly, here and in the first comparison, because that tag begins
    // with a zero byte, where a plain C string would end.
    const std::string_view tag(reinterpret_cast<const char*>(bytes.data()), 4);
    return tag == std::string_view("\0\1\0\0", 4) || tag == "true" || tag == "OTTO" || tag == "ttcf" ||
           tag == "typ1";
}

// Glyph bitmaps above this many pixels a side are left undrawn: only a
// crafted outline gets there, and it would not fit the atlas anyway.
constexpr int kMaxGlyphPixels = kMaxAtlasSize - 2 * kPadding;

}  // namespace

struct Font::Impl {
    // Members go in reverse: the face, then its library, then the bytes it read from.
    std::vector<uint8_t> bytes;
    std::unique_ptr<FT_LibraryRec_, FreeTypeLibraryDeleter> library;
    std::unique_ptr<FT_FaceRec_, FreeTypeFaceDeleter> face;
    int unitsPerEm = 1;
    int ascent = 0, descent = 0, lineGap = 0;  // font units
    int facePixelSize = 0;                     // the size the face is set to
    std::map<int, SizeAtlas> atlases;
    unsigned fallbackGlyph = 0;  // drawn for code points the font lacks
    float Scale(float pixelSize) const { return pixelSize / static_cast<float>(unitsPerEm); }
    unsigned GlyphIndex(char32_t cp) const { return FT_Get_Char_Index(face.get(), static_cast<FT_ULong>(cp)); }
};

Font::Font(std::unique_ptr<Impl> impl, std::string name) : impl_(std::move(impl)), name_(std::move(name)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::FromMemory(std::vector<uint8_t> bytes, std::string name) {
    // FreeType checks every table offset and length against the bytes it has:
    // a cut or crafted file is refused here or draws nothing, never reads past the end.
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    auto refuse = [&](const std::string& why) {
        Log::Error("font: '" + LogSafe(name) + "' " + why + "; it is not used");
        return nullptr;
    };
    FT_Library library = nullptr;
    if (FT_Error e = FT_Init_FreeType(&library)) return refuse("cannot be read (" + FreeTypeReason(e) + ")");
    impl->library.reset(library);
    if (impl->bytes.empty()) return refuse("is not a TrueType font (the file is empty)");
    FT_Face face = nullptr;
    FT_Error e = FT_New_Memory_Face(library, impl->bytes.data(), static_cast<FT_Long>(impl->bytes.size()), 0, &face);
    if (e && !LooksLikeFontFile(impl->bytes)) return refuse("is not a TrueType font");
    if (e) return refuse("is damaged or cut short (" + FreeTypeReason(e) + ")");
    impl->face.reset(face);
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return refuse("is not a TrueType font (no outlines)");
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE)) return refuse("is not usable (it has no Unicode character map)");
    impl->unitsPerEm = face->units_per_EM;
    impl->ascent = face->ascender;
    impl->descent = face->descender;
    impl->lineGap = std::max(0, face->height - (face->ascender - face->descender));
    impl->fallbackGlyph = impl->GlyphIndex(kReplacementCharacter);
    if (impl->fallbackGlyph == 0) impl->fallbackGlyph = impl->GlyphIndex('?');
    // A file cut after its tables' directory opens fine; its outlines do not.
    for (char32_t probe : {U'A', U'0', U'?'}) {
        const unsigned index = impl->GlyphIndex(probe);
        if (index == 0) continue;
        if (FT_Error ge = FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE))
            return refuse("is damaged or cut short (" + FreeTypeReason(ge) + ")");
    }
    return std::shared_ptr<Font>(new Font(std::move(impl), std::move(name)));
}

float Font::Ascent(float pixelSize) const { return impl_->ascent * impl_->Scale(pixelSize); }
float Font::Descent(float pixelSize) const { return impl_->descent * impl_->Scale(pixelSize); }
float Font::LineHeight(float pixelSize) const {
    // Descent is normally negative in font files, so subtracting it adds the part below the
    // baseline.
    return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(pixelSize);
}

bool Font::HasGlyph(char32_t cp) const { return impl_->GlyphIndex(cp) != 0; }

int Font::PixelSize(float fontSize, float pixelsPerUnit) {
    float ppu = (std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0) ? pixelsPerUnit : 1.0f;
    float size = std::isfinite(fontSize) ? fontSize * ppu : 0.0f;
    int px = static_cast<int>(std::lround(std::clamp(size, 0.0f, static_cast<float>(kMaxPixelSize))));
    px = std::clamp(px, kMinPixelSize, kMaxPixelSize);
    if (px <= kExactPixelSizes) return px;
    // Larger sizes bake on a ladder of twelve steps an octave, rounded up
    // (drawn at most 6 % under the baked size): a word zooming in (the
    // countdown's) passes through a hundred sizes, and each baked size is
    // an atlas of up to 512 x 512 on both sides of the driver.
    static const std::vector<int> ladder = [] {
        std::vector<int> steps;
        for (int n = 1; steps.empty() || steps.back() < kMaxPixelSize; ++n)
            steps.push_back(std::min(kMaxPixelSize, static_cast<int>(std::ceil(kExactPixelSizes * std::exp2(n / 12.0) - 1e-6))));
        return steps;
    }();
    return *std::lower_bound(ladder.begin(), ladder.end(), px);
}

float Font::Advance(char32_t cp, float pixelSize) { return Glyph(cp, PixelSize(pixelSize, 1)).advance; }

float Font::Kerning(int glyphA, int glyphB, int pixelSize) const {
    FT_Face face = impl_->face.get();
    FT_Vector delta{};
    if (!FT_HAS_KERNING(face) ||
        FT_Get_Kerning(face, static_cast<FT_UInt>(glyphA), static_cast<FT_UInt>(glyphB), FT_KERNING_UNSCALED, &delta))
        return 0.0f;
    return static_cast<float>(delta.x) * impl_->Scale(static_cast<float>(pixelSize));
}

std::shared_ptr<Texture2D> Font::Atlas(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto [it, made] = impl_->atlases.try_emplace(pixelSize);
    SizeAtlas& a = it->second;
    if (made) {
        const int side = FirstAtlasSide(pixelSize);
        a.texture = std::make_shared<Texture2D>(side, side, TextureFormat::Alpha8);
        a.texture->SetName("Font atlas " + name_ + " " + std::to_string(pixelSize) + "px");
        a.texture->SetWrap(WrapMode::Clamp);
        a.scale = impl_->Scale(static_cast<float>(pixelSize));
    }
    return a.texture;
}

namespace {

// Makes the atlas bigger keeping every glyph where it is (rows are kept,
// new room appears to the right or at the top).
bool GrowAtlas(Texture2D& tex) {
    const int w = tex.Width(), h = tex.Height();
    if (w >= kMaxAtlasSize && h >= kMaxAtlasSize) return false;
    // One side doubles at a time, width first when the sides are equal: 256x256 becomes 512x256,
    // then 512x512, up to 4096x4096, where growing fails.
    const int nw = w <= h && w < kMaxAtlasSize ? w * 2 : w;
    const int nh = nw == w ? h * 2 : h;
    // The old pixels are copied before the resize. They have to go back row by row, since a wider
    // texture changes where each row starts.
    std::vector<uint8_t> old = tex.RawBytes();
    tex.Resize(nw, nh);
    std::vector<uint8_t>& bytes = tex.MutableRawBytes();
    for (int y = 0; y < h; ++y)
        std::memcpy(&bytes[static_cast<size_t>(y) * nw], &old[static_cast<size_t>(y) * w], static_cast<size_t>(w));
    return true;
}

}  // namespace

BakedGlyph Font::Glyph(char32_t cp, int pixelSize) {
    Atlas(pixelSize);
    SizeAtlas& a = impl_->atlases[pixelSize];
    if (auto it = a.lookup.find(cp); it != a.lookup.end()) return *it->second;

    auto baked = std::make_unique<BakedGlyph>();
    unsigned index = impl_->GlyphIndex(cp);
    if (index == 0) index = impl_->fallbackGlyph;
    baked->glyphIndex = static_cast<int>(index);
    FT_Face face = impl_->face.get();
    // Advances in font units times the scale: unhinted and unrounded, so
    // layout is the same at every size.
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance) == 0)
        baked->advance = static_cast<float>(advance) * a.scale;

    if (impl_->facePixelSize != pixelSize &&
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0)
        impl_->facePixelSize = pixelSize;
    const bool outlined = impl_->facePixelSize == pixelSize &&
                          FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
                          face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
    FT_BBox box{};
    if (outlined) FT_Outline_Get_CBox(&face->glyph->outline, &box);  // 26.6 pixels
    const long boxW = (box.xMax - box.xMin) >> 6, boxH = (box.yMax - box.yMin) >> 6;
    const bool drawable = outlined && face->glyph->outline.n_contours > 0 && boxW < kMaxGlyphPixels &&
                          boxH < kMaxGlyphPixels && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0 &&
                          face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int gw = drawable ? static_cast<int>(bitmap.width) : 0;
    const int gh = drawable ? static_cast<int>(bitmap.rows) : 0;
    if (gw > 0 && gh > 0 && gw <= kMaxGlyphPixels && gh <= kMaxGlyphPixels) {
        Texture2D& tex = *a.texture;
        for (;;) {
            if (a.shelfX + gw + kPadding > tex.Width()) {
                a.shelfY += a.shelfHeight + kPadding;
                a.shelfX = kPadding;
                a.shelfHeight = 0;
            }
            if (a.shelfY + gh + kPadding <= tex.Height() && a.shelfX + gw + kPadding <= tex.Width()) break;
            if (!GrowAtlas(tex)) {
                // Full at the largest size: start the atlas over. Rare (thousands
                // of distinct glyphs at one size); cached text re-lays itself out.
                a.lookup.clear();
                a.glyphs.clear();
                std::fill(tex.MutableRawBytes().begin(), tex.MutableRawBytes().end(), 0);
                a.shelfX = a.shelfY = kPadding;
                a.shelfHeight = 0;
                if (gw + 2 * kPadding > tex.Width() || gh + 2 * kPadding > tex.Height()) break;
            }
            ++atlasGeneration_;
        }
        if (a.shelfY + gh + kPadding <= tex.Height() && a.shelfX + gw + kPadding <= tex.Width()) {
            std::vector<uint8_t>& bytes = tex.MutableRawBytes();
            const int tw = tex.Width();
            // The bitmap's first row is its top; atlas row 0 is the bottom.
            for (int r = 0; r < gh; ++r) {
                const int row = a.shelfY + (gh - 1 - r);
                const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(r) * bitmap.pitch;
                std::memcpy(&bytes[static_cast<size_t>(row) * tw + a.shelfX], src, static_cast<size_t>(gw));
            }
            baked->x = a.shelfX;
            baked->y = a.shelfY;
            baked->w = gw;
            baked->h = gh;
            baked->left = static_cast<float>(face->glyph->bitmap_left);
            baked->top = static_cast<float>(face->glyph->bitmap_top);
            a.shelfX += gw + kPadding;
            a.shelfHeight = std::max(a.shelfHeight, gh);
        }
    }
    const BakedGlyph glyph = *baked;
    a.lookup[cp] = baked.get();
    a.glyphs.push_back(std::move(baked));
    return glyph;
}

}  // namespace engine
