#pragma once

#include <memory>
#include <string>

namespace Havlora {

class IBackendService;
class IPersistentPrefs;
class LocalProfileSaveUtils;
class ProfilePersistentDataManager;

// Sends the brushings a child made without an account to the backend's current profile.
class LocalBrushingTransfer {
public:
    void InjectBindings(std::shared_ptr<IBackendService> backendService,
                        std::shared_ptr<ProfilePersistentDataManager> profileData,
                        std::shared_ptr<LocalProfileSaveUtils> localProfileSave);

    // The id text offline brushings are kept under, for storing and sending alike: the local
    // profile's id while one is recorded ("LocalAccount" not 0), else "offlinedata".
    static std::string LocalBrushingsProfileID(LocalProfileSaveUtils& localProfileSave);
    static std::string LocalBrushingsProfileID(IPersistentPrefs& prefs);

    // Sends every kept brushing in stored order. A brushing leaves the list only once handed to
    // the backend: when a send throws, that one and the rest stay kept and the error goes on.
    void TransferBrushingsFromLocalProfile();

private:
    std::shared_ptr<IBackendService> backendService_;
    std::shared_ptr<ProfilePersistentDataManager> profileData_;
    std::shared_ptr<LocalProfileSaveUtils> localProfileSave_;
};

} // namespace Havlora
