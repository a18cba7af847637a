// VesmarVoiceDevices: choosing a saved device in a list.
#include "features/voice/VesmarVoiceDevices.h"

#include "base/text/StringHelper.h"

namespace {

// Maps a picker index to the caller's own list entry, so the pointer holds only while that vector
// is unchanged.
const VoiceDevice* At(std::int32_t index, const std::vector<VoiceDevice>* devices) {
    // Rejecting 0 keeps the subtraction below from wrapping round; with two devices, 1 and 2 pass
    // and 3 gives null.
    if (!devices || index <= 0 || std::size_t(index) > devices->size())
        return nullptr;
    return &(*devices)[std::size_t(index) - 1];
}

} // namespace

std::int32_t VesmarVoiceDevices::IndexOf(std::string_view savedName,
                                         const std::vector<VoiceDevice>* devices) {
    // An empty name means the default, even if a listed device has an empty name.
    if (savedName.empty() || !devices)
        return 0;
    for (std::size_t i = 0; i < devices->size(); ++i)
        if (StringHelper::EqualsIgnoreAsciiCase((*devices)[i].Name, savedName))
            return std::int32_t(i + 1);
    return 0;
}

std::string VesmarVoiceDevices::IdAt(std::int32_t index, const std::vector<VoiceDevice>* devices) {
    const VoiceDevice* device = At(index, devices);
    return device ? device->Id : std::string();
}

std::string VesmarVoiceDevices::NameAt(std::int32_t index, const std::vector<VoiceDevice>* devices) {
    const VoiceDevice* device = At(index, devices);
    return device ? device->Name : std::string();
}

std::vector<std::string>
VesmarVoiceDevices::Labels(std::string_view defaultLabel, const std::vector<VoiceDevice>* devices,
                           const std::function<std::string(const std::string&)>& formatter) {
    // The default takes slot 0, so the device at position 2 gets label 3, the numbering IndexOf
    // uses; a null list leaves this one label.
    std::vector<std::string> labels{std::string(defaultLabel)};
    if (devices)
        for (const VoiceDevice& device : *devices)
            labels.push_back(formatter ? formatter(device.Name) : device.Name);
    return labels;
}
