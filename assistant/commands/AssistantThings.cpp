// AssistantHost: things and their words, the searches of containers, the ground and the creatures
// around the player, counting, the kept names with their stored form, timers and the ignore list.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "assistant/commands/AssistantHost.h"
#include "assistant/commands/AssistantValues.h"
#include "assistant/script/ScriptError.h"
#include "config/Profile.h"
#include "core/Utf.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/TargetManager.h"

namespace {

constexpr std::uint16_t NoticeHue = 946;
constexpr std::uint8_t BackpackLayer = 21;
constexpr std::uint8_t BankLayer = 29;
constexpr std::uint8_t RightHandLayer = 1;
constexpr std::uint8_t LeftHandLayer = 2;

// Gives 0 both without a player and with nothing on the layer, which callers treat as no thing.
std::uint32_t Worn(const World& world, std::uint8_t layer) {
    const Item* item = world.Player ? world.Player->FindItemByLayer(layer) : nullptr;
    return item ? item->Serial : 0;
}

// A negative hue stands for any hue, while 0 is a real hue and matches only items of hue 0.
bool Matches(const Item& item, std::int32_t graphic, std::int32_t hue) {
    return item.Graphic == graphic && (hue < 0 || item.Hue == hue);
}

// The contents of a holder in depth-first order, each item before what it holds. `descend` says
// whether an item's contents are visited; `visit` returns true to stop. The step bound keeps a
// damaged tree from looping.
template <class Descend, class Visit>
void WalkContents(const World& world, const Entity& holder, Descend descend, Visit visit) {
    // Each turn handles one node, so this is enough to reach everything when each linked item is
    // also in world.Items.
    std::size_t steps = world.Items.size() + 1;
    std::vector<const LinkedObject*> pending;
    if (holder.FirstChild)
        pending.push_back(holder.FirstChild);
    while (!pending.empty() && steps-- > 0) {
        const LinkedObject* node = pending.back();
        pending.pop_back();
        // The sibling goes on the stack before the child, so the child comes off first. If A holds
        // B and is followed by C, the order is A, B, C. Doing this before the checks below also
        // means that a destroyed item does not cut off those linked after it.
        if (node->Next)
            pending.push_back(node->Next);
        const auto* item = dynamic_cast<const Item*>(node);
        if (!item || item->IsDestroyed)
            continue;
        if (visit(*item))
            return;
        if (item->FirstChild && descend(*item))
            pending.push_back(item->FirstChild);
    }
}

std::u16string Quoted(const std::u16string& name) {
    return u"\"" + name + u"\"";
}

} // namespace

// The words that cannot be used as alias names, compared without regard to case. They match the
// words Resolve knows, plus "ground", which is a place for Find and has no serial.
bool AssistantHost::IsBuiltIn(std::u16string_view name) {
    static constexpr std::u16string_view words[] = {u"self",      u"last",       u"bank",      u"found",
                                                    u"ground",    u"backpack",   u"lefthand",  u"routeend",
                                                    u"righthand", u"lastobject", u"lasttarget"};
    const std::u16string lower = ScriptText::Lower(name);
    return std::find(std::begin(words), std::end(words), lower) != std::end(words);
}

// Turns a number or a word into a serial, with 0 for a known word that has no thing now. An
// unknown word throws instead, so a mistyped name does not pass for an absent thing.
std::uint32_t AssistantHost::Resolve(const ScriptValue& value) const {
    if (!value.Text) {
        // NaN would pass through clamp unchanged, and converting it to an integer is undefined.
        if (std::isnan(value.Number))
            return 0;
        // The clamp keeps the conversion in range: -5 becomes 0 and 5000000000 becomes 4294967295.
        // A fraction is cut off, so 12.9 is 12.
        return static_cast<std::uint32_t>(std::clamp(value.Number, 0.0, 4294967295.0));
    }
    const std::u16string word = ScriptText::Lower(*value.Text);
    if (word == u"self")
        return GameWorld.Player ? GameWorld.Player->Serial : 0;
    if (word == u"last" || word == u"lasttarget") {
        const TargetManager* targets = GameWorld.TargetManager.get();
        const std::uint32_t last = targets ? targets->LastTargetInfo.Serial : 0;
        // A last target with the top bit set, such as 0x80000000, is negative when read as signed
        // and counts as none.
        return std::int32_t(last) > 0 ? last : 0;
    }
    if (word == u"lastobject")
        return GameWorld.LastObject;
    if (word == u"backpack")
        return Worn(GameWorld, BackpackLayer);
    if (word == u"bank")
        return Worn(GameWorld, BankLayer);
    if (word == u"righthand")
        return Worn(GameWorld, RightHandLayer);
    if (word == u"lefthand")
        return Worn(GameWorld, LeftHandLayer);
    if (word == u"found")
        return Found;
    if (word == u"routeend")
        return RouteEnd;
    // Kept names come after the built-in words, so an entry called "self" in a profile would not
    // replace the player. The serial is returned whether or not the thing is still in the world.
    if (const KeptName* kept = FindKeptName(*value.Text))
        return kept->Serial;
    throw ScriptError(u"there is no name " + Quoted(*value.Text) + u" (setalias makes one)",
                      u"não existe o nome " + Quoted(*value.Text) + u" (setalias cria um)");
}

