// The JSON description of the settings record (settings.json).
#pragma once

#include "app/JsonTypeInfo.h"
#include "app/Settings.h"

class SettingsJsonContext {
public:
    // The one description of settings.json: 34 keys in file order, written owner-only.
    static const JsonTypeInfo<Settings>& get_Settings();
};
