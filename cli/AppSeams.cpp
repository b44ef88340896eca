#include "cli/AppSeams.h"

namespace TovixCli {

AppSeams AppSeams::Wired() {
    AppSeams seams;
    // The app's scenes (TovixApp::AppScenes::Register) and its screens' animations are wired here.
    return seams;
}

} // namespace TovixCli
