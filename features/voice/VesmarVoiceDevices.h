// VesmarVoiceDevices: the device pickers over a device list; index 0 is always the system default.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "features/voice/VoiceRecords.h"

class VesmarVoiceDevices {
public:
    // 1 + the position of the first device named so (ignoring case); 0 for none.
    static std::int32_t IndexOf(std::string_view savedName, const std::vector<VoiceDevice>* devices);
    // The id or name at a 1-based index; "" for 0 and anything outside the list.
    static std::string IdAt(std::int32_t index, const std::vector<VoiceDevice>* devices);
    static std::string NameAt(std::int32_t index, const std::vector<VoiceDevice>* devices);
    // The default label, then every device's name (through the formatter when one is given).
    static std::vector<std::string>
    Labels(std::string_view defaultLabel, const std::vector<VoiceDevice>* devices,
           const std::function<std::string(const std::string&)>& formatter = {});
};
