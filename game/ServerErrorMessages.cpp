// ServerErrorMessages: the texts of the one-byte failure codes of the item-move refusal, login
// error, login rejection and character deletion packets.
#include "game/ServerErrorMessages.h"

#include <optional>
#include <string_view>
#include <vector>

#include "base/clilocs/ClilocLoader.h"
#include "core/Utf.h"
#include "base/text/Format.h"
#include "base/text/ResErrorMessages.h"
#include "base/text/ResGeneral.h"

namespace {

// Turns a packet id and a one-byte failure code into text for display. Packets 0x27, 0x82 and 0x85
// look the code up in a table of entries, each a resource text with an optional cliloc number;
// packet 0x53 uses a switch, because two of its codes need arguments. The tables are built once,
// by StaticInit or the first look-up, and keep the resource texts of that moment, while the switch
// fetches its resource texts at each call. Where an entry or case has a cliloc number, the cliloc
// text is preferred and the resource text is the fallback.
struct Entry {
    std::u16string text;
    std::optional<std::int32_t> cliloc; // none: the resource text alone
};

struct Tables {
    std::vector<Entry> pickUp;   // 0x27
    std::vector<Entry> login;    // 0x82
    std::vector<Entry> deletion; // 0x85
};

// The first call builds the tables, and C++ guarantees that this happens once even when threads
// race for it. The reference stays valid until the program ends.
const Tables& Get() {
    static const Tables tables = [] {
        Tables t;
        // An entry's position is the code it answers, so the order must not change: code 2 gives
        // 3000269. Codes 5 to 255 share the fifth entry.
        t.pickUp = {
            {ResErrorMessages::get_YouCanNotPickThatUp(), 3000267},
            {ResErrorMessages::get_ThatIsTooFarAway(), 3000268},
            {ResErrorMessages::get_ThatIsOutOfSight(), 3000269},
            {ResErrorMessages::get_ThatItemDoesNotBelongToYou(), 3000270},
            {ResErrorMessages::get_YouAreAlreadyHoldingAnItem(), 3000271},
        };
        // Codes 4 to 7 have no cliloc number and show their resource text even when a cliloc table
        // is given. Code 8 and all above it give 3000037.
        t.login = {
            {ResErrorMessages::get_IncorrectNamePassword(), 3000007},
            {ResErrorMessages::get_SomeoneIsAlreadyUsingThisAccount(), 3000034},
            {ResErrorMessages::get_YourAccountHasBeenBlocked(), 3000035},
            {ResErrorMessages::get_YourAccountCredentialsAreInvalid(), 3000036},
            {ResErrorMessages::get_CommunicationProblem(), std::nullopt},
            {ResErrorMessages::get_TheIGRConcurrencyLimitHasBeenMet(), std::nullopt},
            {ResErrorMessages::get_TheIGRTimeLimitHasBeenMet(), std::nullopt},
            {ResErrorMessages::get_GeneralIGRAuthenticationFailure(), std::nullopt},
            {ResErrorMessages::get_CouldntConnectToEO(), 3000037},
        };
        // Code 5 and all above it give the last entry, 3000023, so a new entry at the end would
        // also change the text for unlisted codes.
        t.deletion = {
            {ResErrorMessages::get_CharacterPasswordInvalid(), 3000018},
            {ResErrorMessages::get_ThatCharacterDoesNotExist(), 3000019},
            {ResErrorMessages::get_ThatCharacterIsBeingPlayed(), 3000020},
            {ResErrorMessages::get_CharacterIsNotOldEnough(), 3000021},
            {ResErrorMessages::get_CharacterIsQueuedForBackup(), 3000022},
            {ResErrorMessages::get_CouldntCarryOutYourRequest(), 3000023},
        };
        return t;
    }();
    return tables;
}

std::u16string ClilocOr(const ClilocLoader* clilocs, std::int32_t number, std::u16string_view fallback) {
    if (clilocs == nullptr)
        return std::u16string(fallback);
    // The fallback is used in two places: as an argument of the look-up, and again if the look-up
    // still returns no value.
    return clilocs->GetString(number, fallback).value_or(std::u16string(fallback));
}

// A code beyond the table's end uses its last entry.
std::u16string Lookup(const ClilocLoader* clilocs, const std::vector<Entry>& table, std::uint8_t code) {
    // For the five pick-up entries, code 200 becomes min(200, 4) = 4. A table must hold at least
    // one entry, since size() - 1 of an empty one would wrap round to a huge index.
    const Entry& entry = table[std::min<std::size_t>(code, table.size() - 1)];
    return entry.cliloc ? ClilocOr(clilocs, *entry.cliloc, entry.text) : entry.text;
}

} // namespace

