// VesmarWindowParts: the product pieces of the windows.
#include "features/widgets/VesmarWindowParts.h"

#include "features/widgets/VesmarClose.h"
#include "features/widgets/VesmarFoldedTab.h"

// Makes the close button and the folded tab behind the IWindowParts interface, so a window can use
// both through the base Control type without knowing their classes. Each call returns a new close
// button.
std::shared_ptr<VesmarWindowParts::Control> VesmarWindowParts::MakeClose(std::int32_t buttonId) {
    return std::make_shared<VesmarClose>(buttonId);
}

std::shared_ptr<VesmarWindowParts::Control> VesmarWindowParts::MakeFoldedTab(std::int32_t buttonId,
                                                                             const std::u16string& caption,
                                                                             const std::u16string& tooltip) {
    return VesmarFoldedTab::Create(buttonId, caption, tooltip);
}
