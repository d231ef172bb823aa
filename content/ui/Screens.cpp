/*
 * Builds the race UI on a single canvas: menu, HUD, coin counter, pause, result screens and shop.
 * BuildScreens is the way in; it adds the CanvasController first, and the Build functions then
 * hang their parts under the canvas root and store in the controller the references it is to work
 * with. Their order matters twice: later siblings draw over earlier ones, and BuildResults looks
 * up by name the counter that BuildCoins made. The fades come last because they read the stored
 * references back. The shop pictures come from player.CarTextures, so the player's skins have to
 * be set before the screens are built.
 */
#include "content/ui/Screens.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/art/SceneArt.h"
#include "content/ui/SettingsPanel.h"
#include "content/ui/UiKit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Sprite.h"
#include "engine/render/Animator.h"
#include "game/camera/Startcountdown.h"
#include "game/camera/TutorialHand.h"
#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/ui/BlinkText.h"
#include "game/ui/CanvasController.h"
#include "game/ui/CarShopStock.h"
#include "game/ui/CoinFlight.h"
#include "game/ui/Controls.h"
#include "game/ui/FpsCounter.h"
#include "game/ui/RaceDots.h"
#include "game/ui/Responsive.h"
#include "game/ui/ScreenFit.h"
#include "game/ui/ScreenFades.h"
#include "game/ui/ShadowButton.h"
#include "game/ui/UIChange.h"
#include "game/ui/SkinController.h"
#include "game/ui/StreakPopup.h"
#include "game/ui/SwapCoach.h"
#include "game/ui/Tray.h"
#include "game/ui/UIButton.h"

