#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/log/LogText.h"

namespace engine {

// --- UTF-8 -------------------------------------------------------------------

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        int length = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) length = 2, cp = b0 & 0x1F, minimum = 0x80;
        else if (b0 >= 0xE0 && b0 <= 0xEF) length = 3, cp = b0 & 0x0F, minimum = 0x800;
        else if (b0 >= 0xF0 && b0 <= 0xF4) length = 4, cp = b0 & 0x07, minimum = 0x10000;
        if (length == 0) {  // continuation byte or invalid lead
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        int got = 1;
        while (got < length && i + got < n && (static_cast<unsigned char>(s[i + got]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + got]) & 0x3F);
            ++got;
        }
        if (got < length || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            // One replacement for the broken sequence; the byte that broke it starts anew.
            out.push_back(kReplacementCharacter);
            i += static_cast<size_t>(got);
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(length);
    }
    return out;
}

std::string EncodeUtf8(char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
    std::string out;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t c : cps) out += EncodeUtf8(c);
    return out;
}

std::string SanitizeUtf8(std::string_view s) { return EncodeUtf8(DecodeUtf8(s)); }

size_t Utf8Length(std::string_view s) { return DecodeUtf8(s).size(); }

// --- font internals --------------------------------------------------------------

namespace {

constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;
constexpr int kFirstAtlasSize = 256;
constexpr int kMaxAtlasSize = 4096;
constexpr int kPadding = 1;

int PixelSizeFor(float fontSize, float pixelsPerUnit) {
    float ppu = (std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0) ? pixelsPerUnit : 1.0f;
    float size = std::isfinite(fontSize) ? fontSize * ppu : 0.0f;
    int px = static_cast<int>(std::lround(std::clamp(size, 0.0f, static_cast<float>(kMaxPixelSize))));
    return std::clamp(px, kMinPixelSize, kMaxPixelSize);
}

}  // namespace

struct Font::Baked {
    int x = 0, y = 0, w = 0, h = 0;  // atlas pixels; y is the bottom row
    float left = 0;                  // bitmap left edge from the pen, pixels
    float top = 0;                   // bitmap top above the baseline, pixels
    float advance = 0;               // pixels
    int glyphIndex = 0;
};

struct Font::SizeAtlas {
    std::shared_ptr<Texture2D> texture;
    std::unordered_map<char32_t, Baked*> lookup;
    std::vector<std::unique_ptr<Baked>> glyphs;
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
    // Sizes measured since the atlases last changed, by text and settings:
    // labels are measured every frame, mostly with the same text.
    std::unordered_map<std::string, Vector2> measured;
    uint64_t measuredAt = 0;  // the atlas generation they were measured at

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

namespace {

constexpr std::uintmax_t kMaxFontFileBytes = 64u << 20;

// The whole file in one read; false with the reason when it is not a
// readable regular file of a sane size.
bool ReadFontFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& why) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        why = "no such file";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        why = "not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        why = "its size cannot be read";
        return false;
    }
    if (static_cast<std::uintmax_t>(size) > kMaxFontFileBytes) {
        why = "larger than " + std::to_string(kMaxFontFileBytes >> 20) + " MB";
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0, std::ios::beg);
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        why = "read failed";
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadFontFile(path, bytes, why)) {
        Log::Error("font: cannot open '" + LogSafe(path) + "' (" + why + ")");
        return nullptr;
    }
    return FromMemory(std::move(bytes), std::filesystem::path(path).stem().string());
}

float Font::Ascent(float pixelSize) const { return impl_->ascent * impl_->Scale(pixelSize); }
float Font::Descent(float pixelSize) const { return impl_->descent * impl_->Scale(pixelSize); }
float Font::LineHeight(float pixelSize) const {
    return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(pixelSize);
}

bool Font::HasGlyph(char32_t cp) const { return impl_->GlyphIndex(cp) != 0; }

float Font::Advance(char32_t cp, float pixelSize) { return Glyph(cp, PixelSizeFor(pixelSize, 1)).advance; }

