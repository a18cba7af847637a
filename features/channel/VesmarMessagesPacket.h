// VesmarMessagesPacket: the shard's extension channel (0xBF with the product sub-commands): the
// reader of every product body, the mail record it reads, the hello that announces the channel
// once per connection, and the mail and online-list sub-command 0x524D in both directions.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

class NetClient;
class World;

class VesmarMessagesPacket {
public:
    static constexpr std::uint16_t HelloSubCommand = 0x5248;
    static constexpr std::uint16_t SubCommand = 0x524D;
    static constexpr std::uint8_t ProtocolVersion = 3;
    // The longest string a body may carry, in UTF-16 units.
    static constexpr std::uint16_t MaxStringUnits = 1024;

    // One piece of mail or a message (the fields in the order the body carries them).
    struct Message {
        std::uint32_t Id = 0;
        std::uint32_t FromSerial = 0;
        std::uint32_t Time = 0;
        bool Read = false;
        std::u16string From;
        std::u16string Text;
        friend bool operator==(const Message&, const Message&) = default;
        std::string ToString() const;
    };

    // One entry of the online list.
    struct OnlinePlayer {
        std::uint32_t Serial = 0;
        // 0..7; the reader stores a larger value as 0.
        std::uint8_t Notoriety = 0;
        std::uint8_t Flags = 0;
        std::u16string Name;
        std::u16string Guild;
        std::u16string Faction;
        bool get_TakesMessages() const { return (Flags & 1) != 0; }
        bool get_CanWrite() const { return (Flags & 2) != 0; }
        bool get_InChat() const { return (Flags & 4) != 0; }
        friend bool operator==(const OnlinePlayer&, const OnlinePlayer&) = default;
        std::string ToString() const;
    };

    // What an incoming 0x524D body holds, by its kind byte 1..7.
    struct InboxMessage {
        std::vector<Message> Messages;
        friend bool operator==(const InboxMessage&, const InboxMessage&) = default;
        std::string ToString() const;
    };
    struct OneMessage {
        VesmarMessagesPacket::Message Message;
        friend bool operator==(const OneMessage&, const OneMessage&) = default;
        std::string ToString() const;
    };
    struct NewMessage {
        VesmarMessagesPacket::Message Message;
        friend bool operator==(const NewMessage&, const NewMessage&) = default;
        std::string ToString() const;
    };
    struct DeletedMessage {
        std::uint32_t Id = 0;
        bool Ok = false;
        friend bool operator==(const DeletedMessage&, const DeletedMessage&) = default;
        std::string ToString() const;
    };
    struct OnlineList {
        std::vector<OnlinePlayer> Players;
        friend bool operator==(const OnlineList&, const OnlineList&) = default;
        std::string ToString() const;
    };
    struct OpenChat {
        friend bool operator==(const OpenChat&, const OpenChat&) = default;
        std::string ToString() const;
    };
    struct OpenWindow {
        std::uint8_t Window = 0;
        friend bool operator==(const OpenWindow&, const OpenWindow&) = default;
        std::string ToString() const;
    };
    using Result = std::variant<InboxMessage, OneMessage, NewMessage, DeletedMessage, OnlineList, OpenChat, OpenWindow>;

    // Outgoing kinds.
    static constexpr std::uint8_t InboxRequest = 1;
    static constexpr std::uint8_t ReadReport = 2;
    static constexpr std::uint8_t DeleteRequest = 3;
    static constexpr std::uint8_t OnlineRequest = 4;
    // The longest new-mail text a toast shows whole, in UTF-16 units.
    static constexpr std::size_t ToastTextUnits = 80;

    // Where OnPacket puts what it read: the mailbox, the toasts and the windows of the run.
    class Receiver {
    public:
        virtual ~Receiver() = default;
        virtual void SetInbox(std::vector<Message> messages) = 0;
        virtual void Upsert(Message message, bool isNew) = 0;
        virtual void OnDeleted(std::uint32_t id, bool ok) = 0;
        virtual void SetOnline(std::vector<OnlinePlayer> players) = 0;
        virtual void Toast(World& world, const std::u16string& text, const std::u16string& key) = 0;
        // The server's open-chat order.
        virtual void OpenChat(World& world) = 0;
        virtual void OpenWindow(World& world, std::uint8_t window) = 0;
    };

    // A cursor over a body (from the kind byte on). Numbers are big-endian. Every read gives false,
    // and produces nothing, when the body is too short; a caller drops the whole body at the first
    // false. The bytes stay the caller's and must outlive the reader; strings are copied out.
    class Reader {
    public:
        explicit Reader(std::span<const std::uint8_t> body);

        bool ReadByte(std::uint8_t& value);
        bool ReadUInt16(std::uint16_t& value);
        bool ReadUInt32(std::uint32_t& value);
        // The next n bytes; on failure (n < 0, fewer left) the position stays.
        bool Bytes(std::int32_t n, std::span<const std::uint8_t>& bytes);
        // A u16 count of UTF-16 units (at most MaxStringUnits), then the units big-endian.
        bool String(std::u16string& text);
        bool Record(Message& message);
        // Whether `count` elements of at least `elementBytes` each can still follow: a list checks
        // this before it sizes anything from a count the server sent.
        bool CanHold(std::size_t count, std::size_t elementBytes) const;

        std::int32_t Position() const { return position_; }
        std::int32_t Remaining() const { return length_ - position_; }

    private:
        const std::uint8_t* data_;
        std::int32_t length_;
        std::int32_t position_ = 0;
    };

    // BF, u16 length (10 with an id, 6 without), 52 4D, the kind, then the id.
    static std::vector<std::uint8_t> Build(std::uint8_t kind, std::uint32_t id, bool withId);
    // The body after the sub-command; none when any field or list element runs past the end, the
    // body is empty or its kind unknown.
    static std::optional<Result> Parse(std::span<const std::uint8_t> body);
    // Parses and applies; an unreadable body changes nothing and is logged once.
    static void OnPacket(World& world, std::span<const std::uint8_t> body, Receiver& receiver);
    // The toast of a new message: "New message from <From>: <text>", the text cut at 80 units.
    static std::u16string NewMessageText(const Message& message);

    // BF 00 07 52 48 01 03: the hello of protocol version 3.
    static std::array<std::uint8_t, 7> Hello();

    // Sends the hello on the connection and remembers the connection it greeted.
    void SendHello(NetClient& client);
    // Greets a connection not greeted yet: resets the mailbox first, then sends the hello.
    void EnsureHello(NetClient& client, const std::function<void()>& resetMailbox);
    // The connection number the hello went to last; 0 before the first.
    std::int32_t get_HelloConnection() const { return helloConnection_; }

private:
    std::int32_t helloConnection_ = 0;
};
