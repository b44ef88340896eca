/*
 * Lists the twelve handlers a zone's state changes can reach, plus the release. All are pure, so a
 * direct implementer must supply each one; TovixFeedback gives the state handlers empty bodies,
 * and its subclasses override just those they need.
 */
#pragma once

#include "game/objectives/BrushObjective.h"

namespace Havlora {

// Reactions to the Begin, Loop and End of each of a zone's four states.
class ITovixFeedback {
public:
    using Info = BrushObjective::BrushZoneStateInfo;

    virtual ~ITovixFeedback() = default;

    // In TovixFeedback a single override answers both this and ITovixReleasable's Release.
    virtual void Release() = 0;
    virtual void OnNormalBegin(const Info& info) = 0;
    virtual void OnNormalLoop(const Info& info) = 0;
    virtual void OnNormalEnd(const Info& info) = 0;
    virtual void OnActiveBegin(const Info& info) = 0;
    virtual void OnActiveLoop(const Info& info) = 0;
    virtual void OnActiveEnd(const Info& info) = 0;
    virtual void OnBrushingBegin(const Info& info) = 0;
    virtual void OnBrushingLoop(const Info& info) = 0;
    virtual void OnBrushingEnd(const Info& info) = 0;
    virtual void OnCompletingBegin(const Info& info) = 0;
    virtual void OnCompletingLoop(const Info& info) = 0;
    virtual void OnCompletingEnd(const Info& info) = 0;
};

} // namespace Havlora
