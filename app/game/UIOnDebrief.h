#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {
class DebriefingBrushing;
class ProfilePersistentDataManager;
} // namespace Havlora

namespace TovixApp {

// The debrief panel's hooks: as the panel shows after a game it stores the current profile's
// last-brush date and whether the game was played without parental consent, and sends the game's
// diamonds and quality score. Once per finished game: the panel shown again sends nothing more.
class UIOnDebrief : public engine::Component {
public:
    static constexpr const char* BrushWithoutConsentKey = "brushWithoutConsent";
    static constexpr const char* MaskLayerTag = "MaskLayer";
    static constexpr const char* ScoreEvent = "EndGame_Score";
    static constexpr const char* QualityEvent = "Game_quality";

    // Set in the scene: the view whose score percentage is sent.
    engine::ComponentHandle<Havlora::DebriefingBrushing> infoDebriefing;

    // "dd/mm/yyyy".
    static std::string DateText(std::chrono::year_month_day date);

    struct WrittenKey {
        std::string key;
        std::string value;
    };
    struct SentEvent {
        std::string name;
        std::string label;
        std::string data;
    };

    // Whether this panel has recorded its game, and what it wrote and sent then.
    bool Recorded() const { return recorded_; }
    const std::vector<WrittenKey>& WrittenKeys() const { return written_; }
    const std::vector<SentEvent>& SentEvents() const { return sent_; }

    // Bound in the scene: removes the masks placed on the face.
    void destroyAllMasks();
    // Bound in the scene; does nothing.
    void sendActionPhoto() {}

protected:
    void OnEnable() override;

private:
    Havlora::ProfilePersistentDataManager& playerPrefs();
    void Record();

    std::shared_ptr<Havlora::ProfilePersistentDataManager> playerPrefs_;
    bool recorded_ = false;
    std::vector<WrittenKey> written_;
    std::vector<SentEvent> sent_;
};

} // namespace TovixApp