namespace content::ui {

using namespace engine;

namespace {

// "Row3".
std::string Numbered(const char* stem, int n) { return stem + std::to_string(n); }

template <class T>
Ref<T> R(T& t) {
    // T is deduced from the argument, so the Ref has the type of the variable passed in. As it
    // takes a reference and not a pointer, the result points at something from the start.
    return Ref<T>(&t);
}

// The object of a screen's behaviour, if there is one.
template <class T>
GameObject* Go(const Ref<T>& screen) {
    // An unset Ref gives nullptr, which the loop at the end of BuildScreens skips, so an absent
    // screen costs its fade and nothing else.
    return screen ? &screen->GetGameObject() : nullptr;
}

FormatTxt& Number(Text& text, const std::string& format) {
    // The formatter sits on the text's own object, so the two are shown and hidden together. The
    // formats passed in this file each hold one "(data)" mark.
    FormatTxt& f = text.GetGameObject().AddComponent<FormatTxt>();
    f.txt = R(text);
    f.format = format;
    return f;
}

Button& ScreenButton(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size,
                     const std::string& caption, const Color& color, UIButtonType type, int fontSize = 80) {
    Button& b = CaptionButton(name, parent, anchor, pos, size, caption, color, fontSize);
    // No callback is attached here: the type on the UIButton component is what tells the buttons
    // apart. SHOP and BACK have no such type and pass a function to CaptionButton instead.
    b.GetGameObject().AddComponent<UIButton>().type = type;
    return b;
}

// The buttons that take a player on (PLAY, NEXT, REPLAY, RESUME) pop in when
// their screen first shows and sink under a finger: a side face of their own
// colour, darker, in place of the flat shadow.
Button& GoOnButton(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size,
                   const std::string& caption, const Color& color, UIButtonType type, int fontSize = 80) {
    Button& b = ScreenButton(name, parent, anchor, pos, size, caption, color, type, fontSize);
    // The shadow is switched off and not removed; without this the button would show the flat
    // shadow and the side face together. A button that has no Shadow is left as it is.
    if (Shadow* flat = b.GetGameObject().GetComponent<Shadow>()) flat->SetEnabled(false);
    ShadowButton& sb = b.GetGameObject().AddComponent<ShadowButton>();
    // A channel of 0.8 becomes 0.44. Alpha is set to 1 whatever the button's own alpha, so the
    // side face is solid even under a translucent colour.
    sb.effectColor = Color(color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, 1);
    sb.effectDistance = {0, -14};
    return b;
}

// A result screen's way on: NEXT or REPLAY races at once; MENU beside it
// goes to the menu with the same next race waiting (the same layout after a
// loss, a new one after a win).
void ResultButtons(Transform& card, float y, UIButtonType type) {
    // Only the name, caption and colour hang on this test. Any type other than Next looks like
    // REPLAY, but the type itself is passed on unchanged.
    const bool next = type == UIButtonType::Next;
    GoOnButton(next ? "NextButton" : "ReplayButton", card, {0.5f, 0}, {140, y}, {540, 200}, next ? "NEXT" : "REPLAY",
               next ? pal::kGreen : pal::kBlue, type, 90);
    // With centred pivots MENU covers x from -430 to -170 and the big button from -130 to 410, so
    // 40 units lie between them and both fit a card 960 wide.
    ScreenButton("MenuButton", card, {0.5f, 0}, {-300, y}, {260, 200}, "MENU", pal::kGrey, UIButtonType::Menu, 64);
}

// A dimmed full-screen cover with a card in the middle; clicks stop here.
GameObject& Overlay(const std::string& name, Transform& root, Vector2 cardSize, GameObject** card, float y = 0) {
    GameObject& cover = Fill(name, root);
    Image& dim = cover.AddComponent<Image>();
    dim.SetColor(pal::kDim);
    // The card goes back through the card pointer, which must not be null, for the caller to fill.
    // The returned cover is the object to show or hide, since that takes the dimming and the card
    // along. A y below zero lowers the card, as the shop does with -90.
    GameObject& c = Node("Card", cover.GetTransform(), {0.5f, 0.5f}, {0, y}, cardSize);
    Panel(c, pal::kPanel, 60);
    *card = &c;
    return cover;
}

// A bar of progress between the current and next level badges.
LevelBar& BuildLevelBar(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos, float scale) {
    // Sizes and offsets all follow scale, except that the caption's height and font stop shrinking
    // at 0.8. At the HUD's 0.6 the font is 48 * 0.8, cut to 38, where plain scaling would give 28.
    GameObject& go = Node(name, parent, anchor, pos, {760 * scale, 150 * scale});
    LevelBar& bar = go.AddComponent<LevelBar>();
    Transform& t = go.GetTransform();
    // Readable on the small HUD bar too (it was lost at 3:4 screens).
    Text& caption = Label("Caption", t, {0.5f, 1}, {0, -24 * scale}, {700 * scale, 60 * std::max(scale, 0.8f)},
                          "LEVEL 1", static_cast<int>(48 * std::max(scale, 0.8f)));
    GameObject& bg = Node("Bar", t, {0.5f, 0}, {0, 45 * scale}, {520 * scale, 40 * scale});
    Image& bgImg = Panel(bg, Color(1, 1, 1, 0.25f), 20 * scale);
    GameObject& best = Fill("Best", bg.GetTransform());
    Image& bstImg = Panel(best, Color(1, 1, 1, 0.35f), 20 * scale);
    bstImg.SetType(Image::Type::Filled);
    bstImg.SetFillMethod(Image::FillMethod::Horizontal);
    // Made after Best, so the gold progress draws over the paler mark of the best run.
    GameObject& score = Fill("Score", bg.GetTransform());
    Image& scrImg = Panel(score, pal::kGold, 20 * scale);
    scrImg.SetType(Image::Type::Filled);
    scrImg.SetFillMethod(Image::FillMethod::Horizontal);
    scrImg.SetFillAmount(0);
    // Returns both the disc and its number, as the bar needs them separately. It captures local
    // variables by reference, so it must not outlive this function.
    auto badge = [&](const char* n, float x, const Color& col) -> std::pair<Image*, Text*> {
        GameObject& b = Node(n, t, {0.5f, 0}, {x * scale, 45 * scale}, {100 * scale, 100 * scale});
        Image& img = Disc(b, col);
        Text& txt = Label("Number", b.GetTransform(), {0.5f, 0.5f}, {0, 0}, {100 * scale, 100 * scale}, "1",
                          static_cast<int>(46 * scale), pal::kInk);
        return {&img, &txt};
    };
    // At scale 1 the bar reaches from -260 to 260 and a badge at 320 from 270 to 370: a gap of 10
    // on the inside, and still within the half width of 380.
    auto cur = badge("Current", -320, pal::kGold);
    auto nxt = badge("Next", 320, pal::kWhite);
    bar.bgImg = R(bgImg);
    bar.bstImg = R(bstImg);
    bar.scrImg = R(scrImg);
    // Of the two discs only the next level's is handed to the bar; for the current level it gets
    // the number alone.
    bar.nxtLvlImg = R(*nxt.first);
    bar.curLvlTxt = R(*cur.second);
    bar.nxtLvlTxt = R(*nxt.second);
    bar.lvlTxt = R(caption);
    return bar;
}

// Rows of racers: each row an image (the row) with its name text as child 0.
LeaderBoard& BuildBoard(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos, bool isHud,
                        int rows, float rowHeight, float width) {
    GameObject& go = Node(name, parent, anchor, pos, {width, rowHeight * static_cast<float>(rows)});
    // With the pivot at the top centre, pos marks the board's upper edge and more rows make it
    // grow downwards. The HUD board at -300 with three rows of 84 ends at -552.
    Rt(go).SetPivot({0.5f, 1});
    for (int i = 0; i < rows; ++i) {
        // The half puts each row in the middle of its slot: with rows of 84 the centres lie at
        // -42, -126 and -210. The plate is 12 lower than the slot, which leaves the gap between
        // rows.
        GameObject& row = Node(Numbered("Row", i), go.GetTransform(), {0.5f, 1},
                               {0, -rowHeight * (static_cast<float>(i) + 0.5f)}, {width, rowHeight - 12});
        Panel(row, Color(1, 1, 1, 0.4f), 24);
        Text& t = Label("Name", row.GetTransform(), {0.5f, 0.5f}, {0, 0}, {width - 60, rowHeight - 12}, "", 
                        static_cast<int>(rowHeight * 0.5f));
        t.SetAlignment(isHud ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter);
        // Rows start hidden, so a board that has not been filled shows no blank plates.
        row.SetActive(false);
    }
    LeaderBoard& board = go.AddComponent<LeaderBoard>();
    board.isHud = isHud;
    // The child is given as an index in a string, so the name label has to stay the first child of
    // its row; anything added to a row must come after it.
    board.nameChild = "0";
    board.nameFormat = isHud ? "(place)  (name)" : "(name)";
    return board;
}

// Title, tagline and level bar hang from the top edge, the name card from the middle and the
// buttons from the bottom. On a taller screen the gaps between these groups grow while the groups
// keep their shape.
void BuildMenu(CanvasController& cc, Transform& root) {
    GameObject& menu = Fill("Menu", root);
    Transform& m = menu.GetTransform();
    Label("Title", m, {0.5f, 1}, {0, -260}, {1000, 200}, "TREAD", 190, pal::kWhite)
        .GetGameObject()
        .AddComponent<Shadow>()
        .effectDistance = {0, -8};
    Label("Tagline", m, {0.5f, 1}, {0, -390}, {1000, 70}, "pick the wheels for the road ahead", 46,
          Color(1, 1, 1, 0.9f));
    cc.MenuLevelBar = R(BuildLevelBar("MenuLevelBar", m, {0.5f, 1}, {0, -560}, 1.0f));

    // The cars stand in the middle of the screen, the hero of the menu: the
    // name above them, the buttons below.
    GameObject& nameCard = Node("NameCard", m, {0.5f, 0.5f}, {0, 210}, {820, 250});
    Panel(nameCard, pal::kPanel, 48);
    Label("NameCaption", nameCard.GetTransform(), {0.5f, 1}, {0, -50}, {760, 60}, "DRIVER NAME", 44, pal::kGold);
    GameObject& field = Node("PlayerName", nameCard.GetTransform(), {0.5f, 0}, {0, 80}, {740, 110});
    Panel(field, Color(1, 1, 1, 0.95f), 30);
    InputField& input = field.AddComponent<InputField>();
    Text& typed = Label("Text", field.GetTransform(), {0.5f, 0.5f}, {0, 0}, {680, 100}, "", 60, pal::kInk);
    Text& hint = Label("Placeholder", field.GetTransform(), {0.5f, 0.5f}, {0, 0}, {680, 100}, "tap to type", 52,
                       Color(0.3f, 0.3f, 0.35f, 0.7f));
    // Both texts share one rectangle, so the hint stands just where the name will appear. The
    // field cannot tell them apart by itself and is given each in its role.
    input.SetTextComponent(&typed);
    input.SetPlaceholder(&hint);
    input.SetCharacterLimit(24);  // the standings keep 24 characters of a name

    // Covers 310 to 510 above the bottom edge. SHOP and SETTINGS end at 255 below it and the tap
    // hint starts at 525 above it, so a taller button would run into the hint first.
    GoOnButton("PlayButton", m, {0.5f, 0}, {0, 410}, {700, 200}, "PLAY", pal::kGreen, UIButtonType::Play, 110);
    // The controller is looked up when the button is pressed and not captured here, so the
    // callback holds no reference to this canvas.
    CaptionButton("ShopButton", m, {0.5f, 0}, {-250, 180}, {440, 150}, "SHOP", pal::kBlue, 70,
                  [] { A::CC()->ShopButton(); });
    ScreenButton("SettingsButton", m, {0.5f, 0}, {250, 180}, {440, 150}, "SETTINGS", pal::kGrey,
                 UIButtonType::Settings, 60);
    Text& tapHint = Label("TapHint", m, {0.5f, 0}, {0, 560}, {900, 70}, "or tap the road", 44, Color(1, 1, 1, 0.85f));
    tapHint.GetGameObject().AddComponent<Shadow>().effectDistance = {0, -4};
    BlinkText& blink = tapHint.GetGameObject().AddComponent<BlinkText>();  // breathes, so the hint is seen
    blink.text = R(tapHint);
    blink.duration = 1.2f;
    cc.menu = R(menu);
}

// Whatever hangs under this object shows and hides with cc.hud. The coin counter is therefore
// built apart from it, straight under the canvas root.
void BuildHud(CanvasController& cc, Transform& root) {
    GameObject& hud = Fill("Hud", root);
    Transform& h = hud.GetTransform();
    ScreenButton("PauseButton", h, {0, 1}, {110, -110}, {150, 150}, "II", pal::kPanel, UIButtonType::Pause, 70);

    GameObject& clock = Node("Clock", h, {0.5f, 1}, {0, -100}, {330, 120});
    Panel(clock, pal::kPanel, 60);
    Text& clockTxt = Label("Time", clock.GetTransform(), {0.5f, 0.5f}, {0, 0}, {330, 120}, "02:00", 72);
    HudTime& ht = clock.AddComponent<HudTime>();
    ht.txt = R(clockTxt);
    cc.hudTime = R(ht);
    LevelBar& hudBar = BuildLevelBar("HudLevelBar", h, {0.5f, 1}, {0, -230}, 0.6f);
    cc.hudLevelBar = R(hudBar);
    // Both racers ride the bar as dots.
    if (Transform* track = hudBar.GetTransform().FindDeep("Bar")) {
        // The track is found by the name "Bar" that BuildLevelBar gives it. If that name changes
        // in one place only, the search fails and the race runs without dots, with no error.
        RaceDots& dots = hudBar.GetGameObject().AddComponent<RaceDots>();
        dots.bar = R(Rt(track->GetGameObject()));
        auto dot = [&](const char* name) -> Ref<Image> {
            GameObject& d = Node(name, *track, {0.5f, 0.5f}, {0, 0}, {38, 38});
            Image& img = Disc(d, pal::kWhite);
            // The dots are decoration and must not catch taps.
            img.SetRaycastTarget(false);
            return R(img);
        };
        // The rival's dot is made first, so the player's dot lies on top when the two are level.
        dots.rivalDot = dot("RivalDot");
        dots.playerDot = dot("PlayerDot");
    }
    // Two racers and a last row kept for the player when not among the first: both always show.
    cc.hudLeaderBoard = R(BuildBoard("Standings", h, {0, 1}, {250, -300}, true, 3, 84, 420));

    GameObject& speed = Node("Speedometer", h, {1, 1}, {-200, -350}, {320, 100});
    Panel(speed, pal::kPanel, 50);
    Text& speedTxt = Label("Speed", speed.GetTransform(), {0.5f, 0.5f}, {0, 0}, {320, 100}, "0km/h", 58);
    cc.SpeedTxt = R(speedTxt);

    // The wheel (or bumper) buttons go in here, in order.
    GameObject& tray = Node("WheelButtons", h, {0.5f, 0}, {0, 270}, {1040, 340});
    // WheelTray finds this object by its name, "WheelButtons", so a new name has to be changed
    // there too.
    tray.AddComponent<Tray>();
    Responsive& trayFit = tray.AddComponent<Responsive>();
    // Repeats the place and size given to Node above; change both together. The landscape entry
    // turns the wide tray at the bottom into a tall, narrow one at the right edge.
    trayFit.portrait = {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 270}, {1040, 340}};
    trayFit.landscape = {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-50, -150}, {440, 1200}};

