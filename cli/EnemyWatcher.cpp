/*
 * Gives each enemy placed on a tooth an id and reports its life, death and disappearance to the
 * record under that id. Listen connects to the teeth, Placed then subscribes to each new enemy,
 * and Sweep drops the entries of those that are gone.
 */
#include "cli/EnemyWatcher.h"

#include <algorithm>

#include "cli/GameRecord.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/EnemiesFeedback.h"
#include "game/enemies/TovixEnemy.h"
#include "game/teeth/Tooth.h"

namespace TovixCli {

bool EnemyWatcher::Listen(const std::vector<engine::ComponentHandle<Havlora::Tooth>>& teeth) {
    // With no teeth yet it returns false, so a caller can try again. Once listening, it connects
    // nothing more, which would number each enemy twice.
    if (listening_ || teeth.empty()) {
        return listening_;
    }
    for (const auto& handle : teeth) {
        const auto tooth = handle.lock();
        auto* feedback = tooth ? tooth->Object().GetComponent<Havlora::EnemiesFeedback>() : nullptr;
        if (feedback != nullptr) {
            placing_.push_back(feedback->OnEnemyPlaced().Connect(*this, &EnemyWatcher::Placed));
        }
    }
    listening_ = true;
    return true;
}

void EnemyWatcher::Placed(Havlora::TovixEnemy& enemy) {
    const int id = ++lastId_;
    Watched watched;
    watched.id = id;
    watched.enemy = enemy.WeakFromThis<Havlora::TovixEnemy>();
    // The callbacks hold this weak handle, so a subscription does not keep its enemy alive and
    // Sweep can see it expire.
    const auto handle = watched.enemy;
    watched.life = enemy.OnLifeChange().Connect([this, handle, id](std::int32_t) {
        if (const auto alive = handle.lock()) {
            Seen(*alive, id);
        }
    });
    watched.death = enemy.OnDeath().Connect([this, handle, id](const Havlora::TovixEnemy::MaskPtr&) {
        const auto dying = handle.lock();
        // An enemy already marked dead is recorded as seen in that state and stays watched until
        // its object expires; otherwise it counts as gone at once.
        if (dying && dying->IsAlreadyDead()) {
            Seen(*dying, id);
            return;
        }
        record_.EnemyGone(now_(), id);
        // Looked up by id, since the local entry is moved into the list after these callbacks are
        // made.
        if (Watched* left = Find(id)) {
            left->gone = true; // dropped by the next sweep, not inside its own event
        }
    });
    watched_.push_back(std::move(watched));
}

void EnemyWatcher::Seen(const Havlora::TovixEnemy& enemy, int id) {
    record_.EnemySeen(now_(),
                      {id, static_cast<std::int32_t>(enemy.Type()), enemy.GetLife(), enemy.IsAlreadyDead()});
}

EnemyWatcher::Watched* EnemyWatcher::Find(int id) {
    const auto it =
        std::find_if(watched_.begin(), watched_.end(), [id](const Watched& w) { return w.id == id; });
    return it == watched_.end() ? nullptr : &*it;
}

void EnemyWatcher::Sweep() {
    std::erase_if(watched_, [this](const Watched& watched) {
        // Its departure was recorded by the death event, so it is not reported again.
        if (watched.gone) {
            return true;
        }
        // The object went without being marked gone, so its departure is recorded now, at the time
        // of the sweep.
        if (watched.enemy.expired()) {
            record_.EnemyGone(now_(), watched.id);
            return true;
        }
        return false;
    });
}

} // namespace TovixCli
