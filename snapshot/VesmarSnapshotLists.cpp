// VesmarSnapshotLists: the sample objects' lists and the world items file.
#include "snapshot/VesmarSnapshotLists.h"

#include <string>

#include "snapshot/VesmarSnapshotText.h"

namespace {

using Text = VesmarSnapshotText;
using Error = VesmarSnapshotLists::Error;

// Cut to 80 bytes so that a long malformed entry keeps the error message short.
std::string Quoted(std::string_view text) {
    return "\"" + std::string(text.substr(0, 80)) + "\"";
}

// count is a minimum: further fields are accepted and ignored. The fields are views, so the text
// behind the entry must outlive them.
std::vector<std::string_view> Fields(std::string_view entry, size_t count, const char* what) {
    std::vector<std::string_view> fields = Text::Split(entry, ',');
    if (fields.size() < count)
        throw Error(std::string(what) + " entry " + Quoted(entry) + " has " + std::to_string(fields.size()) +
                    " fields, " + std::to_string(count) + " needed");
    return fields;
}

// The three readers below turn a failed parse into an Error that names the list and quotes the
// field, so the list methods can use the results without tests.
int32_t Int(std::string_view field, const char* what) {
    const std::optional<int32_t> value = Text::Int(field);
    if (!value)
        throw Error(std::string(what) + ": " + Quoted(field) + " is not an integer");
    return *value;
}

float Number(std::string_view field, const char* what) {
    const std::optional<float> value = Text::Number(field);
    if (!value)
        throw Error(std::string(what) + ": " + Quoted(field) + " is not a number");
    return *value;
}

// Gives 64 bits; the callers narrow the result to the width of their field.
int64_t Whole(std::string_view field, const char* what) {
    const std::optional<int64_t> value = Text::Whole(field);
    if (!value)
        throw Error(std::string(what) + ": " + Quoted(field) + " is not a number");
    return *value;
}

// Text of blanks alone counts as empty. The chosen text is returned untrimmed, and the fallback is
// returned as a view, so it must be a lasting constant such as the defaults.
std::string_view OrDefault(std::string_view text, const char* fallback) {
    return Text::Trim(text).empty() ? std::string_view(fallback) : text;
}

} // namespace

std::vector<VesmarSnapshotLists::Swimmer> VesmarSnapshotLists::Swimmers(std::string_view text) {
    std::vector<Swimmer> swimmers;
    for (std::string_view entry : Text::Entries(OrDefault(text, DefaultSwimmers), ';')) {
        const std::vector<std::string_view> fields = Fields(entry, 5, "swimmer");
        Swimmer swimmer;
        const std::string_view body = Text::Trim(fields[0]);
        // A leading "r" marks a rider: the rest is read as hexadecimal by putting "0x" before it.
        // "r10" gives mount 16 on body 400. A lone "r" has no digits and is an error.
        if (!body.empty() && body.front() == 'r') {
            const std::optional<int64_t> mount = Text::Whole("0x" + std::string(body.substr(1)));
            if (body.size() < 2 || !mount || *mount < 0)
                throw Error("swimmer: " + Quoted(body) + " is not a mount graphic");
            swimmer.body = 400;
            swimmer.mount = static_cast<uint16_t>(*mount);
        } else {
            swimmer.body = static_cast<uint16_t>(Int(body, "swimmer"));
        }
        swimmer.dx = Int(fields[1], "swimmer");
        swimmer.dy = Int(fields[2], "swimmer");
        swimmer.direction = static_cast<uint8_t>(Int(fields[3], "swimmer"));
        // Only "1" means swimming; other content reads as false and raises no error.
        // "401,-7,4,1,1" is body 401 at offset -7,4, direction 1, swimming.
        swimmer.swims = Text::Trim(fields[4]) == "1";
        swimmers.push_back(swimmer);
    }
    return swimmers;
}

// Reads a single entry, with no split at ";". The braces evaluate from left to right, so the first
// bad field is the one reported. The default gives multi 1 at offset -22,4 with heading 1,0.
VesmarSnapshotLists::Boat VesmarSnapshotLists::ParseBoat(std::string_view text) {
    const std::vector<std::string_view> fields = Fields(Text::Trim(OrDefault(text, DefaultBoat)), 5, "boat");
    return Boat{static_cast<uint16_t>(Int(fields[0], "boat")), Int(fields[1], "boat"), Int(fields[2], "boat"),
                Number(fields[3], "boat"), Number(fields[4], "boat")};
}

// "2848,-4,3,29" gives graphic 2848 at offset -4,3 with light 29. One bad entry raises an error
// and the whole list is lost, not just that lamp.
std::vector<VesmarSnapshotLists::Lamp> VesmarSnapshotLists::Lamps(std::string_view text) {
    std::vector<Lamp> lamps;
    for (std::string_view entry : Text::Entries(OrDefault(text, DefaultLamps), ';')) {
        const std::vector<std::string_view> fields = Fields(entry, 4, "lamp");
        lamps.push_back(Lamp{static_cast<uint16_t>(Int(fields[0], "lamp")), Int(fields[1], "lamp"),
                             Int(fields[2], "lamp"), static_cast<uint8_t>(Int(fields[3], "lamp"))});
    }
    return lamps;
}

// Unlike the other lists this one has no default: empty text gives an empty list.
std::vector<VesmarSnapshotLists::WorldItem> VesmarSnapshotLists::WorldItems(std::string_view text) {
    std::vector<WorldItem> items;
    for (std::string_view line : Text::Split(text, '\n')) {
        // Without a "#" find gives npos, and substr then keeps the whole line.
        line = Text::Trim(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        std::vector<std::string_view> fields;
        size_t at = 0;
        // Splits at runs of blanks, so columns may be lined up with several blanks or tabs; a
        // split at single blanks would give empty fields.
        while (at < line.size()) {
            while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
                ++at;
            const size_t start = at;
            while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r')
                ++at;
            if (at > start)
                fields.push_back(line.substr(start, at - start));
        }
        if (fields.size() < 4)
            throw Error("world item line " + Quoted(line) + " has " + std::to_string(fields.size()) +
                        " fields, 4 needed");
        WorldItem item;
        std::string_view graphic = fields[0];
        // front() needs a nonempty field, which the at > start test above ensures. "m100 1400 1600
        // 0" gives multi graphic 100 at 1400,1600,0.
        if (graphic.front() == 'm' || graphic.front() == 'M') {
            item.multi = true;
            graphic.remove_prefix(1);
        }
        item.graphic = static_cast<uint16_t>(Whole(graphic, "world item"));
        item.x = static_cast<uint16_t>(Whole(fields[1], "world item"));
        item.y = static_cast<uint16_t>(Whole(fields[2], "world item"));
        item.z = static_cast<int8_t>(Whole(fields[3], "world item"));
        // The hue is the one optional field and is 0 when left out.
        item.hue = fields.size() > 4 ? static_cast<uint16_t>(Whole(fields[4], "world item")) : 0;
        items.push_back(item);
    }
    return items;
}
