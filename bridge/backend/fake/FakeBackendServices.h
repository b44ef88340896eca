#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/backend/ConnectionRequestType.h"
#include "bridge/backend/INativeBackendServices.h"
#include "bridge/profiles/ProfileFactory.h"
#include "engine/core/Random.h"

namespace engine {
class Engine;
class SceneObject;
} // namespace engine

namespace Havlora::Detail {

// Stands in for the native backend when there is no phone: one made-up account with generated
// profiles in memory. Every request is answered with the real backend's messages, delivered to
// the receiver's object at once, inside the call. Connecting, renaming, deleting a profile and
// setting its picture are answered too, as the real backend answers them: otherwise a start-up
// connection would never complete and the connector would keep a stale profile list.
class FakeBackendServices : public INativeBackendServices {
public:
    FakeBackendServices(std::shared_ptr<ProfileFactory> profileFactory, engine::Engine& engine);

    // The class-wide generator of made-up profiles, seeded from the clock on first use;
    // seeding it makes a run repeatable.
    static engine::Random& Rng();
    static void SeedRandom(std::uint32_t seed) { Rng().Seed(seed); }

    // IBackendService
    void Logout() override {}
    void SetCurrentProfilePicture(const Uri& path) override;
    void ManualSync() override {}
    void RequestUserData() override {}
    void CreateAccount(const std::string& FirstName, const std::string& Email, std::int32_t Age) override;
    void DeleteCurrentAccount() override;
    void CreateProfile(const std::string& FirstName, const std::string& PicturePath,
                       std::int32_t Age) override;
    void RenameProfile(const std::string& newName, const std::shared_ptr<Profile>& profile) override;
    void DeleteProfile(const std::shared_ptr<Profile>& profile) override;
    void SetCurrentProfile(std::int64_t id) override;
    void RequestMagicLink(const std::string& email) override;
    void LoginWithExplicitMagicLink(const std::string& magicLink) override;
    void RequestSMSCode(const std::string& phoneNumber) override;
    void CreateAccountWithSMS(const std::string& firstName, const std::string& phoneNumber,
                              const std::string& verificationCode, std::int32_t age) override;
    void LoginWithSMSCode(const std::string& phoneNumber, const std::string& verificationCode) override;
    bool HasParentalConsent() override { return true; }
    bool IsWaitingForParentalConsent() override { return false; }
    void SendBrushing(HavloraGames, Brushing) override {}
    std::vector<Brushing> GetBrushings() override { return {}; }

    // IExternalAppDataBackend
    void SaveExternalAppData(const std::string& data, const std::shared_ptr<Profile>& profile) override;
    // A profile with nothing saved gets an empty JSON object, kept from then on.
    std::string FetchExternalAppData(const std::shared_ptr<Profile>& profile) override;

    // IPlumbingBackendService
    bool Initialize(const std::string& moduleName) override;
    void TryToConnect() override;
    void TryToLogin(const std::string& email, const std::string& password) override;
    void LoginWithMagicLink() override;
    // Four made-up profiles on first use (the current one first, when held).
    ProfileList FetchProfiles() override;
    std::shared_ptr<Profile> FetchCurrentProfile() override;
    std::optional<std::int64_t> FetchCurrentProfileID() override;

    // ILegacyExternalAppData: inert.
    void SetGameDataApp(const std::string&) override {}
    bool FetchGameDataApp() override { return false; }

private:
    void SendConnectionMessage(ConnectionRequestType type);
    void SendMessageToModule(const std::string& message, const std::string& arg);
    engine::SceneObject* FindModule() const;
    std::shared_ptr<Profile> GenerateFakeProfile();
    static std::int64_t NextID();

    std::shared_ptr<ProfileFactory> profileFactory_;
    engine::Engine& engine_;
    std::map<std::int64_t, std::string> savedData_;
    std::shared_ptr<Profile> profile_;
    std::optional<ProfileList> profiles_;
    std::string moduleName_;
};

} // namespace Havlora::Detail
