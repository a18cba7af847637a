// ServerGumpPackets: the server's own windows: packets 0xB0 and 0xDD, and the layout text whose
// commands fill a plain window with controls.
#include "packets/ServerGumpPackets.h"

#include "packets/PacketHandlers.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <optional>
#include <string_view>

#include "base/clilocs/ClilocLoader.h"
#include "base/io/StackDataReader.h"
#include "base/io/TextFileParser.h"
#include "base/io/ZLib.h"
#include "base/text/ResGeneral.h"
#include "base/text/StringHelper.h"
#include "core/ArrayPool.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "game/World.h"
#include "game/managers/ObjectPropertiesListManager.h"
#include "gumps/Gump.h"
#include "packets/NullServerGumpKit.h"
#include "ui/UIManager.h"
#include "ui/controls/ButtonTileArt.h"
#include "ui/controls/CheckerTrans.h"
#include "ui/controls/CroppedText.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/GumpPicInPic.h"
#include "ui/controls/GumpPicTiled.h"
#include "ui/controls/HtmlControl.h"
#include "ui/controls/Label.h"
#include "ui/controls/LayoutParts.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/StaticPic.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VirtueGumpPic.h"

namespace {

using namespace Game::UI::Controls;
using Game::UI::Gumps::Gump;
using Words = std::vector<std::u16string>;
using Lines = std::vector<std::u16string>;

// An inflated block above this is refused: a packet of a few bytes must not make the client
// allocate at will.
constexpr std::uint32_t MaxInflatedSize = 1u << 20;
// The compressed sizes of 0xDD count their own 4-byte inflated-size field.
constexpr std::uint32_t SizeField = 4;
constexpr std::uint32_t BigHue = 0x7FFF;

// The kit used while ServerGumpKit is unset. One instance is made at the first call and shared by
// every later one, so CreateGump can call the hooks without a null test.
IServerGumpKit& StandardKit() {
    static NullServerGumpKit kit;
    return kit;
}

// A buffer of the shared byte pool, given back when it goes.
class RentedBytes {
public:
    // An empty holder rents nothing. InflateBlock assigns a sized one to it once the size checks
    // have passed.
    RentedBytes() = default;
    explicit RentedBytes(std::size_t size) : bytes_(ArrayPool<std::uint8_t>::Shared().Rent(size)) {}
    ~RentedBytes() {
        // An empty vector means nothing was rented, or the buffer went to another holder in a
        // swap, so there is nothing to give back.
        if (!bytes_.empty())
            ArrayPool<std::uint8_t>::Shared().Return(std::move(bytes_));
    }
    // A copy would duplicate the vector, and its destructor would then return a buffer to the pool
    // that was never rented from it.
    RentedBytes(const RentedBytes&) = delete;
    RentedBytes& operator=(const RentedBytes&) = delete;
    // Swaps instead of freeing: the buffer held before ends up in the temporary on the right,
    // whose destructor returns it to the pool.
    RentedBytes& operator=(RentedBytes&& other) noexcept {
        std::swap(bytes_, other.bytes_);
        return *this;
    }
    // Gives no length with the pointer. Users carry the wanted size beside it, as InflateBlock
    // does with `streamSize` and `size`.
    std::uint8_t* data() { return bytes_.data(); }

private:
    std::vector<std::uint8_t> bytes_;
};

// Inflates the block that follows at the reader into `out` (exactly `size` bytes of it) and moves
// past it. The reason, when a size lies outside the packet or the caps or zlib fails.
std::optional<std::string> InflateBlock(StackDataReader& reader, std::uint32_t packed, std::uint32_t size,
                                        RentedBytes& out) {
    // Must precede the subtraction below, which is unsigned: a compressed size of 3 would wrap to
    // 4294967295.
    if (packed < SizeField)
        return fmt::format("compressed size {} is below {}", packed, SizeField);
    // Held in 64 bits and floored at zero, so a position past the end counts as nothing left. A
    // compressed size of 104 means a stream of 100 bytes: with 99 left the block is refused, with
    // 100 it is taken.
    const std::int64_t remaining = std::max<std::int64_t>(0, reader.Length() - reader.Position());
    const std::uint32_t streamSize = packed - SizeField;
    if (streamSize > remaining)
        return fmt::format("compressed size {} runs past the packet ({} bytes left)", streamSize, remaining);
    // Tested before either buffer is rented, so a refused size costs no memory. Exactly 1048576
    // bytes still pass.
    if (size > MaxInflatedSize)
        return fmt::format("inflated size {} is above {}", size, MaxInflatedSize);
    RentedBytes stream(streamSize);
    // This read is what moves the reader past the block, so the caller can go on with the field
    // behind it.
    if (reader.Read(std::span<std::uint8_t>(stream.data(), streamSize)) != std::int32_t(streamSize))
        return std::string("stream could not be read");
    // Replaced before zlib runs, so after a failure `out` holds a buffer without usable content.
    // Callers must not read it when a reason comes back.
    out = RentedBytes(size);
    const std::int32_t status =
        ZLib::Decompress(stream.data(), std::int32_t(streamSize), out.data(), std::int32_t(size));
    if (status != 0)
        return fmt::format("stream does not inflate to {} bytes (zlib {})", size, status);
    return std::nullopt;
}

// `count` entries of u16 length and UTF-16 big-endian characters; past the end of the data every
// entry is empty.
Lines ReadTexts(StackDataReader& reader, std::uint32_t count) {
    Lines texts;
    // The caller bounds the count: OpenGump reads it from 16 bits, at most 65535, and
    // OpenCompressedGump cuts its 32-bit count to half the inflated size first.
    texts.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Fewer than two bytes cannot hold a length. The loop still goes on, so the result has
        // exactly `count` entries and an index into it stays valid however short the data is.
        if (reader.Length() - reader.Position() < 2) {
            texts.emplace_back();
            continue;
        }
        const std::uint16_t length = reader.ReadUInt16BE();
        texts.push_back(length == 0 ? std::u16string() : reader.ReadString(TextEncoding::Utf16BE, length));
    }
    return texts;
}

