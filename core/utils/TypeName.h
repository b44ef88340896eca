#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace TovixCore {

// A demangled type name with every namespace or enclosing-class qualifier dropped:
// "TovixCore::Lamp" reads "Lamp", "std::vector<engine::Color>" reads "vector<Color>".
inline std::string StripQualifiers(std::string_view name) {
    constexpr std::string_view anonymous = "(anonymous namespace)::";
    std::string out;
    std::size_t segmentStart = 0; // where the identifier being copied starts in `out`
    for (std::size_t i = 0; i < name.size();) {
        if (name.substr(i, anonymous.size()) == anonymous) {
            i += anonymous.size();
            continue;
        }
        if (name.substr(i, 2) == "::") {
            out.erase(segmentStart);
            i += 2;
            continue;
        }
        const char c = name[i];
        const bool identifier =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        out.push_back(c);
        if (!identifier) {
            segmentStart = out.size();
        }
        ++i;
    }
    return out;
}

inline std::string DemangledName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled != nullptr ? std::string(demangled.get()) : std::string(type.name());
}

// The short name of T, as shown in log lines.
template <class T>
std::string ShortTypeName() {
    return StripQualifiers(DemangledName(typeid(T)));
}

} // namespace TovixCore
