#pragma once

#ifndef TOVIX_TESTER_BUILD
#error "MockExternalAppDataStore is built only into tester builds (TOVIX_TESTER_BUILD)"
#endif

#include <cstdint>
#include <memory>
#include <optional>
#include <random>

#include "game/progress/GameProgress.h"
#include "game/stores/IExternalAppDataStore.h"

namespace Havlora {

class ILogger;
class WorldConfigRepository;

// The testers' stand-in for the backend's app data: one random progress, made at construction,
// fetched and replaced for every profile alike.
class MockExternalAppDataStore final : public IExternalAppDataStore<GameProgress> {
public:
    // Without a seed the progress differs from run to run. std::invalid_argument with no world.
    MockExternalAppDataStore(std::shared_ptr<const WorldConfigRepository> config,
                             std::shared_ptr<ILogger> logger,
                             std::optional<std::uint32_t> seed = std::nullopt);

    GameProgress Fetch(const std::shared_ptr<Profile>& profile) override;
    void Save(const std::shared_ptr<Profile>& profile, const GameProgress& value) override;

    // Never every world mask; 5 games for each world whose background is unlocked, else 0.
    GameProgress CreateRandomProgressFromConfig(const std::shared_ptr<const WorldConfigRepository>& config);

private:
    // Uniform in 0..n-1, and 0 when n is 0.
    std::size_t RandomBelow(std::size_t n);

    std::mt19937 random_;
    std::shared_ptr<ILogger> logger;
    GameProgress progress;
};

} // namespace Havlora
