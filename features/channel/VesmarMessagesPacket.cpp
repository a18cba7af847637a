// VesmarMessagesPacket: the reader of product bodies, the channel's hello and the mail bodies.
#include "features/channel/VesmarMessagesPacket.h"

#include <algorithm>
#include <limits>

#include "base/text/Vesmar.h"
#include "core/Unicode.h"
#include "core/Utf.h"
#include "features/channel/VesmarRecordText.h"
#include "features/channel/VesmarUnreadable.h"
#include "network/NetClient.h"

namespace {

// The smallest message and player a list element can be: its numbers and two or three empty strings.
constexpr std::size_t SmallestMessage = 4 + 4 + 4 + 1 + 2 + 2;
// An empty string still costs its two count bytes, so the sum is 12. It must not exceed what
// ReadPlayer needs at least, or ReadList would refuse valid lists.
constexpr std::size_t SmallestPlayer = 4 + 1 + 1 + 2 + 2 + 2;

// Works for any element type with its own ToString; an empty list prints as "[]".
template <typename T>
std::string ListText(std::string_view name, std::string_view field, const std::vector<T>& items) {
    std::string text = std::string(name) + " { " + std::string(field) + " = [";
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i ? ", " : "") + items[i].ToString();
    return text + "] }";
}

bool ReadPlayer(VesmarMessagesPacket::Reader& reader, VesmarMessagesPacket::OnlinePlayer& player) {
    // Filled locally and moved out only at the end, so a failed read leaves the caller's player
    // untouched.
    VesmarMessagesPacket::OnlinePlayer read;
    if (!reader.ReadUInt32(read.Serial) || !reader.ReadByte(read.Notoriety) || !reader.ReadByte(read.Flags) ||
        !reader.String(read.Name) || !reader.String(read.Guild) || !reader.String(read.Faction))
        return false;
    if (read.Notoriety > 7)
        read.Notoriety = 0;
    player = std::move(read);
    return true;
}

// A u16 count, then that many elements; the count is checked against the bytes left before
// anything is reserved from it.
template <typename T, typename Read>
bool ReadList(VesmarMessagesPacket::Reader& reader, std::size_t smallest, std::vector<T>& items, Read read) {
    std::uint16_t count = 0;
    if (!reader.ReadUInt16(count) || !reader.CanHold(count, smallest))
        return false;
    std::vector<T> list;
    // Room for the whole list is taken once; the check above has already bounded count by the
    // bytes left.
    list.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        T item;
        if (!read(reader, item))
            return false;
        list.push_back(std::move(item));
    }
    // The caller's list is replaced only when every element was read; one bad element discards the
    // whole list.
    items = std::move(list);
    return true;
}

} // namespace

std::string VesmarMessagesPacket::Message::ToString() const {
    return VesmarRecordText("Message")
        .Field("Id", std::uint64_t(Id))
        .Field("FromSerial", std::uint64_t(FromSerial))
        .Field("Time", std::uint64_t(Time))
        .Field("Read", Read)
        .Field("From", From)
        .Field("Text", Text)
        .str();
}

std::string VesmarMessagesPacket::OnlinePlayer::ToString() const {
    // Prints the raw Flags byte and also the three answers derived from its low bits, so Flags 5
    // shows TakesMessages and InChat as true and CanWrite as false.
    return VesmarRecordText("OnlinePlayer")
        .Field("Serial", std::uint64_t(Serial))
        .Field("Notoriety", std::uint64_t(Notoriety))
        .Field("Flags", std::uint64_t(Flags))
        .Field("Name", Name)
        .Field("Guild", Guild)
        .Field("Faction", Faction)
        .Field("TakesMessages", get_TakesMessages())
        .Field("CanWrite", get_CanWrite())
        .Field("InChat", get_InChat())
        .str();
}

std::string VesmarMessagesPacket::InboxMessage::ToString() const {
    return ListText("InboxMessage", "Messages", Messages);
}

std::string VesmarMessagesPacket::OneMessage::ToString() const {
    return "OneMessage { Message = " + Message.ToString() + " }";
}

std::string VesmarMessagesPacket::NewMessage::ToString() const {
    return "NewMessage { Message = " + Message.ToString() + " }";
}

std::string VesmarMessagesPacket::DeletedMessage::ToString() const {
    return VesmarRecordText("DeletedMessage").Field("Id", std::uint64_t(Id)).Field("Ok", Ok).str();
}

std::string VesmarMessagesPacket::OnlineList::ToString() const {
    return ListText("OnlineList", "Players", Players);
}

std::string VesmarMessagesPacket::OpenChat::ToString() const {
    return "OpenChat { }";
}

std::string VesmarMessagesPacket::OpenWindow::ToString() const {
    return VesmarRecordText("OpenWindow").Field("Window", std::uint64_t(Window)).str();
}