std::shared_ptr<Texture2D> Font::Atlas(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto [it, made] = impl_->atlases.try_emplace(pixelSize);
    SizeAtlas& a = it->second;
    if (made) {
        a.texture = std::make_shared<Texture2D>(kFirstAtlasSize, kFirstAtlasSize, TextureFormat::Alpha8);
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
    const int nw = w <= h && w < kMaxAtlasSize ? w * 2 : w;
    const int nh = nw == w ? h * 2 : h;
    std::vector<uint8_t> old = tex.RawBytes();
    tex.Resize(nw, nh);
    std::vector<uint8_t>& bytes = tex.MutableRawBytes();
    for (int y = 0; y < h; ++y)
        std::memcpy(&bytes[static_cast<size_t>(y) * nw], &old[static_cast<size_t>(y) * w], static_cast<size_t>(w));
    return true;
}

}  // namespace

const Font::Baked& Font::Glyph(char32_t cp, int pixelSize) {
    Atlas(pixelSize);
    SizeAtlas& a = impl_->atlases[pixelSize];
    if (auto it = a.lookup.find(cp); it != a.lookup.end()) return *it->second;

    auto baked = std::make_unique<Baked>();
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
    Baked& ref = *baked;
    a.lookup[cp] = baked.get();
    a.glyphs.push_back(std::move(baked));
    return ref;
}

// --- default font search --------------------------------------------------------

namespace {

struct DefaultFontState {
    std::vector<std::string> searchPaths;
    bool systemFolders = true;
    bool searched = false;
    std::shared_ptr<Font> font;
    std::string path;
};

DefaultFontState& DefaultState() {
    // The object table must outlive the cached atlases (they are objects), so
    // make sure it exists before this state does.
    static const bool tableFirst = (Texture2D::White(), true);
    (void)tableFirst;
    static DefaultFontState state;
    return state;
}

constexpr const char* kDefaultFileName = "DejaVuSans.ttf";

// An entry is a font file when it names one (by extension or because it is
// a file), otherwise a folder to look for DejaVuSans.ttf in.
std::string AsFontFile(const std::string& entry) {
    std::filesystem::path p(entry);
    std::string ext = p.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::error_code ec;
    if (ext == ".ttf" || ext == ".otf" || ext == ".ttc" || std::filesystem::is_regular_file(p, ec)) return entry;
    return (p / kDefaultFileName).string();
}

}  // namespace

void Font::SetSearchPaths(std::vector<std::string> paths, bool systemFolders) {
    DefaultFontState& s = DefaultState();
    s.searchPaths = std::move(paths);
    s.systemFolders = systemFolders;
    s.searched = false;
    s.font.reset();
    s.path.clear();
}

void Font::ResetDefault() {
    DefaultFontState& s = DefaultState();
    s.searched = false;
    s.font.reset();
    s.path.clear();
}

std::vector<std::string> Font::CandidatePaths() {
    DefaultFontState& s = DefaultState();
    std::vector<std::string> out;
    if (const char* env = std::getenv("TREAD_FONT"); env && *env) out.push_back(AsFontFile(env));
    for (const std::string& p : s.searchPaths)
        if (!p.empty()) out.push_back(AsFontFile(p));
    if (!s.systemFolders) return out;
    const char* folders[] = {
        "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
        "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/usr/share/fonts",
    };
    for (const char* f : folders) out.push_back(std::string(f) + "/" + kDefaultFileName);
    if (const char* home = std::getenv("HOME"); home && *home) {
        out.push_back(std::string(home) + "/.local/share/fonts/" + kDefaultFileName);
        out.push_back(std::string(home) + "/.fonts/" + kDefaultFileName);
    }
    return out;
}

std::string Font::DefaultPath() { return DefaultState().path; }

std::shared_ptr<Font> Font::Default() {
    DefaultFontState& s = DefaultState();
    if (s.searched) return s.font;
    s.searched = true;
    const std::vector<std::string> candidates = CandidatePaths();
    for (const std::string& path : candidates) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        std::vector<uint8_t> bytes;
        std::string why;
        // Said, as a damaged file is, and the search goes on.
        if (!ReadFontFile(path, bytes, why)) {
            Log::Error("font: cannot open '" + LogSafe(path) + "' (" + why + "); looking further");
            continue;
        }
        // A damaged file says so and the search goes on, as if it were missing.
        s.font = FromMemory(std::move(bytes), std::filesystem::path(path).stem().string());
        if (s.font) {
            s.path = path;
            return s.font;
        }
    }
    std::string message = "font: DejaVu Sans not found, text will not be drawn. Looked in:";
    for (const std::string& path : candidates) message += "\n  " + LogSafe(path);
    if (candidates.empty()) message += " (nowhere: no search paths set)";
    message += "\nInstall fonts-dejavu-core, or set TREAD_FONT to a .ttf file or a folder holding " +
               std::string(kDefaultFileName) + ".";
    Log::Error(message);
    return nullptr;
}

