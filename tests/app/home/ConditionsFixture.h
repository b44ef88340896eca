#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/backend/ConnectorFixture.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/HavloraBackendConnectorReceiver.h"
#include "bridge/backend/ScriptedBackend.h"
#include "bridge/profiles/ProfileFactory.h"
#include "engine/ui/Button.h"
#include "game/progress/ResourcesBankFixture.h"
#include "game/stores/FakePictureLoader.h"

namespace conditions_test {

using namespace Havlora::ResourcesBankFixture;
namespace ItemConfigFixture = Havlora::ItemConfigFixture;
using Lines = std::vector<std::string>;

// The scripted backend with the account's parental consent set by the test.
class ConsentBackend : public backend_test::ScriptedBackend {
public:
    using ScriptedBackend::ScriptedBackend;
    bool HasParentalConsent() override {
        calls.push_back("HasParentalConsent");
        return consent;
    }
    bool IsWaitingForParentalConsent() override {
        calls.push_back("IsWaitingForParentalConsent");
        return waiting;
    }
    bool consent = true;
    bool waiting = false;
};

// Lets the facade read whichever connector the case made last.
class ConnectorRelay final : public Havlora::IConnectionStatus, public Havlora::IProfilesProvider {
public:
    bool HasProfile() const override { return to != nullptr && to->HasProfile(); }
    bool IsProfileLocal() const override { return to != nullptr && to->IsProfileLocal(); }
    bool IsProfileRemote() const override { return to != nullptr && to->IsProfileRemote(); }
    std::shared_ptr<Havlora::Profile> CurrentProfile() const override {
        return to != nullptr ? to->CurrentProfile() : nullptr;
    }
    std::optional<Havlora::ProfileList> Profiles() const override {
        return to != nullptr ? to->Profiles() : std::nullopt;
    }

    std::shared_ptr<HavloraBackendConnector> to;
};

// Who the connector holds: nobody before any list, nobody after a logout (an empty list), the
// on-device profile, or an account's child (id 1001).
enum class Held { None, NoAccount, Local, Remote };

inline const char* Describe(Held held) {
    switch (held) {
    case Held::None:
        return "no profile";
    case Held::NoAccount:
        return "empty list";
    case Held::Local:
        return "local";
    case Held::Remote:
        return "remote";
    }
    return "?";
}

// The app's backend connector, remade by each Hold over a scripted backend, and the game-save
// facade over the real stores reading that connector.
class ConditionsTest : public BankTest {
protected:
    ConditionsTest() {
        connectionStatus = relay;
        profilesProvider = relay;
        receiver =
            &engine.CreateObject("BackendReceiver").AddComponent<Havlora::HavloraBackendConnectorReceiver>();
        bank = &Make(ItemConfigFixture::ThreeWorlds(), ItemConfigFixture::Content({"m1"}));
        Hold(Held::None);
    }

    // A new connector (the app's instance from now on) holding that profile; its calls and
    // events so far forgotten.
    void Hold(Held held, bool consent = true, bool waiting = false) {
        native = std::make_shared<ConsentBackend>(engine, factory);
        native->answersLogout = true;
        real = std::make_shared<HavloraBackendConnector>(factory, native, log.logger);
        relay->to = real;
        receiver->InjectBindings(real);
        if (held == Held::Local) {
            real->CreateLocalProfile("Ada", "6");
        } else if (held != Held::None) {
            real->CreateAccount("Ada", "ada@example.test", 34);
            engine.Tick(0.1f);
            if (held == Held::NoAccount) {
                real->Logout();
            }
        }
        native->consent = consent;
        native->waiting = waiting;
        native->calls.clear();
        events.emplace(*real);
    }

    // The current profile's save with that many finished games and, when asked, a won mask of
    // the first world and a bought one of the shop.
    void Save(std::int32_t games, bool levelMask = false, bool shopMask = false) {
        Havlora::GameData data = bank->LoadForCurrentProfile();
        for (auto& level : data.Levels) {
            level.NbFinishedGame = 0;
        }
        data.Levels.at(1).NbFinishedGame = games;
        auto& first = data.Levels.at(0);
        first.AvailableMasks = levelMask ? ItemConfigFixture::Ids{"a1"} : ItemConfigFixture::Ids{};
        first.UnavailableMasks =
            levelMask ? ItemConfigFixture::Ids{"a2"} : ItemConfigFixture::Ids{"a1", "a2"};
        auto& shop = data.shopItems.at(0);
        shop.AvailableMasks = shopMask ? ItemConfigFixture::Ids{"m1"} : ItemConfigFixture::Ids{};
        shop.UnavailableMasks = shopMask ? ItemConfigFixture::Ids{} : ItemConfigFixture::Ids{"m1"};
        bank->SaveForCurrentProfile(data);
    }

    // Writes the event's name to the trace each time it is raised.
    void Hear(engine::Event<>& event, std::string name) {
        heard.push_back(event.Connect([this, name] { trace.push_back(name); }));
    }
    // What was raised since the last call.
    Lines Take() { return std::exchange(trace, {}); }

    // A new active object with a button (unless told otherwise) and the component.
    template <class T>
    T& Place(const std::string& name, bool withButton = true) {
        auto& object = engine.CreateObject(name);
        if (withButton) {
            button = &object.AddComponent<engine::Button>();
        }
        return object.AddComponent<T>();
    }

    std::shared_ptr<Havlora::ProfileFactory> factory =
        std::make_shared<Havlora::ProfileFactory>(std::make_shared<game_test::FakePictureLoader>());
    std::shared_ptr<ConnectorRelay> relay = std::make_shared<ConnectorRelay>();
    std::shared_ptr<ConsentBackend> native;
    std::shared_ptr<HavloraBackendConnector> real;
    std::optional<backend_test::EventRecorder> events;
    Havlora::HavloraBackendConnectorReceiver* receiver = nullptr;
    Havlora::ResourcesBank* bank = nullptr;
    engine::Button* button = nullptr;
    Lines trace;
    std::vector<engine::Subscription> heard;
};

} // namespace conditions_test
