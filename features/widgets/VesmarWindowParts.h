// VesmarWindowParts: the product's close button and folded tab for the windows below the features.
#pragma once

#include "gumps/IWindowParts.h"

class VesmarWindowParts : public Game::UI::Gumps::IWindowParts {
public:
    std::shared_ptr<Control> MakeClose(std::int32_t buttonId) override;
    std::shared_ptr<Control> MakeFoldedTab(std::int32_t buttonId, const std::u16string& caption,
                                           const std::u16string& tooltip) override;
};
