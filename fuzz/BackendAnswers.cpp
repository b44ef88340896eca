// Feeds arbitrary backend answers to the connector's receiver as the phone delivers them, over
// the Android backend services and the simulated phone's backend, with a signed-in account so
// that disconnecting answers have profiles to clear. The input is lines: one starting with 'F' is
// an "OnConnectionFailed" answer carrying the rest of the line, any other an "OnConnectionSuccess"
// answer carrying all but its first byte; an empty line ends a frame. Each input gets a game of
// its own, so a saved crash reproduces alone.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AbortOnEngineError.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/HavloraBackendConnectorReceiver.h"
#include "bridge/backend/android/AndroidBackendServices.h"
#include "bridge/pictures/IPictureLoader.h"
#include "bridge/profiles/Profile.h"
#include "bridge/profiles/ProfileFactory.h"
#include "core/logging/Logger.h"
#include "engine/Engine.h"
#include "engine/core/Subscription.h"
#include "platform/phone/SimulatedPhone.h"

namespace {

constexpr const char* receiverName = "BackendReceiver";
constexpr int maxLines = 16;

// Loads nothing: the answers are under test, not the avatars.
class NoPictures : public IPictureLoader {
public:
    void LoadPicture(const std::optional<Uri>&, PictureType, PictureCallback, bool) override {}
    void LoadPicture(const std::shared_ptr<Picture>&, bool) override {}
    Uri GetPathRelativeToStorage(const Uri& absoluteUri) const override { return absoluteUri; }
    Uri GetAbsolutePathFromStorage(const Uri& relativeUri) const override { return relativeUri; }
};

struct Harness {
    Harness() {
        subscriptions.push_back(AbortOnEngineError(engine));
        connector->SetMediaWrapper({[this] { return loader; }, [] {}});
        engine.CreateObject(receiverName)
            .AddComponent<Havlora::HavloraBackendConnectorReceiver>()
            .InjectBindings(connector);
        auto count = [this](auto&&...) { ++heard; };
        for (auto sink :
             {connector->OnConnection(), connector->OnActualConnection(), connector->OnAccountCreated(),
              connector->OnAccountDeleted(), connector->OnProfileCreated(), connector->OnProfileDeleted(),
              connector->OnLogout(), connector->OnMagicLinkSent(), connector->OnConnectedFromMagicLink(),
              connector->OnAccountCreatedWithSMS(), connector->OnConnectedWithSMS(),
              connector->OnSMSCodeSent()}) {
            subscriptions.push_back(sink.Connect(count));
        }
        subscriptions.push_back(connector->OnConnectionFailure().Connect(count));
        connector->CreateAccount("Ada", "ada@example.test", 34);
        engine.Run(2, 0.1f);
        connector->CreateProfile("Ben", 6);
        engine.Run(2, 0.1f);
    }

    void Answer(const char* method, std::string payload) {
        engine.Inbox().Post({receiverName, method, std::move(payload)});
    }

    // Reads what the answers left, so the sanitizers see it.
    void Inspect() {
        if (const auto profiles = connector->Profiles()) {
            for (const auto& profile : *profiles) {
                heard += static_cast<int>(profile->Name().size());
            }
        }
        if (const auto current = connector->CurrentProfile()) {
            heard += static_cast<int>(current->ID() & 0xff);
        }
    }

    engine::Engine engine;
    platform::SimulatedPhone phone{engine};
    std::shared_ptr<Havlora::Logger> logger = std::make_shared<Havlora::Logger>(100);
    std::shared_ptr<NoPictures> loader = std::make_shared<NoPictures>();
    std::shared_ptr<Havlora::ProfileFactory> factory = std::make_shared<Havlora::ProfileFactory>(loader);
    std::shared_ptr<HavloraBackendConnector> connector = std::make_shared<HavloraBackendConnector>(
        factory, std::make_shared<Havlora::Detail::AndroidBackendServices>(factory, logger, engine), logger);
    int heard = 0;
    std::vector<engine::Subscription> subscriptions;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Harness harness;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (int line = 0; line < maxLines && !rest.empty(); ++line) {
        const std::size_t newline = rest.find('\n');
        const std::string_view answer = rest.substr(0, newline);
        rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
        if (answer.empty()) {
            harness.engine.Tick(0.1f);
        } else if (answer.front() == 'F') {
            harness.Answer(Havlora::HavloraBackendConnectorReceiver::OnConnectionFailedMessage,
                           std::string(answer.substr(1)));
        } else {
            harness.Answer(Havlora::HavloraBackendConnectorReceiver::OnConnectionSuccessMessage,
                           std::string(answer.substr(1)));
        }
    }
    harness.engine.Tick(0.1f);
    harness.Inspect();
    return 0;
}