// Lets keywords and the virtue marker match in any case. The words themselves are handed to the
// controls as they were sent.
std::u16string LowerAscii(std::u16string_view text) {
    std::u16string lower(text);
    for (char16_t& c : lower)
        c = StringHelper::AsciiToLower(c);
    return lower;
}

// An unsigned 32-bit decimal; none for anything else.
std::optional<std::uint32_t> ParseUnsigned(std::u16string_view word) {
    std::string digits;
    for (const char16_t c : word) {
        // Tested before the narrowing to char, which would otherwise cut the high byte off and
        // could turn a foreign character into a digit. Signs fail here too: "-1" and "+5" give
        // none.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        digits.push_back(static_cast<char>(c));
    }
    std::uint32_t value = 0;
    const auto [at, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Catches the empty word and overflow: "4294967295" is accepted, "4294967296" gives none.
    if (digits.empty() || error != std::errc() || at != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// The words with every "#" taken out of one of them (a cliloc reference).
Words WithoutHashes(const Words& words, std::size_t index) {
    // Works on a copy because the caller still reads its other fields from the original words.
    // "#1051000" becomes "1051000"; an index past the end changes nothing.
    Words copy = words;
    if (index < copy.size())
        std::erase(copy[index], u'#');
    return copy;
}

// Only 0x7FFF (32767) is replaced, by 0xFFFFFF; any other number goes through unchanged, 0
// included.
std::int32_t Colour(std::int32_t value) {
    return value == std::int32_t(BigHue) ? 0xFFFFFF : value;
}

// One layout being built: its window and state.
class LayoutBuilder {
public:
    // Stores references and bare pointers, so everything passed in must outlive the builder;
    // CreateGump keeps it as a local for one layout. A null `clilocs` falls back to the loader's
    // missing text, and a null `manager` leaves the keyboard focus alone.
    LayoutBuilder(World& world, Gump& window, IServerGumpKit& kit, const Lines& texts,
                  const ClilocLoader* clilocs, UIManager* manager)
        : world_(world), window_(window), kit_(kit), texts_(texts), clilocs_(clilocs), manager_(manager) {}

    // False when the command ends the layout.
    bool Run(const Words& words) {
        const std::u16string keyword = LowerAscii(words[0]);
        // A command whose first word is a single NUL ends the layout. The closing NUL that
        // OpenCompressedGump keeps can arrive as such a command.
        if (keyword == std::u16string(1, u'\0'))
            return false;
        // A bad command costs only itself: it is logged and the next one runs. Exceptions of other
        // types are not caught here and leave CreateGump.
        try {
            if (!Apply(keyword, words))
                Invalid(words[0]);
        } catch (const LayoutParts::Error&) {
            // A word that is no number makes the command as unknown as a bad keyword.
            Invalid(words[0]);
        }
        return true;
    }

private:
    // False for a keyword the language lacks.
    bool Apply(const std::u16string& keyword, const Words& words) {
        // The keyword arrives in lower case, so the literals must be lower case too. Commands
        // depend on their order: the page, the radio group and the last child are all left behind
        // by earlier ones.
        if (keyword == u"button") {
            Attach(kit_.CreateButton(words));
        } else if (keyword == u"buttontileart") {
            Attach(std::make_shared<ButtonTileArt>(words));
        } else if (keyword == u"checkertrans") {
            const auto shade = std::make_shared<CheckerTrans>(words);
            // The shade lies over other controls and must not take the mouse from them.
            shade->AcceptsMouse = false;
            // Attached before ApplyTrans, so the shade is among the children looked at, together
            // with what the layout placed earlier. Controls added by later commands are not dimmed
            // by it.
            Attach(shade);
            ServerGumpPackets::ApplyTrans(window_, page_, shade->X, shade->Y, shade->Width, shade->Height);
        } else if (keyword == u"croppedtext") {
            Attach(std::make_shared<CroppedText>(words, texts_));
        } else if (keyword == u"gumppic" || keyword == u"tilepicasgumppic") {
            // A virtue picture needs a sixth word that contains "virtuegumpitem" somewhere. The
            // size test comes first to keep words[5] in range, and a shorter command makes an
            // ordinary picture.
            if (words.size() < 6 || LowerAscii(words[5]).find(u"virtuegumpitem") == std::u16string::npos)
                Attach(kit_.CreatePic(words));
            else
                Attach(Virtue(words));
        } else if (keyword == u"gumppictiled") {
            Attach(std::make_shared<GumpPicTiled>(words));
        } else if (keyword == u"htmlgump") {
            Attach(HtmlControl::Create(words, texts_));
        } else if (keyword == u"xmfhtmlgump" || keyword == u"xmfhtmlgumpcolor") {
            LocalizedArea(words, keyword == u"xmfhtmlgumpcolor");
        } else if (keyword == u"xmfhtmltok") {
            LocalizedAreaWithArguments(words);
        } else if (keyword == u"page") {
            // Changes the page for the controls that follow; those already placed keep theirs. A
            // "page" without a number is accepted and changes nothing.
            if (words.size() >= 2)
                page_ = LayoutParts::Int(words, 1);
        } else if (keyword == u"resizepic") {
            Attach(kit_.CreateResizePic(words));
        } else if (keyword == u"text") {
            // A shorter command is passed over without a warning, since Apply still reports the
            // keyword as known.
            if (words.size() >= 5)
                Attach(std::make_shared<Label>(words, texts_));
        } else if (keyword == u"textentry" || keyword == u"textentrylimited") {
            TextEntry(words);
        } else if (keyword == u"tilepic") {
            // Cut to the first four words, so a fifth, which "tilepichue" does pass on, has no
            // effect here. The minimum keeps shorter commands in range.
            Attach(std::make_shared<StaticPic>(
                Words(words.begin(), words.begin() + std::min<std::size_t>(words.size(), 4))));
        } else if (keyword == u"tilepichue") {
            Attach(std::make_shared<StaticPic>(words));
        } else if (keyword == u"noclose") {
            window_.CanCloseWithRightClick = false;
        } else if (keyword == u"nomove") {
            window_.CanMove = false;
        } else if (keyword == u"group" || keyword == u"endgroup") {
            // Both keywords just move on to a fresh number; "endgroup" does not go back to the
            // earlier group. The sequence radio, group, radio, endgroup, radio gives the groups 0,
            // 1 and 2.
            ++group_;
        } else if (keyword == u"radio") {
            const auto radio = std::make_shared<RadioButton>(words);
            radio->Group = group_;
            radio->FromServerLayout = true;
            Attach(radio);
        } else if (keyword == u"checkbox") {
            Attach(kit_.CreateCheckbox(words, texts_));
        } else if (keyword == u"tooltip") {
            Tooltip(words);
        } else if (keyword == u"itemproperty") {
            ItemProperty(words);
        } else if (keyword == u"mastergump") {
            window_.MasterGumpSerial = LayoutParts::Serial(words, 1);
        } else if (keyword == u"picinpic" || keyword == u"picinpichued" || keyword == u"picinpicphued") {
            // Eight words, keyword included, are the least; a shorter command is skipped without a
            // warning. A ninth word is the hue under all three keywords, while PartialHue depends
            // on the keyword alone.
            if (words.size() < 8)
                return true;
            const auto pic = std::make_shared<GumpPicInPic>(words);
            if (words.size() > 8)
                pic->Hue = LayoutParts::UInt16(words, 8);
            pic->PartialHue = keyword == u"picinpicphued";
            Attach(pic);
        } else if (keyword == u"gumppichued" || keyword == u"gumppicphued") {
            // Placed on page 0 whatever the current page is, unlike the controls that go through
            // Attach.
            if (words.size() >= 3)
                window_.Add(std::make_shared<GumpPic>(words), 0);
        } else if (keyword != u"nodispose" && keyword != u"noresize" && keyword != u"togglelimitgumpscale") {
            // The three keywords in the condition are known but do nothing here, so they count as
            // handled. Any other unmatched keyword gets to this line and is logged by Run.
            return false;
        }
        return true;
    }

    // A null from a kit hook or a factory adds nothing, and the command still counts as known.
    void Attach(const std::shared_ptr<Control>& control) {
        if (control)
            window_.Add(control, page_);
    }

    static void Invalid(const std::u16string& keyword) {
        Log::Warn("Invalid Gump Command: \"" + Utf::ToUtf8(keyword) + "\"");
    }

    // Without a string table the number still yields a text, so areas and tooltips are built
    // either way.
    std::u16string ClilocText(std::int32_t number) const {
        return clilocs_ ? clilocs_->GetString(number) : ClilocLoader::MissingText(number);
    }
    // Takes the arguments as one string with tabs between them, the form both callers build.
    std::u16string Translate(std::int32_t number, std::u16string_view arguments) const {
        return clilocs_ ? clilocs_->Translate(number, arguments, false) : ClilocLoader::MissingText(number);
    }

    // The tooltip is a rank chosen by the hue followed by a name chosen by the graphic. Graphic
    // 105 with hue 33 gives the knight text and then cliloc 1051002. A hue outside the lists
    // leaves the rank empty, so the name stands alone.
    std::shared_ptr<Control> Virtue(const Words& words) {
        const auto pic = std::make_shared<VirtueGumpPic>(world_, words);
        pic->RectHit = true;
        std::u16string rank;
        switch (pic->Hue) {
        case 18:
        case 235:
        case 1154:
        case 1348:
        case 1547:
        case 2210:
        case 2213:
            rank = ResGeneral::get_VirtueSeekerOf();
            break;
        case 33:
        case 43:
        case 53:
        case 67:
        case 98:
        case 318:
        case 1153:
            rank = ResGeneral::get_VirtueKnightOf();
            break;
        case 618:
        case 1352:
        case 1552:
        case 2118:
        case 2212:
        case 2216:
        case 2302:
        case 2404:
            rank = ResGeneral::get_VirtueFollowerOf();
            break;
        case 2406:
            // The one hue whose rank also depends on the picture: graphic 111 takes the seeker
            // text, the others the knight text.
            rank = pic->Graphic == 111 ? ResGeneral::get_VirtueSeekerOf() : ResGeneral::get_VirtueKnightOf();
            break;
        default:
            break;
        }
        // Stays in force for a graphic the switch does not list, such as 108.
        std::int32_t cliloc = 1051000;
        switch (pic->Graphic) {
        case 105:
            cliloc = 1051002;
            break;
        case 106:
            cliloc = 1051007;
            break;
        case 107:
            cliloc = 1051005;
            break;
        case 109:
            cliloc = 1051006;
            break;
        case 110:
            cliloc = 1051001;
            break;
        case 111:
            cliloc = 1051003;
            break;
        case 112:
            cliloc = 1051004;
            break;
        default:
            break;
        }
        std::u16string name = ClilocText(cliloc);
        // Without this an empty string would leave a tooltip of the rank alone, or none.
        if (name.empty())
            name = ResGeneral::get_UnknownVirtue();
        const std::u16string text = rank + name;
        if (!text.empty())
            pic->SetTooltip(text, 100);
        return pic;
    }

    // Words 1 to 4 are the geometry read by AttachArea, 5 is the cliloc, 6 the frame, 7 the
    // scrolling and 8 the colour, wanted only for the coloured keyword. Require stands first
    // because words 6 and 7 are indexed directly below.
    void LocalizedArea(const Words& words, bool coloured) {
        LayoutParts::Require(words, coloured ? 9 : 8);
        const std::int32_t number = LayoutParts::Int(WithoutHashes(words, 5), 5);
        const bool framed = LayoutParts::Int(words, 6) == 1;
        const bool scrollable = LayoutParts::Int(words, 7) != 0;
        // Compared as text, not as numbers. Words 6 and 7 of "1" and "2" make the area framed,
        // scrollable and flagged; "0" and "2" make it scrollable only.
        const bool flag = words[6] != u"0" && words[7] == u"2";
        const std::int32_t hue = coloured ? Colour(LayoutParts::Int(words, 8)) : 0;
        AttachArea(words, framed, scrollable, flag, ClilocText(number), hue);
    }

    // The same area with its fields elsewhere: frame in word 5, scrolling in 6, colour in 7,
    // cliloc in 8 and arguments from 9 on. The colour is not optional here, so nine words are the
    // least.
    void LocalizedAreaWithArguments(const Words& words) {
        LayoutParts::Require(words, 9);
        const bool framed = LayoutParts::Int(words, 5) == 1;
        const bool scrollable = LayoutParts::Int(words, 6) != 0;
        const bool flag = words[5] != u"0" && words[6] == u"2";
        const std::int32_t hue = Colour(LayoutParts::Int(words, 7));
        const std::int32_t number = LayoutParts::Int(WithoutHashes(words, 8), 8);
        if (words.size() <= 9) {
            AttachArea(words, framed, scrollable, flag, ClilocText(number), hue);
            return;
        }
        std::u16string arguments;
        // Each argument gets a leading tab, the first one included: "a" and "b" become a tab, "a",
        // a tab, "b".
        for (std::size_t i = 9; i < words.size(); ++i) {
            arguments += u'\t';
            arguments += words[i];
        }
        if (!arguments.empty() && (arguments.front() == u'@' || arguments.back() == u'@')) {
            const std::size_t first = arguments.find_first_not_of(u'@');
            const std::size_t last = arguments.find_last_not_of(u'@');
            arguments =
                first == std::u16string::npos ? std::u16string() : arguments.substr(first, last - first + 1);
        }
        std::replace(arguments.begin(), arguments.end(), u'@', u'\t');
        AttachArea(words, framed, scrollable, flag, Translate(number, arguments), hue);
    }

    // The shared end of both localized commands, which agree only on words 1 to 4; whatever sits
    // at different places must be read by the caller and passed in.
    void AttachArea(const Words& words, bool framed, bool scrollable, bool flag, const std::u16string& text,
                    std::int32_t hue) {
        const auto area = HtmlControl::Create(LayoutParts::Int(words, 1), LayoutParts::Int(words, 2),
                                              LayoutParts::Int(words, 3), LayoutParts::Int(words, 4), framed,
                                              scrollable, flag, text, hue, true);
        area->FromServerLayout = true;
        Attach(area);
    }

    void TextEntry(const Words& words) {
        const auto box = std::make_shared<StbTextBox>(words, texts_);
        Attach(box);
        if (entrySeen_)
            return;
        // Set whether or not this box can take the keyboard, so a later entry never gets the focus
        // in place of a first one that is not editable.
        entrySeen_ = true;
        if (manager_ && box->get_AcceptKeyboardInput() && box->IsEditable && !box->IsFocused)
            manager_->set_KeyboardFocusControl(box);
    }

    // Applies to the control placed last, so the command has to follow its control in the layout.
    void Tooltip(const Words& words) {
        const std::optional<std::uint32_t> cliloc = ParseUnsigned(words.size() > 1 ? words[1] : u"");
        // Caught in Run, which logs the command as invalid and goes on.
        if (!cliloc)
            throw LayoutParts::Error("Layout command \"tooltip\": word 1 is not an unsigned number");
        const std::int32_t number = static_cast<std::int32_t>(*cliloc);
        std::u16string text;
        // An empty word 2 counts as no arguments, even when more words follow it.
        if (words.size() > 2 && !words[2].empty()) {
            std::u16string arguments = words[2];
            for (std::size_t i = 3; i < words.size(); ++i) {
                arguments += u'\t';
                arguments += words[i];
            }
            text = Translate(number, arguments);
        } else {
            text = ClilocText(number);
        }
        // With nothing placed yet there is no control to carry the text, and the command ends
        // without a warning.
        if (window_.get_Children().empty())
            return;
        Control& target = *window_.get_Children().back();
        // Repeated tooltips on one control add up line by line: "first" and then "second" show as
        // two lines. A tooltip that is neither empty nor text stays as it is.
        if (std::holds_alternative<std::monostate>(target.Tooltip))
            target.SetTooltip(text);
        else if (const auto* old = std::get_if<std::u16string>(&target.Tooltip))
            target.Tooltip = *old + u"\n" + text;
        target.set_Priority(0);
        // A control that ignores the mouse could not show its tooltip on hovering, so the mouse is
        // switched on for it.
        target.AcceptsMouse = true;
    }

    void ItemProperty(const Words& words) {
        const std::uint32_t serial = LayoutParts::Serial(words, 1);
        // Only the tooltip depends on the feature and on a control being there; the request
        // further down is made without either.
        if (world_.ClientFeatures.get_AllowsTooltips() && !window_.get_Children().empty())
            window_.get_Children().back()->SetTooltip(serial);
        // A word that Serial reads but that is no plain unsigned decimal can set the tooltip, yet
        // sends no request.
        if (!ParseUnsigned(words[1]))
            return;
        std::uint32_t revision = 0;
        const ObjectPropertiesListManager* lists = world_.ObjectPropertiesListManager.get();
        // Revision 0 counts as unknown. The list is asked for when there is no manager, no entry
        // or an entry at 0; a known revision saves the request.
        if (!lists || !lists->TryGetRevision(serial, revision) || revision == 0)
            world_.Services().RequestObjectProperties(serial);
    }

    World& world_;
    Gump& window_;
    IServerGumpKit& kit_;
    const Lines& texts_;
    const ClilocLoader* clilocs_;
    UIManager* manager_;
    // Page 0 holds whatever comes before the first "page" command.
    std::int32_t page_ = 0;
    std::int32_t group_ = 0;
    bool entrySeen_ = false;
};

} // namespace

// The two parsers split in two steps: layoutParser_ cuts the layout into commands at the braces,
// and commandParser_ cuts a command into words at spaces and commas, with @ as its quote sign. "{
// page 1 }{ nomove }" gives two commands, the first of two words.
ServerGumpPackets::ServerGumpPackets(const PacketServiceSlot<IObjectPacketServices>& objects)
    : objects_(objects), layoutParser_(std::make_unique<TextFileParser>(u"", u" ", u"", u"{}")),
      commandParser_(std::make_unique<TextFileParser>(u"", u" ,", u"", u"@@")) {}

// Defined here because the header only declares TextFileParser, and unique_ptr needs the complete
// type to destroy it.
ServerGumpPackets::~ServerGumpPackets() = default;

// The handlers are bound to this object, so it must live as long as the table can dispatch to
// them.
void ServerGumpPackets::Register(PacketHandlers& handlers) {
    handlers.Add(0xB0, *this, &ServerGumpPackets::OpenGump);
    handlers.Add(0xDD, *this, &ServerGumpPackets::OpenCompressedGump);
}

// The plain form: the header, the layout as raw text behind a 16-bit length, then a 16-bit count
// and the lines, all from one reader. CreateGump gets the same arguments as from the compressed
// form.
void ServerGumpPackets::OpenGump(World& world, StackDataReader& reader) {
    if (!world.Player)
        return;
    const std::uint32_t sender = reader.ReadUInt32BE();
    const std::uint32_t gumpId = reader.ReadUInt32BE();
    const std::int32_t x = reader.ReadInt32BE();
    const std::int32_t y = reader.ReadInt32BE();
    const std::uint16_t layoutLength = reader.ReadUInt16BE();
    const std::u16string layout = reader.ReadRawString(layoutLength);
    const std::uint16_t count = reader.ReadUInt16BE();
    const Lines texts = ReadTexts(reader, count);
    CreateGump(world, sender, gumpId, x, y, layout, texts);
}

// Each block is consumed by InflateBlock, so the fields must be read in this order: layout sizes,
// layout block, line count, and for a count above zero the sizes and block of the lines. A bad
// block drops the whole window instead of showing half of it.
void ServerGumpPackets::OpenCompressedGump(World& world, StackDataReader& reader) {
    const std::uint32_t sender = reader.ReadUInt32BE();
    const std::uint32_t gumpId = reader.ReadUInt32BE();
    const std::int32_t x = reader.ReadInt32BE();
    const std::int32_t y = reader.ReadInt32BE();
    const std::uint32_t packed = reader.ReadUInt32BE();
    const std::uint32_t size = reader.ReadUInt32BE();
    // The block's name comes as a possessive to fit the reason, as in "the layout's compressed
    // size 3 is below 4; dropped".
    const auto drop = [gumpId](std::string_view what, const std::string& why) {
        Log::Warn(fmt::format("Packet 0xDD (gump 0x{:08X}): the {} {}; dropped", gumpId, what, why));
    };
    // A header cut short ends here, before its sizes are used.
    if (reader.IsFailed())
        return;
    RentedBytes layoutBytes;
    if (const std::optional<std::string> why = InflateBlock(reader, packed, size, layoutBytes)) {
        drop("layout's", *why);
        return;
    }
    // Every inflated byte counts, a closing NUL included: it ends the commands.
    const std::u16string layout =
        Utf::ToUtf16(std::string_view(reinterpret_cast<const char*>(layoutBytes.data()), size));

    Lines texts;
    const std::uint32_t count = reader.ReadUInt32BE();
    // A count of zero has no second pair of sizes, so none may be read; the window is built
    // without lines.
    if (count != 0) {
        const std::uint32_t textPacked = reader.ReadUInt32BE();
        const std::uint32_t textSize = reader.ReadUInt32BE();
        if (reader.IsFailed())
            return;
        RentedBytes textBytes;
        if (const std::optional<std::string> why = InflateBlock(reader, textPacked, textSize, textBytes)) {
            drop("text block's", *why);
            return;
        }
        // Reads from `textBytes` without owning it, so that buffer must outlive the loop. A count
        // of 1000 over 40 inflated bytes is cut to 20 entries.
        StackDataReader block(textBytes.data(), textSize);
        // An entry holds at least its 2-byte length: any beyond the block would be empty anyway.
        texts = ReadTexts(block, std::min(count, textSize / 2));
    }
    CreateGump(world, sender, gumpId, x, y, layout, texts);
}

// The order of the stages matters: the kit may take the gump over, the layout is split, an open
// window is found or a new one made, the commands fill it, and only then is it registered and
// updated.
std::shared_ptr<Gump> ServerGumpPackets::CreateGump(World& world, std::uint32_t sender, std::uint32_t gumpId,
                                                    std::int32_t x, std::int32_t y,
                                                    const std::u16string& layout,
                                                    const std::vector<std::u16string>& texts) {
    IServerGumpKit& kit = ServerGumpKit ? *ServerGumpKit : StandardKit();
    if (std::shared_ptr<Gump> ask = kit.OpenAsk(world, sender, gumpId, layout, texts))
        return ask;

    const std::vector<std::u16string> commands = layoutParser_->GetTokens(layout);
    // Returns before any window is looked up, so such a layout leaves an open window and the saved
    // place untouched.
    if (commands.empty())
        return nullptr;

    // Null when there is no manager or one of another type. The window is then still built and
    // returned, but neither registered nor given a saved place.
    const std::shared_ptr<UIManager> manager =
        std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current());
    std::shared_ptr<Gump> window;
    if (manager) {
        // The saved place wins over the packet's. A first gump at (50, 60) stores that place, and
        // a later one sent for (200, 200) uses (50, 60) as long as the entry stands. An open
        // window is looked for only when such an entry exists.
        if (const auto saved = manager->SavedPositions.find(gumpId); saved != manager->SavedPositions.end()) {
            x = saved->second.x;
            y = saved->second.y;
            const auto& gumps = manager->get_Gumps();
            // Searched from the back, so the last listed of several matches is taken. Sender and
            // gump id must both match.
            for (auto it = gumps.rbegin(); it != gumps.rend(); ++it) {
                if ((*it)->get_IsDisposed() || (*it)->LocalSerial != sender || (*it)->ServerSerial != gumpId)
                    continue;
                if ((window = std::dynamic_pointer_cast<Gump>(*it)))
                    break;
            }
            if (window)
                window->Clear();
        } else {
            manager->SavedPositions[gumpId] = {x, y};
        }
    }
    const bool isNew = !window;
    // A reused window skips these defaults. They must be set before the builder runs, because
    // "nomove" and "noclose" switch two of them off.
    if (isNew) {
        window = std::make_shared<Gump>(world, sender, gumpId);
        window->set_OwnPlace({x, y});
        window->AcceptsKeyboard = false;
        window->AcceptsMouse = false;
        window->CanMove = true;
        window->CanCloseWithRightClick = true;
        window->ContentsStale = false;
        window->FromServerLayout = true;
    }

    LayoutBuilder builder(world, *window, kit, texts, ObjectServices().Clilocs(), manager.get());
    for (const std::u16string& command : commands) {
        const std::vector<std::u16string> words = commandParser_->GetTokens(command);
        // Run reads the first word without a test, so a command without words must not reach it.
        if (words.empty())
            continue;
        if (!builder.Run(words))
            break;
    }

    // Runs after the last command, when the kit can see all the controls of the layout.
    kit.LinkCards(*window);
    // A reused window was found in the manager's own list, so only a new one is added.
    if (isNew && manager)
        manager->Add(window, true);
    window->Update();
    // A window laid out again may have grown: it is kept in view as at a resize.
    if (!isNew && manager)
        manager->ShowInView(*window);
    return window;
}

void ServerGumpPackets::ApplyTrans(Game::UI::Controls::Control& gump, std::int32_t page, std::int32_t x,
                                   std::int32_t y, std::int32_t width, std::int32_t height) {
    for (const std::shared_ptr<Control>& child : gump.get_Children()) {
        if ((child->Page != 0 && child->Page != page) || !child->IsVisible)
            continue;
        // In 64 bits, so the sums cannot overflow near the 32-bit limits. The comparisons are
        // strict: for a rectangle from 0 with width 10, a child at 9 is met and one at 10 merely
        // touches and is left alone.
        const std::int64_t cx = child->X;
        const std::int64_t cy = child->Y;
        if (x < cx + child->Width && cx < std::int64_t(x) + width && y < cy + child->Height &&
            cy < std::int64_t(y) + height)
            child->Alpha = 0.5f;
    }
}
