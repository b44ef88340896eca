/*
 * Checks a particle beam tied to the brush: how its origin, target and direction are found, when
 * its effect shows, how particles are steered, and when they make a hit effect. Face and brush
 * events set the positions, and OnCompletingBegin picks the tooth to aim at. UpdateParticles then
 * bends particles towards the target and counts the dying ones there until a hit is due. Several
 * tests call these steps directly instead of running frames, so particles do not move or age
 * between checks.
 */
#include "game/toothbrush/ToothbrushBeamFeedback.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/math/VectorMath.h"
#include "game/enemies/TovixEnemy.h"
#include "game/teeth/Tooth.h"
#include "game/toothbrush/CameraPicture.h"
#include "support/ConsoleLog.h"
#include "support/VectorExpect.h"

namespace {

using Havlora::BrushZoneStateInfo;
using Havlora::ToothbrushBeamFeedback;
using Havlora::ToothbrushPosition;
using toothbrush_test::Brush;
using toothbrush_test::nearClip;
using toothbrush_test::NoBrush;

using test_support::ExpectNear;

// The picture, a beam feedback whose effect carries its particle system on the child "Ray",
// and two zones: zone 0 with two teeth (the second can take a monster), the centre with one.
class BeamTest : public ::testing::Test {
protected:
    BeamTest() {
        toothbrush_test::BuildPicture(engine);
        auto& object = engine.CreateObject("Toothbrush");
        beam = &object.AddComponent<ToothbrushBeamFeedback>();
        beam->BeamObjectName = "Ray";
        beam->EffectPrefab = [](engine::SceneObject& parent) -> engine::SceneObject& {
            auto& effect = parent.CreateChild("BrushHead");
            auto& ray = effect.CreateChild("Ray").AddComponent<engine::ParticleSystem>();
            // The system emits nothing by itself, so the particles present are the ones a test
            // puts in and their counts are exact.
            ray.rateOverTime = 0;
            ray.maxParticles = 64;
            ray.playOnAwake = false;
            return effect;
        };
        beam->fxHitMonsters = [](engine::SceneObject& parent) -> engine::SceneObject& {
            return parent.CreateChild("Hit");
        };
        // A tiny radius: a particle has arrived only when it lies practically on the target, so
        // those placed 10 units away are still travelling.
        beam->TargetReachRadius = 0.01f;
        beam->Attractivity = 2;

        zone0 = MakeZone(ToothbrushPosition::HAUT_GAUCHE, {{1, 2, 0}, {3, 2, 0}});
        center = MakeZone(ToothbrushPosition::CENTER, {{6, 6, 0}});
        Frame();
    }

    std::shared_ptr<const Havlora::TeethList> MakeZone(ToothbrushPosition zone,
                                                       std::vector<engine::Vector3> at) {
        auto teeth = std::make_shared<Havlora::TeethList>();
        for (const auto& p : at) {
            auto& object = engine.CreateObject("Tooth");
            object.position = p;
            object.localScale = {2, 3, 1};
            auto& tooth = object.AddComponent<Havlora::Tooth>();
            tooth.position = zone;
            teeth->push_back(tooth.WeakFromThis<Havlora::Tooth>());
            toothObjects.push_back(&object);
        }
        return teeth;
    }
    void PlaceMonster(engine::SceneObject& tooth) {
        tooth.CreateChild("Monster").AddComponent<Havlora::TovixEnemy>();
    }
    BrushZoneStateInfo Info(ToothbrushPosition zone, std::shared_ptr<const Havlora::TeethList> teeth) {
        return {zone, std::move(teeth)};
    }
    void Frame() { engine.Tick(dt); }
    engine::ParticleSystem& Ray() { return *beam->Beam(); }
    // Particles standing still at the beam's target, `left` seconds from death.
    void DyingAtTarget(int count, float left = 0.2f) {
        for (int i = 0; i < count; ++i) {
            Ray().Emit(engine::Particle{beam->Target(), {}, 1, left});
        }
    }
    // Looks under the teeth alone; a hit placed under the feedback's own object is not counted.
    std::size_t Hits() const {
        std::size_t n = 0;
        for (engine::SceneObject* tooth : toothObjects) {
            for (const auto& child : tooth->Children()) {
                n += child->Name() == "Hit" ? 1 : 0;
            }
        }
        return n;
    }

