// VesmarTooltipText: the case of an object's property lines.
#include "features/misc/VesmarTooltipText.h"

#include "base/text/StringHelper.h"

std::u16string VesmarTooltipText::Line(std::u16string_view text, bool first, bool keep) {
    if (text.empty() || !first || keep)
        return std::u16string(text);
    return StringHelper::CapitalizeFirstCharacter(text);
}