// --- layout ------------------------------------------------------------------------

namespace {

struct Item {
    char32_t cp = 0;
    Color color;
    bool bold = false;
};

bool ParseHexColor(std::u32string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    int v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int byte = 0;
        for (size_t k = 0; k < 2; ++k) {
            char32_t c = hex[i + k];
            int d = c >= '0' && c <= '9' ? int(c - '0') : c >= 'a' && c <= 'f' ? int(c - 'a' + 10)
                  : c >= 'A' && c <= 'F' ? int(c - 'A' + 10) : -1;
            if (d < 0) return false;
            byte = byte * 16 + d;
        }
        v[i / 2] = byte;
    }
    out = Color::FromBytes(v[0], v[1], v[2], v[3]);
    return true;
}

bool ParseNamedColor(std::u32string_view name, Color& out) {
    static const std::pair<const char32_t*, Color> names[] = {
        {U"white", Color::white}, {U"black", Color::black}, {U"red", Color::red},   {U"green", Color::green},
        {U"blue", Color::blue},   {U"yellow", Color::yellow}, {U"cyan", Color::cyan}, {U"magenta", Color::magenta},
        {U"grey", Color::grey},   {U"gray", Color::gray},   {U"orange", Color{1, 0.647f, 0, 1}},
    };
    for (auto& [n, c] : names)
        if (name == n) return out = c, true;
    return false;
}

// Splits text into drawable items; with markup on, well-formed tags change
// colour or weight and anything else is shown as it was written.
std::vector<Item> ParseItems(const std::u32string& text, const TextSettings& s) {
    std::vector<Item> items;
    items.reserve(text.size());
    std::vector<Color> colors{s.color};
    int bold = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (s.richText && c == U'<') {
            size_t close = text.find(U'>', i + 1);
            if (close != std::u32string::npos && close - i <= 32) {
                std::u32string_view tag(text.data() + i + 1, close - i - 1);
                bool known = true;
                Color parsed;
                if (tag == U"b") ++bold;
                else if (tag == U"/b" && bold > 0) --bold;
                else if (tag == U"i" || tag == U"/i") {}  // no italic face: shown upright
                else if (tag == U"/color" && colors.size() > 1) colors.pop_back();
                else if (tag.starts_with(U"color=")) {
                    std::u32string_view value = tag.substr(6);
                    if (value.size() >= 2 && value.front() == U'"' && value.back() == U'"') value = value.substr(1, value.size() - 2);
                    bool ok = !value.empty() && value[0] == U'#' ? ParseHexColor(value.substr(1), parsed)
                                                                 : ParseNamedColor(value, parsed);
                    if (ok) colors.push_back(Color{parsed.r, parsed.g, parsed.b, parsed.a * s.color.a});
                    else known = false;
                } else known = false;
                if (known) {
                    i = close;
                    continue;
                }
            }
        }
        if (c == U'\r') continue;
        if (c == U'\t') {
            for (int k = 0; k < 4; ++k) items.push_back({U' ', colors.back(), bold > 0});
            continue;
        }
        if (c < 0x20 && c != U'\n') continue;  // other control characters draw nothing
        items.push_back({c, colors.back(), bold > 0});
    }
    return items;
}

struct Line {
    size_t begin = 0, end = 0;  // items drawn on the line
    size_t next = 0;            // first item of the next line (skips the break)
    float width = 0;
};

}  // namespace

