// The default font search, text layout and the Text graphic.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "engine/log/Log.h"
#include "engine/render/TextLayout.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "engine/ui/gui/GUI.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/TestSupport.h"

namespace uitest {
namespace {

// Restores the default font search after a test changes it.
class FontSearchGuard {
public:
    // Tests start without TREAD_FONT, so the tester's own setting cannot decide which font is
    // found. The value is copied first, since unsetenv may invalidate the pointer from getenv.
    FontSearchGuard() {
        if (const char* env = std::getenv("TREAD_FONT")) saved_ = env;
        unsetenv("TREAD_FONT");
    }
    ~FontSearchGuard() {
        if (saved_) setenv("TREAD_FONT", saved_->c_str(), 1);
        Font::SetSearchPaths({}, true);
    }

private:
    std::optional<std::string> saved_;
};

class MissingFont : public UiScene {};

TEST_F(MissingFont, ClearErrorNamingEveryPlaceAndTextDrawsNothing) {
    FontSearchGuard guard;
    setenv("TREAD_FONT", "/nowhere/env-font.ttf", 1);
    Font::SetSearchPaths({"/nowhere/fonts"}, false);
    LogCapture log;
    EXPECT_EQ(Font::Default(), nullptr);
    // The message has to list the folder with the font's file name added, the file from the
    // environment as it was given, and the variable that named it.
    EXPECT_TRUE(log.Contains(LogKind::Error, "DejaVu Sans not found"));
    EXPECT_TRUE(log.Contains(LogKind::Error, "/nowhere/fonts/DejaVuSans.ttf"));
    EXPECT_TRUE(log.Contains(LogKind::Error, "/nowhere/env-font.ttf"));
    EXPECT_TRUE(log.Contains(LogKind::Error, "TREAD_FONT"));

    RectTransform& rt = Element("Label", {0, 0}, {400, 100});
    rt.GetGameObject().AddComponent<Text>().SetText("Score");
    // Text reaches the screen in two ways, through the Text component and through GUI::Label, and
    // both have to cope with a null font.
    struct Gui : Behaviour {
        void OnGUI() override { GUI::Label({10, 10, 200, 40}, "Hello"); }
    };
    rt.GetGameObject().AddComponent<Gui>();
    // More than one frame, so that an error repeated per frame would raise the count checked
    // below.
    Frames(3);
    EXPECT_TRUE(Overlay2D::Canvas().Empty());
    EXPECT_TRUE(Overlay2D::Gui().Empty());
    EXPECT_EQ(log.Count(LogKind::Error), 1) << "the error is given once, not every frame";
}

TEST(FontFile, NotAFontIsAClearError) {
    LogCapture log;
    // Bytes from memory have no path, so the name passed in is what the error shows.
    EXPECT_EQ(Font::FromMemory({1, 2, 3}, "junk"), nullptr);
    EXPECT_EQ(Font::Load("/nowhere/x.ttf"), nullptr);
    EXPECT_TRUE(log.Contains(LogKind::Error, "'junk' is not a TrueType font"));
    EXPECT_TRUE(log.Contains(LogKind::Error, "/nowhere/x.ttf"));
}

// A file that cannot be opened gives an empty vector, which the tests take as "not installed".
std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A cut or crafted file is refused (it used to be read past its end).
TEST(FontFile, DamagedFontsAreRefusedNotRead) {
    const std::vector<uint8_t> whole = FileBytes(kDejaVu);
    if (whole.empty()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    std::vector<std::vector<uint8_t>> damaged;
    // Each cut has to lie within the file, as the iterators are not checked against its end.
    for (size_t cut : {12u, 300u, 2048u, 5000u, 20000u, 60000u, 100000u, 400000u})
        damaged.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    // The real table directory with every offset pointed far past the end.
    std::vector<uint8_t> farTables(whole.begin(), whole.begin() + 332);
    // The directory is a 12-byte header and 16-byte entries, so 332 bytes hold (332 - 12) / 16 =
    // 20 of them. Byte 8 of an entry is the high byte of its big-endian offset; 0x7F there puts
    // the table at 0x7F000000 or beyond.
    for (size_t entry = 12; entry + 16 <= farTables.size(); entry += 16) farTables[entry + 8] = 0x7F;
    damaged.push_back(farTables);
    // Tables where they belong, their contents zeroed.
    std::vector<uint8_t> zeroed = whole;
    // Offsets and lengths in the directory stay valid here, so a check of those alone does not
    // catch this case.
    std::fill(zeroed.begin() + 332, zeroed.end(), 0);
    damaged.push_back(zeroed);
    for (size_t i = 0; i < damaged.size(); ++i) {
        LogCapture log;
        // Taken now because the bytes are moved away on the next line, and the failure message
        // still needs their number.
        const size_t size = damaged[i].size();
        std::shared_ptr<Font> font = Font::FromMemory(std::move(damaged[i]), "bad");
        // Both outcomes are accepted: some damage shows only when glyphs are used. The layout is
        // not compared with anything; a crash or a sanitizer report is what fails the test.
        if (font) {
            // Opened after all: then it must lay text out without reading out of bounds.
            TextSettings s;
            s.fontSize = 30;
            LayOutText(*font, "AVTo? 09 \xE2\x96\x88", s);
            continue;
        }
        EXPECT_TRUE(log.Contains(LogKind::Error, "font: 'bad' ")) << "case " << i << ", " << size << " bytes";
    }
    // This cut must be refused outright, not merely survive a layout; the damaged default font
    // test below relies on the same 5000 bytes.
    EXPECT_EQ(Font::FromMemory(std::vector<uint8_t>(whole.begin(), whole.begin() + 5000), "cut"), nullptr);
}

// A font file that is too large to load is named with the reason, as a
// damaged one is, not skipped without a word.
TEST_F(MissingFont, AFontTooLargeToLoadIsNamedWithTheReason) {
    FontSearchGuard guard;
    testsupport::TempDir dir;
    const std::string big = dir.File("big.ttf");
    {
        // The temporary stream closes at the end of the statement, so the file exists with its one
        // byte before it is resized.
        std::ofstream(big, std::ios::binary).put('\0');
        // 64 << 20 is 67108864 bytes, and the one added makes this the smallest size over the
        // limit.
        std::filesystem::resize_file(big, (64u << 20) + 1);  // sparse: no room taken
    }
    setenv("TREAD_FONT", big.c_str(), 1);
    // With no paths and false, TREAD_FONT is the only place left, so an installed DejaVu Sans
    // cannot stand in for the large file.
    Font::SetSearchPaths({}, false);
    LogCapture log;
    EXPECT_EQ(Font::Default(), nullptr);
    // Two errors are expected: why this file was refused, and then that no place had a font.
    EXPECT_TRUE(log.Contains(LogKind::Error, "font: cannot open '" + big + "' (larger than 64 MB)"));
    EXPECT_TRUE(log.Contains(LogKind::Error, "DejaVu Sans not found"));
}

class DamagedDefaultFont : public UiScene {};

TEST_F(DamagedDefaultFont, IsSkippedLikeAMissingOne) {
    if (FileBytes(kDejaVu).empty()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    FontSearchGuard guard;
    testsupport::TempDir dir;
    const std::string cut = dir.File("cut.ttf");
    std::vector<uint8_t> bytes = FileBytes(kDejaVu);
    std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 5000);
    LogCapture log;
    // Search paths may name a file directly, as here, or a folder, as in the other tests. The
    // damaged file comes first, so a good result proves that the search went on.
    Font::SetSearchPaths({cut, kDejaVu}, false);
    std::shared_ptr<Font> font = Font::Default();
    ASSERT_NE(font, nullptr) << "the next place holds a good font";
    EXPECT_TRUE(log.Contains(LogKind::Error, "font: 'cut' is damaged"));
    // No ResetDefault comes in between, so setting the paths must itself drop the font found
    // before.
    Font::SetSearchPaths({cut}, false);
    EXPECT_EQ(Font::Default(), nullptr);
    EXPECT_TRUE(log.Contains(LogKind::Error, "DejaVu Sans not found"));
}

class DefaultFontOrder : public UiScene {};

// The game's own copy is a search path; a font the player names still wins.
TEST_F(DefaultFontOrder, TreadFontComesBeforeTheSearchPaths) {
    const std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (FileBytes(kDejaVu).empty() || FileBytes(bold).empty()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    FontSearchGuard guard;
    testsupport::TempDir dir;
    // The copy goes into a subfolder so that the temporary folder itself holds no font; the last
    // step points TREAD_FONT at that folder.
    const std::filesystem::path own = dir.Path() / "fonts";
    std::filesystem::create_directories(own);
    std::filesystem::copy_file(kDejaVu, own / "DejaVuSans.ttf");
    Font::SetSearchPaths({own.string()}, false);
    ASSERT_NE(Font::Default(), nullptr);
    EXPECT_EQ(Font::DefaultPath(), (own / "DejaVuSans.ttf").string());

    setenv("TREAD_FONT", bold.c_str(), 1);
    // Changing the variable does not touch the font already chosen, so it has to be dropped for a
    // new search.
    Font::ResetDefault();
    ASSERT_NE(Font::Default(), nullptr);
    // The name is the file's name without its extension, which tells the bold font from the copy.
    EXPECT_EQ(Font::Default()->Name(), "DejaVuSans-Bold");
    EXPECT_EQ(Font::DefaultPath(), bold);
    // A folder without the font in TREAD_FONT falls through to the game's copy.
    setenv("TREAD_FONT", dir.Path().string().c_str(), 1);
    Font::ResetDefault();
    ASSERT_NE(Font::Default(), nullptr);
    EXPECT_EQ(Font::DefaultPath(), (own / "DejaVuSans.ttf").string());
}

// The rest needs the real font.
class WithFont : public UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        font_ = Font::Default();
        // A skip raised in SetUp keeps the test body from running, so the tests can use font_
        // without a null check.
        if (!font_) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    }
    // Each glyph is a quad of four vertices.
    static size_t Glyphs(const TextLayout& l) { return l.vertices.size() / 4; }
    std::shared_ptr<Font> font_;
};

TEST_F(WithFont, MarkupOnlyWhereRichTextIsOn) {
    // The opening tag has 15 characters, the name 3 and the closing tag 8, which makes 26 glyphs
    // as typed and 3 as markup. The last letter of the name is two bytes but one glyph.
    const std::string name = "<color=#ff0000>Zo\xC3\xAB</color>";
    TextSettings plain;
    plain.fontSize = 20;
    TextSettings rich = plain;
    rich.richText = true;
    const TextLayout asTyped = LayOutText(*font_, name, plain);
    const TextLayout marked = LayOutText(*font_, name, rich);
    EXPECT_EQ(Glyphs(asTyped), 26u) << "every character of the markup is drawn";
    ASSERT_EQ(Glyphs(marked), 3u);
    EXPECT_EQ(marked.vertices[0].color, Color::red);
    // Unknown colours, and closing tags with nothing to close, stay as written.
    EXPECT_EQ(Glyphs(LayOutText(*font_, "<color=whitte>[5m]</color>", rich)), 26u);
    EXPECT_EQ(Glyphs(LayOutText(*font_, "<b>a", rich)), 2u) << "bold draws each glyph twice";
}

// Sizes are kept between measures: each must stay the size of its own text
// and settings, whatever was measured in between and however the atlas grew.
TEST_F(WithFont, AMeasureIsTheLaidOutSizeOfItsOwnTextAndSettings) {
    // A wrapAt of 0 turns wrapping off; the extents then set no limit on the width.
    auto settings = [](float size, float wrapAt, bool rich) {
        TextSettings s;
        s.fontSize = size;
        s.extents = {wrapAt, 0};
        s.horizontalOverflow = wrapAt > 0 ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
        s.richText = rich;
        return s;
    };
    // Neighbouring cases differ in little: the font size, one digit, or whether markup is read. If
    // a kept size were looked up without one of these, a case would get the size of another.
    const struct {
        std::string text;
        TextSettings settings;
    } cases[] = {
        {"Rival 45m", settings(20, 0, false)},   {"Rival 45m", settings(40, 0, false)},
        {"Rival 46m", settings(20, 0, false)},   {"Rival 45m and more", settings(20, 60, false)},
        {"<b>Rival</b>", settings(20, 0, true)}, {"<b>Rival</b>", settings(20, 0, false)},
    };
    for (int round = 0; round < 3; ++round) {
        // The second pass meets sizes the first one left behind, now asked for with another
        // colour.
        for (int again = 0; again < 2; ++again) {
            for (const auto& c : cases) {
                TextSettings s = c.settings;
                s.color = again ? Color::red : Color::white;  // colour never changes a size
                const TextLayout laid = LayOutText(*font_, c.text, c.settings);
                EXPECT_EQ(MeasureText(*font_, c.text, s), laid.size) << c.text << " at " << c.settings.fontSize;
            }
        }
        // Many other glyphs at another size: that atlas grows in between.
        std::string many;
        // The rounds start at 1024, 1224 and 1424, so each brings 200 characters the atlas has not
        // met in this test.
        const auto from = static_cast<char32_t>(0x400 + 200 * round);
        for (char32_t cp = from; cp < from + 200; ++cp) many += EncodeUtf8(cp);
        MeasureText(*font_, many, settings(64, 0, false));
    }
}

TEST_F(WithFont, WrapAlignmentAndTruncation) {
    TextSettings s;
    s.fontSize = 20;
    s.extents = {120, 200};
    const float word = MeasureText(*font_, "aaaa", s).x;
    // Two words have to fit the width for the two lines expected below: two words on the first,
    // the third on the second.
    ASSERT_LT(word * 2, 120);
    const TextLayout wrapped = LayOutText(*font_, "aaaa aaaa aaaa", s);
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.size.x, 120);

