// Fuzz target: the hotbar text of a character's profile ("vesmar_hotbar_bars") as the bars are
// read from it.
//
// The contract: no crash, hang or leak; every bar read has 1 to 20 slots in use and 1 to 4 lines,
// nothing past its count, defined kinds and targets and only the three modifier bits; writing the
// bars and reading them back gives the same text again.
#include "features/hotbar/HotbarCodec.h"
#include "support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool open = false;
    const HotbarCodec::Bars bars = HotbarCodec::Read(text, open);
    for (const auto& bar : bars) {
        Fuzz::Require(bar->Count >= 1 && bar->Count <= 20 && bar->Lines >= 1 && bar->Lines <= 4,
                      "a bar's count and lines are clamped");
        for (std::int32_t i = 0; i < HotbarBar::MaxSlots; ++i) {
            const HotbarSlot& slot = bar->Slots[std::size_t(i)];
            Fuzz::Require(i < bar->Count || (slot.get_IsEmpty() && slot.Key.Code == 0),
                          "no slot past the count is read");
            Fuzz::Require(std::int32_t(slot.Kind) >= 0 && std::int32_t(slot.Kind) <= 4, "a defined kind");
            Fuzz::Require(std::int32_t(slot.Target) >= 0 && std::int32_t(slot.Target) <= 2,
                          "a defined target");
            Fuzz::Require((slot.Key.Mods & ~HotbarKey::AllMods) == 0, "only the modifier bits");
        }
    }
    const std::string written = HotbarCodec::Write(bars, open);
    bool again = false;
    Fuzz::Require(HotbarCodec::Write(HotbarCodec::Read(written, again), again) == written,
                  "the written text reads back to itself");
    return 0;
}