// Keeps a pointer and a signed length. The size is capped at the int32 maximum before the cast, so
// length_ cannot turn negative and Remaining can be compared with signed counts.
VesmarMessagesPacket::Reader::Reader(std::span<const std::uint8_t> body)
    : data_(body.data()),
      length_(std::int32_t(std::min<std::size_t>(body.size(), std::numeric_limits<std::int32_t>::max()))) {}

bool VesmarMessagesPacket::Reader::ReadByte(std::uint8_t& value) {
    if (Remaining() < 1)
        return false;
    value = data_[position_++];
    return true;
}

bool VesmarMessagesPacket::Reader::ReadUInt16(std::uint16_t& value) {
    if (Remaining() < 2)
        return false;
    // High byte first: 04 00 reads as 1024. The position moves only after the length check, so a
    // failed read leaves it in place.
    value = std::uint16_t(data_[position_] << 8 | data_[position_ + 1]);
    position_ += 2;
    return true;
}

bool VesmarMessagesPacket::Reader::ReadUInt32(std::uint32_t& value) {
    if (Remaining() < 4)
        return false;
    const std::uint8_t* p = data_ + position_;
    // Widening before the shift keeps a first byte of 0x80 or more out of an int's sign bit.
    value = std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
    position_ += 4;
    return true;
}

bool VesmarMessagesPacket::Reader::Bytes(std::int32_t n, std::span<const std::uint8_t>& bytes) {
    // Both tests are needed: n = -1 would pass the second one and then become a huge span size.
    if (n < 0 || Remaining() < n)
        return false;
    bytes = {data_ + position_, std::size_t(n)};
    position_ += n;
    return true;
}

bool VesmarMessagesPacket::Reader::String(std::u16string& text) {
    std::uint16_t count = 0;
    // The limit is in units, not bytes: 1024 units take 2048 bytes. A larger count fails even when
    // the body holds that many.
    if (!ReadUInt16(count) || count > MaxStringUnits)
        return false;
    std::span<const std::uint8_t> units;
    if (!Bytes(std::int32_t(count) * 2, units))
        return false;
    // Resized only after all the units are in hand, so a failure leaves text alone. The two count
    // bytes may already be consumed by then, so a caller cannot retry from the same place.
    text.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        text[i] = char16_t(units[2 * i] << 8 | units[2 * i + 1]);
    return true;
}

bool VesmarMessagesPacket::Reader::Record(Message& message) {
    // Read into a local first, so the caller's message is either replaced whole or left as it was.
    Message read;
    std::uint8_t flag = 0;
    if (!ReadUInt32(read.Id) || !ReadUInt32(read.FromSerial) || !ReadUInt32(read.Time) || !ReadByte(flag) ||
        !String(read.From) || !String(read.Text))
        return false;
    // Any non-zero byte counts as read.
    read.Read = flag != 0;
    message = std::move(read);
    return true;
}

bool VesmarMessagesPacket::Reader::CanHold(std::size_t count, std::size_t elementBytes) const {
    // Zero-byte elements still cost a place each: count them as one byte.
    const std::size_t each = elementBytes == 0 ? 1 : elementBytes;
    // Dividing the bytes left, not multiplying the count, rules out overflow. With 30 bytes left
    // and 17 per element one fits, so a count of 2 is refused; a count of 0 always passes.
    return count <= std::size_t(Remaining()) / each;
}

std::array<std::uint8_t, 7> VesmarMessagesPacket::Hello() {
    // The third byte is the length of the whole packet, so it must change together with the array
    // size.
    return {
        0xBF, 0x00,           0x07, std::uint8_t(HelloSubCommand >> 8), std::uint8_t(HelloSubCommand & 0xFF),
        0x01, ProtocolVersion};
}

void VesmarMessagesPacket::SendHello(NetClient& client) {
    const std::array<std::uint8_t, 7> hello = Hello();
    client.Send(hello);
    // Remembering the number here is what makes later EnsureHello calls on the same connection
    // return early, also after a direct SendHello.
    helloConnection_ = client.ConnectionNumber();
}

void VesmarMessagesPacket::EnsureHello(NetClient& client, const std::function<void()>& resetMailbox) {
    // Makes repeated calls cheap: the reset and the hello happen again only once the connection
    // number differs from the one last greeted.
    if (helloConnection_ == client.ConnectionNumber())
        return;
    if (resetMailbox)
        resetMailbox();
    SendHello(client);
}

// The length counts the whole packet: six fixed bytes, plus four for an id. Build(DeleteRequest,
// 0x01020304, true) gives BF 00 0A 52 4D 03 01 02 03 04; without withId, id is ignored.
std::vector<std::uint8_t> VesmarMessagesPacket::Build(std::uint8_t kind, std::uint32_t id, bool withId) {
    std::vector<std::uint8_t> packet{0xBF, 0x00, std::uint8_t(withId ? 10 : 6), std::uint8_t(SubCommand >> 8),
                                     std::uint8_t(SubCommand & 0xFF), kind};
    if (withId)
        packet.insert(packet.end(), {std::uint8_t(id >> 24), std::uint8_t(id >> 16), std::uint8_t(id >> 8),
                                     std::uint8_t(id)});
    return packet;
}

