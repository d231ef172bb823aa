/*
 * Offers colour edits that take a colour by value and return a new one, so calls can be nested;
 * only RgbHsv and the two Def functions write through references. The same short name reads a
 * channel when given a colour alone and replaces it when given a value too. The constants are
 * inline constexpr, so any number of source files can include them and use them in constant
 * expressions, and the table at the end pairs each opaque one with its name for lookup or listing
 * at run time.
 */
#pragma once
// Colour helpers on engine::Color (RGBA floats, normally 0..1): component
// edits, hue / saturation / value reads and edits with clamping or wrapping,
// RGB <-> HSV, a default for unset colours, and the named web colours.
// HSV triples hold hue, saturation and value in [0, 1]; hue 1 is a full turn
// (red 0, green 1/3, blue 2/3).
#include <array>
#include <string_view>

#include "engine/math/Color.h"

namespace Col {

// c with one component replaced.
engine::Color R(engine::Color c, float value);
// The value is stored as given, with no clamping to [0, 1], unlike the hue, saturation and value
// edits below.
engine::Color G(engine::Color c, float value);
engine::Color B(engine::Color c, float value);
// Leaves red, green and blue alone, so A(red, 0) is (1, 0, 0, 0), which Def does not count as
// unset.
engine::Color A(engine::Color c, float value);
// c with each component replaced by its argument; a negative argument keeps c's.
engine::Color Rgba(engine::Color c, float r, float g, float b, float a);

// Hue, saturation or value of c, each in [0, 1].
float H(engine::Color c);
// The spread between the largest and smallest component, divided by the largest. Greys and black
// give 0.
float S(engine::Color c);
// The largest of red, green and blue, so blue and white both give 1 although white looks far
// brighter.
float V(engine::Color c);
// Component hsvIdx of c's HSV triple (0 hue, 1 saturation, 2 value); any
// other index throws std::out_of_range.
float Hsv(engine::Color c, int hsvIdx);

// c with its hue, saturation or value set (clamped to [0, 1]).
engine::Color H(engine::Color c, float value);
// A grey has no hue of its own and is read as hue 0, so raising its saturation turns it red:
// S(gray, 1) has the values of maroon.
engine::Color S(engine::Color c, float value);
// Black is read with hue and saturation 0, so V(black, 1) gives white. Setting a colour to value 0
// therefore loses its hue for later edits.
engine::Color V(engine::Color c, float value);
// c with its hue, saturation or value shifted by delta: wrapped into [0, 1]
// when isRep (and delta is not zero), clamped otherwise.
engine::Color Dh(engine::Color c, float delta, bool isRep);
engine::Color Ds(engine::Color c, float delta, bool isRep);
// With isRep, a sum of exactly 1 wraps to 0, so a value of 0.75 shifted by 0.25 turns black.
// Without it the same shift stops at full value.
engine::Color Dv(engine::Color c, float delta, bool isRep);
// The general HSV edit: a negative h, s, v or a keeps c's own; the deltas dh,
// ds, dv are added after; each result is wrapped (isRep and a non-zero delta)
// or clamped into [0, 1].
engine::Color Hsva(engine::Color c, float h, float s, float v, float a, float dh, float ds, float dv, bool isRep);

// RGB colour (alpha 1) of an HSV triple; hdr leaves components above 1 unclipped.
engine::Color HsvRgb(float h, float s, float v, bool hdr);
// c's HSV triple.
void RgbHsv(engine::Color c, float& h, float& s, float& v);

// c becomes def when it is the unset colour (all four components exactly 0).
void Def(engine::Color& c, engine::Color def);
// Def(c, black).
void DefBlack(engine::Color& c);

// The very colour Def treats as unset, so passing clear to code that applies a default gets the
// default and not transparency. It is also left out of Named.
inline constexpr engine::Color clear{0, 0, 0, 0};

// The CSS Color Module Level 4 named colours, 8-bit values over 255, alpha 1.
inline constexpr engine::Color aliceBlue = engine::Color::FromBytes(240, 248, 255);
inline constexpr engine::Color antiqueWhite = engine::Color::FromBytes(250, 235, 215);
// Holds the same values as cyan. A search of Named by colour meets this entry first, so it reports
// aqua for both.
inline constexpr engine::Color aqua = engine::Color::FromBytes(0, 255, 255);
inline constexpr engine::Color aquamarine = engine::Color::FromBytes(127, 255, 212);
// A near-white with a faint cyan tint, not a strong blue: its saturation is only 15/255, about
// 0.06.
inline constexpr engine::Color azure = engine::Color::FromBytes(240, 255, 255);
inline constexpr engine::Color beige = engine::Color::FromBytes(245, 245, 220);
inline constexpr engine::Color bisque = engine::Color::FromBytes(255, 228, 196);
// Alpha is 1, which sets it apart from clear: Def leaves this black alone, and DefBlack uses it as
// the replacement.
inline constexpr engine::Color black = engine::Color::FromBytes(0, 0, 0);
inline constexpr engine::Color blanchedAlmond = engine::Color::FromBytes(255, 235, 205);
// Blue beats both others, so RgbHsv starts from 4 and adds 0, giving hue 4/6, about 0.667.
inline constexpr engine::Color blue = engine::Color::FromBytes(0, 0, 255);
inline constexpr engine::Color blueViolet = engine::Color::FromBytes(138, 43, 226);
inline constexpr engine::Color brown = engine::Color::FromBytes(165, 42, 42);
inline constexpr engine::Color burlyWood = engine::Color::FromBytes(222, 184, 135);
inline constexpr engine::Color cadetBlue = engine::Color::FromBytes(95, 158, 160);
inline constexpr engine::Color chartreuse = engine::Color::FromBytes(127, 255, 0);
inline constexpr engine::Color chocolate = engine::Color::FromBytes(210, 105, 30);
// Hue comes from the red branch: (127 - 80) / (255 - 80) is about 0.269, and a sixth of that is
// 0.045.
inline constexpr engine::Color coral = engine::Color::FromBytes(255, 127, 80);
inline constexpr engine::Color cornflowerBlue = engine::Color::FromBytes(100, 149, 237);
inline constexpr engine::Color cornsilk = engine::Color::FromBytes(255, 248, 220);
inline constexpr engine::Color crimson = engine::Color::FromBytes(220, 20, 60);
// Green and blue tie, so RgbHsv takes the green branch: (2 + 1) / 6 gives hue 0.5.
inline constexpr engine::Color cyan = engine::Color::FromBytes(0, 255, 255);
// Slightly brighter than navy, 139 against 128, despite the name.
inline constexpr engine::Color darkBlue = engine::Color::FromBytes(0, 0, 139);
inline constexpr engine::Color darkCyan = engine::Color::FromBytes(0, 139, 139);
inline constexpr engine::Color darkGoldenRod = engine::Color::FromBytes(184, 134, 11);
// Lighter than gray, 169 against 128, so the names do not give the order of brightness.
inline constexpr engine::Color darkGray = engine::Color::FromBytes(169, 169, 169);
// A second spelling with its own copy of the numbers. A change to one of such a pair must be made
// to the other as well.
inline constexpr engine::Color darkGrey = engine::Color::FromBytes(169, 169, 169);
// Follows darkGrey, although it would come before it alphabetically. Named keeps this order, so it
// cannot be searched by halving on the name.
inline constexpr engine::Color darkGreen = engine::Color::FromBytes(0, 100, 0);
inline constexpr engine::Color darkKhaki = engine::Color::FromBytes(189, 183, 107);
inline constexpr engine::Color darkMagenta = engine::Color::FromBytes(139, 0, 139);
inline constexpr engine::Color darkOliveGreen = engine::Color::FromBytes(85, 107, 47);
inline constexpr engine::Color darkOrange = engine::Color::FromBytes(255, 140, 0);
inline constexpr engine::Color darkOrchid = engine::Color::FromBytes(153, 50, 204);
inline constexpr engine::Color darkRed = engine::Color::FromBytes(139, 0, 0);
inline constexpr engine::Color darkSalmon = engine::Color::FromBytes(233, 150, 122);
inline constexpr engine::Color darkSeaGreen = engine::Color::FromBytes(143, 188, 143);
inline constexpr engine::Color darkSlateBlue = engine::Color::FromBytes(72, 61, 139);
// Not a neutral grey: green and blue exceed red by 32, so the saturation is 32/79, about 0.41, and
// the hue is 0.5.
inline constexpr engine::Color darkSlateGray = engine::Color::FromBytes(47, 79, 79);
inline constexpr engine::Color darkSlateGrey = engine::Color::FromBytes(47, 79, 79);
inline constexpr engine::Color darkTurquoise = engine::Color::FromBytes(0, 206, 209);
inline constexpr engine::Color darkViolet = engine::Color::FromBytes(148, 0, 211);
// A hue that needs the correction for negatives: (20 - 147) / 235 is about -0.54, a sixth of it is
// -0.09, and adding a full turn gives 0.91.
inline constexpr engine::Color deepPink = engine::Color::FromBytes(255, 20, 147);
inline constexpr engine::Color deepSkyBlue = engine::Color::FromBytes(0, 191, 255);
inline constexpr engine::Color dimGray = engine::Color::FromBytes(105, 105, 105);
inline constexpr engine::Color dimGrey = engine::Color::FromBytes(105, 105, 105);
inline constexpr engine::Color dodgerBlue = engine::Color::FromBytes(30, 144, 255);
inline constexpr engine::Color fireBrick = engine::Color::FromBytes(178, 34, 34);
inline constexpr engine::Color floralWhite = engine::Color::FromBytes(255, 250, 240);
inline constexpr engine::Color forestGreen = engine::Color::FromBytes(34, 139, 34);
// The same values as magenta, and the entry a search of Named by colour finds first.
inline constexpr engine::Color fuchsia = engine::Color::FromBytes(255, 0, 255);
inline constexpr engine::Color gainsboro = engine::Color::FromBytes(220, 220, 220);
inline constexpr engine::Color ghostWhite = engine::Color::FromBytes(248, 248, 255);
inline constexpr engine::Color gold = engine::Color::FromBytes(255, 215, 0);
inline constexpr engine::Color goldenRod = engine::Color::FromBytes(218, 165, 32);
// 128/255 is about 0.502, not exactly 0.5, so a grey built from 0.5f does not compare equal to it.
// All three components match, so its hue and saturation are 0.
inline constexpr engine::Color gray = engine::Color::FromBytes(128, 128, 128);
inline constexpr engine::Color grey = engine::Color::FromBytes(128, 128, 128);
// Only about half brightness, as CSS defines it. Use lime for pure full green; V(green, 1) arrives
// at the same colour.
inline constexpr engine::Color green = engine::Color::FromBytes(0, 128, 0);
inline constexpr engine::Color greenYellow = engine::Color::FromBytes(173, 255, 47);
inline constexpr engine::Color honeyDew = engine::Color::FromBytes(240, 255, 240);
inline constexpr engine::Color hotPink = engine::Color::FromBytes(255, 105, 180);
inline constexpr engine::Color indianRed = engine::Color::FromBytes(205, 92, 92);
// Blue dominates: (4 + 75/130) / 6 gives a hue of about 0.763, with a value of only 0.51.
inline constexpr engine::Color indigo = engine::Color::FromBytes(75, 0, 130);
inline constexpr engine::Color ivory = engine::Color::FromBytes(255, 255, 240);
inline constexpr engine::Color khaki = engine::Color::FromBytes(240, 230, 140);
inline constexpr engine::Color lavender = engine::Color::FromBytes(230, 230, 250);
inline constexpr engine::Color lavenderBlush = engine::Color::FromBytes(255, 240, 245);
inline constexpr engine::Color lawnGreen = engine::Color::FromBytes(124, 252, 0);
inline constexpr engine::Color lemonChiffon = engine::Color::FromBytes(255, 250, 205);
inline constexpr engine::Color lightBlue = engine::Color::FromBytes(173, 216, 230);
inline constexpr engine::Color lightCoral = engine::Color::FromBytes(240, 128, 128);
inline constexpr engine::Color lightCyan = engine::Color::FromBytes(224, 255, 255);
inline constexpr engine::Color lightGoldenRodYellow = engine::Color::FromBytes(250, 250, 210);
// The lighter partner of darkGray; gray itself is darker than both, at 128 against 169 and 211.
inline constexpr engine::Color lightGray = engine::Color::FromBytes(211, 211, 211);
inline constexpr engine::Color lightGrey = engine::Color::FromBytes(211, 211, 211);
inline constexpr engine::Color lightGreen = engine::Color::FromBytes(144, 238, 144);
inline constexpr engine::Color lightPink = engine::Color::FromBytes(255, 182, 193);
inline constexpr engine::Color lightSalmon = engine::Color::FromBytes(255, 160, 122);
inline constexpr engine::Color lightSeaGreen = engine::Color::FromBytes(32, 178, 170);
inline constexpr engine::Color lightSkyBlue = engine::Color::FromBytes(135, 206, 250);
inline constexpr engine::Color lightSlateGray = engine::Color::FromBytes(119, 136, 153);
inline constexpr engine::Color lightSlateGrey = engine::Color::FromBytes(119, 136, 153);
inline constexpr engine::Color lightSteelBlue = engine::Color::FromBytes(176, 196, 222);
inline constexpr engine::Color lightYellow = engine::Color::FromBytes(255, 255, 224);
// Full green at hue 1/3, and what Dh(red, 1.0f / 3, true) gives up to rounding.
inline constexpr engine::Color lime = engine::Color::FromBytes(0, 255, 0);
inline constexpr engine::Color limeGreen = engine::Color::FromBytes(50, 205, 50);
inline constexpr engine::Color linen = engine::Color::FromBytes(250, 240, 230);
// Red and blue tie, so RgbHsv takes the red branch, gets -1/6 and adds a turn to reach 5/6.
inline constexpr engine::Color magenta = engine::Color::FromBytes(255, 0, 255);
// Red at about half value: the hue is 0 and the saturation 1, just as for red.
inline constexpr engine::Color maroon = engine::Color::FromBytes(128, 0, 0);
inline constexpr engine::Color mediumAquaMarine = engine::Color::FromBytes(102, 205, 170);
inline constexpr engine::Color mediumBlue = engine::Color::FromBytes(0, 0, 205);
inline constexpr engine::Color mediumOrchid = engine::Color::FromBytes(186, 85, 211);
inline constexpr engine::Color mediumPurple = engine::Color::FromBytes(147, 112, 219);
inline constexpr engine::Color mediumSeaGreen = engine::Color::FromBytes(60, 179, 113);
inline constexpr engine::Color mediumSlateBlue = engine::Color::FromBytes(123, 104, 238);
inline constexpr engine::Color mediumSpringGreen = engine::Color::FromBytes(0, 250, 154);
inline constexpr engine::Color mediumTurquoise = engine::Color::FromBytes(72, 209, 204);
inline constexpr engine::Color mediumVioletRed = engine::Color::FromBytes(199, 21, 133);
inline constexpr engine::Color midnightBlue = engine::Color::FromBytes(25, 25, 112);
inline constexpr engine::Color mintCream = engine::Color::FromBytes(245, 255, 250);
inline constexpr engine::Color mistyRose = engine::Color::FromBytes(255, 228, 225);
inline constexpr engine::Color moccasin = engine::Color::FromBytes(255, 228, 181);
inline constexpr engine::Color navajoWhite = engine::Color::FromBytes(255, 222, 173);
// The darkest of the pure blues here, at 128 against 139 for darkBlue, 205 for mediumBlue and 255
// for blue.
inline constexpr engine::Color navy = engine::Color::FromBytes(0, 0, 128);
inline constexpr engine::Color oldLace = engine::Color::FromBytes(253, 245, 230);
inline constexpr engine::Color olive = engine::Color::FromBytes(128, 128, 0);
inline constexpr engine::Color oliveDrab = engine::Color::FromBytes(107, 142, 35);
// Red branch: 165/255 is about 0.647, and a sixth of it gives hue 0.108, between red at 0 and
// yellow at 1/6.
inline constexpr engine::Color orange = engine::Color::FromBytes(255, 165, 0);
inline constexpr engine::Color orangeRed = engine::Color::FromBytes(255, 69, 0);
inline constexpr engine::Color orchid = engine::Color::FromBytes(218, 112, 214);
inline constexpr engine::Color paleGoldenRod = engine::Color::FromBytes(238, 232, 170);
inline constexpr engine::Color paleGreen = engine::Color::FromBytes(152, 251, 152);
inline constexpr engine::Color paleTurquoise = engine::Color::FromBytes(175, 238, 238);
inline constexpr engine::Color paleVioletRed = engine::Color::FromBytes(219, 112, 147);
inline constexpr engine::Color papayaWhip = engine::Color::FromBytes(255, 239, 213);
inline constexpr engine::Color peachPuff = engine::Color::FromBytes(255, 218, 185);
inline constexpr engine::Color peru = engine::Color::FromBytes(205, 133, 63);
// A pale red more than a hue of its own: the saturation is 63/255, about 0.25, at full value.
inline constexpr engine::Color pink = engine::Color::FromBytes(255, 192, 203);
inline constexpr engine::Color plum = engine::Color::FromBytes(221, 160, 221);
inline constexpr engine::Color powderBlue = engine::Color::FromBytes(176, 224, 230);
// Fuchsia at about half value, with the same hue of 5/6.
inline constexpr engine::Color purple = engine::Color::FromBytes(128, 0, 128);
// A handy round-trip check: RgbHsv gives hue 4.5/6 = 0.75, saturation 2/3 and value 0.6, and
// HsvRgb turns these back into 0.4, 0.2 and 0.6.
inline constexpr engine::Color rebeccaPurple = engine::Color::FromBytes(102, 51, 153);
// Sits where the hue circle joins: RgbHsv reports hue 0, while HsvRgb gives red for both 0 and 1.
inline constexpr engine::Color red = engine::Color::FromBytes(255, 0, 0);
inline constexpr engine::Color rosyBrown = engine::Color::FromBytes(188, 143, 143);
inline constexpr engine::Color royalBlue = engine::Color::FromBytes(65, 105, 225);
inline constexpr engine::Color saddleBrown = engine::Color::FromBytes(139, 69, 19);
inline constexpr engine::Color salmon = engine::Color::FromBytes(250, 128, 114);
inline constexpr engine::Color sandyBrown = engine::Color::FromBytes(244, 164, 96);
inline constexpr engine::Color seaGreen = engine::Color::FromBytes(46, 139, 87);
inline constexpr engine::Color seaShell = engine::Color::FromBytes(255, 245, 238);
inline constexpr engine::Color sienna = engine::Color::FromBytes(160, 82, 45);
// Fits between darkGray and lightGray in brightness, at 192 against 169 and 211.
inline constexpr engine::Color silver = engine::Color::FromBytes(192, 192, 192);
inline constexpr engine::Color skyBlue = engine::Color::FromBytes(135, 206, 235);
inline constexpr engine::Color slateBlue = engine::Color::FromBytes(106, 90, 205);
inline constexpr engine::Color slateGray = engine::Color::FromBytes(112, 128, 144);
inline constexpr engine::Color slateGrey = engine::Color::FromBytes(112, 128, 144);
inline constexpr engine::Color snow = engine::Color::FromBytes(255, 250, 250);
inline constexpr engine::Color springGreen = engine::Color::FromBytes(0, 255, 127);
inline constexpr engine::Color steelBlue = engine::Color::FromBytes(70, 130, 180);
// Shares its name with the C math function. Write Col::tan; after a using-directive for Col, a
// plain tan can be ambiguous where the math headers declare it globally.
inline constexpr engine::Color tan = engine::Color::FromBytes(210, 180, 140);
// Aqua at about half value; green and blue tie again, so the hue is 0.5.
inline constexpr engine::Color teal = engine::Color::FromBytes(0, 128, 128);
inline constexpr engine::Color thistle = engine::Color::FromBytes(216, 191, 216);
inline constexpr engine::Color tomato = engine::Color::FromBytes(255, 99, 71);
inline constexpr engine::Color turquoise = engine::Color::FromBytes(64, 224, 208);
inline constexpr engine::Color violet = engine::Color::FromBytes(238, 130, 238);
inline constexpr engine::Color wheat = engine::Color::FromBytes(245, 222, 179);
// Saturation is 0, so setting or shifting the hue leaves it white; raise the saturation before
// expecting a tint.
inline constexpr engine::Color white = engine::Color::FromBytes(255, 255, 255);
inline constexpr engine::Color whiteSmoke = engine::Color::FromBytes(245, 245, 245);
// Red and green tie, so RgbHsv falls through to the red branch and gets (0 + 1) / 6, hue 1/6.
inline constexpr engine::Color yellow = engine::Color::FromBytes(255, 255, 0);
// A colour added to this list also needs an entry in Named and a larger count there. Too many
// entries fail to compile, but too few leave blank ones at the end.
inline constexpr engine::Color yellowGreen = engine::Color::FromBytes(154, 205, 50);

// One row of the lookup table. The colour is a copy, so a row stays valid without reference to the
// constant it came from.
struct NamedColor {
    // A view that owns no text. The rows in Named point at string literals, which live for the
    // whole run; a row built from a temporary string would dangle. The spelling is the constant's
    // own, capitals included, so a plain comparison with "aliceblue" fails.
    std::string_view name;
    // Not unique across the table: aqua and cyan, fuchsia and magenta, and the gray and grey
    // spellings repeat values, so a colour cannot be mapped back to a single name.
    engine::Color color;
};

// Every named colour above except clear, in declaration order.
inline constexpr std::array<NamedColor, 148> Named{{
    {"aliceBlue", aliceBlue},
    {"antiqueWhite", antiqueWhite},
    {"aqua", aqua},
    {"aquamarine", aquamarine},
    {"azure", azure},
    {"beige", beige},
    {"bisque", bisque},
    {"black", black},
    {"blanchedAlmond", blanchedAlmond},
    {"blue", blue},
    {"blueViolet", blueViolet},
    {"brown", brown},
    {"burlyWood", burlyWood},
    {"cadetBlue", cadetBlue},
    {"chartreuse", chartreuse},
    {"chocolate", chocolate},
    {"coral", coral},
    {"cornflowerBlue", cornflowerBlue},
    {"cornsilk", cornsilk},
    {"crimson", crimson},
    {"cyan", cyan},
    {"darkBlue", darkBlue},
    {"darkCyan", darkCyan},
    {"darkGoldenRod", darkGoldenRod},
    {"darkGray", darkGray},
    {"darkGrey", darkGrey},
    {"darkGreen", darkGreen},
    {"darkKhaki", darkKhaki},
    {"darkMagenta", darkMagenta},
    {"darkOliveGreen", darkOliveGreen},
    {"darkOrange", darkOrange},
    {"darkOrchid", darkOrchid},
    {"darkRed", darkRed},
    {"darkSalmon", darkSalmon},
    {"darkSeaGreen", darkSeaGreen},
    {"darkSlateBlue", darkSlateBlue},
    {"darkSlateGray", darkSlateGray},
    {"darkSlateGrey", darkSlateGrey},
    {"darkTurquoise", darkTurquoise},
    {"darkViolet", darkViolet},
    {"deepPink", deepPink},
    {"deepSkyBlue", deepSkyBlue},
    {"dimGray", dimGray},
    {"dimGrey", dimGrey},
    {"dodgerBlue", dodgerBlue},
    {"fireBrick", fireBrick},
    {"floralWhite", floralWhite},
    {"forestGreen", forestGreen},
    {"fuchsia", fuchsia},
    {"gainsboro", gainsboro},
    {"ghostWhite", ghostWhite},
    {"gold", gold},
    {"goldenRod", goldenRod},
    {"gray", gray},
    {"grey", grey},
    {"green", green},
    {"greenYellow", greenYellow},
    {"honeyDew", honeyDew},
    {"hotPink", hotPink},
    {"indianRed", indianRed},
    {"indigo", indigo},
    {"ivory", ivory},
    {"khaki", khaki},
    {"lavender", lavender},
    {"lavenderBlush", lavenderBlush},
    {"lawnGreen", lawnGreen},
    {"lemonChiffon", lemonChiffon},
    {"lightBlue", lightBlue},
    {"lightCoral", lightCoral},
    {"lightCyan", lightCyan},
    {"lightGoldenRodYellow", lightGoldenRodYellow},
    {"lightGray", lightGray},
    {"lightGrey", lightGrey},
    {"lightGreen", lightGreen},
    {"lightPink", lightPink},
    {"lightSalmon", lightSalmon},
    {"lightSeaGreen", lightSeaGreen},
    {"lightSkyBlue", lightSkyBlue},
    {"lightSlateGray", lightSlateGray},
    {"lightSlateGrey", lightSlateGrey},
    {"lightSteelBlue", lightSteelBlue},
    {"lightYellow", lightYellow},
    {"lime", lime},
    {"limeGreen", limeGreen},
    {"linen", linen},
    {"magenta", magenta},
    {"maroon", maroon},
    {"mediumAquaMarine", mediumAquaMarine},
    {"mediumBlue", mediumBlue},
    {"mediumOrchid", mediumOrchid},
    {"mediumPurple", mediumPurple},
    {"mediumSeaGreen", mediumSeaGreen},
    {"mediumSlateBlue", mediumSlateBlue},
    {"mediumSpringGreen", mediumSpringGreen},
    {"mediumTurquoise", mediumTurquoise},
    {"mediumVioletRed", mediumVioletRed},
    {"midnightBlue", midnightBlue},
    {"mintCream", mintCream},
    {"mistyRose", mistyRose},
    {"moccasin", moccasin},
    {"navajoWhite", navajoWhite},
    {"navy", navy},
    {"oldLace", oldLace},
    {"olive", olive},
    {"oliveDrab", oliveDrab},
    {"orange", orange},
    {"orangeRed", orangeRed},
    {"orchid", orchid},
    {"paleGoldenRod", paleGoldenRod},
    {"paleGreen", paleGreen},
    {"paleTurquoise", paleTurquoise},
    {"paleVioletRed", paleVioletRed},
    {"papayaWhip", papayaWhip},
    {"peachPuff", peachPuff},
    {"peru", peru},
    {"pink", pink},
    {"plum", plum},
    {"powderBlue", powderBlue},
    {"purple", purple},
    {"rebeccaPurple", rebeccaPurple},
    {"red", red},
    {"rosyBrown", rosyBrown},
    {"royalBlue", royalBlue},
    {"saddleBrown", saddleBrown},
    {"salmon", salmon},
    {"sandyBrown", sandyBrown},
    {"seaGreen", seaGreen},
    {"seaShell", seaShell},
    {"sienna", sienna},
    {"silver", silver},
    {"skyBlue", skyBlue},
    {"slateBlue", slateBlue},
    {"slateGray", slateGray},
    {"slateGrey", slateGrey},
    {"snow", snow},
    {"springGreen", springGreen},
    {"steelBlue", steelBlue},
    {"tan", tan},
    {"teal", teal},
    {"thistle", thistle},
    {"tomato", tomato},
    {"turquoise", turquoise},
    {"violet", violet},
    {"wheat", wheat},
    {"white", white},
    {"whiteSmoke", whiteSmoke},
    {"yellow", yellow},
    {"yellowGreen", yellowGreen}}};

}  // namespace Col