// Reads graphic, hue, place and ground range in that order, beginning at `first`. A missing hue
// means any hue, and a missing place means the backpack.
Item* AssistantHost::Find(const Args& args, std::size_t first) const {
    const std::int32_t graphic = Whole(args.at(first));
    const std::int32_t hue = args.size() > first + 1 ? Whole(args[first + 1]) : -1;
    const ScriptValue* where = args.size() > first + 2 ? &args[first + 2] : nullptr;
    // Has to be tested before Resolve, which knows no such word and would throw.
    if (where && where->Text && ScriptText::Lower(*where->Text) == u"ground")
        return FindOnGround(graphic, hue, args.size() > first + 3 ? Whole(args[first + 3]) : GroundRange);
    const std::uint32_t container = where ? Resolve(*where) : Resolve(ScriptValue::Of(u"backpack"));
    return container == 0 ? nullptr : FindIn(container, graphic, hue, 0);
}

// Returns the first match in the walk's order. The item with the serial `skip` is neither returned
// nor searched inside; Find passes 0 to leave nothing out.
Item* AssistantHost::FindIn(std::uint32_t container, std::int32_t graphic, std::int32_t hue,
                            std::uint32_t skip) const {
    const Entity* holder = GameWorld.Get(container);
    if (!holder)
        return nullptr;
    const Item* found = nullptr;
    WalkContents(
        GameWorld, *holder, [skip](const Item& item) { return item.Serial != skip; },
        [&](const Item& item) {
            // The ignore list applies to the item itself. What an ignored container holds is still
            // searched.
            if (item.Serial != skip && Matches(item, graphic, hue) && !Ignored.contains(item.Serial))
                found = &item;
            return found != nullptr;
        });
    return const_cast<Item*>(found);
}

// Unlike FindIn, this picks the nearest match within `range`, the limit included.
Item* AssistantHost::FindOnGround(std::int32_t graphic, std::int32_t hue, std::int32_t range) const {
    Item* nearest = nullptr;
    std::int32_t best = 0;
    for (const auto& [serial, item] : GameWorld.Items) {
        if (!item || item->IsDestroyed || !item->OnGround() || !Matches(*item, graphic, hue) ||
            Ignored.contains(serial))
            continue;
        const std::int32_t distance = item->get_Distance();
        // The strict comparison leaves a tie with the item met first.
        if (distance <= range && (!nearest || distance < best)) {
            nearest = item.get();
            best = distance;
        }
    }
    return nearest;
}

ScriptValue AssistantHost::FindType(const Args& args) {
    const Item* item = Find(args, 0);
    // Written on a miss as well, so the word "found" then gives 0 and not the thing of an earlier
    // search.
    Found = item ? item->Serial : 0;
    return ScriptValue::Truth(Found != 0);
}

ScriptValue AssistantHost::FindMobile(const Args& args) {
    const std::int32_t body = Whole(args[0]);
    // A negative range counts as 0.
    const std::int32_t range = args.size() > 1 ? std::max(Whole(args[1]), 0) : MobileRange;
    const std::uint32_t self = GameWorld.Player ? GameWorld.Player->Serial : 0;
    const Mobile* nearest = nullptr;
    std::int32_t best = 0;
    for (const auto& [serial, mobile] : GameWorld.Mobiles) {
        // The player is in Mobiles too and is passed over, even when the body matches.
        if (!mobile || serial == self || mobile->IsDestroyed || mobile->Graphic != body ||
            Ignored.contains(serial))
            continue;
        const std::int32_t distance = mobile->get_Distance();
        if (distance <= range && (!nearest || distance < best)) {
            nearest = mobile.get();
            best = distance;
        }
    }
    Found = nearest ? nearest->Serial : 0;
    return ScriptValue::Truth(Found != 0);
}