    // The first level's hand over the button to press (placed by the coach).
    GameObject& coachHolder = Node("SwapCoach", h, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // The coach sits on a holder of its own, beside the hand and not on it. The hand is switched
    // off below, and a component on it would be switched off as well.
    SwapCoach& coach = coachHolder.AddComponent<SwapCoach>();
    GameObject& hand = Node("Coach", h, {0.5f, 0.5f}, {0, 0}, {10, 10});
    GameObject& finger = Node("Hand", hand.GetTransform(), {0.5f, 0.5f}, {0, 0}, {110, 110});
    // The finger lies over the very button it points at, so it must let the tap through; the same
    // goes for its tip.
    Disc(finger, Color(1, 1, 1, 0.9f)).SetRaycastTarget(false);
    GameObject& tip = Node("Tip", finger.GetTransform(), {0.5f, 0.5f}, {0, 0}, {60, 60});
    Disc(tip, pal::kGold).SetRaycastTarget(false);
    TutorialHand& tapping = hand.AddComponent<TutorialHand>();
    // The tapping moves the finger, a child of the hand object, so the loop is relative to
    // wherever the hand is placed. The four points form a diamond 36 wide and 55 high.
    tapping.handTf = R(finger.GetTransform());
    tapping.points = {{0, 10, 0}, {18, -20, 0}, {0, -45, 0}, {-18, -20, 0}};  // a small tapping loop
    tapping.spacing = 4;
    tapping.speed = 140;
    hand.SetActive(false);
    coach.coach = R(hand);

    // Right swaps in a row, called out under the top band.
    GameObject& streakBox = Node("Streak", h, {0.5f, 1}, {0, -560}, {800, 110});
    Text& streak = Label("Words", streakBox.GetTransform(), {0.5f, 0.5f}, {0, 0}, {800, 110}, "", 80, pal::kGold);
    streak.GetGameObject().AddComponent<Shadow>().effectDistance = {0, -6};
    streakBox.AddComponent<StreakPopup>().text = R(streak);  // on the holder: it runs while the words are hidden

    // Counts from the moment the race starts (the HUD shows then).
    Text& count = Label("Countdown", h, {0.5f, 0.5f}, {0, 200}, {800, 400}, "3", 300, pal::kGold);
    count.GetGameObject().AddComponent<Shadow>().effectDistance = {0, -12};
    Animator& anim = count.GetGameObject().AddComponent<Animator>();
    AnimationClip pulse;
    pulse.name = "count";
    pulse.length = 0.35f;
    pulse.AddCurve(AnimatedProperty::LocalScale, {{0, {1.5f, 1.5f, 1, 0}}, {1, {1, 1, 1, 0}}});
    anim.AddState("count", pulse);
    // The copy takes over the length of 0.35. Its curves are cleared first, or the old scale curve
    // would stay in the clip beside the new one; the new one ends at 1.2, so "Go" stays larger
    // than the numbers.
    AnimationClip go = pulse;
    go.name = "Go";
    go.curves.clear();
    go.AddCurve(AnimatedProperty::LocalScale, {{0, {0.6f, 0.6f, 1, 0}}, {0.5f, {1.3f, 1.3f, 1, 0}}, {1, {1.2f, 1.2f, 1, 0}}});
    anim.AddState("Go", go);
    Startcountdown& sc = count.GetGameObject().AddComponent<Startcountdown>();
    sc.anim = R(anim);
    cc.hud = R(hud);
}

void BuildCoins(CanvasController& cc, Transform& root) {
    // BuildResults searches for the name "Coins" to give the reward's coins their target. The
    // shop's own counter is called "ShopCoins" to keep the two apart.
    GameObject& coins = Node("Coins", root, {1, 1}, {-190, -110}, {330, 120});
    Panel(coins, pal::kPanel, 60);
    GameObject& icon = Node("Icon", coins.GetTransform(), {0, 0.5f}, {62, 0}, {84, 84});
    Disc(icon, pal::kGold);
    Label("Mark", icon.GetTransform(), {0.5f, 0.5f}, {0, 0}, {84, 84}, "$", 54, Color(0.55f, 0.4f, 0, 1));
    Text& t = Label("Count", coins.GetTransform(), {0.5f, 0.5f}, {40, 0}, {220, 110}, "0", 64);
    cc.hudCoin = R(Number(t, "(data)"));
}

void BuildPause(CanvasController& cc, Transform& root) {
    GameObject* card = nullptr;
    GameObject& pause = Overlay("Pause", root, {860, 1100}, &card);
    Transform& c = card->GetTransform();
    Label("Title", c, {0.5f, 1}, {0, -150}, {800, 160}, "PAUSED", 130);
    GoOnButton("ResumeButton", c, {0.5f, 0.5f}, {0, 40}, {640, 190}, "RESUME", pal::kGreen, UIButtonType::Resume);
    // The same level again, from the start line (the menu is for leaving the race).
    ScreenButton("RestartButton", c, {0.5f, 0}, {0, 330}, {640, 160}, "RESTART", pal::kBlue, UIButtonType::Replay, 70);
    ScreenButton("SettingsButton", c, {0.5f, 0}, {0, 150}, {640, 160}, "SETTINGS", pal::kGrey, UIButtonType::Settings,
                 70);
    cc.pause = R(pause);
}

::GameOver& BuildGameOver(const std::string& name, const std::string& title, Transform& root) {
    // Serves both ways of losing, which differ only in object name and title. The GameOver
    // component goes on the cover, so the object reached through it is the whole screen and not
    // just the card.
    GameObject* card = nullptr;
    GameObject& screen = Overlay(name, root, {960, 1300}, &card);
    Transform& c = card->GetTransform();
    Label("Title", c, {0.5f, 1}, {0, -140}, {900, 160}, title, 120, pal::kRed);
    ::GameOver& g = screen.AddComponent<::GameOver>();
    g.score = R(Number(Label("Score", c, {0.5f, 1}, {0, -290}, {900, 80}, "", 60), "SCORE (data)"));
    g.best = R(Number(Label("Best", c, {0.5f, 1}, {0, -380}, {900, 70}, "", 50, Color(1, 1, 1, 0.8f)), "BEST (data)"));
    // The board starts 470 below the card's top and its five rows of 110 end at 1020. The buttons'
    // upper edge is at 1300 - 270 = 1030, so a sixth row would cover them.
    g.leaderBoard = R(BuildBoard("Standings", c, {0.5f, 1}, {0, -470}, false, 5, 110, 760));
    ResultButtons(c, 170, UIButtonType::Replay);
    return g;
}

void BuildResults(CanvasController& cc, Transform& root) {
    cc.gameOverComplete = R(BuildGameOver("GameOverComplete", "RACE LOST", root));
    cc.gameOverUnCompleted = R(BuildGameOver("GameOverUnCompleted", "OUT OF THE RACE", root));

    GameObject* card = nullptr;
    // The same card pointer is filled again for the NEW BEST screen further down, so each card's
    // transform is taken right after its own Overlay call.
    GameObject& done = Overlay("LevelCompleted", root, {960, 1300}, &card);
    Transform& c = card->GetTransform();
    ::LevelCompleted& lc = done.AddComponent<::LevelCompleted>();
    lc.level = R(Number(Label("Level", c, {0.5f, 1}, {0, -130}, {900, 120}, "", 100, pal::kGold), "LEVEL (data)"));
    Label("Title", c, {0.5f, 1}, {0, -250}, {900, 110}, "COMPLETE!", 100, pal::kGreen);
    Text& reward = Label("EndCoin", c, {0.5f, 1}, {0, -380}, {900, 100}, "", 84, pal::kGold);
    cc.EndCoin = R(reward);
    // The reward's coins fly up to the counter as the screen shows.
    if (GameObject* counter = GameObject::Find("Coins")) {
        // Runs only if BuildCoins has already made the counter. Without one the screen still
        // works, just with no flying coins.
        CoinFlight& flight = done.AddComponent<CoinFlight>();
        flight.from = R(Rt(reward.GetGameObject()));
        flight.to = R(Rt(*counter));
        // Made only to get a round sprite from Disc; the shape itself is hidden at once so that it
        // does not show in the middle of the card.
        GameObject& proto = Node("CoinShape", c, {0.5f, 0.5f}, {0, 0}, {44, 44});
        flight.coinSprite = Disc(proto, pal::kGold).GetSprite();
        proto.SetActive(false);
    }
    lc.leaderBoard = R(BuildBoard("Standings", c, {0.5f, 1}, {0, -470}, false, 5, 110, 760));
    ResultButtons(c, 170, UIButtonType::Next);
    // Stays until NEXT: a player reads the result and the standings at
    // their own pace (a screen that moved on by itself lost the tap).
    lc.time = 0;
    cc.levelCompleted = R(lc);

    GameObject& best = Overlay("NewBest", root, {960, 1000}, &card);
    Transform& b = card->GetTransform();
    Label("Title", b, {0.5f, 1}, {0, -160}, {900, 160}, "NEW BEST!", 130, pal::kGold);
    ::NewBest& nb = best.AddComponent<::NewBest>();
    nb.score = R(Number(Label("Score", b, {0.5f, 0.5f}, {0, 40}, {900, 120}, "", 90), "SCORE (data)"));
    ResultButtons(b, 160, UIButtonType::Replay);
    cc.newBest = R(nb);
}

// Prices of the nine skins, in coins; a won race pays from 10 up.
const std::array<int, 9> kPrices = {0, 20, 50, 80, 120, 160, 200, 300, 500};

void BuildShop(CanvasController& cc, Transform& root, Player& player) {
    GameObject* card = nullptr;
    // Below the coin counter, which stays in view.
    GameObject& shop = Overlay("Shop", root, {1020, 1580}, &card, -90);
    // Overlay has just put an Image on the cover, so this lookup finds one and needs no check.
    shop.GetComponent<Image>()->SetColor(Color(0.04f, 0.05f, 0.08f, 0.94f));  // the menu does not show through
    Transform& c = card->GetTransform();
    Label("Title", c, {0.5f, 1}, {-130, -110}, {600, 120}, "CAR SHOP", 96);
    GameObject& coins = Node("ShopCoins", c, {1, 1}, {-190, -110}, {300, 110});
    Panel(coins, Color(0, 0, 0, 0.35f), 55);
    Label("Icon", coins.GetTransform(), {0, 0.5f}, {60, 0}, {80, 80}, "$", 56, pal::kGold);
    cc.ShopCoin = R(Number(Label("Count", coins.GetTransform(), {0.5f, 0.5f}, {30, 0}, {200, 100}, "0", 60),
                           "(data)"));
    GameObject& grid = Node("Skins", c, {0.5f, 0.5f}, {0, 10}, {960, 1140});
    grid.AddComponent<SkinController>();
    for (int i = 0; i < 9; ++i) {
        // i % 3 is the column and i / 3, a whole-number division, the row. Entry 5 is column 2,
        // row 1, at (310, 0); entry 0 is at (-310, 370), top left. Steps of 310 and 370 leave 20
        // between entries of 290 by 350.
        const float x = (static_cast<float>(i % 3) - 1) * 310, y = (1 - static_cast<float>(i / 3)) * 370;
        GameObject& entry = Node(Numbered("Skin", i + 1), grid.GetTransform(), {0.5f, 0.5f}, {x, y},
                                 {290, 350});
        Panel(entry, Color(1, 1, 1, 0.12f), 40);
        Button& button = entry.AddComponent<Button>();
        (void)button;
        // The skin itself on a car-shaped plate, so the choice is seen.
        GameObject& car = Node("Car", entry.GetTransform(), {0.5f, 1}, {0, -120}, {220, 110});
        Image& body = car.AddComponent<Image>();
        // The whole entry is the button, so the pictures laid on it let taps through: this plate,
        // the wheels, the price tag and the lock.
        body.SetRaycastTarget(false);
        // The size is tested before the element is read, so a player with fewer than nine
        // textures, or with an empty slot among them, gets a grey plate and no bad access.
        if (i < static_cast<int>(player.CarTextures.size()) && player.CarTextures[i]) {
            body.SetSprite(Sprite::FromTexture(player.CarTextures[i]));
        } else {
            body.SetColor(pal::kGrey);  // a car without this skin: the entry sells nothing
        }
        for (float wx : {-65.0f, 65.0f}) {
            GameObject& wheel = Node("Wheel", car.GetTransform(), {0.5f, 0}, {wx, 0}, {60, 60});
            Disc(wheel, pal::kInk).SetRaycastTarget(false);
        }
        GameObject& tag = Node("PriceBG", entry.GetTransform(), {0.5f, 0}, {0, 70}, {230, 90});
        Panel(tag, pal::kGold, 45).SetRaycastTarget(false);
        Text& price = Label("Price", tag.GetTransform(), {0.5f, 0.5f}, {0, 0}, {230, 90}, "", 56, pal::kInk);
        // Lies at the same spot as the price tag, so the two would overlap if both were showing
        // text.
        Text& state = Label("State", entry.GetTransform(), {0.5f, 0}, {0, 70}, {270, 90}, "", 44, pal::kGold);
        GameObject& lock = Node("Lock", entry.GetTransform(), {0.5f, 0.5f}, {0, 60}, {290, 120});
        Panel(lock, Color(0, 0, 0, 0.6f), 30).SetRaycastTarget(false);
        Text& need = Label("Locked", lock.GetTransform(), {0.5f, 0.5f}, {0, 0}, {280, 120}, "LOCKED", 30,
                           Color(1, 1, 1, 0.9f));
        CarShopStock& stock = entry.AddComponent<CarShopStock>();
        // One index picks the texture, the price and the skin type, so all three must keep the
        // same order. The object names count from 1: "Skin1" is skin 0, which costs 0. Another
        // skin needs a new entry in kPrices and a longer loop here.
        stock.carSkinType = static_cast<CarSkinType>(i);
        stock.player = R(player);
        stock.priceText = R(price);
        stock.price = kPrices[i];
        stock.LockImage = R(lock);
        stock.PriceBG = R(tag);
        stock.stateText = R(state);
        stock.lockText = R(need);
    }
    CaptionButton("BackButton", c, {0.5f, 0}, {0, 130}, {560, 170}, "BACK", pal::kBlue, 80,
                  [] { A::CC()->ExitButton(); });
    // The shop starts closed. It is switched off only after everything in it has been built and
    // wired.
    shop.SetActive(false);
    cc.ShopPanel = R(shop);
}

// Read once, when BuildScreens runs; a later change shows only at the next build.
bool showFps = false;

void BuildFps(Transform& root) {
    GameObject& box = Node("Fps", root, {0, 0}, {120, 60}, {220, 70});
    // Lets taps through, so the box does not block the corner it covers.
    Panel(box, Color(0, 0, 0, 0.45f), 30).SetRaycastTarget(false);
    Text& t = Label("Text", box.GetTransform(), {0.5f, 0.5f}, {0, 0}, {220, 70}, "", 40);
    FpsCounter& counter = box.AddComponent<FpsCounter>();
    counter.fps = R(Number(t, "(data) FPS"));
}

}  // namespace

