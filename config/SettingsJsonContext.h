// The JSON description of the settings record (settings.json).
#pragma once

#include "config/JsonTypeInfo.h"
#include "config/Settings.h"

class SettingsJsonContext {
public:
    // The one description of settings.json: 34 keys in file order, written owner-only.
    static const JsonTypeInfo<Settings>& get_Settings();
};