// Takes the same graphic, hue and container as Find, backpack by default, but has no ground
// search.
double AssistantHost::Count(const Args& args) const {
    const std::int32_t graphic = Whole(args[0]);
    const std::int32_t hue = args.size() > 1 ? Whole(args[1]) : -1;
    const std::uint32_t container =
        args.size() > 2 ? Resolve(args[2]) : Resolve(ScriptValue::Of(u"backpack"));
    return container == 0 ? 0 : CountIn(container, graphic, hue);
}

// Adds up amounts through all nested containers. The ignore list is not consulted, so ignored
// items count here although FindIn passes them over.
double AssistantHost::CountIn(std::uint32_t container, std::int32_t graphic, std::int32_t hue) const {
    const Entity* holder = GameWorld.Get(container);
    if (!holder)
        return 0;
    double total = 0;
    WalkContents(
        GameWorld, *holder, [](const Item&) { return true; },
        [&](const Item& item) {
            // An amount of 0 still counts as one item: stacks of 50 and 0 give 51.
            if (Matches(item, graphic, hue))
                total += std::max<std::uint16_t>(item.Amount, 1);
            return false;
        });
    return total;
}

ScriptValue AssistantHost::FindAlias(const ScriptValue& value) const {
    // A text that is neither a kept name nor a thing word reads 0 without an error; "ground" is
    // reserved but names no thing.
    const bool resolves = !value.Text || FindKeptName(*value.Text) ||
                          (IsBuiltIn(*value.Text) && ScriptText::Lower(*value.Text) != u"ground");
    // Resolve is called only for values it can answer, since it throws on any other text.
    const std::uint32_t serial = resolves ? Resolve(value) : 0;
    // A kept name whose thing is not in the world now reads false.
    return ScriptValue::Truth(serial != 0 && GameWorld.Get(serial) != nullptr);
}

// The check shared by SetAlias and KeepAlias, so scripts and other callers are refused the same
// names.
std::u16string AssistantHost::NewAliasName(const ScriptValue& value) {
    std::u16string name = Name(value);
    if (IsBuiltIn(name))
        throw ScriptError(Quoted(name) + u" is a name of the assistant's own",
                          Quoted(name) + u" é um nome do próprio assistente");
    return name;
}

// With a second argument the name is stored at once, and a serial of 0 lets it go. Without one the
// player is asked with a target cursor, and the command returns Retry until that cursor has been
// answered or is gone.
ScriptStep AssistantHost::SetAlias(const Args& args) {
    const std::u16string name = NewAliasName(args[0]);
    if (args.size() > 1) {
        StoreAlias(name, Resolve(args[1]));
        return ScriptStep::Done;
    }
    TargetManager* targets = GameWorld.TargetManager.get();
    if (!targets)
        return ScriptStep::Done;
    // Set on an earlier call, this says the cursor was already raised and only its outcome is
    // awaited.
    if (PendingAlias) {
        if (AliasAnswered) {
            // An answer of 0 means something without a serial was picked. It is not stored,
            // because StoreAlias would take it as a wish to remove the name.
            if (AliasAnswer != 0)
                StoreAlias(name, AliasAnswer);
        } else if (targets->IsTargeting && targets->TargetingState == TargetingKind::Callback) {
            // A callback cursor is still up, so the wait goes on. If it was closed or another kind
            // took its place, the command ends below with the name unchanged.
            return ScriptStep::Retry;
        }
        PendingAlias.reset();
        return ScriptStep::Done;
    }
    // Another cursor is already up, and raising this one would replace it.
    if (targets->IsTargeting)
        return ScriptStep::Retry;
    // The old answer is cleared before the cursor is raised, so it cannot be taken for the new
    // one.
    PendingAlias = name;
    AliasAnswered = false;
    AliasAnswer = 0;
    GameActions::Print(GameWorld,
                       Portuguese ? u"Assistente: escolha o alvo de " + Quoted(name) + u"."
                                  : u"Assistant: target " + Quoted(name) + u".",
                       NoticeHue, 1, 3, true);
    // The target manager may keep the callback longer than this host lives. Once alive_ has
    // expired, `this` must not be touched, so the callback checks that first.
    std::weak_ptr<int> alive = alive_;
    targets->SetTargeting([this, alive](GameObject* picked) {
        if (alive.expired())
            return;
        // The cast gives null for no object and for one that is not an Entity; both are recorded
        // as 0.
        const auto* entity = dynamic_cast<const Entity*>(picked);
        AliasAnswered = true;
        AliasAnswer = entity ? entity->Serial : 0;
    });
    return ScriptStep::Retry;
}

