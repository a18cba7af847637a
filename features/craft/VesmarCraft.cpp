// VesmarCraft: folding, favourites and texts.
#include "features/craft/VesmarCraft.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <vector>

#include "base/clilocs/SkillEntry.h"
#include "base/clilocs/SkillsLoader.h"
#include "base/text/StringHelper.h"
#include "base/text/Vesmar.h"
#include "config/Profile.h"
#include "core/Log.h"
#include "core/Unicode.h"
#include "core/Utf.h"
#include "features/shop/VesmarShopMath.h"
#include "features/widgets/VesmarShopStyle.h"

namespace {

// The base letter first, then the letters that fold to it; scanned in this order.
constexpr std::array<std::u16string_view, 14> FoldGroups = {
    u"aàáâãäåāăą", u"cçćč", u"dď", u"eèéêëēėęě", u"iìíîïīį", u"lł", u"nñńň",
    u"oòóôõöøōő",  u"rŕř",  u"sśšş", u"tť", u"uùúûüūůűų", u"yýÿ", u"zźżž",
};

// Expects lower case, as the groups hold no capitals. The test for at > 0 passes over a base
// letter, which is then returned unchanged at the end, as is a letter found in no group. For
// example, ç becomes c.
char16_t Fold(char16_t c) {
    for (const std::u16string_view group : FoldGroups) {
        const std::size_t at = group.find(c);
        if (at != std::u16string_view::npos && at > 0)
            return group[0];
    }
    return c;
}

std::u16string Decimal(std::int64_t value) {
    return Utf::ToUtf16(std::to_string(value));
}

} // namespace

// Makes names and queries comparable: lower case first, then without accents, then trimmed at both
// ends. " Poção " becomes "pocao". Spaces inside the text stay, and Matches splits the query at
// them.
std::u16string VesmarCraft::Normalize(std::u16string_view text) {
    std::u16string folded;
    folded.reserve(text.size());
    for (const char16_t unit : text) {
        char16_t c = unit;
        if (c <= 127) {
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c - u'A' + u'a');
        } else if (c < 0xD800 || c > 0xDFFF) {
            // Surrogates do not get here: half a pair is no letter by itself, and changing it
            // would break the character.
            const char32_t lower = Unicode::ToLower(char32_t(c));
            // A mapping out of the basic plane would not fit one unit; none exists for these.
            if (lower <= 0xFFFF)
                c = char16_t(lower);
        }
        folded += Fold(c);
    }
    return std::u16string(StringHelper::TrimWhiteSpace(folded));
}

// Each word of the query has to occur somewhere in the name, in any order and also inside a word,
// so "lon esp" finds "Espada Longa". An empty or blank query matches every name.
bool VesmarCraft::Matches(std::u16string_view name, std::u16string_view query) {
    const std::u16string folded = Normalize(query);
    if (folded.empty())
        return true;
    const std::u16string target = Normalize(name);
    std::size_t start = 0;
    while (start <= folded.size()) {
        std::size_t space = folded.find(u' ', start);
        if (space == std::u16string::npos)
            space = folded.size();
        // The test for space > start skips the empty words that double spaces leave.
        if (space > start && target.find(std::u16string_view(folded).substr(start, space - start)) ==
                                 std::u16string::npos)
            return false;
        // After the last word this is size + 1, which ends the loop.
        start = space + 1;
    }
    return true;
}

// Builds the text by which a favourite is recognised, such as "Smithing|42|Dagger". The names go
// in as they are, so a new spelling or language gives a different key. They must hold no line
// break, because the favourites are stored one per line.
std::u16string VesmarCraft::Key(std::u16string_view bookName, std::int32_t graphic, std::u16string_view rowName) {
    std::u16string key(bookName);
    key += u'|';
    key += Decimal(graphic);
    key += u'|';
    key += rowName;
    return key;
}

// Reads back what ToggleFavorite stores. Blank lines are skipped and repeated keys fall together
// in the set, so "A\n\nB\nA" gives A and B; an empty text gives an empty set.
VesmarCraft::Favorites VesmarCraft::Read(std::u16string_view text) {
    Favorites keys;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        if (end > start)
            keys.emplace(text.substr(start, end - start));
        start = end + 1;
    }
    return keys;
}

// Parses the stored text again only when another profile is current, or when one appears or goes
// away. The text itself is not compared, so a change made to it elsewhere is not noticed while the
// profile stays the same.
const VesmarCraft::Favorites& VesmarCraft::get_Favorites() {
    const std::shared_ptr<Profile> profile = host_.CurrentProfile ? host_.CurrentProfile() : nullptr;
    // The separate flag is needed because a weak reference to a destroyed profile also locks to
    // null and would look like having no profile.
    const bool same = cached_ && (profile ? cachedFrom_.lock() == profile && !cachedWithoutProfile_
                                          : cachedWithoutProfile_);
    if (!same) {
        favorites_ = profile ? Read(Utf::ToUtf16(profile->VesmarCraftFavorites)) : Favorites{};
        cached_ = true;
        cachedFrom_ = profile;
        cachedWithoutProfile_ = !profile;
    }
    return favorites_;
}

