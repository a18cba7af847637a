// The program settings of the run and their file, settings.json.
#include "config/Settings.h"

#include "config/CRVEnviroment.h"
#include "config/ConfigurationResolver.h"
#include "config/SettingsJsonContext.h"

#include <algorithm>

std::filesystem::path Settings::GetSettingsFilepath() {
    // An empty override would name the program folder itself, which can never
    // be written as a file; it counts as no override.
    if (PathOverride && !PathOverride->empty()) {
        if (PathOverride->is_absolute())
            return *PathOverride;
        return CRVEnviroment::ProgramFolder() / *PathOverride;
    }
    return CRVEnviroment::ProgramFolder() / "settings.json";
}

Settings Settings::ForFile() const {
    Settings copy = *this;
    if (!copy.SaveAccount)
        copy.Username.clear();
    copy.Password.clear();
    // The profiles root comes only from the command line or the managed set-up.
    copy.ProfilesPath.clear();
    return copy;
}

void Settings::Save() const {
    ConfigurationResolver::Save(ForFile(), GetSettingsFilepath(), SettingsJsonContext::get_Settings());
}

std::chrono::milliseconds Settings::ConnectTimeout() const {
    return std::chrono::milliseconds(std::clamp(ConnectTimeoutMs, MinConnectTimeoutMs, MaxConnectTimeoutMs));
}
