/*
 * Checks how racers are assigned to the rows of a board and what those rows then show.
 * PlanLeaderRows is tested as a plain function on tables of rows and racers, and LeaderBoard on
 * real objects built by the fixture. A HUD board numbers its places and keeps the last row for the
 * player, while a result board lists records in order and shrinks to fit them. The last test
 * covers the text form of a single row.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/A.h"
#include "game/ui/LeaderBoard.h"
#include "game/ui/LeaderBoardUIData.h"
#include "tests/game/core/GameFixture.h"

namespace {

// A playerAt of -1 matches no index and so gives a list without a player.
LeaderBoardDatas Racers(int n, int playerAt) {
    LeaderBoardDatas out;
    for (int i = 0; i < n; ++i) {
        // Scores fall with the index, so the list is already in standings order.
        const std::string name = "R" + std::to_string(i);
        out.push_back(std::make_shared<LeaderBoardData>(name, static_cast<float>(10 - i), 0.0f,
                                                        i == playerAt, true, engine::Color::white));
    }
    return out;
}

}  // namespace

TEST(LeaderRowsTest, HudKeepsTheLastRowForThePlayer) {
    struct Want {
        bool active;
        int idx, place;
    };
    // With 3 rows and 5 racers, the player at index 3 gets the last row with place 4, after
    // indices 0 and 1. If the player already stands in an upper row, or there is none, the last
    // row is off even when other racers remain. The result board fills rows from the top and gives
    // place 0 throughout.
    const struct {
        const char* what;
        bool hud;
        int rows, racers, playerAt;
        std::vector<Want> want;
    } cases[] = {
        {"3 rows, 2 racers, player second", true, 3, 2, 1, {{true, 0, 1}, {true, 1, 2}, {false, -1, 0}}},
        {"2 rows, 2 racers, player second", true, 2, 2, 1, {{true, 0, 1}, {true, 1, 2}}},
        {"2 rows, 2 racers, player first", true, 2, 2, 0, {{true, 0, 1}, {false, -1, 0}}},
        {"3 rows, 5 racers, player fourth", true, 3, 5, 3, {{true, 0, 1}, {true, 1, 2}, {true, 3, 4}}},
        {"result board, 5 rows, 2 records", false, 5, 2, 0,
         {{true, 0, 0}, {true, 1, 0}, {false, -1, 0}, {false, -1, 0}, {false, -1, 0}}},
        {"no player", true, 2, 3, -1, {{true, 0, 1}, {false, -1, 0}}},
    };
    for (auto& c : cases) {
        auto rows = PlanLeaderRows(c.hud, c.rows, Racers(c.racers, c.playerAt));
        ASSERT_EQ(rows.size(), c.want.size()) << c.what;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].active, c.want[i].active) << c.what << " row " << i;
            // For a hidden row the -1 and 0 in the table only fill the fields; its index and place
            // are not compared.
            if (!c.want[i].active) continue;
            EXPECT_EQ(rows[i].dataIdx, c.want[i].idx) << c.what << " row " << i;
            EXPECT_EQ(rows[i].place, c.want[i].place) << c.what << " row " << i;
        }
    }
}

class LeaderBoardTest : public GameFixture {
protected:
    // A board of `rows` rows of 50 units; each row holds a name text as its
    // child 0 and an image on itself.
    LeaderBoard& Board(int rows, bool isHud, const std::string& nameChild) {
        StartMain();
        engine::GameObject& go = engine::GameObject::CreateWith<engine::RectTransform>("Board");
        auto& rt = static_cast<engine::RectTransform&>(go.GetTransform());
        // The height is 50 per row, so a test can tell from the final height how many rows the
        // board kept.
        rt.SetSizeDelta({300, 50.0f * static_cast<float>(rows)});
        // Inactive until the settings below are made, because waking reads the rows and looks up
        // the name text by nameChild.
        go.SetActive(false);
        for (int i = 0; i < rows; ++i) {
            engine::GameObject& row = engine::GameObject::CreateWith<engine::RectTransform>("Row", &rt);
            row.AddComponent<engine::Image>();
            engine::GameObject::CreateWith<engine::RectTransform>("Name", &row.GetTransform())
                .AddComponent<engine::Text>();
        }
        LeaderBoard& board = go.AddComponent<LeaderBoard>();
        board.isHud = isHud;
        board.nameChild = nameChild;
        board.nameFormat = "(place):(name)";
        go.SetActive(true);  // wakes: rows are read now
        return board;
    }
};

TEST_F(LeaderBoardTest, ResultBoardShrinksToItsRecordsAndGivesNoPlaces) {
    LeaderBoard& board = Board(5, false, "0");
    board.Data(Racers(2, 1));
    auto& rt = static_cast<engine::RectTransform&>(board.GetTransform());
    // Two records out of five rows: 250 units shrink to 2 * 50 = 100. The other three rows stay in
    // places and are only switched off.
    EXPECT_FLOAT_EQ(rt.Size().y, 100);
    ASSERT_EQ(board.places.size(), 5u);
    // A result board has no places, so the (place) part of the format comes out as 0.
    EXPECT_EQ(board.places[0].nameTxt->GetText(), "0:R0");
    EXPECT_EQ(board.places[1].nameTxt->GetText(), "0:R1");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(board.places[i].bgImg->GetGameObject().ActiveSelf(), i < 2) << i;
}

TEST_F(LeaderBoardTest, ChildPaths) {
    const struct {
        const char* path;
        bool hasText;  // the row's child 0 holds the text; the row itself has none
    } cases[] = {{"0", true}, {"", false}, {"x", false}, {"1", false}, {"0/0", false}, {"00", true}};
    // "00" is read as the number 0 and finds the Name child. "" means the row itself, which holds
    // only an image; "1" and "0/0" point at children that do not exist, and "x" is no number.
    for (auto& c : cases) {
        LeaderBoard& board = Board(1, true, c.path);
        EXPECT_EQ(static_cast<bool>(board.places[0].nameTxt), c.hasText) << "'" << c.path << "'";
        board.Data(Racers(1, 0));  // absent texts are skipped
    }
}

TEST_F(LeaderBoardTest, BoardWithoutRowsDrawsNothing) {
    LeaderBoard& board = Board(0, false, "0");
    board.Data(Racers(2, 0));
    // The board starts at 50 * 0 = 0 units and must stay there although two records are passed in.
    EXPECT_FLOAT_EQ(static_cast<engine::RectTransform&>(board.GetTransform()).Size().y, 0);
}

TEST_F(LeaderBoardTest, HudColoursFollowTheController) {
    LeaderBoard& board = Board(2, true, "0");
    auto racers = Racers(2, 1);
    // The records are shared pointers, so the colour set here is the one the board receives.
    racers[0]->col = engine::Color::blue;
    board.Data(racers);
    const GameController& gc = *A::GC();
    // The background comes from the controller and depends on whether the row is the player's; the
    // text colour comes from the racer's own record.
    EXPECT_EQ(board.places[0].bgImg->GetColor(), gc.LbhBotCol);
    EXPECT_EQ(board.places[1].bgImg->GetColor(), gc.LbhPlayerCol);
    EXPECT_EQ(board.places[0].nameTxt->GetColor(), engine::Color::blue);
    EXPECT_EQ(board.places[1].nameTxt->GetText(), "2:R1");
}

TEST(LeaderBoardUIDataTest, TextFormNamesThePartsThatExist) {
    // There is no fixture here, so the test brings its own engine; it is declared before the
    // driver, which is built on it and must be destroyed first.
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    auto text = [](const char* name, const char* shown) {
        engine::Text& t = engine::GameObject::CreateWith<engine::RectTransform>(name).AddComponent<engine::Text>();
        t.SetText(shown);
        return engine::Ref<engine::Text>(&t);
    };
    const engine::Ref<engine::Image> bg(
        &engine::GameObject::CreateWith<engine::RectTransform>("Row").AddComponent<engine::Image>());
    const engine::Ref<engine::Text> name = text("Name", "ANN"), score = text("Score", "12"), score2 = text("Lap", "3");
    const engine::Ref<engine::Image> noImg;
    const engine::Ref<engine::Text> noTxt;
    // Absent parts are skipped with their labels, and each part that is present ends in ", ", the
    // last one included. The image is shown by its object's name, the texts by their content.
    const struct {
        LeaderBoardUIData row;
        const char* want;
    } cases[] = {
        {{bg, name, score, score2}, "bgImg:Row (Image), nameTxt:ANN, scoreTxt:12, score2Txt:3, "},
        {{noImg, name, noTxt, score2}, "nameTxt:ANN, score2Txt:3, "},
        {{bg, noTxt, noTxt, noTxt}, "bgImg:Row (Image), "},
        {{noImg, noTxt, score, noTxt}, "scoreTxt:12, "},
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.row.ToString(), c.want);

    // A destroyed widget reads as absent.
    const LeaderBoardUIData row(bg, name, score, score2);
    // The row keeps its own references to both widgets, so this shows that they turn empty when
    // the objects go. A frame is run before the row is read again, and only the name and the
    // second score are left.
    engine::Object::Destroy(&bg->GetGameObject());
    engine::Object::Destroy(&score->GetGameObject());
    driver.RunFrames(1);
    EXPECT_EQ(row.ToString(), "nameTxt:ANN, score2Txt:3, ");
}
