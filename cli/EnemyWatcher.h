#pragma once

#include <functional>
#include <vector>

#include "engine/Forward.h"
#include "engine/core/Subscription.h"

namespace Havlora {
class Tooth;
class TovixEnemy;
} // namespace Havlora

namespace TovixCli {

class GameRecord;

// Numbers the game's enemies and tells the record what becomes of them, from their own events:
// the enemy feedback of each tooth tells the enemies it places, each enemy its life and its
// death. Nothing walks the scene.
class EnemyWatcher {
public:
    using Clock = std::function<double()>;

    // Both outlive the watcher.
    EnemyWatcher(GameRecord& record, Clock now) : record_(record), now_(std::move(now)) {}
    EnemyWatcher(const EnemyWatcher&) = delete;
    EnemyWatcher& operator=(const EnemyWatcher&) = delete;

    // Listens to the enemy feedbacks of these teeth; false, listening to nothing, while there are
    // no teeth yet (the game sets its mouth up on its first frame).
    bool Listen(const std::vector<engine::ComponentHandle<Havlora::Tooth>>& teeth);
    bool IsListening() const { return listening_; }

    // Once a frame: an enemy gone without telling its death (a lesson may silence it) has left.
    void Sweep();

private:
    struct Watched {
        int id = 0;
        engine::ComponentHandle<Havlora::TovixEnemy> enemy;
        engine::Subscription life;
        engine::Subscription death;
        bool gone = false;
    };

    void Placed(Havlora::TovixEnemy& enemy);
    void Seen(const Havlora::TovixEnemy& enemy, int id);
    Watched* Find(int id);

    GameRecord& record_;
    Clock now_;
    bool listening_ = false;
    std::vector<engine::Subscription> placing_;
    std::vector<Watched> watched_;
    int lastId_ = 0;
};

} // namespace TovixCli
