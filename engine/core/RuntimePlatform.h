#pragma once

namespace engine {

// The kind of device player the app runs in, as the phone side reports it.
enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };

} // namespace engine
