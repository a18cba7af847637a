// The assistant window's Buy and sell tab and the buttons of the values and inspector windows:
// empty until those windows come.
#include "assistant/windows/VesmarAssistantGump.h"

std::int32_t VesmarAssistantGump::BuildVendors(std::int32_t top, std::int32_t, std::int32_t) {
    return top + ContentHeight;
}

void VesmarAssistantGump::BuildVendorColumn(bool, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                            std::int32_t, const std::u16string&) {}

std::int32_t VesmarAssistantGump::VendorColumnWidth() const {
    return 0;
}

void VesmarAssistantGump::SelectVendorRow(bool, std::int32_t) {}

void VesmarAssistantGump::VendorButton(std::int32_t) {}

std::u16string VesmarAssistantGump::VendorTargeted(bool, const GameObject*) {
    return {};
}

void VesmarAssistantGump::OpenValues() {}

void VesmarAssistantGump::OpenInspector() {}