// The pointer leads into Aliases and holds only until that vector changes.
const AssistantHost::KeptName* AssistantHost::FindKeptName(std::u16string_view name) const {
    const auto found = aliasIndex_.find(ScriptText::Key(name));
    return found == aliasIndex_.end() ? nullptr : &Aliases[found->second];
}

// aliasIndex_ gives each key its position in Aliases, so every change here must keep the two in
// step. A serial of 0 removes the name.
void AssistantHost::StoreAlias(const std::u16string& name, std::uint32_t serial) {
    const std::u16string key = ScriptText::Key(name);
    const auto found = aliasIndex_.find(key);
    if (serial != 0) {
        if (found != aliasIndex_.end()) {
            // The name is replaced along with the serial, so the latest spelling is kept while the
            // position stays.
            Aliases[found->second] = {name, serial};
        } else {
            // The limit stops only new names; a known one can still be changed when the table is
            // full. It throws before either container is touched.
            if (Aliases.size() >= MaxAliases)
                throw ScriptError(u"too many names (at most 64; unsetalias lets one go)",
                                  u"nomes demais (no máximo 64; unsetalias solta um)");
            // The size before the push is the position the new entry will get, so the index is
            // filled first.
            aliasIndex_.emplace(key, Aliases.size());
            Aliases.push_back({name, serial});
        }
    } else if (found != aliasIndex_.end()) {
        // Read before the erase, which makes the iterator invalid.
        const std::size_t at = found->second;
        aliasIndex_.erase(found);
        Aliases.erase(Aliases.begin() + std::ptrdiff_t(at));
        // Entries behind the removed one moved down by one: with position 1 gone, 2 becomes 1 and
        // 3 becomes 2. Without this the later names would find the wrong serials.
        for (auto& [other, place] : aliasIndex_)
            if (place > at)
                --place;
    }
    if (profile_)
        profile_->VesmarAssistantAliases = Utf::ToUtf8(SaveAliases(Aliases));
}

// Lets a caller outside a script store a name: the ScriptError comes back as text in the chosen
// language, and nullopt means it worked.
std::optional<std::u16string> AssistantHost::KeepAlias(const std::u16string& name, std::uint32_t serial,
                                                       bool portuguese) {
    try {
        StoreAlias(NewAliasName(ScriptValue::Of(name)), serial);
        return std::nullopt;
    } catch (const ScriptError& error) {
        return error.Text(portuguese);
    }
}

