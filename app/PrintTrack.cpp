#include "app/PrintTrack.h"

#include <cstdio>
#include <string>

#include "game/core/A.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"
#include "game/standings/LeaderBoardData.h"
#include "game/standings/Standings.h"
#include "game/track/LevelSpawner.h"
#include "game/track/TrackLayout.h"

namespace app {

void ApplyStartLevel(int level) { ExtensionData::Set(Data::Level, level); }

int RunPrintTrack(const std::function<bool(engine::Engine&)>& setUp) {
    engine::Engine engine;
    if (!setUp(engine)) return 1;
    engine::HeadlessDriver driver(engine);
    // Frame 1 loads the scene and runs the first activations; the chain is laid at the first physics
    // step. The spawner is asked for only once the scene is in, or the question would make one.
    driver.RunFrames(1);
    for (int frame = 0; frame < 30 && !A::LS()->StopTile; ++frame) driver.RunFrames(1);
    LevelSpawner* ls = A::LS();
    const TrackLayout::Layout& layout = ls->LastLayout();
    if (!ls->StopTile || !layout.built) {
        std::fprintf(stderr, "tread: no track was built for level %d\n", GameController::Level);
        engine.Quit();
        return 1;
    }
    int i = 0;
    for (const TrackLayout::Tile& t : layout.tiles) {
        if (t.finish) {
            std::printf("finish z=%s kind=%d %s\n", Standings::Number(t.z).c_str(), t.kind,
                        TrackLayout::KindTag(t.kind));
        } else {
            std::printf("tile %d z=%s kind=%d %s\n", i++, Standings::Number(t.z).c_str(), t.kind,
                        TrackLayout::KindTag(t.kind));
        }
    }
    // The player's record takes the stored name, as the start button would give it.
    LeaderBoardData::SetPlayerData(ExtensionTypeCast::Str(Data::PlayerName));
    LeaderBoardDatas datas = LeaderBoardData::GetDatas();
    LeaderBoardData::Sort(datas);
    for (std::size_t rank = 0; rank < datas.size(); ++rank) {
        const auto& d = datas[rank];
        if (!d) continue;
        std::printf("racer %zu %s %s\n", rank + 1, d->name.c_str(), Standings::Number(d->score).c_str());
    }
    engine.Quit();
    return 0;
}

}  // namespace app
