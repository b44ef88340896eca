#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "bridge/brushing/ProcessedBrushing.h"
#include "bridge/device/GridColoring.h"
#include "engine/core/Event.h"

namespace Havlora {

enum class PrescribedArea : std::int32_t { Left = 0, Right = 1, Center = 2 };

enum class ZoneAmount : std::int32_t { Zones6 = 0, Zones8 = 1, Zones12 = 2, Zones16 = 3 };

// A sample of raw toothbrush data; nothing is defined for it yet.
struct RawData {};

// One step of the analysis: the grid as coloured so far, the area to prescribe, the cell being
// coloured now.
class SemiSupervisedResult {
public:
    SemiSupervisedResult(std::optional<GridColoring> currentGridColoring, PrescribedArea areaToPrescribe,
                         std::optional<Cell> cellBeingColored)
        : currentGridColoring(std::move(currentGridColoring)), areaToPrescribe(areaToPrescribe),
          cellBeingColored(cellBeingColored) {}

    std::optional<GridColoring> currentGridColoring;
    PrescribedArea areaToPrescribe;
    std::optional<Cell> cellBeingColored;
};

// A brushing analysis that colours a grid of mouth cells and prescribes an area. Results may be
// raised on a thread of the analysis: a subscriber that touches scene objects hands them over
// to the main thread first.
class ISemiSupervisedContext {
public:
    ISemiSupervisedContext() = default;
    ISemiSupervisedContext(const ISemiSupervisedContext&) = delete;
    ISemiSupervisedContext& operator=(const ISemiSupervisedContext&) = delete;
    virtual ~ISemiSupervisedContext() = default;

    virtual engine::Event<const SemiSupervisedResult&>& OnGridColoringUpdated() = 0;
    virtual void AddRawData(const RawData& data) = 0;
    virtual ProcessedBrushing ProcessFullBrushing() = 0;
};

} // namespace Havlora
