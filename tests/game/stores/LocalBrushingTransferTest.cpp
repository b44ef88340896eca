/*
 * Checks the hand-over of brushings kept on the device to the backend: which local list is chosen,
 * the order of sending, and what stays stored when a send fails. The lists and the flag that
 * chooses between them live in one in-memory preference store, shared by the two helpers given to
 * the transfer. A recording backend takes the brushings and can throw at a chosen one. Each
 * brushing is told apart by its duration, so the tests compare plain lists of numbers.
 */
#include "game/stores/LocalBrushingTransfer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakePictureLoader.h"
#include "bridge/backend/IBackendService.h"
#include "bridge/profiles/Profile.h"
#include "game/stores/InMemoryPrefs.h"
#include "game/stores/LocalProfileSaveUtils.h"
#include "game/stores/ProfilePersistentDataManager.h"

namespace {

using Havlora::Brushing;
using Havlora::LocalBrushingTransfer;

// Records what it is sent; only SendBrushing is expected.
class SentBrushings final : public Havlora::IBackendService {
public:
    void SendBrushing(Havlora::HavloraGames game, Brushing brushing) override {
        // Checked before anything is recorded, so a brushing whose send throws does not appear in
        // `sent`. With failAt 1 the first goes through and the second throws, because one is
        // recorded by then.
        if (static_cast<int>(sent.size()) == failAt) {
            throw std::runtime_error("no connection");
        }
        games.push_back(game);
        sent.push_back(std::move(brushing));
    }

    std::vector<Brushing> sent;
    std::vector<Havlora::HavloraGames> games;
    // Zero-based position in `sent` of the send that throws. As `sent` keeps growing over several
    // transfers, the position counts from the start of the test. -1 matches no size, so nothing
    // throws.
    int failAt = -1;

    void Logout() override { Unexpected(); }
    void SetCurrentProfilePicture(const Uri&) override { Unexpected(); }
    void ManualSync() override { Unexpected(); }
    void RequestUserData() override { Unexpected(); }
    void CreateAccount(const std::string&, const std::string&, std::int32_t) override { Unexpected(); }
    void DeleteCurrentAccount() override { Unexpected(); }
    void CreateProfile(const std::string&, const std::string&, std::int32_t) override { Unexpected(); }
    void RenameProfile(const std::string&, const std::shared_ptr<Havlora::Profile>&) override {
        Unexpected();
    }
    void DeleteProfile(const std::shared_ptr<Havlora::Profile>&) override { Unexpected(); }
    void SetCurrentProfile(std::int64_t) override { Unexpected(); }
    void RequestMagicLink(const std::string&) override { Unexpected(); }
    void LoginWithExplicitMagicLink(const std::string&) override { Unexpected(); }
    void RequestSMSCode(const std::string&) override { Unexpected(); }
    void CreateAccountWithSMS(const std::string&, const std::string&, const std::string&,
                              std::int32_t) override {
        Unexpected();
    }
    void LoginWithSMSCode(const std::string&, const std::string&) override { Unexpected(); }
    // The comma first records the failure, then gives the value the signature needs. The failure
    // does not end the test, so the call still has to return.
    bool HasParentalConsent() override { return Unexpected(), false; }
    bool IsWaitingForParentalConsent() override { return Unexpected(), false; }
    std::vector<Brushing> GetBrushings() override { return Unexpected(), std::vector<Brushing>{}; }

private:
    // Marks the running test as failed without throwing, so the transfer's own error handling
    // cannot hide the call.
    static void Unexpected() { ADD_FAILURE() << "only brushings are sent"; }
};

Brushing Brushed(std::int64_t seconds) {
    Brushing brushing;
    brushing.Duration = seconds;
    return brushing;
}

std::vector<std::int64_t> Durations(const std::vector<Brushing>& brushings) {
    std::vector<std::int64_t> durations;
    for (const auto& brushing : brushings) {
        durations.push_back(brushing.Duration);
    }
    return durations;
}

const std::string localID = std::to_string(Havlora::Profile::LocalProfileID);

class LocalBrushingTransferTest : public ::testing::Test {
protected:
    // The members below are already built when this body runs, so the transfer gets finished
    // services.
    LocalBrushingTransferTest() { transfer.InjectBindings(backend, profileData, localProfileSave); }

    // Reads the stored list back through the manager, which shows what a later transfer would
    // still send.
    std::vector<std::int64_t> Kept(const std::string& id) {
        return Durations(profileData->GetLocalBrushings(id).listLocalBrushing);
    }