    s.alignment = TextAnchor::LowerRight;
    const TextLayout right = LayOutText(*font_, "aaaa", s);
    const Rect box = Bounds(right.vertices);
    EXPECT_NEAR(box.xMax(), 120, 3);
    // The y axis points up, so text at the lower edge has its smallest y near 0.
    EXPECT_LT(box.yMin(), 6);

    s.alignment = TextAnchor::UpperLeft;
    // One line needs 1.0 of the line height and two need 2.0, so at 1.5 only the first of the
    // three is kept. Its one letter is the one glyph expected.
    s.extents = {120, right.lineHeight * 1.5f};
    s.verticalOverflow = VerticalWrapMode::Truncate;
    const TextLayout cut = LayOutText(*font_, "a\nb\nc", s);
    EXPECT_EQ(cut.lineCount, 1);
    EXPECT_FALSE(cut.fits);
    EXPECT_EQ(Glyphs(cut), 1u);
}

TEST_F(WithFont, InvalidUtf8DrawsReplacementGlyphs) {
    RectTransform& rt = Element("Name", {0, 0}, {600, 100});
    Text& text = rt.GetGameObject().AddComponent<Text>();
    text.SetFontSize(40);
    // The literal is split because B is a hex digit and would otherwise be read as part of the
    // escape before it.
    text.SetText("A\xFF\xFE" "B");
    GraphicMesh mesh = text.BuildScreenMesh();
    // Each malformed byte gets its own replacement, so there are 4 glyphs of 4 vertices.
    EXPECT_EQ(mesh.vertices.size(), 16u) << "A, two replacement characters, B";
    EXPECT_EQ(mesh.texture, font_->Atlas(40));
}

TEST_F(WithFont, TextBakesAtScreenSizeAndKeepsCanvasSize) {
    RectTransform& rt = Element("Score", {0, 0}, {800, 200});
    Text& text = rt.GetGameObject().AddComponent<Text>();
    text.SetFontSize(80);
    text.SetText("Score");
    // Measured before the screen changes, as the reference for the half-size mesh.
    const float fullWidth = Bounds(text.BuildScreenMesh().vertices).width;
    Screen::SetSize(540, 960);
    // A frame has to pass for the canvas to take on the new screen size before the mesh is built
    // again.
    Frames(1);
    GraphicMesh half = text.BuildScreenMesh();
    EXPECT_EQ(half.texture, font_->Atlas(40)) << "baked at the on-screen size";
    // The width may be off by 3 % because the glyphs are baked anew at 40 pixels, not scaled down
    // from 80.
    EXPECT_NEAR(Bounds(half.vertices).width, fullWidth * 0.5f, fullWidth * 0.03f);
}

TEST_F(WithFont, BestFitShrinksUntilTheTextFits) {
    RectTransform& rt = Element("Title", {0, 0}, {200, 60});
    Text& text = rt.GetGameObject().AddComponent<Text>();
    text.SetText("LEVEL COMPLETED");
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextRange(10, 100);
    // Building the mesh is what picks the size, so the size used and the last layout are read only
    // after it.
    text.BuildScreenMesh();
    EXPECT_LT(text.FontSizeUsedForBestFit(), 30);
    EXPECT_GE(text.FontSizeUsedForBestFit(), 10);
    // A small size alone proves little: the layout at that size must also hold the whole text.
    EXPECT_TRUE(text.LastLayout().fits);
}

// Sizes up to 64 bake as they are; above, on a ladder rounded up, never
// more than 6 % over the size drawn, so a word zooming from 139 to 225 px
// bakes a dozen atlases, not 87. A small size's atlas starts small and grows
// keeping what it holds.
TEST_F(WithFont, LargeSizesShareAtlasesAndSmallOnesStartSmall) {
    for (int size = 1; size <= 64; ++size) EXPECT_EQ(Font::PixelSize(static_cast<float>(size), 1), size);
    // A set, so sizes that share an atlas count once; the zoom range holds 87 sizes.
    std::set<int> zoom;
    for (int size = 65; size <= 512; ++size) {
        const int px = Font::PixelSize(static_cast<float>(size), 1);
        EXPECT_GE(px, size);
        // The added 1 leaves room for rounding to whole pixels: size 100 may bake at 107 at most.
        EXPECT_LE(px, size * 1.06f + 1) << size;
        // Only the product of size and scale counts: 50.5 at scale 2 must give the same as 101 at
        // scale 1.
        EXPECT_EQ(Font::PixelSize(size * 0.5f, 2), px) << "the same at any canvas scale";
        if (size >= 139 && size <= 225) zoom.insert(px);
    }
    EXPECT_LE(zoom.size(), 10u);
    // Sizes beyond the ladder stop at 512, so a huge text is drawn from an atlas smaller than
    // itself.
    EXPECT_EQ(Font::PixelSize(2000, 1), 512);

    const int first = font_->Atlas(14)->Width();
    EXPECT_LE(first, 64);
    // Baked before the others, so that its place can be compared after the atlas has grown.
    const BakedGlyph a = font_->Glyph(U'A', 14);
    // These are the 94 visible ASCII characters, enough to overflow the atlas the size starts
    // with.
    for (char32_t c = U'!'; c <= U'~'; ++c) font_->Glyph(c, 14);
    EXPECT_GT(font_->Atlas(14)->Width() * font_->Atlas(14)->Height(), first * first);
    const BakedGlyph again = font_->Glyph(U'A', 14);
    // Growing must leave a glyph where it was, not pack the atlas anew.
    EXPECT_EQ(again.x, a.x);
    EXPECT_EQ(again.y, a.y);
    EXPECT_EQ(again.w, a.w);
}

}  // namespace
}  // namespace uitest