// Loads the set for the current profile first; otherwise the favourites of an earlier profile
// could be written into this one.
void VesmarCraft::ToggleFavorite(const std::u16string& key) {
    get_Favorites();
    // A result of 0 from erase means the key was not there, so it is added.
    if (!favorites_.erase(key))
        favorites_.insert(key);
    // Without a profile the change lives only in the cached set, which is replaced as soon as a
    // profile appears.
    const std::shared_ptr<Profile> profile = host_.CurrentProfile ? host_.CurrentProfile() : nullptr;
    if (!profile)
        return;
    // The set's order is the ordinal order of the units.
    std::u16string stored;
    for (const std::u16string& favourite : favorites_) {
        if (!stored.empty())
            stored += u'\n';
        stored += favourite;
    }
    profile->VesmarCraftFavorites = Utf::ToUtf8(stored);
    const std::filesystem::path folder = host_.ProfileFolder ? host_.ProfileFolder() : std::filesystem::path();
    // The profile in memory already has the new text here; only the writing to disk is skipped.
    if (folder.empty() || !host_.WriteProfile)
        return;
    // A failed write is logged and not passed on, and the favourite stays changed in memory.
    try {
        host_.WriteProfile(*profile, folder);
    } catch (const std::system_error& e) {
        Log::Error(std::string("Could not save the profile after a craft favourite changed: ") + e.what());
    }
}

// Takes tenths: 753 gives "75.3", or "75,3" in Portuguese. The remainder of a negative value is
// negative too, so it is turned round: -123 gives "-12.3".
std::u16string VesmarCraft::Tenths(std::int32_t value, bool portuguese) {
    const std::int32_t whole = value / 10;
    const std::int32_t digit = value % 10 < 0 ? -(value % 10) : value % 10;
    return Decimal(whole) + (portuguese ? u"," : u".") + Decimal(digit);
}

// Takes tenths of a percent and drops a zero decimal: 505 gives "50.5%", 500 gives "50%", and 1200
// is clamped to "100%".
std::u16string VesmarCraft::Percent(std::int32_t value, bool portuguese) {
    const std::int32_t clamped = std::clamp(value, 0, 1000);
    if (clamped % 10 == 0)
        return Decimal(clamped / 10) + u"%";
    return Tenths(clamped, portuguese) + u"%";
}

// Leaves the name alone when it already contains the amount, plain or with separators, so the
// number is not shown twice. "Arrows" with 5 becomes "Arrows (5)".
std::u16string VesmarCraft::WithCount(std::u16string_view name, std::uint32_t amount) {
    const std::u16string formatted = VesmarShopMath::FormatNumber(amount, VesmarShopStyle::get_Portuguese());
    const std::u16string plain = Decimal(amount);
    if (name.find(plain) != std::u16string_view::npos || name.find(formatted) != std::u16string_view::npos)
        return std::u16string(name);
    return std::u16string(name) + u" (" + formatted + u")";
}

// Takes both limits in tenths: 500 and 1000 give "50.0 to 100.0".
std::u16string VesmarCraft::Band(std::int32_t min, std::int32_t max) {
    const bool portuguese = VesmarShopStyle::get_Portuguese();
    const std::u16string low = Tenths(min, portuguese), high = Tenths(max, portuguese);
    return Vesmar::Text(low + u" to " + high, low + u" a " + high);
}

// Uses the same codes as LockLong, so a new code needs a text in both. Other values, 0 included,
// give an empty text.
std::u16string VesmarCraft::LockShort(std::int32_t lock) {
    switch (lock) {
    case 1: return Vesmar::Text(u"Recipe not learned", u"Receita não aprendida");
    case 2: return Vesmar::Text(u"Skill too low", u"Perícia insuficiente");
    case 3: return Vesmar::Text(u"Skill too low for the material", u"Perícia baixa para o material");
    case 4: return Vesmar::Text(u"Missing a tool or item", u"Falta ferramenta ou item");
    case 5: return Vesmar::Text(u"Needs a forge or anvil nearby", u"Precisa de forja ou bigorna por perto");
    case 6: return Vesmar::Text(u"Not enough resources", u"Recursos insuficientes");
    default: return {};
    }
}

std::u16string VesmarCraft::LockLong(std::int32_t lock) {
    switch (lock) {
    case 1: return Vesmar::Text(u"You have not learned this recipe.", u"Você ainda não aprendeu esta receita.");
    case 2: return Vesmar::Text(u"Your skill is too low for this.", u"Sua perícia é insuficiente para fazer isto.");
    case 3:
        return Vesmar::Text(u"Your skill is too low for the chosen material.",
                            u"Sua perícia é insuficiente para o material escolhido.");
    case 4: return Vesmar::Text(u"You are missing a tool or an item.", u"Falta uma ferramenta ou um item.");
    case 5:
        return Vesmar::Text(u"You need a forge, anvil or oven close by.",
                            u"Você precisa de uma forja, bigorna ou forno por perto.");
    case 6: return Vesmar::Text(u"You do not have enough resources.", u"Você não tem recursos suficientes.");
    default: return {};
    }
}

// Gives an empty name when the loader or the entry is missing or the index is out of range. The
// negative test comes before the cast to an unsigned type.
std::u16string VesmarCraft::SkillName(std::int32_t index) const {
    const SkillsLoader* skills = host_.Skills ? host_.Skills() : nullptr;
    if (!skills || index < 0 || std::size_t(index) >= skills->get_Skills().size())
        return {};
    const std::shared_ptr<SkillEntry>& entry = skills->get_Skills()[std::size_t(index)];
    return entry ? entry->Name : std::u16string();
}