// Has to be called before BuildScreens to have an effect on those screens.
void SetShowFps(bool on) { showFps = on; }

// The list is returned by value, but its pointers are shared: adding or removing entries touches
// only the caller's copy, while drawing on a texture changes it for everyone who holds it.
std::vector<std::shared_ptr<Texture2D>> CarSkins() {
    // Made once per process: every race's cars wear the same nine, unchanged.
    static const std::vector<std::shared_ptr<Texture2D>> skins = [] {
        // Two colours and a pattern each: stripes, checks or a band.
        const Color pairs[9][2] = {
            {{0.95f, 0.8f, 0.1f}, {0.1f, 0.1f, 0.1f}},   {{0.1f, 0.45f, 0.9f}, {1, 1, 1}},
            {{0.15f, 0.7f, 0.3f}, {0.95f, 0.95f, 0.2f}}, {{0.6f, 0.2f, 0.8f}, {1, 0.6f, 0.9f}},
            {{1, 0.5f, 0.1f}, {0.2f, 0.2f, 0.25f}},      {{0.9f, 0.9f, 0.95f}, {0.85f, 0.1f, 0.1f}},
            {{0.05f, 0.6f, 0.65f}, {0.9f, 0.5f, 0.2f}},  {{0.3f, 0.3f, 0.35f}, {0.2f, 0.9f, 0.9f}},
            {{0.55f, 0.35f, 0.2f}, {0.95f, 0.85f, 0.6f}},
        };
        std::vector<std::shared_ptr<Texture2D>> out;
        for (int s = 0; s < 9; ++s) {
            auto tex = std::make_shared<Texture2D>(32, 32);
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 32; ++x) {
                    // The remainder of s picks the pattern: 0 gives upright stripes 4 pixels wide,
                    // 1 gives checks of 8, 2 a band over rows 13 to 19. For s = 4 the pixel (9, 3)
                    // gives 1 + 0, which is odd, so it takes the pair's first colour; "on" takes
                    // the second.
                    const bool on = s % 3 == 0   ? (x / 4) % 2 == 0
                                    : s % 3 == 1 ? ((x / 8) + (y / 8)) % 2 == 0
                                                 : y > 12 && y < 20;
                    tex->SetPixel(x, y, pairs[s][on ? 1 : 0]);
                }
            }
            // Called once per texture, after its last pixel is set.
            tex->Apply();
            out.push_back(tex);
        }
        return out;
    }();
    return skins;
}

