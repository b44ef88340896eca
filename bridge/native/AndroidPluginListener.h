#pragma once

#include <string>
#include <string_view>

#include "bridge/native/GenericPluginListener.h"

namespace Havlora {

// Registers the receiver's name with the Java message wrapper.
class AndroidPluginListener : public GenericPluginListener {
public:
    static constexpr std::string_view AndroidPluginName = "com.havlora.vessa.wrapper.VessaMessageWrapper";
    static std::string_view AndroidPackageName() { return AndroidPluginName; }

    // Static "RegisterVessaModuleName"(name) on the wrapper class through the engine's Java
    // bridge; a Java failure is passed on.
    void InitializePlugin(const std::string& name) override;
};

} // namespace Havlora
