/*
 * Turns a time and the game's hinted zone into the frame a simulated camera sees. At first follows
 * the hint, then throws the dice for spells, and lays the outcome over the default script's frame.
 * Reaction delays and spells draw from one seeded generator, so the order of the calls decides
 * which numbers each gets.
 */
#include "cli/ChildModel.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace TovixCli {

namespace {

constexpr std::int32_t kZoneCount = 5;

bool IsZone(std::int32_t hint) {
    return hint >= 0 && hint < kZoneCount;
}

} // namespace

ChildModel::Temper ChildModel::TemperOf(double skill) {
    // Written as a negated range so that NaN is refused too.
    if (!(skill >= 0 && skill <= 1)) {
        throw std::invalid_argument("a child's skill lies between 0 and 1, not " + std::to_string(skill));
    }
    // Skill 0.8 gives 0.2: a mean delay of 0.56 s and 0.024 wrong-zone spells per second. Skill 1
    // keeps the 0.3 s delay and starts no spell.
    const double clumsiness = 1 - skill;
    Temper temper;
    temper.reactionDelay = 0.3 + 1.3 * clumsiness;
    temper.mistakeRate = 0.12 * clumsiness;
    temper.outRate = 0.03 * clumsiness;
    temper.slowRate = 0.05 * clumsiness;
    return temper;
}

ChildModel::ChildModel(Options options) : temper_(TemperOf(options.skill)), random_(options.seed) {}

platform::ScriptedChild::Script ChildModel::ScriptOf(std::shared_ptr<ChildModel> child) {
    if (child == nullptr) {
        throw std::invalid_argument("a script needs a child");
    }
    // The closure shares ownership of the child, and copies of the script advance the same one.
    return
        [child = std::move(child)](double time, std::int32_t gameHint) { return child->At(time, gameHint); };
}

double ChildModel::Uniform(double from, double to) {
    return std::uniform_real_distribution<double>(from, to)(random_);
}

platform::ScriptedChildFrame ChildModel::At(double time, std::int32_t gameHint) {
    if (time < lastTime_) {
        throw std::invalid_argument("a child's time does not go back");
    }
    lastTime_ = time;
    FollowHint(time, gameHint);
    ThrowDice(time);
    // Throws fall only every half second; without this, a spell ending at 2.3 would last until the
    // throw at 2.5.
    if (spell_ != Spell::None && time >= spellEnd_) {
        spell_ = Spell::None;
    }

    // The face sways as the default child's does; only the brush is this child's own.
    platform::ScriptedChildFrame frame = platform::ScriptedChild::DefaultScript(time, gameHint);
    frame.brushZone = target_;
    switch (spell_) {
    case Spell::WrongZone:
        frame.brushZone = wrongZone_;
        break;
    case Spell::BrushOut:
        frame.brushZone.reset();
        break;
    case Spell::TooSlow:
        frame.speed = "TooSlow";
        break;
    case Spell::None:
        break;
    }
    return frame;
}

void ChildModel::FollowHint(double time, std::int32_t gameHint) {
    // A pause hints no zone: the child keeps to the zone it was on.
    if (IsZone(gameHint) && gameHint != lastHint_) {
        // Remembered so that a hint repeated on every frame does not draw a new delay and push the
        // reaction back each time.
        lastHint_ = gameHint;
        // A hint back to the zone being brushed cancels a move not yet made.
        if (gameHint == target_) {
            pendingZone_.reset();
        } else {
            pendingZone_ = gameHint;
            reactAt_ = time + temper_.reactionDelay * Uniform(0.7, 1.3);
        }
    }
    if (pendingZone_ && time >= reactAt_) {
        target_ = *pendingZone_;
        pendingZone_.reset();
    }
}

void ChildModel::ThrowDice(double time) {
    // Catches up on each step passed since the last call: with the next throw at 0.5, a call at
    // 1.7 throws for 0.5, 1.0 and 1.5 and leaves 2.0.
    for (; nextThrow_ <= time; nextThrow_ += kDecisionStep) {
        if (spell_ != Spell::None) {
            // A running spell skips the throw, so spells never overlap.
            if (spellEnd_ > nextThrow_) {
                continue;
            }
            spell_ = Spell::None;
        }
        double roll = Uniform(0, 1);
        // One roll is cut into bands by subtracting each chance in turn. At skill 0, below 0.06 is
        // a wrong zone, below 0.075 the brush out, below 0.1 too slow, and the rest nothing.
        if ((roll -= temper_.mistakeRate * kDecisionStep) < 0) {
            spell_ = Spell::WrongZone;
            spellEnd_ = nextThrow_ + Uniform(1, 2.5);
            // Any zone but the one the child means to brush.
            const auto offset = std::uniform_int_distribution<std::int32_t>(1, kZoneCount - 1)(random_);
            // The offset of 1 to 4 can't wrap back onto the target: zone 4 with offset 3 gives 2.
            wrongZone_ = (target_ + offset) % kZoneCount;
            ++mistakes_;
        } else if ((roll -= temper_.outRate * kDecisionStep) < 0) {
            spell_ = Spell::BrushOut;
            spellEnd_ = nextThrow_ + Uniform(1, 3);
            ++brushOuts_;
        } else if ((roll -= temper_.slowRate * kDecisionStep) < 0) {
            spell_ = Spell::TooSlow;
            spellEnd_ = nextThrow_ + Uniform(1.5, 3);
            ++slowDowns_;
        }
    }
}

} // namespace TovixCli