TextLayout Font::Layout(std::string_view text, const TextSettings& s) {
    TextLayout out;
    const int px = PixelSizeFor(s.fontSize, s.pixelsPerUnit);
    out.atlas = Atlas(px);
    const float fontSize = std::isfinite(s.fontSize) && s.fontSize > 0 ? s.fontSize : 0.0f;
    if (fontSize <= 0) return out;
    const float k = fontSize / static_cast<float>(px);  // layout units per pixel
    const float spacing = std::isfinite(s.lineSpacing) ? s.lineSpacing : 1.0f;
    const float lineHeight = LineHeight(static_cast<float>(px)) * k * spacing;
    const float ascent = Ascent(static_cast<float>(px)) * k;
    const float boldPixels = std::max(1.0f, std::round(px / 16.0f));
    const float maxWidth = std::isfinite(s.extents.x) ? s.extents.x : 0.0f;
    const float maxHeight = std::isfinite(s.extents.y) ? s.extents.y : 0.0f;
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap && maxWidth > 0;
    out.lineHeight = lineHeight;

    const std::vector<Item> items = ParseItems(DecodeUtf8(text), s);
    const size_t n = items.size();
    std::vector<float> advance(n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        if (items[i].cp == U'\n') continue;
        advance[i] = Glyph(items[i].cp, px).advance * k + (items[i].bold ? boldPixels * k : 0.0f);
    }
    auto kern = [&](size_t a, size_t b) -> float {
        if (!s.kerning || items[a].cp == U'\n' || items[b].cp == U'\n') return 0.0f;
        const int ga = Glyph(items[a].cp, px).glyphIndex, gb = Glyph(items[b].cp, px).glyphIndex;
        const SizeAtlas& atlas = impl_->atlases[px];
        FT_Vector delta{};
        if (!FT_HAS_KERNING(impl_->face.get()) ||
            FT_Get_Kerning(impl_->face.get(), static_cast<FT_UInt>(ga), static_cast<FT_UInt>(gb), FT_KERNING_UNSCALED,
                           &delta))
            return 0.0f;
        return static_cast<float>(delta.x) * atlas.scale * k;
    };

    // Break into lines: hard breaks, then greedy word wrap.
    std::vector<Line> lines;
    size_t start = 0;
    while (start <= n) {
        Line line;
        line.begin = start;
        float width = 0;
        size_t lastSpace = SIZE_MAX;
        size_t i = start;
        bool done = false;
        while (i < n && items[i].cp != U'\n') {
            float add = advance[i] + (i > start ? kern(i - 1, i) : 0.0f);
            if (wrap && items[i].cp != U' ' && width + add > maxWidth + 0.001f && i > start) {
                if (lastSpace != SIZE_MAX && lastSpace > start) {
                    line.end = lastSpace;
                    line.next = lastSpace + 1;
                } else {
                    line.end = i;
                    line.next = i;
                }
                done = true;
                break;
            }
            if (items[i].cp == U' ') lastSpace = i;
            width += add;
            ++i;
        }
        if (!done) {
            line.end = i;
            line.next = i + 1;  // past the '\n' (or past the end)
        }
        // Trailing spaces of a wrapped line do not count for alignment.
        float w = 0;
        size_t drawnEnd = line.end;
        if (done) while (drawnEnd > line.begin && items[drawnEnd - 1].cp == U' ') --drawnEnd;
        for (size_t j = line.begin; j < drawnEnd; ++j) w += advance[j] + (j > line.begin ? kern(j - 1, j) : 0.0f);
        line.width = w;
        lines.push_back(line);
        start = line.next;
        if (!done && i >= n) break;
    }

    // Vertical truncation keeps whole lines that fit (the first one always).
    size_t kept = lines.size();
    if (s.verticalOverflow == VerticalWrapMode::Truncate && maxHeight > 0 && lineHeight > 0) {
        const float fitting = std::floor(maxHeight / lineHeight + 0.001f);
        kept = fitting < static_cast<float>(lines.size()) ? std::max<size_t>(1, static_cast<size_t>(fitting)) : lines.size();
    }
    const float total = lineHeight * static_cast<float>(kept);
    float widest = 0;
    for (size_t l = 0; l < kept; ++l) widest = std::max(widest, lines[l].width);
    out.size = {widest, total};
    out.lineCount = static_cast<int>(kept);
    out.fits = kept == lines.size() && (maxWidth <= 0 || widest <= maxWidth + 0.001f) &&
               (maxHeight <= 0 || total <= maxHeight + 0.001f);

    const int column = static_cast<int>(s.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(s.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    float top = row == 0 ? maxHeight : row == 1 ? maxHeight * 0.5f + total * 0.5f : total;

    const std::shared_ptr<Texture2D>& atlas = out.atlas;
    out.caretPositions.assign(n + 1, Vector2{0, top - lineHeight});
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const size_t lineIndex = std::min(l, kept ? kept - 1 : 0);
        const float lineBottom = top - lineHeight * static_cast<float>(lineIndex + 1);
        const float baseline = top - lineHeight * static_cast<float>(lineIndex) - ascent;
        float pen = column == 0 ? 0.0f : column == 1 ? (maxWidth - line.width) * 0.5f : maxWidth - line.width;
        const float lineStart = pen;
        for (size_t i = line.begin; i < line.end; ++i) {
            if (i > line.begin) pen += kern(i - 1, i);
            out.caretPositions[i] = {pen, lineBottom};
            if (l < kept) {
                const Baked& g = Glyph(items[i].cp, px);
                if (g.w > 0 && g.h > 0) {
                    const float tw = static_cast<float>(atlas->Width()), th = static_cast<float>(atlas->Height());
                    const Rect uv{g.x / tw, g.y / th, g.w / tw, g.h / th};
                    const int copies = items[i].bold ? 2 : 1;
                    for (int c = 0; c < copies; ++c) {
                        const float x0 = pen + (g.left + c * boldPixels) * k;
                        const float y1 = baseline + g.top * k;
                        const float x1 = x0 + g.w * k, y0 = y1 - g.h * k;
                        const auto base = static_cast<uint32_t>(out.vertices.size());
                        const Color col = items[i].color;
                        out.vertices.push_back({{x0, y0}, {uv.x, uv.y}, col});
                        out.vertices.push_back({{x1, y0}, {uv.x + uv.width, uv.y}, col});
                        out.vertices.push_back({{x1, y1}, {uv.x + uv.width, uv.y + uv.height}, col});
                        out.vertices.push_back({{x0, y1}, {uv.x, uv.y + uv.height}, col});
                        for (uint32_t idx : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + idx);
                    }
                }
            }
            pen += advance[i];
        }
        // Characters not drawn on the line (the break itself) put the caret at its end.
        const float endX = std::max(lineStart + line.width, pen);
        for (size_t i = line.end; i < std::min(line.next, n + 1); ++i) out.caretPositions[i] = {endX, lineBottom};
        if (line.next > n) out.caretPositions[n] = {endX, lineBottom};
    }
    return out;
}

namespace {

constexpr size_t kMaxMeasured = 512;

// Everything of the settings a size depends on (the colour is not), then the text.
std::string MeasureKey(std::string_view text, const TextSettings& s) {
    const float numbers[] = {s.fontSize, s.pixelsPerUnit, s.extents.x, s.lineSpacing};
    const char switches[] = {static_cast<char>(s.alignment), static_cast<char>(s.horizontalOverflow),
                             static_cast<char>(s.richText), static_cast<char>(s.kerning)};
    std::string key(reinterpret_cast<const char*>(numbers), sizeof numbers);
    key.append(switches, sizeof switches);
    key.append(text);
    return key;
}

}  // namespace

Vector2 Font::Measure(std::string_view text, const TextSettings& settings) {
    TextSettings s = settings;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.extents.y = 0;
    if (s.horizontalOverflow == HorizontalWrapMode::Overflow) s.extents.x = 0;
    // Kept only while the atlases stand still, so the first measure after a
    // change bakes its glyphs as before.
    if (impl_->measuredAt != atlasGeneration_) {
        impl_->measured.clear();
        impl_->measuredAt = atlasGeneration_;
    }
    std::string key = MeasureKey(text, s);
    if (auto it = impl_->measured.find(key); it != impl_->measured.end()) return it->second;
    const Vector2 size = Layout(text, s).size;
    if (impl_->measured.size() >= kMaxMeasured) impl_->measured.clear();
    impl_->measured.emplace(std::move(key), size);
    return size;
}

}  // namespace engine
