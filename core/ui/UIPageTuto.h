#pragma once

#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace TovixHavlora {

// The texts of one page of the paged help, in the order they are typed out.
class UIPageTuto : public engine::Component {
public:
    std::vector<engine::ComponentHandle<engine::Text>> pageText;
};

} // namespace TovixHavlora
