/*
 * Stores the last toothbrush as three separate settings keys and reads them back as one record.
 * Both overloads of RegisterUlvoInformation end in the same writes, so the keys are changed
 * together.
 */
#include "bridge/device/UlvoToothbrushInfoSaver.h"

#include "engine/settings/SettingsStore.h"

namespace Havlora {

UlvoToothbrushInfoSaver::UlvoToothbrushInfo
UlvoToothbrushInfoSaver::GetUlvoToothbrushInfo(const engine::SettingsStore& settings) {
    // The success key alone tells whether a record exists. A toothbrush stored with a failed
    // connection has the value 0 there and is still returned, with WasConnect false.
    if (!settings.HasKey(SuccessKey)) {
        return UlvoToothbrushInfo::New();
    }
    UlvoToothbrushInfo info;
    info.Result.Name = settings.GetString(NameKey);
    info.Result.MacAdress = settings.GetString(MacKey);
    info.WasConnect = settings.GetInt(SuccessKey) > 0;
    return info;
}

void UlvoToothbrushInfoSaver::RegisterUlvoInformation(engine::SettingsStore& settings,
                                                      const std::string& name, const std::string& macadress,
                                                      bool connectionState) {
    settings.SetString(NameKey, name);
    settings.SetString(MacKey, macadress);
    // Written even for false, since the reader takes a missing key for no record at all.
    settings.SetInt(SuccessKey, connectionState ? 1 : 0);
    settings.Save();
}

void UlvoToothbrushInfoSaver::RegisterUlvoInformation(engine::SettingsStore& settings,
                                                      const UlvoToothbrushInfo& Infos) {
    RegisterUlvoInformation(settings, Infos.Result.Name, Infos.Result.MacAdress, Infos.WasConnect);
}

} // namespace Havlora
