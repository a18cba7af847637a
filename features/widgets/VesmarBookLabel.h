// VesmarBookLabel: a label of the spellbook's pages whose font follows the interface culture, and
// the spellbook's label maker built on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gumps/IBookLabels.h"
#include "ui/controls/Label.h"

class VesmarBookLabel : public Game::UI::Controls::Label {
public:
    // Unicode fonts 1 and 2 under "pt-BR", else ASCII fonts 6 and 9.
    VesmarBookLabel(const std::u16string& text, bool small, std::int32_t maxWidth);

    // The interface culture's name is "pt-BR".
    static bool get_Unicode();
    static std::uint8_t Font(bool small);
    // 8 for the Unicode fonts, 30 for the ASCII ones.
    static std::uint8_t Cell();

    // The labels of the spellbook window.
    class Labels : public IBookLabels {
    public:
        bool get_Unicode() const override { return VesmarBookLabel::get_Unicode(); }
        std::shared_ptr<Game::UI::Controls::Label> Make(const std::u16string& text, bool small,
                                                        std::int32_t maxWidth) const override;
        std::shared_ptr<Game::UI::Controls::HoveredLabel> Entry(const std::u16string& name) const override;
    };
};
