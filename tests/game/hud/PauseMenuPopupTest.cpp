/*
 * Tests the pause popup against a real engine, settings store, mixer and analytics clients, with
 * no scene loaded. A toggle change runs through its subscription into SwitchMusic or SwitchSFX,
 * whose effect is then read back from both the mixer and the settings. The yes and no buttons are
 * followed to their callbacks, the music object's mute flag and the recorded analytics hits. The
 * popup gets its toggles and mixer only after it is created, so each test ticks the engine once
 * before relying on it.
 */
#include "game/hud/PauseMenuPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/analytics/AnalyticsSendEvent.h"
#include "core/analytics/ICurrentProfileID.h"
#include "core/audio/AudioMixerConstants.h"
#include "engine/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "platform/analytics/ProductAnalyticsClient.h"
#include "platform/analytics/WebAnalyticsClient.h"

namespace Havlora {
namespace {

using Keys = TovixCore::AudioMixerConstants;

// Lets the analytics front be bound without a player profile: each query gets the same
// NoProfileID.
struct NoProfile : TovixCore::Analytics::ICurrentProfileID {
    std::string CurrentProfileIDOrDefault() const override { return NoProfileID; }
};

// The pause popup of the game scene with its two switches bound as the scene binds them, the
// app's mixer (every level at 0 dB), the analytics front and the music object.
class PauseMenuPopupTest : public ::testing::Test {
protected:
    // The member initializers have run by now, so the engine, front and mixer used here already
    // exist.
    PauseMenuPopupTest() {
        front.InjectBindings(product, std::make_shared<NoProfile>());
        mixer->ExposeParameter(Keys::MusicVolKey, 0);
        mixer->ExposeParameter(Keys::SFXVolKey, 0);
        mixer->ExposeParameter(Keys::UIVolKey, 0);
        music = &engine.CreateObject(PauseMenuPopup::MusicObjectName).AddComponent<engine::AudioSource>();
        // Starts muted so that a test can tell whether a button unmuted it.
        music->mute = true;
        // As the first start leaves them.
        engine.Settings().SetInt(Keys::MusicVolValueKey, 1);
        engine.Settings().SetInt(Keys::SFXVolValueKey, 1);
    }

    // The popup made as its template makes it; the toggles start on, as laid out.
    PauseMenuPopup& Make(bool withMusicToggle = true) {
        auto& object = engine.CreateObject("PausePopup");
        auto& yes = object.CreateChild("Yes").AddComponent<engine::Button>();
        auto& no = object.CreateChild("No").AddComponent<engine::Button>();
        auto& popup = object.AddComponent<PauseMenuPopup>(PauseMenuPopup::Setup{
            .YesButton = yes.WeakFromThis<engine::Button>(),
            .NoButton = no.WeakFromThis<engine::Button>(),
            .onClickYes = [this] { ++yesCount; },
            .onClickNo = [this] { ++noCount; },
        });
        musicToggle = &object.CreateChild("Music").AddComponent<engine::Toggle>();
        sfxToggle = &object.CreateChild("Sfx").AddComponent<engine::Toggle>();
        // Set directly and before the listeners are connected, so laying out the toggles switches
        // nothing and leaves the stored settings as the test wrote them.
        musicToggle->isOn = true;
        sfxToggle->isOn = true;
        // The listener holds the popup by reference, so it must not fire once that popup is
        // destroyed.
        musicBinding = musicToggle->onValueChanged.Connect([&popup](bool on) { popup.SwitchMusic(on); });
        sfxBinding = sfxToggle->onValueChanged.Connect([&popup](bool on) { popup.SwitchSFX(on); });
        // Without it the music toggle still exists and stays bound; only the popup does not know
        // of it.
        if (withMusicToggle) {
            popup.toggleMusic = musicToggle->WeakFromThis<engine::Toggle>();
        }
        popup.toggleSfx = sfxToggle->WeakFromThis<engine::Toggle>();
        popup.audioMixer = mixer;
        yesButton = &yes;
        noButton = &no;
        return popup;
    }