// Reads the kind byte, then exactly the fields of that kind. Bytes after the last field are not
// looked at.
std::optional<VesmarMessagesPacket::Result> VesmarMessagesPacket::Parse(std::span<const std::uint8_t> body) {
    Reader reader(body);
    std::uint8_t kind = 0;
    if (!reader.ReadByte(kind))
        return std::nullopt;
    // Wraps the member function so that ReadList can call it like the free function ReadPlayer.
    const auto record = [](Reader& r, Message& message) { return r.Record(message); };
    switch (kind) {
    case 1: {
        InboxMessage inbox;
        // A count of 0 is a valid body and gives an empty inbox, which is different from no
        // result.
        if (!ReadList(reader, SmallestMessage, inbox.Messages, record))
            return std::nullopt;
        return inbox;
    }
    case 2: {
        OneMessage one;
        if (!reader.Record(one.Message))
            return std::nullopt;
        return one;
    }
    case 3: {
        NewMessage arrived;
        if (!reader.Record(arrived.Message))
            return std::nullopt;
        return arrived;
    }
    case 4: {
        DeletedMessage deleted;
        std::uint8_t ok = 0;
        if (!reader.ReadUInt32(deleted.Id) || !reader.ReadByte(ok))
            return std::nullopt;
        deleted.Ok = ok != 0;
        return deleted;
    }
    case 5: {
        OnlineList online;
        if (!ReadList(reader, SmallestPlayer, online.Players, ReadPlayer))
            return std::nullopt;
        return online;
    }
    // The kind byte is the whole body, so nothing more is read and this case cannot fail.
    case 6: return OpenChat{};
    case 7: {
        OpenWindow window;
        // The window number is passed on as it came; no range is checked here.
        if (!reader.ReadByte(window.Window))
            return std::nullopt;
        return window;
    }
    default: return std::nullopt;
    }
}

std::u16string VesmarMessagesPacket::NewMessageText(const Message& message) {
    std::u16string text = message.Text;
    // A text of exactly 80 units stays whole. One of 81 is cut to 80, loses any white space at the
    // cut and gains three dots, so the result has at most 83 units.
    if (text.size() > ToastTextUnits) {
        text.resize(ToastTextUnits);
        // Keeps the dots from following a space. The empty test matters when all 80 units are
        // white space, since back() on an empty string is undefined.
        while (!text.empty() && Unicode::IsWhiteSpace(text.back()))
            text.pop_back();
        text += u"...";
    }
    return Vesmar::Text(u"New message from " + message.From + u": " + text,
                        u"Nova mensagem de " + message.From + u": " + text);
}

void VesmarMessagesPacket::OnPacket(World& world, std::span<const std::uint8_t> body, Receiver& receiver) {
    // Parsing finishes before the receiver is called at all, so a body that fails halfway has no
    // partial effect. The result is not const because its lists and messages are moved out below.
    std::optional<Result> result = Parse(body);
    if (!result) {
        VesmarUnreadable::Warn(SubCommand);
        return;
    }
    if (auto* inbox = std::get_if<InboxMessage>(&*result)) {
        receiver.SetInbox(std::move(inbox->Messages));
    } else if (auto* one = std::get_if<OneMessage>(&*result)) {
        // The flag separates a message that was merely delivered from one that has just arrived;
        // only the latter also raises a toast.
        receiver.Upsert(std::move(one->Message), false);
    } else if (auto* arrived = std::get_if<NewMessage>(&*result)) {
        // The text and key must be built before Upsert, which is given the message by move and may
        // leave its strings empty. Id 42 gives the key "pm-42".
        const std::u16string text = NewMessageText(arrived->Message);
        const std::u16string key = u"pm-" + Utf::ToUtf16(std::to_string(arrived->Message.Id));
        receiver.Upsert(std::move(arrived->Message), true);
        // Comes after Upsert, so the receiver has been handed the message before its toast is
        // raised.
        receiver.Toast(world, text, key);
    } else if (const auto* deleted = std::get_if<DeletedMessage>(&*result)) {
        // A refused deletion is passed on too, with ok false; what happens then is up to the
        // receiver.
        receiver.OnDeleted(deleted->Id, deleted->Ok);
    } else if (auto* online = std::get_if<OnlineList>(&*result)) {
        receiver.SetOnline(std::move(online->Players));
    } else if (std::holds_alternative<OpenChat>(*result)) {
        receiver.OpenChat(world);
    } else if (const auto* window = std::get_if<OpenWindow>(&*result)) {
        receiver.OpenWindow(world, window->Window);
    }
}