// Calling this fixes the language of the table texts early; without it the first table look-up
// does so.
void ServerErrorMessages::StaticInit() {
    Get();
}

std::u16string ServerErrorMessages::GetError(const ClilocLoader* clilocs, std::uint8_t packetId,
                                             std::uint8_t code, std::uint64_t extra) {
    // Only 0x53 passes extra on; the other packets ignore it.
    switch (packetId) {
    case 0x27:
        return Lookup(clilocs, Get().pickUp, code);
    case 0x53:
        return GetLoginError(clilocs, code, extra);
    case 0x82:
        return Lookup(clilocs, Get().login, code);
    case 0x85:
        return Lookup(clilocs, Get().deletion, code);
    default:
        return {};
    }
}

std::u16string ServerErrorMessages::GetLoginError(const ClilocLoader* clilocs, std::uint8_t code,
                                                  std::uint64_t extra) {
    // Codes 0 to 7 prefer a cliloc text, 8 to 10 have a resource text alone, and 13 and 14 take
    // arguments. The rest, 11 and 12 among them, get the unknown-error text with their number.
    switch (code) {
    case 0:
        return ClilocOr(clilocs, 3000007, ResErrorMessages::get_IncorrectPassword());
    case 1:
        return ClilocOr(clilocs, 3000009, ResErrorMessages::get_CharacterDoesNotExist());
    case 2:
        return ClilocOr(clilocs, 3000006, ResErrorMessages::get_CharacterAlreadyExists());
    case 3:
        return ClilocOr(clilocs, 3000016, ResErrorMessages::get_ClientCouldNotAttachToServer());
    case 4:
        return ClilocOr(clilocs, 3000017, ResErrorMessages::get_ClientCouldNotAttachToServer());
    case 5:
        return ClilocOr(clilocs, 3000012, ResErrorMessages::get_AnotherCharacterOnline());
    case 6:
        return ClilocOr(clilocs, 3000013, ResErrorMessages::get_ErrorInSynchronization());
    case 7:
        return ClilocOr(clilocs, 3000005, ResErrorMessages::get_IdleTooLong());
    case 8:
        return ResErrorMessages::get_CouldNotAttachServer();
    case 9:
        return ResErrorMessages::get_CharacterTransferInProgress();
    case 10:
        return ResErrorMessages::get_NameIsInvalid();
    case 13:
    case 14: {
        const std::int32_t number = code == 13 ? 1161061 : 1161062;
        // These two codes have no resource text, so without a table the placeholder for the
        // missing number stands in.
        if (clilocs == nullptr)
            return ClilocLoader::MissingText(number);
        // An extra of 0x0000000500000003 splits into low 3 and high 5, giving the arguments "3",
        // tab, "5". Both halves are unsigned, so a value from 0x80000000 up does not print as
        // negative.
        const auto low = static_cast<std::uint32_t>(extra);
        const auto high = static_cast<std::uint32_t>(extra >> 32);
        const std::u16string arguments = Utf::ToUtf16(std::to_string(low) + "\t" + std::to_string(high));
        return clilocs->Translate(number, arguments);
    }
    default:
        return Format::Composite(ResGeneral::get_UnknownError0(), static_cast<std::int32_t>(code));
    }
}