    // 99 is a level no test expects, so a parameter the mixer does not expose fails the comparison
    // instead of passing as 0 dB.
    float Mixer(const char* key) const { return mixer->GetFloat(key).value_or(99); }
    engine::SettingsStore& Settings() { return engine.Settings(); }

    engine::Engine engine;
    std::shared_ptr<platform::ProductAnalyticsClient> product =
        std::make_shared<platform::ProductAnalyticsClient>();
    ::AnalyticsSendEvent& front =
        engine.CreateObject(::AnalyticsSendEvent::ObjectName).AddComponent<::AnalyticsSendEvent>();
    // Records the hits the tests count. The fixture never hands it to the front, which is bound to
    // the product client and the profile only.
    platform::WebAnalyticsClient& web =
        engine.CreateObject("GoogleAnalytics").AddComponent<platform::WebAnalyticsClient>();
    std::shared_ptr<engine::AudioMixer> mixer = std::make_shared<engine::AudioMixer>("MainMixer");
    engine::AudioSource* music = nullptr;
    engine::Toggle* musicToggle = nullptr;
    engine::Toggle* sfxToggle = nullptr;
    engine::Button* yesButton = nullptr;
    engine::Button* noButton = nullptr;
    // Kept as members because the bindings must outlast Make. Being declared after the engine,
    // they are destroyed before it and the toggles it owns.
    engine::Subscription musicBinding;
    engine::Subscription sfxBinding;
    int yesCount = 0;
    int noCount = 0;
};

TEST_F(PauseMenuPopupTest, MusicOffSilencesItAndOnRestoresItsStoredLevel) {
    auto& popup = Make();
    engine.Tick(0.1f);
    // The first pass has no stored default and comes back to 0 dB; the second stores -12.5 and
    // must come back to that, not to the 0 it was at before the switch.
    for (const std::optional<float> stored : {std::optional<float>(), std::optional<float>(-12.5f)}) {
        SCOPED_TRACE(stored ? "stored default" : "never stored");
        if (stored) {
            Settings().SetFloat(Keys::MusicDefaultVolKey, *stored);
        }
        popup.SwitchMusic(false);
        EXPECT_EQ(Mixer(Keys::MusicVolKey), -80);
        EXPECT_EQ(Settings().GetFloat(Keys::MusicVolKey), -80);
        // The -1 fallback keeps a switch that was never written from passing as a stored 0. The 99
        // below does the same for a level of 0.
        EXPECT_EQ(Settings().GetInt(Keys::MusicVolValueKey, -1), 0);
        popup.SwitchMusic(true);
        EXPECT_EQ(Mixer(Keys::MusicVolKey), stored.value_or(0));
        EXPECT_EQ(Settings().GetFloat(Keys::MusicVolKey, 99), stored.value_or(0));
        EXPECT_EQ(Settings().GetInt(Keys::MusicVolValueKey), 1);
    }
    // The sounds are left alone.
    EXPECT_EQ(Mixer(Keys::SFXVolKey), 0);
    EXPECT_EQ(Settings().GetInt(Keys::SFXVolValueKey), 1);
}

TEST_F(PauseMenuPopupTest, SoundsOffSilencesEffectsAndInterfaceUnderOneSwitch) {
    Settings().SetFloat(Keys::SFXDefaultVolKey, -3);
    Settings().SetFloat(Keys::UIDefaultVolKey, -6);
    Make();
    engine.Tick(0.1f);
    // Goes through the toggle rather than the popup, so the subscription made in Make is covered
    // too.
    sfxToggle->SetIsOn(false);
    for (const char* key : {Keys::SFXVolKey, Keys::UIVolKey}) {
        EXPECT_EQ(Mixer(key), -80) << key;
        EXPECT_EQ(Settings().GetFloat(key), -80) << key;
    }
    // The interface level has no switch of its own here: this one value stands for both, while
    // each keeps its own default, -3 and -6, to return to.
    EXPECT_EQ(Settings().GetInt(Keys::SFXVolValueKey, -1), 0);
    EXPECT_EQ(Mixer(Keys::MusicVolKey), 0);

    sfxToggle->SetIsOn(true);
    EXPECT_EQ(Mixer(Keys::SFXVolKey), -3);
    EXPECT_EQ(Mixer(Keys::UIVolKey), -6);
    EXPECT_EQ(Settings().GetFloat(Keys::UIVolKey), -6);
    EXPECT_EQ(Settings().GetInt(Keys::SFXVolValueKey), 1);
}

TEST_F(PauseMenuPopupTest, TheTogglesStartFromTheStoredSwitches) {
    // The two stored switches, whether the popup knows its music toggle, and the toggle positions
    // expected after one frame.
    struct Row {
        int music;
        int sfx;
        bool withMusicToggle;
        bool musicOn;
        bool sfxOn;
    };
    const Row rows[] = {
        {1, 1, true, true, true},
        {0, 1, true, false, true},
        {1, 0, true, true, false},
        {0, 0, true, false, false},
        // Without the music toggle neither is touched.
        {0, 0, false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.music) + std::to_string(row.sfx) +
                     std::to_string(row.withMusicToggle));
        Settings().SetInt(Keys::MusicVolValueKey, row.music);
        Settings().SetInt(Keys::SFXVolValueKey, row.sfx);
        // Each row adds another popup to the same engine without destroying the earlier ones;
        // musicToggle and sfxToggle then point at the newest pair. The settings are written first
        // because the popup reads them in the tick that follows.
        Make(row.withMusicToggle);
        engine.Tick(0.1f);
        EXPECT_EQ(musicToggle->isOn, row.musicOn);
        EXPECT_EQ(sfxToggle->isOn, row.sfxOn);
        // The switches stay where they were stored.
        EXPECT_EQ(Settings().GetInt(Keys::MusicVolValueKey), row.music);
        EXPECT_EQ(Settings().GetInt(Keys::SFXVolValueKey), row.sfx);
    }
}

TEST_F(PauseMenuPopupTest, YesTellsAnalyticsUnmutesTheMusicAndResumesNoOnlyTellsTheScene) {
    auto& popup = Make();
    engine.Tick(0.1f);
    // Passes the same counters that Setup already holds. The counts of exactly 1 below show that a
    // click runs one callback, not the old and the new one together.
    popup.Initialize([this] { ++yesCount; }, [this] { ++noCount; }, false, false);

    noButton->onClick.Raise();
    EXPECT_EQ(noCount, 1);
    // The mute flag and the empty hit list are checked before yes is clicked, since yes changes
    // both.
    EXPECT_TRUE(music->mute);
    EXPECT_TRUE(web.EventHits().empty());

    yesButton->onClick.Raise();
    EXPECT_EQ(yesCount, 1);
    EXPECT_FALSE(music->mute);
    ASSERT_EQ(web.EventHits().size(), 1u);
    EXPECT_EQ(web.EventHits()[0].action, "Pause_Play");

    // Hits accumulate, so the one sent directly lands at index 1, behind the one from the yes
    // button.
    popup.sendAnalytic("Pause_Quit");
    ASSERT_EQ(web.EventHits().size(), 2u);
    EXPECT_EQ(web.EventHits()[1].action, "Pause_Quit");
}

TEST_F(PauseMenuPopupTest, YesWithoutAMusicObjectStillResumes) {
    // The tick below lets the destruction finish before the click. After it the fixture's music
    // pointer dangles and must not be used.
    engine.Destroy(music->Object());
    auto& popup = Make();
    engine.Tick(0.1f);
    popup.OnYesClicked();
    // Initialize is not called in this test, so the count comes from the callback given in Setup.
    EXPECT_EQ(yesCount, 1);
    EXPECT_EQ(web.EventHits().size(), 1u);
}

} // namespace
} // namespace Havlora