    // Declared first because the manager and the profile helper are both built on it. They must
    // share it, or a flag set here would not reach the helper.
    std::shared_ptr<Havlora::InMemoryPrefs> prefs = std::make_shared<Havlora::InMemoryPrefs>();
    std::shared_ptr<SentBrushings> backend = std::make_shared<SentBrushings>();
    std::shared_ptr<Havlora::ProfilePersistentDataManager> profileData =
        std::make_shared<Havlora::ProfilePersistentDataManager>(prefs);
    std::shared_ptr<Havlora::LocalProfileSaveUtils> localProfileSave =
        std::make_shared<Havlora::LocalProfileSaveUtils>(std::make_shared<game_test::FakePictureLoader>(),
                                                         prefs);
    LocalBrushingTransfer transfer;
};

TEST_F(LocalBrushingTransferTest, TheSourceFollowsTheLocalAccountFlag) {
    profileData->AddLocalBrushing(localID, Brushed(100));
    profileData->AddLocalBrushing("offlinedata", Brushed(200));
    // Two entries in this list show that the order of storing is the order of sending.
    profileData->AddLocalBrushing("offlinedata", Brushed(201));

    // "LocalAccount" 0: the offline list is sent, the local profile's stays.
    prefs->SetInt("LocalAccount", 0);
    EXPECT_EQ(LocalBrushingTransfer::LocalBrushingsProfileID(*localProfileSave), "offlinedata");
    transfer.TransferBrushingsFromLocalProfile();
    EXPECT_EQ(Durations(backend->sent), (std::vector<std::int64_t>{200, 201}));
    EXPECT_EQ(backend->games, (std::vector{Havlora::HavloraGames::Tovix, Havlora::HavloraGames::Tovix}));
    // The whole key goes once the list is sent, and not just its entries.
    EXPECT_FALSE(prefs->HasKey("LocalBrushingofflinedata"));
    EXPECT_EQ(Kept(localID), std::vector<std::int64_t>{100});

    // Set: the local profile's list.
    prefs->SetInt("LocalAccount", 1);
    EXPECT_EQ(LocalBrushingTransfer::LocalBrushingsProfileID(*localProfileSave), localID);
    transfer.TransferBrushingsFromLocalProfile();
    // The backend keeps what it got before, so the local profile's 100 comes after 200 and 201.
    EXPECT_EQ(Durations(backend->sent), (std::vector<std::int64_t>{200, 201, 100}));
    EXPECT_FALSE(prefs->HasKey("LocalBrushing" + localID));
}

TEST_F(LocalBrushingTransferTest, AnEmptyOrMissingListSendsNothingAndDropsTheKey) {
    // No key is stored yet, so this call covers the missing list and the next one a stored list
    // without entries.
    transfer.TransferBrushingsFromLocalProfile();
    prefs->SetString("LocalBrushingofflinedata", R"({"listLocalBrushing":[]})");
    transfer.TransferBrushingsFromLocalProfile();
    EXPECT_TRUE(backend->sent.empty());
    EXPECT_FALSE(prefs->HasKey("LocalBrushingofflinedata"));
}

TEST_F(LocalBrushingTransferTest, AThrowingSendKeepsWhatWasNotHandedOver) {
    for (std::int64_t seconds : {100, 101, 102}) {
        profileData->AddLocalBrushing("offlinedata", Brushed(seconds));
    }
    backend->failAt = 0;
    EXPECT_THROW(transfer.TransferBrushingsFromLocalProfile(), std::runtime_error);
    // The first send failed, so nothing was handed over and all three stay in their order.
    EXPECT_EQ(Kept("offlinedata"), (std::vector<std::int64_t>{100, 101, 102}));

    backend->failAt = 1;
    EXPECT_THROW(transfer.TransferBrushingsFromLocalProfile(), std::runtime_error);
    EXPECT_EQ(Durations(backend->sent), std::vector<std::int64_t>{100});
    // The list is shortened to the rest before the exception leaves the transfer: 100 went out,
    // 101 and 102 remain.
    EXPECT_EQ(Kept("offlinedata"), (std::vector<std::int64_t>{101, 102})) << "the one sent is not sent again";

    backend->failAt = -1;
    transfer.TransferBrushingsFromLocalProfile();
    // Over the three attempts each brushing arrives once, and the retry starts at 101.
    EXPECT_EQ(Durations(backend->sent), (std::vector<std::int64_t>{100, 101, 102}));
    EXPECT_FALSE(prefs->HasKey("LocalBrushingofflinedata"));
}

TEST(LocalBrushingTransfer, IsMisuseWithoutItsServices) {
    LocalBrushingTransfer transfer;
    // A transfer used before its services are injected throws instead of quietly sending nothing,
    // and null services are refused at injection.
    EXPECT_THROW(transfer.TransferBrushingsFromLocalProfile(), std::logic_error);
    EXPECT_THROW(transfer.InjectBindings(nullptr, nullptr, nullptr), std::invalid_argument);
}

} // namespace
