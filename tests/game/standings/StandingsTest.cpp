/*
 * Checks how racers are ranked and shown: records are sorted, templates filled, names raised and
 * clipped, and distance and arrival turned into one score. Rec builds a record from a few values
 * and Names reduces a list to its names, so an order can be compared as plain text. No engine or
 * scene is started.
 */
#include "game/standings/Standings.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "game/core/GameState.h"
#include "game/standings/FollowType.h"
#include "util/A.h"

namespace {

// The second score is fixed at 0. Racers are live unless told otherwise, as one that is out sorts
// by other rules.
std::shared_ptr<LeaderBoardData> Rec(const char* name, float score, bool isLive = true, bool isPlayer = false) {
    return std::make_shared<LeaderBoardData>(name, score, 0.0f, isPlayer, isLive, engine::Color::white);
}

// A null record becomes "-", so its place in the order can be checked as well.
std::vector<std::string> Names(const LeaderBoardDatas& d) {
    std::vector<std::string> out;
    for (auto& r : d) out.push_back(r ? r->name : "-");
    return out;
}

TEST(Standings, SortKeepsListOrderForEqualScoresAndPutsRacersOutLast) {
    struct Case {
        LeaderBoardDatas in;
        std::vector<std::string> order;
    };
    // Live racers come first by falling score, then those who are out, also by falling score: out2
    // with 10 stands before out with 9, yet both stand behind a with 1. Null records go to the
    // end.
    const std::vector<Case> cases{
        {{Rec("P", 0, true, true), Rec("R", 0)}, {"P", "R"}},  // a race: everybody at 0
        {{Rec("R", 0), Rec("P", 0, true, true)}, {"R", "P"}},
        {{Rec("a", 1), Rec("b", 5), Rec("c", 1), Rec("d", 5)}, {"b", "d", "a", "c"}},
        {{Rec("out", 9, false), Rec("a", 1), Rec("out2", 10, false), Rec("b", 2)}, {"b", "a", "out2", "out"}},
        {{nullptr, Rec("a", 1)}, {"a", "-"}},
    };
    for (const Case& c : cases) {
        // Sort works in place and the cases are const, so it gets a copy.
        LeaderBoardDatas d = c.in;
        Standings::Sort(d);
        EXPECT_EQ(Names(d), c.order);
    }
}

TEST(Standings, PlayerIdxFindsTheFirstPlayerRecord) {
    EXPECT_EQ(Standings::PlayerIdx({Rec("a", 0), Rec("b", 0)}), -1);
    EXPECT_EQ(Standings::PlayerIdx({}), -1);
    EXPECT_EQ(Standings::PlayerIdx({Rec("a", 0), Rec("P", 0, true, true), Rec("Q", 0, true, true)}), 1);
}

TEST(Standings, FormatReplacesOnlyKeysOfTheTemplate) {
    struct Case {
        std::string name;
        float score, score2;
        std::string format;
        int place;
        std::string text;
    };
    // The template is read once and inserted text is not searched again. The last case shows two
    // edges: negative zero prints as "0", and a bracket that opens no key is kept.
    const std::vector<Case> cases{
        {"Guy", 0, 0, "(score)", 1, "0"},
        {"Guy", 12.5f, 3, "(score) / (score2)", 1, "12.5 / 3"},
        {"Guy", 0, 0, "(name)", 1, "Guy"},
        {"Guy", 0, 0, "no keys here", 2, "no keys here"},
        {"Guy", 0, 0, "(place). (name)", 2, "2. Guy"},
        // A name that reads like a key stays as it is.
        {"(score)", 7, 0, "(name): (score)", 3, "(score): 7"},
        {"(place)", 0, 0, "(place) (name)", 4, "4 (place)"},
        {"", 0, 0, "[(name)]", 1, "[]"},
        {"Ann", -0.0f, 0, "(score)(", 1, "0("},
    };
    for (const Case& c : cases) {
        const LeaderBoardData d(c.name, c.score, c.score2, false, true, engine::Color::white);
        EXPECT_EQ(d.Format(c.format, c.place), c.text) << c.format;
    }
}

TEST(Standings, NamesShowUpperCaseCharacterByCharacter) {
    struct Case {
        std::string typed, shown;
    };
    const std::vector<Case> cases{
        {"player", "PLAYER"},
        {"zoë", "ZOË"},
        {"łukasz", "ŁUKASZ"},
        {"άλφα σ", "άΛΦΑ Σ"},  // accented Greek kept, plain letters raised
        {"жук", "ЖУК"},
        {"<b>x</b>", "<B>X</B>"},
        {"ok\xff", "OK\xff"},  // a stray byte is kept, never split
        {"日本", "日本"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Standings::DisplayName(c.typed, true), c.shown) << c.typed;
        // Without the upper-case flag the name comes back untouched, stray byte included.
        EXPECT_EQ(Standings::DisplayName(c.typed, false), c.typed);
    }
}

TEST(Standings, ClipKeepsWholeCharacters) {
    EXPECT_EQ(Standings::Clip("abc", 24), "abc");
    EXPECT_EQ(Standings::Clip(std::string(30, 'x')), std::string(24, 'x'));
    // The limit counts characters, not bytes: in UTF-8 é takes two bytes and 日 three, so a byte
    // limit would cut them apart.
    EXPECT_EQ(Standings::Clip("ééé", 2), "éé");
    EXPECT_EQ(Standings::Clip("日本語", 1), "日");
}

TEST(Standings, EnumerationsListTheirNames) {
    // The order counts as much as the names, because the settings store a style by its number:
    // Follow is 4.
    EXPECT_EQ(A::EnumStrArr<FollowType>(),
              (std::vector<std::string>{"None", "Hud", "HudPointer", "HudPointerOff", "Follow", "FollowPointer",
                                        "FollowPointerOff"}));
    EXPECT_EQ(A::EnumArr<GameState>().back(), GameState::Shifting);
    EXPECT_EQ(A::EnumStrArr<GameState>().size(), 7u);
    EXPECT_EQ(A::EnumStrArr<Vib>().front(), "Success");
}

}  // namespace

TEST(Standings, RaceScoresRankByTheRoadThenByArrival) {
    using Standings::RaceScore;
    // On the road the score is the distance, with negative and NAN taken as 0 and a cap one below
    // kArrivalScore. After arrival only the place counts: first gives 100 - 1 = 99 times
    // kArrivalScore, second 98, whatever the metres.
    const struct {
        float metres;
        int arrival;
        float want;
    } cases[] = {
        {0, 0, 0}, {-3, 0, 0}, {123.5f, 0, 123.5f}, {NAN, 0, 0}, {1e9f, 0, Standings::kArrivalScore - 1},
        {50, 1, 99 * Standings::kArrivalScore}, {500, 2, 98 * Standings::kArrivalScore},
    };
    for (auto& c : cases) EXPECT_EQ(RaceScore(c.metres, c.arrival), c.want) << c.metres << " " << c.arrival;
    // A finisher is ahead of anyone on the road, the first ahead of the second.
    EXPECT_GT(RaceScore(0, 2), RaceScore(1e6f, 0));
    EXPECT_GT(RaceScore(0, 1), RaceScore(0, 2));
    EXPECT_EQ(Standings::RacePoints(6), 600);
    EXPECT_EQ(Standings::RacePoints(-1), 0);
}
