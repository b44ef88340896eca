#pragma once

namespace TovixCli {

struct AppSeams;

// What the runner reads of the world map: the view "map" (each island and the map's automatic
// scroll), the view "island" (the zoomed island's mask icons and title) and the tour "islands"
// (each open island zoomed in, shown and zoomed out again with the map's own controls).
class MapSeams {
public:
    MapSeams() = delete;

    static void AddTo(AppSeams& seams);
};

} // namespace TovixCli
