// The shard's own rules for a new character's name and starting skills, and the texts about them.
#include "login/VesmarCreationRules.h"

#include "base/text/Format.h"
#include "base/text/InvariantNumber.h"
#include "base/text/StringHelper.h"
#include "base/text/Vesmar.h"

// Checks a new character's name and skills and builds the texts that go with them; the methods
// keep no state. ValidName tests the length first, which also keeps front and back from being read
// on an empty name, and then walks the characters.
bool VesmarCreationRules::ValidName(std::u16string_view name) {
    if (name.size() < 2 || name.size() > 16 || name.front() == u' ' || name.back() == u' ')
        return false;
    char16_t previous = 0;
    for (char16_t c : name) {
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        if (!letter && c != u' ')
            return false;
        // Only the character before is remembered, which is enough to catch the second of two
        // spaces.
        if (c == u' ' && previous == u' ')
            return false;
        previous = c;
    }
    return true;
}

// 48, 50 and 58 are offered; 49, 51 and 57 are not. The range of skill is not checked, so the
// caller must bring a real number.
bool VesmarCreationRules::OffersSkill(std::int32_t skill) {
    return skill != 49 && (skill < 51 || skill > 57);
}

std::u16string VesmarCreationRules::SkillsRule(std::int32_t count) {
    return u"Escolha " + InvariantNumber::ToString(count) + u" perícias diferentes.";
}

std::u16string VesmarCreationRules::Refused(std::u16string_view name) {
    const std::u16string_view trimmed = StringHelper::TrimWhiteSpace(name);
    // A name of nothing but white space gives way to a general wording, so the message has no gap
    // at {0}.
    const std::u16string shown =
        trimmed.empty() ? Vesmar::Text(u"the character", u"o personagem") : std::u16string(trimmed);
    const std::u16string format = Vesmar::Text(
        u"The server did not accept the creation of {0}.\n\nLog in again and try another name. If it happens "
        u"again, tell the staff",
        u"O servidor não aceitou a criação de {0}.\n\nEntre de novo e tente com outro nome. Se acontecer "
        u"outra "
        u"vez, avise a equipe");
    return Format::Composite(format, shown);
}
