#pragma once

namespace TovixCli {

struct AppSeams;

// What the runner reads of the testers' tools, in builds that hold them: the view "secret" (every
// label of the shown secret menu) and the view "fps" (the frame-rate overlay's text).
class SecretSeams {
public:
    SecretSeams() = delete;

    static void AddTo(AppSeams& seams);
};

} // namespace TovixCli