Transform* WheelTray() {
    GameObject* go = GameObject::Find("WheelButtons");
    // Null until BuildHud has made the tray, so callers have to check the result.
    return go ? &go->GetTransform() : nullptr;
}

void BuildScreens(Player& player) {
    GameObject& canvas = art::BuildCanvas("Canvas");
    canvas.AddComponent<ScreenFit>();
    // Has to exist before the Build functions, since they write their references straight into it.
    CanvasController& cc = canvas.AddComponent<CanvasController>();
    Transform& root = canvas.GetTransform();
    BuildMenu(cc, root);
    BuildHud(cc, root);
    BuildCoins(cc, root);
    // From here on the dimmed covers are built after the coin counter and so draw over it.
    BuildPause(cc, root);
    BuildResults(cc, root);
    BuildShop(cc, root, player);
    if (showFps) BuildFps(root);
    BuildSettingsPanel(root);  // last: drawn over every screen
    canvas.AddComponent<Controls>();
    // Menu, pause, results and shop fade in as they show (the HUD, whose
    // parts animate their own opacity all race long, does not).
    ScreenFades& fades = canvas.AddComponent<ScreenFades>();
    // Must come after the Build functions, which set these references. Screens are named one by
    // one, so a new one fades only if it is added here; the settings panel is not in the list
    // either.
    for (GameObject* screen : {cc.menu.Get(), cc.pause.Get(), Go(cc.gameOverComplete), Go(cc.gameOverUnCompleted),
                               Go(cc.levelCompleted), Go(cc.newBest), cc.ShopPanel.Get()})
        if (screen) fades.screens.push_back(R(screen->AddComponent<UIChange>()));
}

}  // namespace content::ui