    float dt = 0.1f;
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    ToothbrushBeamFeedback* beam = nullptr;
    // In order of creation: 0 and 1 are the teeth of zone 0, 2 is the centre tooth.
    std::vector<engine::SceneObject*> toothObjects;
    std::shared_ptr<const Havlora::TeethList> zone0;
    std::shared_ptr<const Havlora::TeethList> center;
};

TEST_F(BeamTest, StartsFromFixedPointsOfThePictureAndTakesTheMouthFromTheFace) {
    EXPECT_EQ(beam->CameraRendererRect(), (engine::Rect{0, 0, 10, 20}));
    // On the 10 by 20 panel the target lies at half the width and nine tenths of the height, the
    // origin at the middle.
    ExpectNear(beam->Target(), {5, 18, nearClip});
    ExpectNear(beam->Origin(), {5, 10, nearClip});

    Havlora::FaceData face;
    Havlora::DetectedRegion mouth;
    // The region's middle is (0.3, 0.7). Image y runs downwards, so the world point is 0.3 * 10 =
    // 3 and (1 - 0.7) * 20 = 6.
    mouth.SetRoi({0.2f, 0.6f, 0.2f, 0.2f});
    face.SetMouth(mouth);
    Havlora::FaceDetectionManager::OnFaceUpdate.Raise(face);
    ExpectNear(beam->Origin(), {3, 6, nearClip});

    Brush({0.4f, 0.3f}, {0.2f, 0.2f});
    beam->UpdateBeam();
    // The brush middle (0.5, 0.4) lands at (5, 12); less the origin (3, 6) that gives (2, 6).
    ExpectNear(beam->Direction(), {2, 6, 0});
    ExpectNear(Ray().direction, engine::Normalized(engine::Vector3{2, 6, 0}));
}

TEST_F(BeamTest, TheEffectFollowsTheBrushAndHidesWhileNoBrushIsSeen) {
    engine::SceneObject* effect = beam->EffectInstance();
    ASSERT_NE(effect, nullptr);
    Brush({0.4f, 0.3f}, {0.2f, 0.2f});
    Frame();
    ExpectNear(effect->position, {5, 12, nearClip});
    NoBrush();
    EXPECT_FALSE(effect->ActiveSelf());
    Brush({0.4f, 0.3f}, {0.2f, 0.2f});
    EXPECT_TRUE(effect->ActiveSelf());
}

TEST_F(BeamTest, PauseHidesTheEffectAndResumeShowsItEvenWithoutBrush) {
    engine::SceneObject* effect = beam->EffectInstance();
    beam->Pause(true);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_TRUE(beam->IsPaused());
    // No brush is reported during the pause, yet resuming shows the effect; it hides again at the
    // next report without a brush.
    NoBrush();
    beam->Pause(false);
    EXPECT_TRUE(effect->ActiveSelf());
    NoBrush();
    EXPECT_FALSE(effect->ActiveSelf());
    // The running game's pause state, pushed every frame, leaves the hidden effect hidden.
    beam->Pause(false);
    EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(BeamTest, CompletingAimsAtTheFirstToothWithAMonsterAndRunsTheBeam) {
    PlaceMonster(*toothObjects[1]);
    beam->OnCompletingBegin(Info(ToothbrushPosition::HAUT_GAUCHE, zone0));
    // From the zone's first tooth (1, 2), by the monster tooth's scale (2, 3) times (0.9, 0.9).
    ExpectNear(beam->Target(), {2.8f, 4.7f, nearClip});
    // The aimed tooth is the monster's, though the target is measured from the zone's first tooth:
    // 1 + 2 * 0.9 = 2.8 and 2 + 3 * 0.9 = 4.7.
    EXPECT_EQ(beam->zoneToBrush.lock().get(), toothObjects[1]);
    EXPECT_TRUE(Ray().IsPlaying());
    // Stopped by hand to show that the loop call starts the beam again.
    Ray().Stop();
    beam->OnCompletingLoop(Info(ToothbrushPosition::HAUT_GAUCHE, zone0));
    EXPECT_TRUE(Ray().IsPlaying());
    beam->OnCompletingEnd(Info(ToothbrushPosition::HAUT_GAUCHE, zone0));
    EXPECT_TRUE(Ray().IsStopped());

    // The centre has no monster: the target stays, the zone is taken.
    beam->OnCompletingBegin(Info(ToothbrushPosition::CENTER, center));
    ExpectNear(beam->Target(), {2.8f, 4.7f, nearClip});
    EXPECT_EQ(beam->CompletingZone()->Position, ToothbrushPosition::CENTER);
    EXPECT_FALSE(beam->checkIfEnemyExist());

    // The same zone again is not re-aimed; a monster there shows once the zone changes.
    PlaceMonster(*toothObjects[2]);
    beam->OnCompletingBegin(Info(ToothbrushPosition::CENTER, center));
    ExpectNear(beam->Target(), {2.8f, 4.7f, nearClip});
    beam->OnCompletingBegin(Info(ToothbrushPosition::HAUT_GAUCHE, zone0));
    beam->OnCompletingBegin(Info(ToothbrushPosition::CENTER, center));
    // The centre uses the tooth's position as it is; adding the scale as for a side zone would
    // give (7.8, 8.7).
    ExpectNear(beam->Target(), {6, 6, nearClip});
    EXPECT_EQ(beam->monsterLocalPos, (engine::Vector3{0, 0, 1}));
}

TEST_F(BeamTest, TravellingParticlesTurnFromTheirCourseToTheTargetAsTheyAge) {
    beam->OnCompletingBegin(Info(ToothbrushPosition::CENTER, center)); // target stays (5, 18)
    const engine::Vector3 from{5, 8, nearClip};
    Ray().Emit(engine::Particle{from, {3, 0, 0}, 2, 2}); // fresh: keeps its course
    // The target is straight above, so the pull is (0, 2, 0), its length being Attractivity.
    Ray().Emit(engine::Particle{from, {3, 0, 0}, 2, 0}); // at its end: straight at the target
    Ray().Emit(engine::Particle{from, {3, 0, 0}, 2, 1}); // half way
    beam->UpdateParticles();
    const auto& p = Ray().Particles();
    ASSERT_EQ(p.size(), 3u);
    ExpectNear(p[0].velocity, {3, 0, 0});
    ExpectNear(p[1].velocity, {0, 2, 0});
    ExpectNear(p[2].velocity, engine::Slerp({0, 2, 0}, {3, 0, 0}, 0.5f));

    // Told to, the course is the beam's direction at its start speed.
    beam->DirectionIsVelocity = true;
    beam->SetDirection({0, -1, 0});
    Ray().startSpeed = 4;
    Ray().Clear();
    Ray().Emit(engine::Particle{from, {3, 0, 0}, 2, 2});
    beam->UpdateParticles();
    ExpectNear(Ray().Particles()[0].velocity, {0, -4, 0});
}

TEST_F(BeamTest, AnArrivingParticleSlowsAndIsLeftAShortLife) {
    Ray().Emit(engine::Particle{beam->Target(), {10, 0, 0}, 2, 1.5f});
    beam->UpdateParticles();
    EXPECT_FLOAT_EQ(Ray().Particles()[0].remainingLifetime, ToothbrushBeamFeedback::DyingLifetime);
    ExpectNear(Ray().Particles()[0].velocity, {3, 0, 0});
    // Arriving shortens the particle's life but is not yet counted as an impact.
    EXPECT_EQ(beam->dispImpactVal, 0);
}

TEST_F(BeamTest, FiftyDyingParticleFramesMakeOneHitEffectOnTheMonster) {
    PlaceMonster(*toothObjects[1]);
    beam->OnCompletingBegin(Info(ToothbrushPosition::HAUT_GAUCHE, zone0));
    DyingAtTarget(10);
    // The same ten particles are counted in every call, so five calls make 50, which is not yet
    // over the limit.
    for (int i = 0; i < 5; ++i) {
        beam->UpdateParticles();
    }
    EXPECT_EQ(beam->dispImpactVal, 50);
    EXPECT_EQ(Hits(), 0u);
    beam->UpdateParticles(); // the 51st shows it, and counts as the first of the next 50
    ASSERT_EQ(Hits(), 1u);
    // The first of the ten restarts the count at 1 and the other nine bring it to 10.
    EXPECT_EQ(beam->dispImpactVal, 10);
    engine::SceneObject& hit = *toothObjects[1]->FindChild("Hit");
    ExpectNear(hit.position, beam->Target());
    EXPECT_EQ(hit.localScale, (engine::Vector3{2.5f, 2.5f, 2.5f}));
    // 10 + 4 * 10 = 50 is again at the limit; the call after the loop passes it.
    for (int i = 0; i < 4; ++i) {
        beam->UpdateParticles();
    }
    EXPECT_EQ(Hits(), 1u);
    beam->UpdateParticles();
    EXPECT_EQ(Hits(), 2u);
}

TEST_F(BeamTest, WithoutAMonsterTheCountGrowsAndTheFirstDyingParticleAfterOneHitsAtOnce) {
    beam->OnCompletingBegin(Info(ToothbrushPosition::HAUT_GAUCHE, zone0));
    DyingAtTarget(30);
    for (int i = 0; i < 3; ++i) {
        beam->UpdateParticles();
    }
    // The count runs past 50, since a hit needs a monster.
    EXPECT_EQ(beam->dispImpactVal, 90);
    EXPECT_EQ(Hits(), 0u);

    // The zone was taken before this monster came, so no tooth is aimed at. The count of 90 is
    // already past the limit, so one dying particle is enough and leaves the count at 1.
    PlaceMonster(*toothObjects[0]);
    Ray().Clear();
    DyingAtTarget(1);
    beam->UpdateParticles();
    EXPECT_EQ(Hits(), 0u); // no tooth aimed at yet: the hit goes under the feedback
    EXPECT_NE(beam->Object().FindChild("Hit"), nullptr);
    EXPECT_EQ(beam->dispImpactVal, 1);
}

TEST_F(BeamTest, ParticlesAreSteeredAfterEveryFrame) {
    beam->OnCompletingBegin(Info(ToothbrushPosition::CENTER, center));
    // The frame leaves 0.05 s of 2 s, so the particle lives on and is almost fully turned to the
    // upward pull of 2.
    Ray().Emit(engine::Particle{{5, 8, nearClip}, {3, 0, 0}, 2, 0.15f});
    Frame();
    ASSERT_EQ(Ray().ParticleCount(), 1u);
    EXPECT_GT(Ray().Particles()[0].velocity.y, 1.5f);
}

TEST_F(BeamTest, ReleaseDestroysTheEffectAndTheFeedback) {
    engine::ObjectHandle effect = beam->EffectInstance()->Handle();
    engine::ObjectHandle own = beam->Object().Handle();
    beam->Release();
    // The effect is hidden at once, while both objects are gone after the next frame. The beam
    // pointer must not be used from then on.
    EXPECT_FALSE(effect.lock()->ActiveSelf());
    Frame();
    EXPECT_TRUE(effect.expired());
    EXPECT_TRUE(own.expired());
}

} // namespace
