#pragma once

#include <cstdint>

namespace TovixCore::Analytics {

// What the first-time triggers ask about the current player; bound by the composition over the
// backend connector and the game save.
class IProfileActivity {
public:
    virtual ~IProfileActivity() = default;
    // A current profile is held.
    virtual bool IsConnected() const = 0;
    // Finished games of the current profile over all worlds.
    virtual std::int32_t FinishedGames() const = 0;
};

// The pages of a picture tutorial, as the action trigger reads them.
class ITutorialPages {
public:
    virtual ~ITutorialPages() = default;
    virtual std::int32_t PageCount() const = 0;
    virtual std::int32_t CurrentPage() const = 0; // from 0
};

} // namespace TovixCore::Analytics
