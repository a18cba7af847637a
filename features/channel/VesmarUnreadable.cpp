// VesmarUnreadable: the warning table of the extension channel.
#include "features/channel/VesmarUnreadable.h"

#include "core/Log.h"

// Maps a sub-command number, and for some numbers a kind, to a fixed warning, which Warn passes to
// the log. The texts are string literals, so the returned view stays valid for the whole run. An
// empty view means that nothing is to be logged, and Warn relies on that.
std::string_view VesmarUnreadable::Text(std::uint16_t sub, std::uint8_t kind) {
    switch (sub) {
    case 0x5241:
        return "Vesmar: an assistant packet (0xBF 0x5241) the client can't read";
    case 0x5242:
        return "Vesmar: a boss packet (0xBF 0x5242) the client can't read";
    case 0x524B:
        return "Vesmar: a map marker packet (0xBF 0x524B) the client can't read";
    case 0x524D:
        return "Vesmar: a message packet (0xBF 0x524D) the client can't read";
    case 0x524E:
        return "Vesmar: a notify packet (0xBF 0x524E) the client can't read";
    case 0x524F:
        return "Vesmar: a pet bar packet (0xBF 0x524F) the client can't read";
    case 0x5250:
        return "Vesmar: a house packet (0xBF 0x5250) the client can't read";
    case 0x5251:
        // Only kind 2 is told apart here; every other value, including the default 0, gets the
        // quest window text.
        return kind == 2 ? "Vesmar: a quest marks packet (0xBF 0x5251) the client can't read"
                         : "Vesmar: a quest window packet (0xBF 0x5251) the client can't read";
    case 0x5254:
        return "Vesmar: a tutorial packet (0xBF 0x5254) the client can't read";
    case 0x5256:
        return "Vesmar: a voice packet (0xBF 0x5256) the client can't read";
    case 0x5257:
        switch (kind) {
        case 1:
            return "Vesmar: a craft window packet (0xBF 0x5257) the client can't read";
        case 2:
            return "Vesmar: a maker's mark packet (0xBF 0x5257) the client can't read";
        case 3:
            return "Vesmar: a craft progress packet (0xBF 0x5257) the client can't read";
        default:
            // Unlike 0x5251 there is no fallback text: a call that leaves kind at 0 gets an empty
            // view, so Warn(0x5257) logs nothing.
            return {};
        }
    case 0x5258:
        return "Vesmar: a skill list packet (0xBF 0x5258) the client can't read";
    case 0x5259:
        return "Vesmar: a store packet (0xBF 0x5259) the client can't read";
    default:
        // Lightning (0x524C) and members (0x5247) drop what they can't read without a word.
        return {};
    }
}

void VesmarUnreadable::Warn(std::uint16_t sub, std::uint8_t kind) {
    const std::string_view text = Text(sub, kind);
    if (!text.empty())
        Log::Warn(text);
}