// Reads entries of the form name=hex, parted by semicolons. A malformed piece is skipped and the
// others are still read.
std::vector<std::pair<std::u16string, std::uint32_t>> AssistantHost::ParseAliases(std::u16string_view text) {
    std::vector<std::pair<std::u16string, std::uint32_t>> entries;
    std::size_t start = 0;
    // The last piece sets `start` to one past the size, which ends the loop. An empty text makes
    // one pass over an empty piece, which is skipped.
    while (start <= text.size()) {
        std::size_t end = text.find(u';', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        const std::u16string_view piece = text.substr(start, end - start);
        start = end + 1;
        // Split at the first equals sign. In "a=b=1" the number part is "b=1", which is not
        // hexadecimal, so the piece is dropped.
        const std::size_t equals = piece.find(u'=');
        if (equals == std::u16string_view::npos || equals == 0)
            continue;
        const std::u16string name = ScriptText::Trim(piece.substr(0, equals));
        const std::u16string hex = ScriptText::Trim(piece.substr(equals + 1));
        if (name.empty() || hex.empty())
            continue;
        std::uint32_t serial = 0;
        bool reads = true;
        for (const char16_t c : hex) {
            const std::int32_t digit = c >= u'0' && c <= u'9'   ? c - u'0'
                                       : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                       : c >= u'a' && c <= u'f' ? c - u'a' + 10
                                                                : -1;
            // Checked before the shift, as 0x0FFFFFFF is the largest value that can move up four
            // bits without losing any. FFFFFFFF therefore reads, and a ninth digit after it is
            // refused.
            if (digit < 0 || serial > 0x0FFFFFFFu) {
                reads = false;
                break;
            }
            serial = serial << 4 | std::uint32_t(digit);
        }
        if (reads && serial != 0)
            entries.emplace_back(name, serial);
    }
    return entries;
}

// Expects Aliases and aliasIndex_ to agree, as UseProfile leaves them. If a name comes twice, the
// later serial wins in the earlier place. Nothing is written back to the profile.
void AssistantHost::LoadAliases(std::u16string_view text) {
    for (auto& [name, serial] : ParseAliases(text)) {
        const std::u16string key = ScriptText::Key(name);
        if (const auto found = aliasIndex_.find(key); found != aliasIndex_.end()) {
            Aliases[found->second] = {std::move(name), serial};
        } else {
            aliasIndex_.emplace(key, Aliases.size());
            Aliases.push_back({std::move(name), serial});
        }
    }
}

// The reverse of ParseAliases. The serial has no prefix and no padding, so 0x1A is stored as "1A".
std::u16string AssistantHost::SaveAliases(const std::vector<KeptName>& table) {
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    std::u16string text;
    for (const KeptName& kept : table) {
        if (!text.empty())
            text += u';';
        text += kept.Name;
        text += u'=';
        std::u16string hex;
        for (std::uint32_t serial = kept.Serial; serial != 0; serial >>= 4)
            hex.insert(hex.begin(), digits[serial & 0xF]);
        text += hex.empty() ? u"0" : hex;
    }
    return text;
}

// The old names and routes go first, so nothing from one profile reaches the next, and a null
// profile leaves both empty. Timers, the ignore list and the run's remembered routes are not
// touched.
void AssistantHost::UseProfile(std::shared_ptr<Profile> profile) {
    profile_ = std::move(profile);
    Aliases.clear();
    aliasIndex_.clear();
    Routes = AssistantRoutes();
    if (profile_) {
        LoadAliases(Utf::ToUtf16(profile_->VesmarAssistantAliases));
        Routes = AssistantRoutes::Load(Utf::ToUtf16(profile_->VesmarAssistantRoutes));
    }
}

void AssistantHost::SetTimer(const std::u16string& name, std::int64_t ms) {
    const std::u16string key = ScriptText::Key(name);
    const auto timer = Timers.find(key);
    // Only a new name is refused at the limit; an existing timer can still be set again.
    if (timer == Timers.end() && Timers.size() >= MaxTimers)
        throw ScriptError(u"too many timers (at most 64)", u"timers demais (no máximo 64)");
    // Stores the moment at which the timer would have read 0. Setting 5000 when the clock is at
    // 20000 keeps 15000, so it reads 5000 now and 6000 a thousand later.
    Timers[key] = {name, get_Now() - ms};
}

// Ignored answers lookups and IgnoredOrder remembers the age, so both must hold the same serials.
// Ignoring a serial again changes nothing, not even its place in the order.
void AssistantHost::Ignore(std::uint32_t serial) {
    if (serial == 0 || !Ignored.insert(serial).second)
        return;
    IgnoredOrder.push_back(serial);
    // Past the limit the oldest serial is let go, and searches can find that thing again.
    while (IgnoredOrder.size() > MaxIgnored) {
        Ignored.erase(IgnoredOrder.front());
        IgnoredOrder.pop_front();
    }
}

// True only for a cursor the server asked for. The one SetAlias raises is of the callback kind and
// does not count.
bool AssistantHost::ServerTargeting() const {
    const TargetManager* targets = GameWorld.TargetManager.get();
    return targets && targets->IsTargeting &&
           (targets->TargetingState == TargetingKind::ServerObject ||
            targets->TargetingState == TargetingKind::ServerPosition);
}

std::vector<std::pair<std::u16string, std::u16string>> AssistantHost::NamesInWords(bool portuguese) const {
    std::vector<std::pair<std::u16string, std::u16string>> names;
    names.reserve(Aliases.size());
    for (const KeptName& kept : Aliases) {
        std::u16string text = AssistantValues::Serial(kept.Serial);
        if (const Entity* thing = GameWorld.Get(kept.Serial)) {
            text += u' ';
            text += thing->Name;
            // Removes padding after the name, and also the space added above when the name is
            // empty.
            while (!text.empty() && ScriptText::IsWhiteSpace(text.back()))
                text.pop_back();
        } else {
            text += portuguese ? u" (fora de vista)" : u" (out of sight)";
        }
        names.emplace_back(kept.Name, std::move(text));
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const auto& a, const auto& b) { return ScriptText::Compare(a.first, b.first) < 0; });
    return names;
}

std::vector<std::pair<std::u16string, std::int64_t>> AssistantHost::TimersNow() const {
    std::vector<std::pair<std::u16string, std::int64_t>> timers;
    timers.reserve(Timers.size());
    // Shows the name as it was last written, not the lookup key, with the time passed since its
    // start.
    for (const auto& [key, timer] : Timers)
        timers.emplace_back(timer.Name, get_Now() - timer.Start);
    std::sort(timers.begin(), timers.end(),
              [](const auto& a, const auto& b) { return ScriptText::Compare(a.first, b.first) < 0; });
    return timers;
}
