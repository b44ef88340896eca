// Arbitrary text as a profile picture's address, as the backend sends it, and as a link address
// of the localization tables. Checks what the avatar framing and the about screen rely on: a
// picture name is one path segment of the address, the framing keys hold it after their fixed
// prefix, and only an absolute https address with a host is ever opened.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Require.h"
#include "app/home/UIAbout.h"
#include "app/home/UIEditAvatar.h"
#include "bridge/pictures/Uri.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string address(reinterpret_cast<const char*>(data), size);

    const std::string name = TovixApp::UIEditAvatar::PictureName(address);
    Require(name.find('/') == std::string::npos, "a picture name is a single segment");
    Require(name.size() <= address.size(), "a picture name comes from its address");
    const std::string x = TovixApp::UIEditAvatar::PositionXKey(-7, address);
    const std::string y = TovixApp::UIEditAvatar::PositionYKey(-7, address);
    Require(x == "positionX_-7_" + name && y == "positionY_-7_" + name, "keys are the prefix and the name");

    if (TovixApp::UIAbout::IsOpenableAddress(address)) {
        const Uri uri(address);
        Require(uri.IsAbsoluteUri() && uri.Scheme() == "https" && !uri.Host().empty(),
                "only https addresses with a host open");
    }
    return 0;
}
