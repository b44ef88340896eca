#pragma once

#include <string>

#include "engine/Forward.h"

namespace Havlora {

// Binds the app's profile factory with the folder of its built-in avatars. The external app-data
// store of the progress must be bound before, since the factory reads each profile's colour from it.
class ProfileFactoryInstaller {
public:
    static constexpr const char* defaultAvatarFolderId = "defaultAvatarFolder";

    explicit ProfileFactoryInstaller(std::string defaultAvatarFolder);

    void InstallBindings(engine::Engine& engine, engine::Container& container) const;

private:
    std::string defaultAvatarFolder_;
};

} // namespace Havlora
