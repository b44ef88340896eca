#pragma once

#include <string>

#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace TovixApp {

class LoadingCircle;

// Counts from 0 to 100 % over loadingTime on its object's text, fills the circle on its object
// or below it alike, and raises endEvent once when it reaches 100 %.
class LoadingText : public engine::Component {
public:
    static constexpr const char* Heading = "Research ...\n";

    // Counts again from 0.
    void Reset();
    // The text for a progress from 0 to 1: the heading, then the percentage with one decimal.
    static std::string Format(float progress);

    bool HasEnded() const { return _end; }

    // Seconds to reach 100 %; 0 or less reaches it at once.
    float loadingTime = 2.0f;
    engine::Event<> endEvent;

protected:
    void Start() override;
    void Update() override;

private:
    engine::ComponentHandle<engine::Text> _text;
    engine::ComponentHandle<LoadingCircle> _loadingCircle;
    float _timer = 0;
    bool _end = false;
};

} // namespace TovixApp
