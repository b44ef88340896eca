#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>

#include "platform/phone/ScriptedChild.h"

namespace TovixCli {

// A child in front of the camera who follows the zone the game hints at: late by a reaction time,
// now and then on a wrong zone, with the brush out of the picture or brushing too slowly. The
// dice are thrown at fixed steps of the child's own time, so a seed gives the same child at any
// frame rate.
class ChildModel {
public:
    struct Options {
        double skill = 0.8; // 0: a beginner, 1: a child who makes no mistake
        std::uint32_t seed = 1;
    };

    // How a child of a skill behaves; the dice decide when.
    struct Temper {
        double reactionDelay = 0; // mean seconds from a new hint to the brush on its zone
        double mistakeRate = 0;   // wrong-zone spells started per second
        double outRate = 0;       // spells with the brush out of the picture per second
        double slowRate = 0;      // spells of too slow brushing per second
    };

    enum class Spell { None, WrongZone, BrushOut, TooSlow };

    static constexpr double kDecisionStep = 0.5; // seconds between two throws of the dice
    static constexpr std::int32_t kRestZone = 4; // brushed before any hint

    // Skills outside 0..1 are std::invalid_argument.
    static Temper TemperOf(double skill);

    explicit ChildModel(Options options);

    // What the camera sees at that time; times must not go back.
    platform::ScriptedChildFrame At(double time, std::int32_t gameHint);
    // A script for the simulated camera that plays this child.
    static platform::ScriptedChild::Script ScriptOf(std::shared_ptr<ChildModel> child);

    // Seconds from an alert showing to the child's tap on its button.
    double ButtonReaction() const { return temper_.reactionDelay; }

    const Temper& GetTemper() const { return temper_; }
    Spell CurrentSpell() const { return spell_; }
    // Spells started so far.
    int Mistakes() const { return mistakes_; }
    int BrushOuts() const { return brushOuts_; }
    int SlowDowns() const { return slowDowns_; }

private:
    void FollowHint(double time, std::int32_t gameHint);
    void ThrowDice(double time);
    double Uniform(double from, double to);

    Temper temper_;
    std::mt19937 random_;
    double lastTime_ = 0;
    double nextThrow_ = kDecisionStep;
    std::int32_t target_ = kRestZone;
    std::int32_t lastHint_ = platform::ScriptedChild::kInactiveZone;
    std::optional<std::int32_t> pendingZone_;
    double reactAt_ = 0;
    Spell spell_ = Spell::None;
    double spellEnd_ = 0;
    std::int32_t wrongZone_ = 0;
    int mistakes_ = 0;
    int brushOuts_ = 0;
    int slowDowns_ = 0;
};

} // namespace TovixCli
