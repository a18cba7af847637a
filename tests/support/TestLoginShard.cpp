// The protocol-playing login and game server for tests and the test-shard program.
#include "support/TestLoginShard.h"

#include "core/Utf.h"

#include "support/HuffmanEncoder.h"
#include "support/MailBodies.h"
#include "support/PacketBuilder.h"
#include "support/QuestBodies.h"
#include "support/SampleGameFolder.h"
#include "support/SampleWardrobe.h"
#include "support/ShardCipher.h"

#include "network/PacketsTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace TestSupport {

namespace {

using Bytes = std::vector<std::uint8_t>;
using W = SampleWardrobe;

constexpr std::uint32_t NewCityLayoutVersion = 0x07000D00; // 7.0.13.0
constexpr std::uint32_t EquipmentHueVersion = 0x07002101;  // 7.0.33.1: every item carries its hue
constexpr std::uint32_t SexRaceVersion = 0x04000B64;       // 4.0.11.100
constexpr std::uint32_t RaceFromZeroVersion = 0x07000000;  // 7.0.0.0
// Characters without a serial are numbered from 0x100 and items from here, so the two counters
// start far apart and a serial in a packet does not name both a character and an item.
constexpr std::uint32_t FirstItemSerial = 0x40000100;
constexpr std::uint32_t GridIndexVersion = 0x06000108;     // 6.0.1.8: items in containers carry a grid slot
constexpr std::uint32_t ContainerTypeVersion = 0x07000900; // 7.0.9.0: 0x24 carries the container type
constexpr std::uint16_t ShoesHue = 900;                    // as the creation preview shows them
// The width of the name and password fields in both login packets, which is why a password starts
// 30 bytes after its name (1 and 31 in 0x80, 5 and 35 in 0x91). ReadAccounts refuses longer
// entries, since they could never match what is cut out of such a field.
constexpr std::size_t NameLength = 30;
constexpr std::uint16_t TradeBoxGraphic = 0x1E5E; // a secure trade's box

// Big-endian, as the protocol's numbers are: 00 00 01 02 reads as 258. A read that would pass the
// end gives 0 instead of failing, so a caller for whom 0 is a real value has to check the packet's
// size itself.
std::uint32_t ReadU32(const Bytes& b, std::size_t at) {
    if (at + 4 > b.size())
        return 0;
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 |
           b[at + 3];
}

// Big-endian like ReadU32, with the same 0 for a read past the end. The shift is done in int,
// hence the cast back to 16 bits.
std::uint16_t ReadU16(const Bytes& b, std::size_t at) {
    if (at + 2 > b.size())
        return 0;
    return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}

// A fixed text field cut at its first zero byte.
std::string ReadText(const Bytes& b, std::size_t at, std::size_t length) {
    // Three things end the text: a zero byte, the field's width and the end of the packet. A field
    // filled to its last byte therefore needs no closing zero, and a short packet gives a shorter
    // text.
    std::string text;
    for (std::size_t i = at; i < at + length && i < b.size() && b[i] != 0; ++i)
        text.push_back(static_cast<char>(b[i]));
    return text;
}

// Direction 0 is north (y - 1) and the numbers run clockwise, so 2 is east and 3 goes from (100,
// 100) to (101, 101). The mask keeps the index inside the tables even if a caller leaves flag bits
// in; the sum is made in int and wraps at 16 bits.
void StepToward(std::uint8_t direction, std::uint16_t& x, std::uint16_t& y) {
    static constexpr int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    x = static_cast<std::uint16_t>(x + dx[direction & 7]);
    y = static_cast<std::uint16_t>(y + dy[direction & 7]);
}

// Packets off a stream by the length table; a packet still coming stays in the buffer.
class Framer {
public:
    // Packet lengths depend on the client's version, so a framer can only be built once the
    // version is known: from the seed on the login server, from the relay on the game server.
    explicit Framer(std::uint32_t version) : table_(static_cast<std::int32_t>(version)) {}

    // The bytes must be deciphered already, since Next reads ids and lengths straight from the
    // buffer. Pieces may be cut anywhere, even in the middle of a length.
    void Add(std::span<const std::uint8_t> bytes) {
        buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    }

    // The next whole packet; nothing while one is still coming. A length the table does not
    // know makes the stream unreadable (`broken`).
    std::optional<Bytes> Next(bool& broken) {
        // Callers loop until this gives nothing, because one receive can hold several packets.
        // Nothing leaves the buffer until a packet is whole, so an early call costs nothing and
        // can be repeated after the next Add.
        if (buffer_.empty())
            return std::nullopt;
        std::size_t length = 0;
        const int entry = table_.GetPacketLength(buffer_[0]);
        if (entry == PacketsTable::Variable) {
            // The id and the two length bytes have to be there before the length can be read; one
            // or two bytes mean waiting, not a broken stream.
            if (buffer_.size() < 3)
                return std::nullopt;
            length = ReadU16(buffer_, 1);
            // The length counts the id and itself, so 3 is the smallest possible. A 0 let through
            // would hand out empty packets for ever without consuming a byte, and the handlers
            // read packet[0] unchecked.
            if (length < 3) {
                broken = true;
                return std::nullopt;
            }
        } else if (entry <= 0) {
            // The buffer stays as it is: with no length there is no way to find where the next
            // packet starts. Callers take `broken` as the end of the connection.
            broken = true;
            return std::nullopt;
        } else {
            length = static_cast<std::size_t>(entry);
        }
        // For example, 0xBF 00 0A announces ten bytes; with seven buffered nothing is returned,
        // and the same header is read again once the other three arrive.
        if (buffer_.size() < length)
            return std::nullopt;
        Bytes packet(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(length));
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(length));
        return packet;
    }

private:
    PacketsTable table_;
    Bytes buffer_;
};

// What the login connection hands over to the game connection. The client opens the second
// connection with nothing but a four-byte key, so its account and its version have to be
// remembered under that key.
struct Relay {
    std::string account;
    std::uint32_t version = 0;
};

} // namespace

struct TestLoginShard::State {
    explicit State(Options options) : options(std::move(options)) {
        // The parameter has the same name and has been moved from by now, so the loop must go
        // through this->options. Outfit may add to options.containers meanwhile, which does not
        // disturb the account vectors being walked.
        for (Account& account : this->options.accounts)
            for (Character& character : account.characters) {
                Outfit(character);
                Place(character);
            }
    }

    // More than settings: characters are created, moved and deleted in here, items change
    // containers and doors swing. Once the servers run it must be read and written under the lock.
    Options options;
    // Filled in by the TestLoginShard constructor before the login server gets its responder, as
    // each relay packet carries it.
    std::uint16_t gamePort = 0;

    // Held by a responder for the whole of OnReceived, so one batch from one connection is handled
    // at a time. It is not recursive: callbacks run from a handler, such as the log, must not call
    // the shard's accessors, which take it too.
    mutable std::mutex lock;
    mutable std::condition_variable changed;
    // Entries are appended and not removed, so an index stays good; WaitForPacket's `after` rests
    // on that. The seed and the game key are recorded as well, as entries of their own beside the
    // framed packets.
    std::vector<Packet> packets;
    // Breaches of the protocol by the client, such as a packet before the login or a wrong step
    // number. Refusals that a correct client can meet, like a wrong password, go only to the log.
    std::vector<std::string> faults;
    // Waiting relays by key. An entry goes when its second login succeeds, so a key brings one
    // game login; after a refused login it is still there.
    std::map<std::uint32_t, Relay> relays;
    // The resume tokens handed out, and the keys their connections come back with.
    struct Resume {
        Relay relay;
        // The slot picks the character to enter the world with, while the serial is what the
        // resuming client must name along with its token.
        std::size_t slot = 0;
        std::uint32_t serial = 0;
    };
    // A token is erased when it is redeemed, so it works once. A token refused because of
    // refuseResume stays.
    std::map<Bytes, Resume> resumes;
    // Without this entry a returning client's old key would be a fault, since its relay was erased
    // at the second login. A key enters with a token request and leaves when a token is redeemed
    // on a connection that presents it.
    std::map<std::uint32_t, Relay> resumeKeys;
    std::uint32_t nextToken = 1;
    // Starts from a fixed value and moves on by a fixed formula, so every run hands out the same
    // keys in the same order.
    std::uint32_t nextKey = 0x2A5EED01;
    std::uint32_t nextSerial = 0x00000100;
    std::uint32_t nextItem = FirstItemSerial;
    // Counts the characters outfitted so far, which gives each its own block of pack serials.
    std::uint32_t packs = 0;
    std::function<void(const std::string&)> log;

    // Under the lock.
    void Record(Server server, std::size_t connection, Bytes bytes) {
        // Callers hold the lock, so a waiter woken here can look only after the whole batch has
        // been handled. By then the accounts, doors and containers already show what the packet
        // did.
        packets.push_back({server, connection, std::move(bytes)});
        changed.notify_all();
    }
    void Fault(const std::string& text) {
        faults.push_back(text);
        changed.notify_all();
        Log("fault: " + text);
    }
    // The callback runs with the lock held; it may print or store the text, but a call back into a
    // locking method of the shard would deadlock.
    void Log(const std::string& text) const {
        if (log)
            log(text);
    }
    // The pointer leads into options.accounts. Accounts are not added or removed after
    // construction, so it stays valid while the lock is held; pointers to its characters do not
    // survive a creation or a deletion.
    Account* Find(const std::string& name) {
        for (Account& account : options.accounts)
            if (account.name == name)
                return &account;
        return nullptr;
    }
    // Names are unique over the whole shard, not just within one account, and are compared byte
    // for byte, so a different case makes a different name.
    bool NameTaken(const std::string& name) const {
        for (const Account& account : options.accounts)
            for (const Character& character : account.characters)
                if (character.name == name)
                    return true;
        return false;
    }
    // The starter backpack and spellbook, when the options give every character them.
    void Outfit(Character& character) {
        if (!options.starterPacks)
            return;
        // The sample serials lie between 0x4F000001 and 0x4F000023, so steps of 0x100 keep the
        // characters apart: the first backpack is 0x4F000001, the second 0x4F000101, its spellbook
        // 0x4F000120. A sample pack whose serials span 0x100 or more would run into the next
        // block.
        const std::uint32_t offset = 0x100 * packs++;
        for (TestLoginShard::Container pack :
             {TestLoginShard::SampleBackpack(), TestLoginShard::SampleSpellbook()}) {
            pack.serial += offset;
            for (TestLoginShard::ContainedItem& item : pack.items)
                item.serial += offset;
            // A gump of 0xFFFF is how a spellbook is told from a backpack. The worn item gets the
            // container's serial, which is what lets a use of it find the contents; it has to be
            // built before the pack is moved away below.
            character.equipment.push_back(pack.gump == 0xFFFF ? TestLoginShard::SpellbookOf(pack)
                                                              : TestLoginShard::BackpackOf(pack));
            options.containers.push_back(std::move(pack));
        }
    }
    // Serials, and the city for a character that has no place yet.
    void Place(Character& character) {
        // A serial given in the options is kept, so tests can choose their own; 0 stands for none
        // yet. Worn packs come from Outfit with serials already and are passed over.
        if (character.serial == 0)
            character.serial = nextSerial++;
        for (Equipment& item : character.equipment)
            if (item.serial == 0)
                item.serial = nextItem++;
        // Both coordinates at 0 mean no place yet. A character at (0, 5) stays there, while one
        // meant for (0, 0) lands in the city.
        if (character.x == 0 && character.y == 0) {
            character.x = options.city.x;
            character.y = options.city.y;
            character.z = options.city.z;
        }
    }
};

namespace {

using State = TestLoginShard::State;
using Server = TestLoginShard::Server;
using Account = TestLoginShard::Account;
using Character = TestLoginShard::Character;
using City = TestLoginShard::City;
using Equipment = TestLoginShard::Equipment;

// What one connection sends back: each packet compressed on its own once compression is on, then
// enciphered for the client when a game cipher runs.
class Replies {
public:
    // Packets are kept plain until the batch is done, because whether they are compressed is
    // decided only when Wire is called.
    void Add(const Bytes& packet) { packets_.push_back(packet); }
    // Compression comes first and the cipher last, so the client has to undo them the other way
    // round. The whole batch is enciphered in one run, in the order in which it will be sent.
    Bytes Wire(bool compress, ShardCipher* cipher) {
        Bytes wire;
        for (const Bytes& packet : packets_) {
            if (compress)
                HuffmanEncoder::Append(wire, packet);
            else
                wire.insert(wire.end(), packet.begin(), packet.end());
        }
        packets_.clear();
        // A batch without answers must not reach the cipher, and gives empty bytes.
        if (cipher && !wire.empty())
            cipher->EncryptToClient(wire);
        return wire;
    }

private:
    std::vector<Bytes> packets_;
};

// The short refusals share one shape, an id and a reason: 0x82 for a login, 0x53 for playing or
// creating a character, 0x85 for a deletion.
Bytes ErrorPacket(std::uint8_t id, std::uint8_t code) {
    return PacketBuilder::Fixed(id).U8(code).Build();
}

// One object serves one login connection. The seed comes first and fixes the version, the framer
// and the cipher; then 0x80 names the account and 0xA0 trades it for a relay key that
// GameResponder looks up on the second connection.
class LoginResponder final : public TestShard::Responder {
public:
    LoginResponder(std::shared_ptr<State> state, std::size_t connection)
        : state_(std::move(state)), connection_(connection) {}

    Answer OnReceived(std::span<const std::uint8_t> bytes) override {
        // A copy, because the cipher works in place and the caller's bytes are read-only.
        Bytes in(bytes.begin(), bytes.end());
        std::lock_guard guard(state_->lock);
        if (!seeded_) {
            // The seed can arrive in pieces, so bytes are collected until it is whole. Nothing is
            // answered meanwhile.
            pending_.insert(pending_.end(), in.begin(), in.end());
            // A first byte of 0xEF opens the long seed of 21 bytes: the id, the seed at 1 and four
            // version parts of four bytes at 5, 9, 13 and 17. Otherwise the seed is four bare
            // bytes and the version comes from options.oldSeedVersion.
            const bool full = !pending_.empty() && pending_[0] == 0xEF;
            const std::size_t size = full ? 21 : 4;
            if (pending_.size() < size)
                return {};
            const Bytes seed(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(size));
            // What follows the seed in the same receive is already the first packet, still
            // enciphered; it goes on through the steps below instead of being lost with pending_.
            // The seed itself is sent plain.
            in.assign(pending_.begin() + static_cast<std::ptrdiff_t>(size), pending_.end());
            pending_.clear();
            // Each part fills four bytes but only its low byte is kept: 7, 0, 33 and 1 become
            // 0x07002101, the form the version constants use.
            version_ = full ? (ReadU32(seed, 5) & 0xFF) << 24 | (ReadU32(seed, 9) & 0xFF) << 16 |
                                  (ReadU32(seed, 13) & 0xFF) << 8 | (ReadU32(seed, 17) & 0xFF)
                            : state_->options.oldSeedVersion;
            seeded_ = true;
            framer_.emplace(version_);
            if (state_->options.cipher) {
                // Made only now because the cipher takes the client's version, and its start value
                // is the seed: at offset 1 behind the 0xEF id, at 0 in the short form.
                cipher_ = std::make_unique<ShardCipher>(
                    ShardCipher::Constants::MadeUp(state_->options.cipherVariant), version_);
                cipher_->StartLogin(ReadU32(seed, full ? 1 : 0));
            }
            state_->Record(Server::Login, connection_, seed);
            state_->Log(fmt::format("login {}: seed, client version {}.{}.{}.{}", connection_, version_ >> 24,
                                    version_ >> 16 & 0xFF, version_ >> 8 & 0xFF, version_ & 0xFF));
        }
        // Bytes must pass the cipher once and in order, before framing, as ids and lengths are
        // enciphered too. Leftovers wait in the framer in plain form and are not deciphered again.
        if (cipher_)
            cipher_->DecryptLogin(in);
        framer_->Add(in);
        Replies replies;
        bool close = false;
        bool broken = false;
        while (auto packet = framer_->Next(broken)) {
            state_->Record(Server::Login, connection_, *packet);
            // Handle stands on the left on purpose: with `close` first, the short circuit would
            // skip the packets after the one that ended the connection. The game server, in
            // contrast, stops at that packet.
            close = Handle(*packet, replies) || close;
        }
        if (broken) {
            state_->Fault(fmt::format("login {}: a packet of unknown length", connection_));
            close = true;
        }
        // The login server's answers go out plain, uncompressed and without a cipher, even when
        // the client's bytes are enciphered. Refusals queued before a close are part of this
        // answer.
        return {replies.Wire(false, nullptr), close};
    }

private:
    // True when the connection ends.
    bool Handle(const Bytes& packet, Replies& replies) {
        switch (packet[0]) {
        case 0x80: {
            // The packet is the id, 30 bytes of name and 30 of password, so the password is read
            // from 31.
            const std::string name = ReadText(packet, 1, NameLength);
            const Account* account = state_->Find(name);
            // An unknown account and a wrong password get the same answer; only the log names the
            // account that was refused.
            if (!account || account->password != ReadText(packet, 31, NameLength)) {
                state_->Log(fmt::format("login {}: refused the account \"{}\"", connection_, name));
                replies.Add(ErrorPacket(0x82, 0));
                return true;
            }
            // A non-empty account_ is what marks the connection as logged in; the 0xA0 branch
            // relies on it.
            account_ = name;
            state_->Log(fmt::format("login {}: account \"{}\"", connection_, name));
            // The list has a single shard, which is why the 0xA0 branch does not read which one
            // was chosen.
            replies.Add(PacketBuilder::Variable(0xA8)
                            .U8(0x5D)
                            .U16(1)
                            .U16(0)
                            .Ascii(state_->options.shardName, 32)
                            .U8(0)
                            .U8(0)
                            .U32(NetLoopback)
                            .Build());
            return false;
        }
        case 0xA0: {
            if (account_.empty()) {
                state_->Fault(fmt::format("login {}: shard chosen before the login", connection_));
                return true;
            }
            // The present key is handed out and the next one prepared; the product wraps at 32
            // bits, as unsigned arithmetic does. The relay must be stored before the answer
            // leaves, since the client may open the game connection as soon as it reads the key.
            const std::uint32_t key = state_->nextKey;
            state_->nextKey = state_->nextKey * 1103515245u + 12345u;
            state_->relays[key] = {account_, version_};
            state_->Log(fmt::format("login {}: relay to the game port {}", connection_, state_->gamePort));
            // The address goes in its usual byte order here, unlike in the shard list. The
            // connection is left open; the client goes on to the game port by itself and sends the
            // key as its first four bytes.
            replies.Add(
                PacketBuilder::Fixed(0x8C).Raw({127, 0, 0, 1}).U16(state_->gamePort).U32(key).Build());
            return false;
        }
        case 0x73:
            // A ping is answered with the very same bytes, so the client can match its sequence
            // number.
            replies.Add(packet);
            return false;
        default:
            state_->Log(fmt::format("login {}: ignored packet 0x{:02X}", connection_, packet[0]));
            return false;
        }
    }

    // 127.0.0.1 as the shard list carries it: the address to ping is its bytes reversed.
    static constexpr std::uint32_t NetLoopback = 0x0100007F;

    std::shared_ptr<State> state_;
    std::size_t connection_;
    bool seeded_ = false;
    Bytes pending_;
    std::uint32_t version_ = 0;
    // Empty until the seed is whole, because the framer needs the version.
    std::optional<Framer> framer_;
    std::unique_ptr<ShardCipher> cipher_;
    std::string account_;
};

// One object serves one game connection and moves through stages: the key, then a second login or
// a resume, then a character in the world. Handle holds packets back by stage, and most answers
// need inWorld_. The character itself lives in the shared options and is looked up again by
// account and slot for each packet.
class GameResponder final : public TestShard::Responder {
public:
    GameResponder(std::shared_ptr<State> state, std::size_t connection)
        : state_(std::move(state)), connection_(connection) {}

    Answer OnReceived(std::span<const std::uint8_t> bytes) override {
        Bytes in(bytes.begin(), bytes.end());
        std::lock_guard guard(state_->lock);
        if (!keyed_) {
            pending_.insert(pending_.end(), in.begin(), in.end());
            // The key comes as four bare bytes with no packet id around them, before any cipher
            // starts.
            if (pending_.size() < 4)
                return {};
            const Bytes raw(pending_.begin(), pending_.begin() + 4);
            in.assign(pending_.begin() + 4, pending_.end());
            pending_.clear();
            keyed_ = true;
            key_ = ReadU32(raw, 0);
            state_->Record(Server::Game, connection_, raw);
            // A key still waiting for its second login wins over one kept for resuming. The relay
            // is copied, so erasing the map entry later leaves this connection's account and
            // version alone.
            if (const auto relay = state_->relays.find(key_); relay != state_->relays.end()) {
                relay_ = relay->second;
            } else if (const auto back = state_->resumeKeys.find(key_); back != state_->resumeKeys.end()) {
                // A client back after an update restart presents its old key, then its token.
                relay_ = back->second;
                // Decides what the first packet must be: a resume message instead of the 0x91
                // login.
                resuming_ = true;
            } else {
                // Without a relay there is neither a version nor an account, so the stream could
                // not even be framed. The connection closes without an answer.
                state_->Fault(
                    fmt::format("game {}: the first four bytes are no key of a relay", connection_));
                return {{}, true};
            }
            framer_.emplace(relay_.version);
            if (state_->options.cipher) {
                // The same made-up constants as on the login connection, but the start value is
                // the relay key instead of the seed.
                cipher_ = std::make_unique<ShardCipher>(
                    ShardCipher::Constants::MadeUp(state_->options.cipherVariant), relay_.version);
                cipher_->StartGame(key_);
            }
        }
        if (cipher_)
            cipher_->DecryptGame(in);
        framer_->Add(in);
        Replies replies;
        bool close = false;
        bool broken = false;
        // Stops at the packet that ends the connection and leaves what follows it unread and
        // unrecorded.
        while (!close) {
            auto packet = framer_->Next(broken);
            if (!packet)
                break;
            state_->Record(Server::Game, connection_, *packet);
            close = Handle(*packet, replies);
        }
        if (broken && !close) {
            state_->Fault(fmt::format("game {}: a packet of unknown length", connection_));
            close = true;
        }
        // The flag is read after the packets are handled. An accepted second login has therefore
        // switched compression on for its own answer, while a refused one still goes out plain.
        return {replies.Wire(compressing_, cipher_.get()), close};
    }

private:
    // Looked up by name each time instead of kept as a pointer; null when no account has that
    // name, which callers check before use.
    Account* Owner() { return state_->Find(relay_.account); }

    bool Handle(const Bytes& packet, Replies& replies) {
        if (!loggedIn_ && resuming_) // what follows a refused resume goes unanswered
            return IsUpdate(packet, 4) ? Resume(packet, replies) : false;
        // Apart from a resume, 0x91 has to come first; anything else is a client error and ends
        // the connection.
        if (!loggedIn_ && packet[0] != 0x91) {
            state_->Fault(
                fmt::format("game {}: packet 0x{:02X} before the second login", connection_, packet[0]));
            return true;
        }
        switch (packet[0]) {
        case 0x91:
            return SecondLogin(packet, replies);
        case 0x5D:
            return Play(packet, replies);
        case 0x00:
        case 0xF8:
            return Create(packet, replies);
        case 0x83:
            return Delete(packet, replies);
        case 0x73:
            replies.Add(packet);
            return false;
        case 0x02:
            Walk(packet, replies);
            return false;
        case 0xAD:
            return Speak(packet, replies);
        case 0x71:
            Board(packet, replies);
            return false;
        case 0xB5:
            ChatAnswer(replies);
            return false;
        case 0x9B:
            SendAnswer(state_->options.helpAnswer, "the help request", replies);
            return false;
        case 0xD7:
            MenuRequest(packet, replies);
            return false;
        case 0xB1:
            GumpReply(packet, replies);
            return false;
        case 0xB8:
            Profile(packet, replies);
            return false;
        case 0xBF:
            // The client's language picks the texts of the answers.
            if (packet.size() >= 8 && packet[3] == 0x00 && packet[4] == 0x0B)
                portuguese_ = packet[5] == 'P' && packet[6] == 'T' && packet[7] == 'B';
            // The handlers see every 0xBF packet and each checks for its own sub-command (0x13 and
            // 0x15 the vendor, 0x1C a cast, 0x52.. the shard's own messages). These do not
            // overlap, so at most one of them answers; a new handler has to keep to that.
            VendorMenu(packet, replies);
            VoiceToken(packet, replies);
            MailAnswer(packet, replies);
            StoreAnswer(packet, replies);
            CastTarget(packet, replies);
            ResumeToken(packet, replies);
            TutorialPress(packet, replies);
            return false;
        case 0x06:
            Use(packet, replies);
            return false;
        case 0x07:
            Lift(packet);
            return false;
        case 0x08:
            Drop(packet, replies);
            return false;
        case 0x6F:
            TradeReply(packet, replies);
            return false;
        case 0x98:
        case 0x34:
            // The two share packet 0x34 by its kind byte: 4 is answered by Describe and 5 by
            // SkillList. A 0x98 name request concerns Describe alone.
            Describe(packet, replies);
            SkillList(packet, replies);
            return false;
        case 0x09:
            Label(packet, replies);
            return false;
        case 0x72:
            // The mode asked for, as the shard's answer.
            if (inWorld_ && packet.size() >= 2)
                replies.Add(
                    PacketBuilder::Fixed(0x72).U8(packet[1] != 0 ? 1 : 0).U8(0).U8(0x32).U8(0).Build());
            return false;
        // From tip 5 a non-zero direction byte leads to 6 and zero to 4. The list has no end,
        // because Tip makes its text from whatever number it is given.
        case 0xA7:
            // The previous or the next tip.
            if (inWorld_ && packet.size() >= 4)
                replies.Add(Tip(std::uint16_t(ReadU16(packet, 1) + (packet[3] != 0 ? 1 : -1))));
            return false;
        // Unhandled packets get no answer and no fault, but OnReceived has recorded them already,
        // so a test can still look for them.
        default:
            return false;
        }
    }

    // The packets of an answer in the player's language, to a character in the world.
    void SendAnswer(const TestLoginShard::Bilingual& answer, std::string_view what, Replies& replies) {
        // There is no falling back to the other language: when the list for the chosen one is
        // empty, nothing is sent.
        const std::vector<Bytes>& packets = portuguese_ ? answer.portuguese : answer.english;
        if (!inWorld_ || packets.empty())
            return;
        for (const Bytes& packet : packets)
            replies.Add(packet);
        state_->Log(fmt::format("game {}: answered {}", connection_, what));
    }

    // The quest and guild menu requests (0xD7: the serial, the sub-command, one byte).
    void MenuRequest(const Bytes& packet, Replies& replies) {
        // Ten bytes: the id, the length, the serial at 3, the sub-command at 7 and a last byte.
        // The serial is not compared with the character's.
        if (packet.size() < 10)
            return;
        const std::uint16_t sub = ReadU16(packet, 7);
        if (sub == 0x32)
            SendAnswer(state_->options.questMenuAnswer, "the quest menu request", replies);
        else if (sub == 0x28)
            SendAnswer(state_->options.guildMenuAnswer, "the guild menu request", replies);
    }

    // A server window's reply: the window's serial, its id and the button.
    void GumpReply(const Bytes& packet, Replies& replies) {
        if (packet.size() < 15)
            return;
        // The window's serial is at 3, its id at 7 and the button at 11. Id and button together
        // pick the answer, so two windows can use the same button number; switches and texts
        // further on are not read.
        const std::uint32_t id = ReadU32(packet, 7);
        const std::int32_t button = static_cast<std::int32_t>(ReadU32(packet, 11));
        const auto found = state_->options.gumpAnswers.find({id, button});
        if (found != state_->options.gumpAnswers.end())
            SendAnswer(found->second, fmt::format("button {} of window 0x{:08X}", button, id), replies);
        else
            state_->Log(
                fmt::format("game {}: button {} of window 0x{:08X}, no answer", connection_, button, id));
    }

    // A profile request (mode 0, the serial) for the character or a mobile of the shard: its name as
    // the title, then the footer and the body, each ending in a zero.
    void Profile(const Bytes& packet, Replies& replies) {
        const TestLoginShard::Options& options = state_->options;
        // An empty body in the chosen language turns profile answers off.
        const std::u16string& body =
            portuguese_ ? options.profileBody.portuguese : options.profileBody.english;
        if (!inWorld_ || body.empty() || packet.size() < 8 || packet[3] != 0)
            return;
        const std::uint32_t serial = ReadU32(packet, 4);
        std::string name;
        for (const TestLoginShard::Mobile& other : options.mobiles)
            if (other.serial == serial)
                name = other.name;
        // Checked after the mobiles, so the player's own name wins if a mobile was configured with
        // the same serial. A serial that belongs to neither leaves the name empty and gets no
        // answer.
        if (const Account* account = Owner();
            account && slot_ < account->characters.size() && account->characters[slot_].serial == serial)
            name = account->characters[slot_].name;
        if (name.empty())
            return;
        replies.Add(PacketBuilder::Variable(0xB8)
                        .U32(serial)
                        .Ascii(name)
                        .Utf16(portuguese_ ? options.profileFooter.portuguese : options.profileFooter.english)
                        .Utf16(body)
                        .Build());
        state_->Log(fmt::format("game {}: the profile of \"{}\"", connection_, name));
    }

    // The update messages are 0xBF with sub-command 0x5255 and a kind at byte 5. The client sends
    // 2 to ask for a token and 4 to resume; the shard sends 1 for a new stamp, 3 with a token and
    // 5 for a refusal.
    static bool IsUpdate(const Bytes& packet, std::uint8_t kind) {
        return packet.size() >= 6 && packet[0] == 0xBF && packet[3] == 0x52 && packet[4] == 0x55 &&
               packet[5] == kind;
    }

    // A token request from a character in the world: a token for this character's way back.
    void ResumeToken(const Bytes& packet, Replies& replies) {
        const Account* account = Owner();
        if (!inWorld_ || !account || !IsUpdate(packet, 2) || !state_->options.resumeTokens)
            return;
        // Tokens are plain counted texts, so a run is repeatable and no two are alike. The first,
        // resume-token-0001, is 17 bytes long, well within the one length byte it gets below.
        const std::string text = fmt::format("resume-token-{:04}", state_->nextToken++);
        const Bytes token(text.begin(), text.end());
        state_->resumes[token] = {relay_, slot_, account->characters[slot_].serial};
        // The client will open its next connection with this same key, so it is registered here,
        // after the second login has taken it out of the relays.
        state_->resumeKeys[key_] = relay_;
        state_->Log(
            fmt::format("game {}: a resume token for \"{}\"", connection_, account->characters[slot_].name));
        // The seconds go high byte first, then the token's length and the token.
        Bytes fields{std::uint8_t(TestLoginShard::ResumeSeconds >> 8),
                     std::uint8_t(TestLoginShard::ResumeSeconds & 0xFF), std::uint8_t(token.size())};
        fields.insert(fields.end(), token.begin(), token.end());
        replies.Add(TestLoginShard::UpdateMessage(3, fields));
    }

    // A resume with a token handed out and its character's serial enters the world again; anything
    // else is refused. The client reads compressed packets from its first byte on.
    bool Resume(const Bytes& packet, Replies& replies) {
        compressing_ = true;
        // The serial is at 6, the token's length at 10 and the token from 11 on, so a 17-byte
        // token needs at least 28 bytes. A shorter packet gives an empty token, which is refused
        // because no token handed out is empty.
        const std::size_t n = packet.size() >= 11 ? packet[10] : 0;
        const Bytes token = packet.size() >= 11 + n
                                ? Bytes(packet.begin() + 11, packet.begin() + 11 + std::ptrdiff_t(n))
                                : Bytes();
        const auto found = state_->resumes.find(token);
        const bool valid = found != state_->resumes.end() && ReadU32(packet, 6) == found->second.serial;
        // refuseResume turns down even a good token and leaves it unspent. The connection stays
        // open after a refusal, and a further resume message on it is looked at again.
        if (!valid || state_->options.refuseResume) {
            state_->Log(fmt::format("game {}: refused a resume", connection_));
            replies.Add(TestLoginShard::UpdateMessage(5, {TestLoginShard::ResumeRefusal}));
            return false;
        }
        // Relay and slot are copied out first, because the erase below destroys the entry they
        // come from.
        relay_ = found->second.relay;
        const std::size_t slot = found->second.slot;
        state_->resumes.erase(found);
        state_->resumeKeys.erase(key_);
        Account* account = Owner();
        // The character may have been deleted since the token was given. The token is spent by
        // then all the same.
        if (!account || slot >= account->characters.size()) {
            replies.Add(TestLoginShard::UpdateMessage(5, {TestLoginShard::ResumeRefusal}));
            return false;
        }
        loggedIn_ = true;
        state_->Log(fmt::format("game {}: resumed \"{}\"", connection_, account->characters[slot].name));
        EnterWorld(*account, slot, replies);
        return false;
    }

    // A Next or Previous press for the quest of the step shown moves along the configured steps.
    void TutorialPress(const Bytes& packet, Replies& replies) {
        const std::vector<Bytes>& steps = state_->options.tutorialSteps;
        if (!inWorld_ || packet.size() != 10 || packet[3] != 0x52 || packet[4] != 0x54 ||
            tutorialAt_ >= steps.size())
            return;
        // A step's body starts with one byte and then its quest number, as TutorialStep writes it,
        // so the number is at 1. A press for another quest, such as one left over from an earlier
        // window, is ignored.
        const Bytes& shown = steps[tutorialAt_];
        if (shown.size() < 5 || ReadU32(packet, 6) != ReadU32(shown, 1))
            return;
        // Kind 3 goes on and kind 4 goes back. At either end the press changes nothing and gets no
        // answer, so a step is not sent twice.
        if (packet[5] == 3 && tutorialAt_ + 1 < steps.size())
            ++tutorialAt_;
        else if (packet[5] == 4 && tutorialAt_ > 0)
            --tutorialAt_;
        else
            return;
        replies.Add(PacketBuilder::Variable(0xBF).U16(0x5254).Raw(steps[tutorialAt_]).Build());
    }

    // A cast request gets an object target cursor when the options ask for one.
    void CastTarget(const Bytes& packet, Replies& replies) {
        if (!inWorld_ || !state_->options.targetAfterCast || packet.size() < 9 || packet[3] != 0x00 ||
            packet[4] != 0x1C)
            return;
        // The cursor id is a fixed one, so a test can recognise the target the client sends back.
        // The packet comes to 19 bytes: 7 of fields and 12 zeros.
        replies.Add(
            PacketBuilder::Fixed(0x6C).U8(0).U32(TestLoginShard::CastCursorId).U8(0).Zero(12).Build());
    }

    // The vendor's context menu and its choice: Buy (entry 1) and Sell (entry 2).
    void VendorMenu(const Bytes& packet, Replies& replies) {
        const std::optional<TestLoginShard::Vendor>& vendor = state_->options.vendor;
        if (!inWorld_ || !vendor || packet.size() < 9 || packet[3] != 0x00 ||
            ReadU32(packet, 5) != vendor->serial)
            return;
        if (packet[4] == 0x13) {
            // Two entries, each a text number for the client to look up, its entry number and its
            // flags. The entry numbers 1 and 2 are the ones compared when the choice (0x15) comes
            // back.
            replies.Add(PacketBuilder::Variable(0xBF)
                            .U16(0x14)
                            .U16(2)
                            .U32(vendor->serial)
                            .U8(2)
                            .U32(3006103)
                            .U16(1)
                            .U16(0)
                            .U32(3006104)
                            .U16(2)
                            .U16(0)
                            .Build());
        } else if (packet[4] == 0x15 && packet.size() >= 11) {
            const std::uint16_t entry = static_cast<std::uint16_t>(packet[9] << 8 | packet[10]);
            // The choice runs the same code as the spoken command, so the menu and speech cannot
            // drift apart. Other entry numbers are ignored.
            if (entry == 1 || entry == 2)
                VendorCommand(entry == 1 ? TestLoginShard::BuyCommand : TestLoginShard::SellCommand, replies);
        }
    }

    // A voice token request gets the configured room: kind 2, the address, the token.
    void VoiceToken(const Bytes& packet, Replies& replies) {
        // An empty address means there is no room, and requests go unanswered; VoiceTokenRequests
        // still finds them in the record.
        const std::string& url = state_->options.voiceUrl;
        if (!inWorld_ || url.empty() || packet.size() < 6 || packet[3] != 0x52 || packet[4] != 0x56 ||
            packet[5] != 1)
            return;
        std::string token = state_->options.voiceToken;
        // With voiceTokenFor set, the token is made for the asking character's serial and replaces
        // the fixed one. The function runs under the shard's lock and must not call back into it.
        if (const Account* account = Owner(); state_->options.voiceTokenFor && account) {
            const Character& c = account->characters[slot_];
            token = state_->options.voiceTokenFor(c.serial);
            state_->Log(fmt::format("game {}: a voice token for \"{}\"", connection_, c.name));
        }
        // The address has a one-byte length and the token a two-byte one, so an address has to
        // stay within 255 bytes.
        replies.Add(PacketBuilder::Variable(0xBF)
                        .U16(0x5256)
                        .U8(2)
                        .U8(static_cast<std::uint8_t>(url.size()))
                        .Ascii(url, static_cast<int>(url.size()))
                        .U16(static_cast<std::uint16_t>(token.size()))
                        .Ascii(token, static_cast<int>(token.size()))
                        .Build());
    }

    // The inbox and online requests get the configured bodies.
    void MailAnswer(const Bytes& packet, Replies& replies) {
        if (!inWorld_ || packet.size() < 6 || packet[3] != 0x52 || packet[4] != 0x4D)
            return;
        // Kind 1 asks for the inbox and 4 for who is online; other kinds get an empty body and so
        // no answer. The conditional makes a temporary copy, which the reference keeps alive to
        // the end of the function.
        const Bytes& body = packet[5] == 1   ? state_->options.mailInbox
                            : packet[5] == 4 ? state_->options.mailOnline
                                             : Bytes();
        if (!body.empty())
            replies.Add(PacketBuilder::Variable(0xBF).U16(0x524D).Raw(body).Build());
    }

    // A store request gets the body configured for its kind.
    void StoreAnswer(const Bytes& packet, Replies& replies) {
        if (!inWorld_ || packet.size() < 6 || packet[3] != 0x52 || packet[4] != 0x59)
            return;
        // The kind at byte 5 is the key, so a test decides which requests are answered by the
        // entries it fills in.
        const auto found = state_->options.storeReplies.find(packet[5]);
        if (found != state_->options.storeReplies.end())
            replies.Add(PacketBuilder::Variable(0xBF).U16(0x5259).Raw(found->second).Build());
    }

    // Sent as configured, and already after the second login: this one does not wait for a
    // character in the world.
    void ChatAnswer(Replies& replies) {
        for (const Bytes& packet : state_->options.chatOnOpen)
            replies.Add(packet);
    }

    // The pointer leads into a vector that grows when a new character gets its packs, so use it
    // within the same packet and keep the serial for later, as liftedFrom_ does.
    TestLoginShard::Container* FindContainer(std::uint32_t serial) {
        for (TestLoginShard::Container& container : state_->options.containers)
            if (container.serial == serial)
                return &container;
        return nullptr;
    }

    // One item announced on its own (0x25), in the same record form as the lists of 0x3C.
    Bytes ContainedItemPacket(std::uint8_t id, const TestLoginShard::ContainedItem& item,
                              std::uint32_t container) const {
        PacketBuilder packet = PacketBuilder::Fixed(id);
        AppendContainedItem(packet, item, container);
        return packet.Build();
    }
    void AppendContainedItem(PacketBuilder& packet, const TestLoginShard::ContainedItem& item,
                             std::uint32_t container) const {
        // The grid byte sits in the middle of the record, making it 20 bytes instead of 19. Sent
        // to a client of the wrong version it would shift the container serial and every record
        // after it.
        packet.U32(item.serial).U16(item.graphic).U8(0).U16(item.amount).U16(item.x).U16(item.y);
        if (relay_.version >= GridIndexVersion)
            packet.U8(0);
        packet.U32(container).U16(item.hue);
    }

    // A use of one of the shard's containers opens its window with the contents.
    void Use(const Bytes& packet, Replies& replies) {
        if (!inWorld_ || packet.size() < 5)
            return;
        // A use of the character opens its paperdoll; its items are the character's to move.
        if (const Account* owner = Owner();
            state_->options.paperdolls && owner && slot_ < owner->characters.size() &&
            owner->characters[slot_].serial == (ReadU32(packet, 1) & 0x7FFFFFFF)) {
            const Character& c = owner->characters[slot_];
            replies.Add(
                PacketBuilder::Fixed(0x88).U32(c.serial).Ascii(c.name + ", the Tester", 60).U8(0x02).Build());
            state_->Log(fmt::format("game {}: opened the paperdoll of \"{}\"", connection_, c.name));
            return;
        }
        if (SwingDoor(ReadU32(packet, 1) & 0x7FFFFFFF, replies))
            return;
        const TestLoginShard::Container* container = FindContainer(ReadU32(packet, 1) & 0x7FFFFFFF);
        if (!container)
            return;
        PacketBuilder open = PacketBuilder::Fixed(0x24);
        open.U32(container->serial).U16(container->gump);
        if (relay_.version >= ContainerTypeVersion)
            open.U16(0x7D);
        // The window is opened before its contents are sent, so the client has a container to put
        // them in.
        replies.Add(open.Build());
        PacketBuilder contents = PacketBuilder::Variable(0x3C);
        contents.U16(static_cast<std::uint16_t>(container->items.size()));
        for (const TestLoginShard::ContainedItem& item : container->items)
            AppendContainedItem(contents, item, container->serial);
        replies.Add(contents.Build());
        state_->Log(fmt::format("game {}: opened container {:08X} with {} item(s)", connection_,
                                container->serial, container->items.size()));
    }

    // The lifted item leaves its container until it is dropped.
    void Lift(const Bytes& packet) {
        if (!inWorld_ || packet.size() < 7)
            return;
        // The amount in the packet is not read: the whole entry goes. An item that is in no
        // container, such as a worn one, is not found and nothing changes.
        const std::uint32_t serial = ReadU32(packet, 1);
        for (TestLoginShard::Container& container : state_->options.containers)
            for (auto it = container.items.begin(); it != container.items.end(); ++it)
                if (it->serial == serial) {
                    // The copy is taken before the erase destroys the entry, and the return leaves
                    // the loop at once because the iterator is no longer valid.
                    lifted_ = *it;
                    liftedFrom_ = container.serial;
                    container.items.erase(it);
                    return;
                }
    }

    // Dropped into one of the shard's containers, the lifted item lands there (at the container's
    // own pick of place when the client leaves it to the shard); anywhere else it goes back.
    void Drop(const Bytes& packet, Replies& replies) {
        // The serial is at 1, x at 5, y at 7 and z at 9; newer clients put a grid slot at 10,
        // which moves the container's serial to 11 and makes the packet 15 bytes instead of 14.
        const bool grid = relay_.version >= GridIndexVersion;
        if (!inWorld_ || packet.size() < (grid ? 15u : 14u) || !lifted_ ||
            lifted_->serial != ReadU32(packet, 1))
            return;
        // A drop counts only for the item this connection lifted last, and clearing lifted_ makes
        // one lift good for one drop.
        TestLoginShard::ContainedItem item = *lifted_;
        lifted_.reset();
        TestLoginShard::Container* into = FindContainer(ReadU32(packet, grid ? 11 : 10));
        if (into) {
            const std::uint16_t x = ReadU16(packet, 5);
            const std::uint16_t y = ReadU16(packet, 7);
            // 0xFFFF in a coordinate means the client leaves the place to the shard; the fixed 60
            // and 80 make the result predictable for a test. Each coordinate is judged on its own.
            item.x = x == 0xFFFF ? 60 : x;
            item.y = y == 0xFFFF ? 80 : y;
        } else {
            // Looked up again by serial. The item still has its old x and y, so the client sees it
            // return to where it was.
            into = FindContainer(liftedFrom_);
        }
        if (!into)
            return;
        // The item joins the end of the list, so ContainerItems may show a different order after a
        // move. The 0x25 tells the client where it landed, whether or not that is where it was
        // dropped.
        into->items.push_back(item);
        replies.Add(ContainedItemPacket(0x25, item, into->serial));
        state_->Log(fmt::format("game {}: item {:08X} dropped into {:08X} at {}, {}", connection_,
                                item.serial, into->serial, item.x, item.y));
    }

    // The vendor's spoken commands (see TestLoginShard::Vendor); false for any other text.
    bool VendorCommand(std::u16string_view text, Replies& replies) {
        // Shared by speech and the context menu. On true the answer has already been added to the
        // replies; on false nothing was added, and the caller goes on with the text.
        const std::optional<TestLoginShard::Vendor>& vendor = state_->options.vendor;
        const Account* account = Owner();
        if (!vendor || !account)
            return false;
        const Character& c = account->characters[slot_];
        if (text == TestLoginShard::BuyCommand) {
            // Sent last first: the client lists a stock box's contents from the last one back.
            PacketBuilder contents = PacketBuilder::Variable(0x3C);
            contents.U16(static_cast<std::uint16_t>(vendor->stock.size()));
            for (auto line = vendor->stock.rbegin(); line != vendor->stock.rend(); ++line)
                AppendContainedItem(contents, {line->serial, line->graphic, line->amount, 0, 0, 0},
                                    vendor->stockBox);
            replies.Add(contents.Build());
            // Prices go in stock order while the contents above go backwards. With the sample
            // stock the contents are coin, candle and the prices are candle 3, coin 12, which pair
            // up because the client lists the contents from the end.
            PacketBuilder prices = PacketBuilder::Variable(0x74);
            prices.U32(vendor->stockBox).U8(static_cast<std::uint8_t>(vendor->stock.size()));
            // The length byte counts the closing zero, so "candle" is announced as 7. The sell
            // list below counts its names without one.
            for (const TestLoginShard::VendorLine& line : vendor->stock)
                prices.U32(line.price)
                    .U8(static_cast<std::uint8_t>(line.name.size() + 1))
                    .Ascii(line.name, static_cast<int>(line.name.size() + 1));
            replies.Add(prices.Build());
            // The window comes last, with the vendor's own serial and not the box's: the client
            // needs the contents and the prices before it can show the goods.
            PacketBuilder open = PacketBuilder::Fixed(0x24);
            open.U32(vendor->serial).U16(0x30);
            if (relay_.version >= ContainerTypeVersion)
                open.U16(0);
            replies.Add(open.Build());
            // An unset shopGold sends nothing, whereas a set value of 0 is sent.
            if (vendor->shopGold)
                replies.Add(PacketBuilder::Variable(0xBF)
                                .U16(0x5246)
                                .U32(vendor->serial)
                                .U8(1)
                                .U32(*vendor->shopGold)
                                .Build());
        } else if (text == TestLoginShard::SellCommand) {
            // The price has 16 bits here against 32 in the buying list, so a sell price has to
            // stay within 65535.
            PacketBuilder list = PacketBuilder::Variable(0x9E);
            list.U32(vendor->serial).U16(static_cast<std::uint16_t>(vendor->sell.size()));
            for (const TestLoginShard::VendorLine& line : vendor->sell)
                list.U32(line.serial)
                    .U16(line.graphic)
                    .U16(0)
                    .U16(line.amount)
                    .U16(static_cast<std::uint16_t>(line.price))
                    .U16(static_cast<std::uint16_t>(line.name.size()))
                    .Ascii(line.name, static_cast<int>(line.name.size()));
            replies.Add(list.Build());
        } else if (text == TestLoginShard::TradeCommand) {
            // Both boxes are placed first, one on the player and one on the vendor, then the
            // offered item in the vendor's box. Only then does action 0 open the trade, so the
            // client already knows the boxes it names.
            const TestLoginShard::ContainedItem box{vendor->ownTradeBox, TradeBoxGraphic, 1, 0, 0, 0};
            replies.Add(ContainedItemPacket(0x25, box, c.serial));
            replies.Add(ContainedItemPacket(0x25, {vendor->otherTradeBox, TradeBoxGraphic, 1, 0, 0, 0},
                                            vendor->serial));
            replies.Add(ContainedItemPacket(0x25, vendor->offered, vendor->otherTradeBox));
            replies.Add(PacketBuilder::Variable(0x6F)
                            .U8(0)
                            .U32(vendor->serial)
                            .U32(vendor->ownTradeBox)
                            .U32(vendor->otherTradeBox)
                            .U8(1)
                            .Ascii(vendor->name, static_cast<int>(NameLength))
                            .Build());
            // Amounts follow the opening, as they belong to a trade window that must exist. Both
            // name the player's own box: action 4 carries the gold and platinum, action 3 the gold
            // offered.
            replies.Add(TradeAmounts(4, vendor->gold, vendor->platinum));
            replies.Add(TradeAmounts(3, vendor->offeredGold, 0));
        } else {
            return false;
        }
        state_->Log(
            fmt::format("game {}: vendor command {}", connection_, std::string(text.begin(), text.end())));
        return true;
    }
    // Reads the vendor without a check, so call it only where the options are known to have one.
    Bytes TradeAmounts(std::uint8_t action, std::uint32_t gold, std::uint32_t platinum) const {
        return PacketBuilder::Variable(0x6F)
            .U8(action)
            .U32(state_->options.vendor->ownTradeBox)
            .U32(gold)
            .U32(platinum)
            .Build();
    }

    // The player's accept of the trade: the vendor accepts too and the trade closes.
    void TradeReply(const Bytes& packet, Replies& replies) {
        const std::optional<TestLoginShard::Vendor>& vendor = state_->options.vendor;
        // Byte 3 is the action, 2 being the tick box, and its state is at 8. Taking the tick away
        // is ignored, so the vendor reacts to an accept alone.
        if (!inWorld_ || !vendor || packet.size() < 12 || packet[3] != 2 || ReadU32(packet, 8) == 0)
            return;
        // The two ones mark both sides as accepted. This has to go before the close, which takes
        // the window away.
        replies.Add(PacketBuilder::Variable(0x6F).U8(2).U32(vendor->ownTradeBox).U32(1).U32(1).Build());
        replies.Add(PacketBuilder::Variable(0x6F).U8(1).U32(vendor->ownTradeBox).Build());
        state_->Log(fmt::format("game {}: trade accepted and closed", connection_));
    }

    // The speaker hears their own line back, as everyone near would. Two lines are commands of
    // the shard's own: NoticeCommand answers with a system notice, PromptCommand asks for a text.
    // True when the speech ends the connection.
    bool Speak(const Bytes& packet, Replies& replies) {
        const Account* account = Owner();
        // Speech with either of the top two bits set in its type is left unanswered; the text is
        // read from byte 12 as plain UTF-16, which the other forms do not have there.
        if (!inWorld_ || !account || packet.size() < 12 || (packet[3] & 0xC0) != 0)
            return false;
        std::u16string text;
        // High byte first, up to a pair of zero bytes or the packet's end: 00 5B becomes "[". An
        // odd last byte is left out.
        for (std::size_t i = 12; i + 1 < packet.size() && (packet[i] || packet[i + 1]); i += 2)
            text += static_cast<char16_t>(packet[i] << 8 | packet[i + 1]);
        const Character& c = account->characters[slot_];
        if (text == TestLoginShard::DropCommand) {
            state_->Log(fmt::format("game {}: dropped the connection as asked", connection_));
            return true;
        }
        // The order decides who gets a text: the drop command, the windows, the configured
        // commandPackets, then the tutorial, the publish command, the notice, the vendor and the
        // prompt. A configured answer can thus replace a vendor command but not a window command.
        // Commands are not echoed as speech.
        if (WindowCommand(text, c, replies))
            return false;
        if (const auto found = state_->options.commandPackets.find(text);
            found != state_->options.commandPackets.end()) {
            for (const Bytes& answer : found->second)
                replies.Add(answer);
            state_->Log(fmt::format("game {}: answered {}", connection_, Utf::ToUtf8(text)));
            return false;
        }
        if (text == TestLoginShard::TutorialCommand) {
            StartTutorial(replies);
            return false;
        }
        if (text == TestLoginShard::PublishCommand) {
            // The stamp is sent behind a one-byte length, so it has to stay within 255 bytes.
            const std::string& stamp = state_->options.updateStamp;
            Bytes fields{std::uint8_t(stamp.size())};
            fields.insert(fields.end(), stamp.begin(), stamp.end());
            replies.Add(TestLoginShard::UpdateMessage(1, fields));
            return false;
        }
        if (text == TestLoginShard::NoticeCommand) {
            // A serial and graphic of all ones stand for no speaker, so the client shows the line
            // as a system message.
            replies.Add(UnicodeTalk(0xFFFFFFFF, 0xFFFF, 1, 0x0035, "System", TestLoginShard::NoticeText));
        } else if (VendorCommand(text, replies)) {
        } else if (text == TestLoginShard::PromptCommand) {
            // Reached only when VendorCommand said no. Its own branch is empty because the call in
            // the condition has already added the answer.
            replies.Add(PacketBuilder::Variable(0xC2)
                            .U32(c.serial)
                            .U32(TestLoginShard::PromptId)
                            .U32(0)
                            .Ascii("ENU", 4)
                            .U16(0)
                            .Build());
        } else {
            // Type and hue come back as the client sent them, so a yell stays a yell in its own
            // colour.
            replies.Add(UnicodeTalk(c.serial, c.body, packet[3], ReadU16(packet, 4), c.name, text));
        }
        return false;
    }

    // The windows the shard opens on a speech command; false for any other speech.
    bool WindowCommand(std::u16string_view text, const Character& c, Replies& replies) {
        if (text == TestLoginShard::MenuCommand) {
            // The lengths are written out beside the texts, 11 for "Pick a tool" and 4 for "tool",
            // so a changed text needs its number changed too. The 4 before the loop is the number
            // of entries.
            PacketBuilder menu = PacketBuilder::Variable(0x7C);
            menu.U32(c.serial).U16(TestLoginShard::MenuId).U8(11).Ascii("Pick a tool", 11).U8(4);
            for (const std::uint16_t graphic : {SampleGameFolder::Backpack, std::uint16_t(0x0AAA),
                                                SampleGameFolder::Candle, SampleGameFolder::GoldCoin})
                menu.U16(graphic).U16(0x0021).U8(4).Ascii("tool", 4);
            replies.Add(menu.Build());
        } else if (text == TestLoginShard::TextMenuCommand) {
            // The same packet as the tool menu with graphics of 0, which makes it a list of texts.
            // Each label is sent as 5 bytes, "Way 1", so TextMenuChoices has to stay below 10 or
            // the numbers are cut.
            PacketBuilder menu = PacketBuilder::Variable(0x7C);
            menu.U32(c.serial)
                .U16(TestLoginShard::MenuId)
                .U8(9)
                .Ascii("Which way", 9)
                .U8(TestLoginShard::TextMenuChoices);
            for (std::uint8_t i = 0; i < TestLoginShard::TextMenuChoices; ++i)
                menu.U16(0).U16(0).U8(5).Ascii(fmt::format("Way {}", i + 1), 5);
            replies.Add(menu.Build());
        } else if (text == TestLoginShard::DyeCommand) {
            replies.Add(PacketBuilder::Fixed(0x95)
                            .U32(TestLoginShard::DyeTub)
                            .U16(0)
                            .U16(TestLoginShard::DyeTubGraphic)
                            .Build());
        } else if (text == TestLoginShard::BoardCommand) {
            // The board stands beside the player, then opens with its messages inside.
            replies.Add(PacketBuilder::Variable(0x1A)
                            .U32(TestLoginShard::BoardSerial)
                            .U16(0x1E5E)
                            .U16(std::uint16_t(c.x + 1))
                            .U16(c.y)
                            .I8(c.z)
                            .Build());
            // The title is padded to its fixed 22 bytes. The messages follow as items inside the
            // board, numbered up from FirstBoardMessage, which is the range Board accepts requests
            // for.
            replies.Add(PacketBuilder::Variable(0x71)
                            .U8(0)
                            .U32(TestLoginShard::BoardSerial)
                            .Ascii("Town board", 22)
                            .Build());
            PacketBuilder contents = PacketBuilder::Variable(0x3C);
            contents.U16(TestLoginShard::BoardMessages);
            for (std::uint8_t i = 0; i < TestLoginShard::BoardMessages; ++i)
                AppendContainedItem(contents, {TestLoginShard::FirstBoardMessage + i, 0x0EB0, 1, 0, 0, 0},
                                    TestLoginShard::BoardSerial);
            replies.Add(contents.Build());
        } else if (text == TestLoginShard::EntryCommand) {
            replies.Add(PacketBuilder::Variable(0xAB)
                            .U32(TestLoginShard::EntrySerial)
                            .U8(0x05)
                            .U8(0x06)
                            .U16(12)
                            .Ascii("Name the pet")
                            .U8(1)
                            .U8(0)
                            .U32(20)
                            .U16(10)
                            .Ascii("Any name.")
                            .Build());
        } else if (text == TestLoginShard::KitCommand) {
            replies.Add(TestLoginShard::ServerGump(c.serial, TestLoginShard::KitGumpId,
                                                   TestLoginShard::KitLayout, TestLoginShard::KitTexts()));
        } else if (text == TestLoginShard::AskCommand) {
            replies.Add(TestLoginShard::ServerGump(c.serial, TestLoginShard::AskGumpId,
                                                   TestLoginShard::AskLayout, TestLoginShard::AskTexts()));
        } else if (text == TestLoginShard::RestartCommand || text == TestLoginShard::RestartedCommand) {
            // The flag is 1 for the notice that a restart is coming and 0 for the one that it is
            // over.
            replies.Add(TestLoginShard::RestartNotice(text == TestLoginShard::RestartCommand ? 1 : 0));
        } else if (text == TestLoginShard::TipCommand) {
            replies.Add(Tip(TestLoginShard::TipNumber));
        } else if (text == TestLoginShard::DesignCommand) {
            // The house is placed four tiles east of the player before the design message names
            // its serial; the 0x4000 added to the graphic marks it as a multi instead of a single
            // item.
            replies.Add(PacketBuilder::Variable(0x1A)
                            .U32(TestLoginShard::HouseSerial)
                            .U16(std::uint16_t(0x4000 + SampleGameFolder::HouseMulti))
                            .U16(std::uint16_t(c.x + 4))
                            .U16(c.y)
                            .I8(c.z)
                            .Build());
            replies.Add(PacketBuilder::Variable(0xBF)
                            .U16(0x0020)
                            .U32(TestLoginShard::HouseSerial)
                            .U8(4)
                            .U16(0)
                            .U32(0xFFFFFFFF)
                            .U8(0xFF)
                            .Build());
        } else {
            return false;
        }
        state_->Log(fmt::format("game {}: opened a window for {}", connection_, Utf::ToUtf8(text)));
        return true;
    }

    // The board's two messages: their summaries, their texts, and a removal that deletes one.
    void Board(const Bytes& packet, Replies& replies) {
        if (!inWorld_ || packet.size() < 12 || ReadU32(packet, 4) != TestLoginShard::BoardSerial)
            return;
        // The board's serial is at 4 and the message's at 8. Messages are made up from their
        // number alone, so the second one, FirstBoardMessage + 1, becomes "Notice 2".
        const std::uint32_t message = ReadU32(packet, 8);
        if (message < TestLoginShard::FirstBoardMessage ||
            message >= TestLoginShard::FirstBoardMessage + TestLoginShard::BoardMessages)
            return;
        const std::uint32_t number = message - TestLoginShard::FirstBoardMessage + 1;
        const std::string subject = fmt::format("Notice {}", number);
        // A text goes with a one-byte length that counts its closing zero: "Bera" is 5 and then
        // five bytes.
        const auto text = [](PacketBuilder& p, std::string_view s) {
            p.U8(std::uint8_t(s.size() + 1)).Ascii(s, int(s.size() + 1));
        };
        const std::uint8_t command = packet[3];
        // Request 4 gets a summary (reply 1) and request 3 the full message (reply 2). They share
        // the writer, subject and time; the zero after the serial belongs to the summary, and the
        // two counted lines of text to the message.
        if (command == 4 || command == 3) {
            PacketBuilder reply = PacketBuilder::Variable(0x71);
            reply.U8(command == 4 ? 1 : 2).U32(TestLoginShard::BoardSerial).U32(message);
            if (command == 4)
                reply.U32(0);
            text(reply, "Bera");
            text(reply, subject);
            text(reply, "noon");
            if (command == 3) {
                reply.U32(0).U8(0).U8(2);
                text(reply, "Bring apples.");
                text(reply, "And pears.");
            }
            replies.Add(reply.Build());
        } else if (command == 6) {
            // The removal reaches the client but is not stored, so the board lists both messages
            // again the next time it is opened.
            replies.Add(PacketBuilder::Fixed(0x1D).U32(message).Build());
        }
    }

    // The language takes four bytes with its zero and the name a fixed 30, which puts the text at
    // byte 48.
    static Bytes UnicodeTalk(std::uint32_t serial, std::uint16_t graphic, std::uint8_t type,
                             std::uint16_t hue, const std::string& name, std::u16string_view text) {
        return PacketBuilder::Variable(0xAE)
            .U32(serial)
            .U16(graphic)
            .U8(type)
            .U16(hue)
            .U16(3)
            .Ascii("ENU", 4)
            .Ascii(name, 30)
            .Utf16(text)
            .Build();
    }

    bool SecondLogin(const Bytes& packet, Replies& replies) {
        // A second 0x91 on a connection already logged in is a client error, unlike wrong data
        // below, which is a plain refusal.
        if (loggedIn_) {
            state_->Fault(fmt::format("game {}: a second 0x91", connection_));
            return true;
        }
        const Account* account = Owner();
        const std::string name = ReadText(packet, 5, NameLength);
        // The key inside the packet must equal the four bytes the connection opened with, and the
        // name must be the relayed account's. A client therefore cannot log in to another account
        // through somebody's relay, even with that account's right password.
        if (ReadU32(packet, 1) != key_ || !account || name != account->name ||
            ReadText(packet, 35, NameLength) != account->password) {
            state_->Log(fmt::format("game {}: refused the second login of \"{}\"", connection_, name));
            replies.Add(ErrorPacket(0x82, 0));
            return true;
        }
        loggedIn_ = true;
        // Switched on before the answer is built into bytes, so the character list is already
        // compressed. The refusal above leaves it off.
        compressing_ = true;
        state_->relays.erase(key_);
        state_->Log(fmt::format("game {}: account \"{}\", {} character(s)", connection_, name,
                                account->characters.size()));
        replies.Add(CharacterList(0xA9, *account, true));
        return false;
    }

    Bytes CharacterList(std::uint8_t id, const Account& account, bool withCities) const {
        // At least options.slots, but more if the account has more characters, so none is hidden.
        // A slot takes 60 bytes, a name and 30 zeros: five slots with two characters are still 300
        // bytes, three of them nameless.
        const std::size_t slots = std::max<std::size_t>(state_->options.slots, account.characters.size());
        PacketBuilder list = PacketBuilder::Variable(id);
        list.U8(static_cast<std::uint8_t>(slots));
        for (std::size_t i = 0; i < slots; ++i)
            list.Ascii(i < account.characters.size() ? account.characters[i].name : std::string(), 30)
                .Zero(30);
        // The list after a deletion (0x86) ends here; cities and flags belong to the first list
        // only.
        if (!withCities)
            return list.Build();
        const City& city = state_->options.city;
        list.U8(1);
        // A city record is 89 bytes in the newer layout and 63 in the older, which has shorter
        // texts and no position. The client steps over records by its own version, so the wrong
        // form would garble what follows.
        if (relay_.version >= NewCityLayoutVersion) {
            list.U8(0)
                .Ascii(city.name, 32)
                .Ascii(city.building, 32)
                .U32(city.x)
                .U32(city.y)
                .I32(city.z)
                .U32(city.map)
                .U32(city.description)
                .U32(0);
        } else {
            list.U8(0).Ascii(city.name, 31).Ascii(city.building, 31);
        }
        list.U32(state_->options.listFlags);
        return list.Build();
    }

    bool Play(const Bytes& packet, Replies& replies) {
        Account* account = Owner();
        const std::uint32_t slot = ReadU32(packet, 65);
        // Slot and name must agree, so a choice made from an outdated list does not pick another
        // character. A refusal leaves the connection open for another try, and a character already
        // in the world bars a second one.
        if (inWorld_ || !account || slot >= account->characters.size() ||
            account->characters[slot].name != ReadText(packet, 5, NameLength)) {
            state_->Log(fmt::format("game {}: no character to play in slot {}", connection_, slot));
            replies.Add(ErrorPacket(0x53, 1));
            return false;
        }
        EnterWorld(*account, slot, replies);
        return false;
    }

    bool Create(const Bytes& packet, Replies& replies) {
        Account* account = Owner();
        const bool wide = packet[0] == 0xF8;
        const std::size_t s = wide ? 2 : 0; // the fourth skill pair shifts what follows
        const std::string name = ReadText(packet, 10, NameLength);
        if (inWorld_ || !account) {
            replies.Add(ErrorPacket(0x53, 1));
            return false;
        }
        // The reason code is 10 for an empty name and 2 for a taken name or an account with seven
        // characters.
        if (name.empty() || state_->NameTaken(name) || account->characters.size() >= 7) {
            state_->Log(fmt::format("game {}: refused to create \"{}\"", connection_, name));
            replies.Add(ErrorPacket(0x53, name.empty() ? 10 : 2));
            return false;
        }
        const std::uint8_t sexRace = packet[70];
        Character character;
        character.name = name;
        character.female = relay_.version < SexRaceVersion ? sexRace != 0 : (sexRace & 1) != 0;
        const std::uint8_t race = relay_.version < SexRaceVersion        ? 1
                                  : relay_.version < RaceFromZeroVersion ? sexRace / 2 + 1
                                                                         : sexRace / 2;
        character.body = race == 2   ? (character.female ? 606 : 605)
                         : race == 3 ? (character.female ? 667 : 666)
                                     : (character.female ? 401 : 400);
        // Three skill pairs fill bytes 74 to 79, so the hue is at 80; a fourth pair takes 80 and
        // 81 and moves it to 82. The hair, beard and clothes offsets below shift the same way.
        character.hue = ReadU16(packet, 80 + s);
        character.profession = packet[54];
        character.strength = packet[71];
        character.dexterity = packet[72];
        character.intelligence = packet[73];
        for (std::size_t pair = 0; pair < (wide ? 4u : 3u); ++pair)
            character.skills.emplace_back(packet[74 + 2 * pair], packet[75 + 2 * pair]);
        // A graphic of 0 means nothing was chosen. An unknown one is left off because the layer to
        // wear it on comes from the wardrobe, not from the client. Serials are left at 0 for Place
        // to fill in.
        const auto wear = [&](std::uint16_t graphic, std::uint16_t hue) {
            if (graphic == 0)
                return;
            const W::Wearable* item = W::Find(graphic);
            if (!item) {
                state_->Log(
                    fmt::format("game {}: item {} is not in the wardrobe; left off", connection_, graphic));
                return;
            }
            character.equipment.push_back({0, graphic, item->layer, hue});
        };
        wear(W::Shoes, ShoesHue);
        wear(character.female ? W::Skirt : W::Pants, ReadU16(packet, 102 + s));
        wear(W::Shirt, ReadU16(packet, 100 + s));
        wear(ReadU16(packet, 82 + s), ReadU16(packet, 84 + s));
        wear(ReadU16(packet, 86 + s), ReadU16(packet, 88 + s));
        // The packs, serials and place have to be settled before the character is copied into the
        // account; changes to the local one after that would not be stored.
        state_->Outfit(character);
        state_->Place(character);
        account->characters.push_back(character);
        state_->Log(fmt::format("game {}: created \"{}\" ({} items, profession {})", connection_, name,
                                character.equipment.size(), character.profession));
        // A new character goes straight into the world without a separate 0x5D; it is the last in
        // the list.
        EnterWorld(*account, account->characters.size() - 1, replies);
        return false;
    }

    bool Delete(const Bytes& packet, Replies& replies) {
        Account* account = Owner();
        // The slot follows the id and a 30-byte field, which is not read here.
        const std::uint32_t slot = ReadU32(packet, 31);
        if (inWorld_ || !account || slot >= account->characters.size()) {
            replies.Add(ErrorPacket(0x85, 1));
            return false;
        }
        state_->Log(fmt::format("game {}: deleted \"{}\"", connection_, account->characters[slot].name));
        // Later characters move down one slot, so with three characters deleting slot 0 turns 1
        // into 0. The fresh list tells the client. Deletion is refused in the world, which keeps
        // this connection's slot_ pointing at the right character.
        account->characters.erase(account->characters.begin() + static_cast<std::ptrdiff_t>(slot));
        replies.Add(CharacterList(0x86, *account, false));
        return false;
    }

    void EnterWorld(Account& account, std::size_t slot, Replies& replies) {
        // Shared by playing, creating and resuming, so all three give the client the same
        // sequence. It must be called with a slot already checked; the later handlers index with
        // it.
        const Character& c = account.characters[slot];
        inWorld_ = true;
        slot_ = slot;
        // The client starts counting its steps from 0 again on entering, so the expected number
        // has to start there too.
        sequence_ = 0;
        state_->Log(fmt::format("game {}: \"{}\" enters the world at {}, {}, {}", connection_, c.name, c.x,
                                c.y, c.z));
        // The fields named here make 18 bytes; PadTo fills the packet with zeros to its fixed 37.
        replies.Add(PacketBuilder::Fixed(0x1B)
                        .U32(c.serial)
                        .U32(0)
                        .U16(c.body)
                        .U16(c.x)
                        .U16(c.y)
                        .U8(0)
                        .I8(c.z)
                        .U8(c.direction)
                        .PadTo(37)
                        .Build());
        replies.Add(PacketBuilder::Variable(0xBF)
                        .U16(0x0008)
                        .U8(static_cast<std::uint8_t>(state_->options.city.map))
                        .Build());
        PacketBuilder mobile = PacketBuilder::Variable(0x78);
        mobile.U32(c.serial)
            .U16(c.body)
            .U16(c.x)
            .U16(c.y)
            .I8(c.z)
            .U8(c.direction)
            .U16(c.hue)
            .U8(c.female ? 0x02 : 0)
            .U8(1);
        // Older clients learn from the top bit of the graphic whether a hue follows: 0x0EED with a
        // hue goes as 0x8EED and 9 bytes, without one as 0x0EED and 7. Newer ones expect the hue
        // in each record and no mark.
        const bool hueAlways = relay_.version >= EquipmentHueVersion;
        for (const Equipment& item : c.equipment) {
            mobile.U32(item.serial);
            if (hueAlways || item.hue != 0) {
                mobile.U16(static_cast<std::uint16_t>(item.graphic | (hueAlways ? 0 : 0x8000)))
                    .U8(item.layer)
                    .U16(item.hue);
            } else {
                mobile.U16(item.graphic).U8(item.layer);
            }
        }
        // A serial of 0 ends the list of worn items and is needed even when nothing is worn.
        mobile.U32(0);
        replies.Add(mobile.Build());
        // Light level 0, the brightest, for the world and for the character, so a test's picture
        // does not depend on the time of day.
        replies.Add(PacketBuilder::Fixed(0x4F).U8(0).Build());
        replies.Add(PacketBuilder::Fixed(0x4E).U32(c.serial).U8(0).Build());
        // Tells the client the login is complete. The optional parts follow it, each only when
        // configured: the status, the vendor, the assistant rules, the mobiles, the raw world
        // packets, the doors and the tutorial.
        replies.Add(PacketBuilder::Fixed(0x55).Build());
        if (state_->options.playerStatus)
            replies.Add(TestLoginShard::Status(c.serial, c.name, {}));
        if (state_->options.vendor)
            replies.Add(VendorMobile(*state_->options.vendor, c));
        if (!state_->options.assistantRules.empty())
            replies.Add(state_->options.assistantRules);
        for (const TestLoginShard::Mobile& other : state_->options.mobiles)
            replies.Add(PacketBuilder::Variable(0x78)
                            .U32(other.serial)
                            .U16(other.body)
                            .U16(other.x)
                            .U16(other.y)
                            .I8(other.z)
                            .U8(other.direction)
                            .U16(other.hue)
                            .U8(0)
                            .U8(other.notoriety)
                            .U32(0)
                            .Build());
        for (const Bytes& packet : state_->options.worldPackets)
            replies.Add(packet);
        for (const TestLoginShard::Door& door : state_->options.doors)
            replies.Add(DoorPacket(door));
        if (state_->options.tutorialAtLogin)
            StartTutorial(replies);
    }

    void StartTutorial(Replies& replies) {
        // Also run by the speech command, so saying it again restarts from the first step.
        tutorialAt_ = 0;
        if (!state_->options.tutorialSteps.empty())
            replies.Add(
                PacketBuilder::Variable(0xBF).U16(0x5254).Raw(state_->options.tutorialSteps[0]).Build());
    }

    // The same serial is sent again with the other graphic, so the client replaces the door it
    // shows and does not add a second one.
    static Bytes DoorPacket(const TestLoginShard::Door& door) {
        return TestLoginShard::GroundItem(door.serial, door.isOpen ? door.open : door.closed, door.x, door.y,
                                          door.z);
    }
    // A use of a door swings it; true when the serial was one.
    bool SwingDoor(std::uint32_t serial, Replies& replies) {
        for (TestLoginShard::Door& door : state_->options.doors)
            if (door.serial == serial) {
                // Doors belong to the shard, so the new state holds for later connections too, but
                // only the one that used the door is told of it now.
                door.isOpen = !door.isOpen;
                replies.Add(DoorPacket(door));
                state_->Log(fmt::format("game {}: door {:08X} {}", connection_, serial,
                                        door.isOpen ? "opened" : "closed"));
                return true;
            }
        return false;
    }

    // The vendor one tile east of the character, wearing its stock box on the buy layer.
    static Bytes Tip(std::uint16_t number) {
        const std::string text = fmt::format("Tip {}: rest to get your stamina back.", number);
        return PacketBuilder::Variable(0xA6)
            .U8(0)
            .U32(number)
            .U16(std::uint16_t(text.size()))
            .Ascii(text, int(text.size()))
            .Build();
    }

    Bytes VendorMobile(const TestLoginShard::Vendor& vendor, const Character& c) const {
        PacketBuilder mobile = PacketBuilder::Variable(0x78);
        mobile.U32(vendor.serial).U16(vendor.body).U16(c.x + 1).U16(c.y).I8(c.z).U8(4).U16(1002).U8(0).U8(1);
        // The box must be worn by the vendor before goods are sent for it, so that the client
        // knows the container. Its graphic has no 0x8000 mark, which tells older clients that no
        // hue follows; newer ones need the zero hue below.
        mobile.U32(vendor.stockBox).U16(SampleGameFolder::Backpack).U8(0x1A);
        if (relay_.version >= EquipmentHueVersion)
            mobile.U16(0);
        return mobile.U32(0).Build();
    }

    // A name request (0x98) or a status request (0x34, kind 4) for one of the shard's mobiles or the
    // character is answered with the name, or the name and hits.
    void Describe(const Bytes& packet, Replies& replies) {
        const bool name = packet[0] == 0x98;
        if (!inWorld_ || packet.size() < (name ? 7u : 10u) || (!name && packet[5] != 4))
            return;
        // In 0x98 the serial follows the length at 3; in 0x34 it follows four bytes and the kind,
        // at 6. The size check above covers these reads.
        const std::size_t at = name ? 3 : 6;
        const std::uint32_t serial = std::uint32_t(packet[at]) << 24 | std::uint32_t(packet[at + 1]) << 16 |
                                     std::uint32_t(packet[at + 2]) << 8 | packet[at + 3];
        const Account* owner = Owner();
        // With playerStatus on, the player's own status request gets the full form. With it off,
        // the short answer below has hits of 0 of 0 for the character.
        if (!name && state_->options.playerStatus && owner && slot_ < owner->characters.size() &&
            owner->characters[slot_].serial == serial) {
            replies.Add(TestLoginShard::Status(serial, owner->characters[slot_].name, {}));
            return;
        }
        std::string found;
        std::uint16_t hits = 0, hitsMax = 0;
        for (const TestLoginShard::Mobile& other : state_->options.mobiles)
            if (other.serial == serial) {
                found = other.name;
                hits = other.hits;
                hitsMax = other.hitsMax;
            }
        // The player's character is tried only when no mobile matched, so here a mobile's name
        // wins over it.
        const Account* account = Owner();
        if (found.empty() && account && slot_ < account->characters.size() &&
            account->characters[slot_].serial == serial)
            found = account->characters[slot_].name;
        if (found.empty())
            return;
        if (name)
            replies.Add(PacketBuilder::Variable(0x98).U32(serial).Ascii(found, 30).Build());
        else
            replies.Add(PacketBuilder::Variable(0x11)
                            .U32(serial)
                            .Ascii(found, 30)
                            .U16(hits)
                            .U16(hitsMax)
                            .U8(0)
                            .U8(0)
                            .Build());
    }

    // A single click on one of the shard's mobiles, the vendor or the character: its name as a label
    // over it, in the hue of its notoriety.
    void Label(const Bytes& packet, Replies& replies) {
        const Account* account = Owner();
        if (!inWorld_ || !account || slot_ >= account->characters.size() || packet.size() < 5)
            return;
        const std::uint32_t serial = ReadU32(packet, 1);
        const Character& c = account->characters[slot_];
        std::string name;
        std::uint16_t body = 0;
        std::uint8_t notoriety = 1;
        // Mobiles come first, then the vendor, then the character, each tried only while no name
        // is found. The vendor and the character keep notoriety 1.
        for (const TestLoginShard::Mobile& other : state_->options.mobiles)
            if (other.serial == serial) {
                name = other.name;
                body = other.body;
                notoriety = other.notoriety;
            }
        if (const auto& vendor = state_->options.vendor; name.empty() && vendor && vendor->serial == serial) {
            name = vendor->name;
            body = vendor->body;
        }
        if (name.empty() && c.serial == serial) {
            name = c.name;
            body = c.body;
        }
        if (name.empty())
            return;
        // Innocent, friend, attackable, criminal, enemy, murderer, invulnerable.
        static constexpr std::uint16_t Hues[] = {0x59, 0x59, 0x3F, 0x3B2, 0x3B2, 0x90, 0x22, 0x35};
        const std::uint16_t hue = Hues[notoriety < std::size(Hues) ? notoriety : 0];
        replies.Add(UnicodeTalk(serial, body, 6, hue, name, Utf::ToUtf16(name)));
    }

    // A skills request (0x34 kind 5) for the character: every skill with its value, base and cap.
    void SkillList(const Bytes& packet, Replies& replies) {
        const Account* account = Owner();
        if (!inWorld_ || !state_->options.skillLists || packet[0] != 0x34 || packet.size() < 10 ||
            packet[5] != 5 || !account || slot_ >= account->characters.size() ||
            account->characters[slot_].serial != ReadU32(packet, 6))
            return;
        const Character& c = account->characters[slot_];
        PacketBuilder list = PacketBuilder::Variable(0x3A);
        list.U8(0x02);
        for (std::uint16_t skill = 0; skill < TestLoginShard::SkillCount; ++skill) {
            // Values are in tenths of a point, so 50 points chosen at creation show as 500 against
            // a cap of 1000. A skill that was not chosen stays at 0, and value and base are the
            // same.
            std::uint16_t value = 0;
            for (const auto& [id, points] : c.skills)
                if (id == skill && points != 0)
                    value = std::uint16_t(points * 10);
            // The list numbers skills from 1, while the client's creation packet and the loop
            // count from 0.
            list.U16(std::uint16_t(skill + 1)).U16(value).U16(value).U8(0).U16(1000);
        }
        replies.Add(list.Build());
    }

    // Each step is confirmed when its sequence number is the one due (0 after entering the world,
    // then one more, 255 followed by 1); otherwise it is denied and the sequence starts again.
    void Walk(const Bytes& packet, Replies& replies) {
        Account* account = Owner();
        if (!inWorld_ || !account || slot_ >= account->characters.size())
            return;
        // A reference into the shared options, so the new place is kept: Accounts shows it, and
        // the character enters there next time.
        Character& c = account->characters[slot_];
        // The mask drops the running flag and keeps the direction, so running and walking are
        // treated alike.
        const std::uint8_t direction = packet[1] & 7;
        const std::uint8_t sequence = packet[2];
        if (sequence != sequence_) {
            state_->Fault(fmt::format("game {}: step {} while {} was due", connection_, sequence, sequence_));
            // The denial carries the rejected number and the position the shard holds, so that the
            // client can jump back to it. After that both sides count from 0 again.
            replies.Add(
                PacketBuilder::Fixed(0x21).U8(sequence).U16(c.x).U16(c.y).U8(c.direction).I8(c.z).Build());
            sequence_ = 0;
            return;
        }
        // The first step in a new direction only turns. A character facing north that steps east
        // stays on its tile the first time and moves to x + 1 the second. Both kinds use up a
        // sequence number.
        if (direction == c.direction)
            StepToward(direction, c.x, c.y);
        else
            c.direction = direction;
        // 0 is skipped on the way round, as it is kept for the first step after an entry or a
        // denial.
        sequence_ = sequence_ == 255 ? 1 : static_cast<std::uint8_t>(sequence_ + 1);
        replies.Add(PacketBuilder::Fixed(0x22).U8(sequence).U8(1).Build());
    }

    std::shared_ptr<State> state_;
    std::size_t connection_;
    bool keyed_ = false;
    bool resuming_ = false;
    Bytes pending_;
    // Kept after the login, because a token request registers it again for the way back.
    std::uint32_t key_ = 0;
    Relay relay_;
    std::optional<Framer> framer_;
    std::unique_ptr<ShardCipher> cipher_;
    bool loggedIn_ = false;
    // Stays on once set; the client then expects each later packet compressed.
    bool compressing_ = false;
    bool inWorld_ = false;
    // Means something only while inWorld_ is set. It is an index and not a pointer, since the
    // account's characters can move in memory.
    std::size_t slot_ = 0;
    std::size_t tutorialAt_ = 0;
    bool portuguese_ = false;
    std::uint8_t sequence_ = 0;
    // The item in this player's hand. While it is here it is in no container, so ContainerItems
    // does not list it.
    std::optional<TestLoginShard::ContainedItem> lifted_;
    std::uint32_t liftedFrom_ = 0;
};

} // namespace

TestLoginShard::TestLoginShard(Options options) : state_(std::make_shared<State>(std::move(options))) {
    // The game server has to open first, as the login server's relays name its port. The port is
    // read back from the open server, not taken from the options.
    game_ = std::make_unique<TestShard>(TestShard::Kind::Tcp, "127.0.0.1", state_->options.gamePort);
    state_->gamePort = game_->Port();
    login_ = std::make_unique<TestShard>(TestShard::Kind::Tcp, "127.0.0.1", state_->options.loginPort);
    // The responders get a copy of the shared pointer and not `this`, so the state outlives the
    // shard object for as long as a responder still holds it.
    game_->SetResponder([state = state_](std::size_t connection) {
        return std::make_unique<GameResponder>(state, connection);
    });
    login_->SetResponder([state = state_](std::size_t connection) {
        return std::make_unique<LoginResponder>(state, connection);
    });
}

TestLoginShard::~TestLoginShard() {
    // The login server stops first, so no client is relayed to a game port that is already closed.
    login_.reset();
    game_.reset();
}

std::uint16_t TestLoginShard::LoginPort() const {
    return login_->Port();
}

std::uint16_t TestLoginShard::GamePort() const {
    return game_->Port();
}

TestShard& TestLoginShard::LoginServer() {
    return *login_;
}

TestShard& TestLoginShard::GameServer() {
    return *game_;
}

std::vector<std::uint8_t> TestLoginShard::Worn(std::uint32_t serial, std::uint16_t graphic,
                                               std::uint8_t layer, std::uint32_t wearer, std::uint16_t hue) {
    return PacketBuilder::Fixed(0x2E).U32(serial).U16(graphic).U8(0).U8(layer).U32(wearer).U16(hue).Build();
}

// The short form of the packet, without amount, hue or flags. The top bits of the serial and the
// coordinates announce such extra fields, so the values passed in must leave those bits clear.
std::vector<std::uint8_t> TestLoginShard::GroundItem(std::uint32_t serial, std::uint16_t graphic,
                                                     std::uint16_t x, std::uint16_t y, std::int8_t z) {
    return PacketBuilder::Variable(0x1A).U32(serial).U16(graphic).U16(x).U16(y).I8(z).Build();
}

std::vector<TestLoginShard::Door> TestLoginShard::Doors() const {
    // A copy made under the lock, so a test can look at it while clients go on using doors.
    std::lock_guard guard(state_->lock);
    return state_->options.doors;
}

std::vector<std::uint8_t> TestLoginShard::Talk(std::uint32_t serial, std::uint8_t type, std::string_view name,
                                               std::string_view text) {
    return PacketBuilder::Variable(0x1C)
        .U32(serial)
        .U16(0)
        .U8(type)
        .U16(0x3B2)
        .U16(3)
        .Ascii(name, 30)
        .Ascii(text)
        .Build();
}

std::vector<std::uint8_t> TestLoginShard::Buff(std::uint32_t serial, std::uint16_t kind,
                                               std::uint16_t seconds, std::uint32_t title) {
    PacketBuilder buff = PacketBuilder::Variable(0xDF);
    // A title of 0 takes the buff away: the count is 0 and the packet ends there. Otherwise one
    // entry follows.
    buff.U32(serial).U16(kind).U16(title == 0 ? 0 : 1);
    if (title != 0) {
        // Source, its kind again and queue place, then the seconds and the three texts' numbers,
        // each text with no arguments.
        buff.U16(0).U16(0).U16(kind).U16(0).U32(0).U16(seconds).Zero(3).U32(title).U32(0).U32(0);
        buff.U16(0).Zero(4).U16(0).U16(0).U16(0).U16(0).U16(0);
    }
    return buff.Build();
}

// Hits, stamina, mana, gold and weight come from `vitals`; the rest is fixed. The packet is 91
// bytes, 73 of fields and 18 zeros, and has to keep that size because kind 5 tells the client how
// much to read.
std::vector<std::uint8_t> TestLoginShard::Status(std::uint32_t serial, std::string_view name, Vitals vitals) {
    // The full form (kind 5): strength 50, dexterity 40 and intelligence 30, no resistances.
    return PacketBuilder::Variable(0x11)
        .U32(serial)
        .Ascii(name, 30)
        .U16(vitals.hits)
        .U16(vitals.hitsMax)
        .U8(0)
        .U8(5)
        .U8(0)
        .U16(50)
        .U16(40)
        .U16(30)
        .U16(vitals.stamina)
        .U16(vitals.staminaMax)
        .U16(vitals.mana)
        .U16(vitals.manaMax)
        .U32(vitals.gold)
        .U16(0)
        .U16(vitals.weight)
        .U16(vitals.weightMax)
        .U8(1)
        .U16(225)
        .U8(0)
        .U8(5)
        .Zero(7 * 2 + 4)
        .Build();
}

const std::vector<std::u16string>& TestLoginShard::KitTexts() {
    static const std::vector<std::u16string> texts{u"<b>Take</b> the quest"};
    return texts;
}

const std::vector<std::u16string>& TestLoginShard::AskTexts() {
    static const std::vector<std::u16string> texts{u"Name your <i>pet</i>", u"Rex"};
    return texts;
}

std::vector<std::uint8_t> TestLoginShard::ServerGump(std::uint32_t sender, std::uint32_t gumpId,
                                                     std::string_view layout,
                                                     const std::vector<std::u16string>& texts) {
    PacketBuilder packet = PacketBuilder::Variable(0xB0);
    packet.U32(sender)
        .U32(gumpId)
        .I32(60)
        .I32(80)
        .U16(std::uint16_t(layout.size()))
        .Ascii(layout, int(layout.size()));
    packet.U16(std::uint16_t(texts.size()));
    for (const std::u16string& text : texts)
        packet.U16(std::uint16_t(text.size())).Utf16(text, int(text.size()));
    return packet.Build();
}

std::vector<std::uint8_t> TestLoginShard::UpdateMessage(std::uint8_t kind,
                                                        const std::vector<std::uint8_t>& fields) {
    // The kind ends up at byte 5, where IsUpdate looks for it in the client's messages.
    return PacketBuilder::Variable(0xBF).U16(0x5255).U8(kind).Raw(fields).Build();
}

std::vector<std::uint8_t> TestLoginShard::RestartNotice(std::uint8_t flag) {
    return PacketBuilder::Variable(0xBF).U16(0x5243).U8(flag).Build();
}

std::vector<std::uint8_t> TestLoginShard::Localized(std::uint32_t number) {
    // Serial, graphic, type (0 regular), hue, font, the number, the speaker's name in 30 bytes, then
    // the arguments in UTF-16 little-endian: none, only their zero.
    return PacketBuilder::Variable(0xC1)
        .U32(0xFFFFFFFF)
        .U16(0xFFFF)
        .U8(0)
        .U16(0x3B2)
        .U16(3)
        .U32(number)
        .Ascii("System", 30)
        .U16(0)
        .Build();
}

std::vector<std::uint8_t> TestLoginShard::AssistantRules() {
    // Kind 1, version 1; features, away seconds, repetitions and the chance left after them, the
    // step credit and regain, the flags (bit 0: walking is checked too), then the limits.
    PacketBuilder rules = PacketBuilder::Variable(0xBF);
    // The last byte, 4, is the number of limit records below and has to change with them.
    rules.U16(0x5241).U8(1).U8(1).U32(63).U16(900).U8(5).U8(50).U16(1000).U16(25).U8(1).U8(4);
    // Each limit: the action kind, most actions in the window, the window and the least gap (ms).
    rules.U8(0).U32(200).U16(5000).U16(0);
    // Read this as at most 15 actions of kind 2 in 2000 ms with no least gap. Kind 5 is the other
    // way round: no window, but at least 400 ms between two.
    rules.U8(2).U32(15).U16(2000).U16(0);
    rules.U8(5).U32(0).U16(0).U16(400);
    rules.U8(9).U32(10).U16(4000).U16(0);
    return rules.Build();
}

std::vector<std::uint8_t> TestLoginShard::AssistantNotice(std::uint8_t rule, std::uint8_t action,
                                                          std::uint16_t seconds, std::uint32_t cliloc) {
    return PacketBuilder::Variable(0xBF)
        .U16(0x5241)
        .U8(2)
        .U8(rule)
        .U8(action)
        .U16(seconds)
        .U32(cliloc)
        .Build();
}

void TestLoginShard::SendToGame(std::size_t connection, const std::vector<std::uint8_t>& packet) {
    // Compressed without asking, so the connection must be past its second login or resume. This
    // path does not use the connection's cipher, so it is meant for a shard with options.cipher
    // off.
    Bytes wire;
    HuffmanEncoder::Append(wire, packet);
    game_->SendNow(connection, std::move(wire));
}

void TestLoginShard::SendToGame(std::size_t connection,
                                const std::vector<std::vector<std::uint8_t>>& packets) {
    // Each packet is compressed on its own, but all go out in one send, in order, so the client
    // can receive them together.
    Bytes wire;
    for (const std::vector<std::uint8_t>& packet : packets)
        HuffmanEncoder::Append(wire, packet);
    game_->SendNow(connection, std::move(wire));
}

std::vector<TestLoginShard::Packet> TestLoginShard::Packets() const {
    std::lock_guard guard(state_->lock);
    return state_->packets;
}

std::vector<std::string> TestLoginShard::Faults() const {
    std::lock_guard guard(state_->lock);
    return state_->faults;
}

std::vector<TestLoginShard::Account> TestLoginShard::Accounts() const {
    // The accounts as they are now, with characters created or deleted by clients and the places
    // they have walked to.
    std::lock_guard guard(state_->lock);
    return state_->options.accounts;
}

std::vector<std::size_t> TestLoginShard::Hellos() const {
    std::lock_guard guard(state_->lock);
    std::vector<std::size_t> hellos;
    // Gives one connection number per matching message, in order of arrival, so a connection that
    // sent two appears twice.
    for (const Packet& packet : state_->packets) {
        const Bytes& b = packet.bytes;
        if (packet.server == Server::Game && b.size() >= 6 && b[0] == 0xBF && b[3] == 0x52 && b[4] == 0x48)
            hellos.push_back(packet.connection);
    }
    return hellos;
}

std::vector<std::size_t> TestLoginShard::VoiceTokenRequests() const {
    std::lock_guard guard(state_->lock);
    std::vector<std::size_t> requests;
    // Reads the record and not the answers, so requests are found even when no voice room is
    // configured.
    for (const Packet& packet : state_->packets) {
        const Bytes& b = packet.bytes;
        if (packet.server == Server::Game && b.size() >= 6 && b[0] == 0xBF && b[3] == 0x52 && b[4] == 0x56 &&
            b[5] == 1)
            requests.push_back(packet.connection);
    }
    return requests;
}

std::vector<std::pair<std::uint8_t, std::uint32_t>> TestLoginShard::MailRequests() const {
    std::lock_guard guard(state_->lock);
    std::vector<std::pair<std::uint8_t, std::uint32_t>> requests;
    for (const Packet& packet : state_->packets) {
        const Bytes& b = packet.bytes;
        if (packet.server != Server::Game || b.size() < 6 || b[0] != 0xBF || b[3] != 0x52 || b[4] != 0x4D)
            continue;
        // The message's id follows the kind at 6 and is optional: a packet under 10 bytes, such as
        // a bare inbox request, gives 0.
        const std::uint32_t id = b.size() >= 10 ? std::uint32_t(b[6]) << 24 | std::uint32_t(b[7]) << 16 |
                                                      std::uint32_t(b[8]) << 8 | b[9]
                                                : 0;
        requests.emplace_back(b[5], id);
    }
    return requests;
}

bool TestLoginShard::WaitUntil(const std::function<bool(const std::vector<Packet>&)>& done,
                               std::chrono::milliseconds timeout) const {
    // The condition is tested before the first wait, so packets that have already arrived count.
    // It runs with the lock held and must judge by the list it is given, not by calling Packets.
    // On timeout the result is that of a last test.
    std::unique_lock guard(state_->lock);
    return state_->changed.wait_for(guard, timeout, [&] { return done(state_->packets); });
}

bool TestLoginShard::WaitForPacket(Server server, std::uint8_t id, std::size_t after,
                                   std::chrono::milliseconds timeout) const {
    // `after` is an index into the record. Take Packets().size() before the action being tested
    // and earlier packets of the same id are passed over; 0 searches from the start.
    return WaitUntil(
        [&](const std::vector<Packet>& packets) {
            for (std::size_t i = after; i < packets.size(); ++i)
                if (packets[i].server == server && !packets[i].bytes.empty() && packets[i].bytes[0] == id)
                    return true;
            return false;
        },
        timeout);
}

void TestLoginShard::SetLog(std::function<void(const std::string&)> log) {
    // Takes the lock because handlers read the function from the servers' side. An empty function
    // turns logging off.
    std::lock_guard guard(state_->lock);
    state_->log = std::move(log);
}

TestLoginShard::City TestLoginShard::SampleCity() {
    // The sample mobile's place is worked out from this one, so moving the city moves it along.
    return {"Halvenor", "The Crossroads Inn", SampleGameFolder::StartX, SampleGameFolder::StartY, 0, 0, 0};
}

TestLoginShard::Character TestLoginShard::Dressed(std::string name, bool female) {
    // Serials and place are left at 0, which makes State::Place number the clothes and put the
    // character in the city.
    Character character;
    character.name = std::move(name);
    character.female = female;
    character.body = female ? 401 : 400;
    character.equipment = {{0, W::Shoes, W::ShoesLayer, ShoesHue},
                           {0, female ? W::Skirt : W::Pants, W::PantsLayer, 2},
                           {0, W::Shirt, W::ShirtLayer, 2},
                           {0, female ? std::uint16_t(8252) : std::uint16_t(8251), W::HairLayer, 1102}};
    return character;
}

TestLoginShard::Container TestLoginShard::SampleBackpack() {
    Container backpack;
    // Both this serial and the items' must stay within one 0x100 block, because Outfit shifts them
    // by that much for each further character.
    backpack.serial = 0x4F000001;
    backpack.items = {{0x4F000010, SampleGameFolder::GoldCoin, 1, 70, 90, 0},
                      {0x4F000011, SampleGameFolder::Candle, 1, 120, 100, 0}};
    return backpack;
}

TestLoginShard::Vendor TestLoginShard::SampleVendor() {
    // Serials apart from the backpacks' (0x4F...); the sell line is the first backpack's coin.
    Vendor vendor;
    // With a second character the coin in its pack is 0x4F000110, so this sell list fits the first
    // character outfitted.
    vendor.serial = 0x00000777;
    vendor.stockBox = 0x4E000100;
    vendor.stock = {{0x4E000101, SampleGameFolder::Candle, 20, 3, "candle"},
                    {0x4E000102, SampleGameFolder::GoldCoin, 5, 12, "old coin"}};
    vendor.sell = {{0x4F000010, SampleGameFolder::GoldCoin, 1, 2, "gold coin"}};
    vendor.ownTradeBox = 0x4E000200;
    vendor.otherTradeBox = 0x4E000201;
    vendor.offered = {0x4E000202, SampleGameFolder::Candle, 1, 20, 20, 0};
    vendor.gold = 5000;
    vendor.offeredGold = 250;
    return vendor;
}

std::vector<std::uint8_t>
TestLoginShard::TutorialStep(std::uint32_t quest, std::uint8_t highlight, std::u16string_view title,
                             const std::vector<TutorialLine>& lines, std::uint8_t count,
                             const std::vector<std::array<std::uint16_t, 3>>& marks) {
    // A text is a zero where a text number could stand, then its length in UTF-16 units, then the
    // text. It hands the builder back so that calls can be chained.
    const auto text = [](PacketBuilder& out, std::u16string_view value) -> PacketBuilder& {
        return out.U32(0).U16(std::uint16_t(value.size())).Utf16(value, int(value.size()));
    };
    // The 1 is the body's first byte and not a packet id: the result has no length field and goes
    // inside a 0xBF packet with sub-command 0x5254. The quest number comes right after it, where
    // TutorialPress reads it.
    PacketBuilder out = PacketBuilder::Fixed(1);
    text(out.U32(quest).U8(highlight), title).U8(std::uint8_t(lines.size()));
    for (const TutorialLine& line : lines)
        text(out.U16(line.done).U16(line.needed), line.name);
    out.U8(std::uint8_t(marks.size()));
    // The third value of a mark is sent as one byte, so it has to stay within 255.
    for (const auto& mark : marks)
        out.U16(mark[0]).U16(mark[1]).U8(std::uint8_t(mark[2]));
    text(out, u"Tutorial").U8(count);
    return out.Build();
}

TestLoginShard::Mobile TestLoginShard::SampleMobile() {
    Mobile mobile;
    mobile.serial = 0x00000B01;
    mobile.name = "Brann";
    const City city = SampleCity();
    // Two tiles east, because the vendor stands one tile east of a character that enters at the
    // city.
    mobile.x = std::uint16_t(city.x + 2);
    mobile.y = city.y;
    mobile.z = city.z;
    mobile.notoriety = 3;
    return mobile;
}

TestLoginShard::Equipment TestLoginShard::BackpackOf(const Container& backpack) {
    // Carries the container's own serial, so a double click on the worn backpack finds its
    // contents. 21 is the backpack layer.
    return {backpack.serial, SampleGameFolder::Backpack, 21, 0};
}

TestLoginShard::Container TestLoginShard::SampleSpellbook() {
    constexpr std::uint16_t SpellGraphic = 0x1F2E;
    Container book;
    book.serial = 0x4F000020;
    // No ordinary window has this value; Outfit recognises a spellbook by it, and Use sends it on
    // to the client, which opens a book.
    book.gump = 0xFFFF;
    // In a spellbook the amount is not a number of pieces but the spell's number, so this book
    // holds spells 1, 4 and 6.
    book.items = {{0x4F000021, SpellGraphic, 1, 0, 0, 0},
                  {0x4F000022, SpellGraphic, 4, 0, 0, 0},
                  {0x4F000023, SpellGraphic, 6, 0, 0, 0}};
    return book;
}

TestLoginShard::Equipment TestLoginShard::SpellbookOf(const Container& book) {
    return {book.serial, 0x0EFA, 1, 0};
}

std::vector<TestLoginShard::ContainedItem> TestLoginShard::ContainerItems(std::uint32_t serial) const {
    // A copy taken under the lock. An unknown serial and an empty container both give an empty
    // list.
    std::lock_guard guard(state_->lock);
    for (const Container& container : state_->options.containers)
        if (container.serial == serial)
            return container.items;
    return {};
}

std::vector<TestLoginShard::Account> TestLoginShard::ReadAccounts(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("Test shard: cannot read the accounts file " + file.string());
    std::vector<Account> accounts;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // A "#" cuts the line wherever it stands, so names and passwords cannot contain one. Lines
        // left without a word are skipped but still counted, which keeps the numbers in the
        // messages right.
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string kind, name, extra, more;
        if (!(words >> kind))
            continue;
        // Words missing from the line leave their strings empty, and the checks below go by that.
        // A fourth word is read only to be refused, so a name with a space in it is reported and
        // not cut.
        words >> name >> extra >> more;
        const auto bad = [&](const std::string& why) {
            return std::runtime_error(fmt::format("Test shard: {} line {}: {}", file.string(), number, why));
        };
        // Sizes are in bytes, so a name with accents reaches the limit of 30 sooner than its
        // letters suggest.
        if (name.empty() || name.size() > NameLength || extra.size() > NameLength || !more.empty())
            throw bad("expected a name and one value of at most 30 bytes");
        if (kind == "account") {
            if (extra.empty())
                throw bad("an account needs a password");
            accounts.push_back({name, extra, {}});
        } else if (kind == "character") {
            if (accounts.empty())
                throw bad("a character before any account");
            if (!extra.empty() && extra != "female")
                throw bad("a character takes only \"female\" after its name");
            // A character belongs to the account line nearest above it, so the order of lines
            // matters: "account test pw" and then "character Test female" give that account one
            // female character.
            accounts.back().characters.push_back(Dressed(name, extra == "female"));
        } else {
            throw bad("unknown entry \"" + kind + "\"");
        }
    }
    return accounts;
}

namespace {

// The local shard's windows in the restyled look: a dark panel, titles and texts as light HTML, and
// cards that hold their name on the left and their one reply button, a face 120 px wide, on the right.
constexpr std::string_view ShardMenuLayout =
    "{ resizepic 0 0 9270 360 296 }{ htmlgump 20 16 320 22 0 0 0 }{ htmlgump 20 44 320 72 1 0 0 }"
    "{ resizepic 20 124 9550 320 44 }{ htmlgump 32 136 168 22 2 0 0 }{ button 208 133 10800 10801 1 0 1 }"
    "{ resizepic 20 176 9550 320 44 }{ htmlgump 32 188 168 22 3 0 0 }{ button 208 185 10800 10801 1 0 2 }"
    "{ resizepic 20 228 9550 320 44 }{ htmlgump 32 240 168 22 4 0 0 }{ button 208 237 10800 10801 1 0 3 }";
// A titled text with a close card under it.
constexpr std::string_view ShardTextLayout =
    "{ resizepic 0 0 9270 360 300 }{ htmlgump 20 16 320 22 0 0 0 }{ htmlgump 20 44 320 184 1 0 0 }"
    "{ resizepic 20 240 9550 320 44 }{ htmlgump 32 252 168 22 2 0 0 }{ button 208 249 10800 10801 1 0 0 }";

// The texts in a light colour: the panels are dark.
std::vector<std::u16string> Light(const std::vector<std::u16string>& texts) {
    // The text stays inside its own colour tags, so markup such as the titles' <b> still works
    // within them.
    std::vector<std::u16string> light;
    for (const std::u16string& text : texts)
        light.push_back(u"<basefont color=#F0E8D8>" + text + u"</basefont>");
    return light;
}

// Both languages share one layout, so their texts must match it in number and order:
// ShardMenuLayout refers to texts 0 to 4 and ShardTextLayout to 0 to 2.
TestLoginShard::Bilingual ShardWindow(std::uint32_t id, std::string_view layout,
                                      const std::vector<std::u16string>& english,
                                      const std::vector<std::u16string>& portuguese) {
    return {{TestLoginShard::ServerGump(TestLoginShard::WindowSender, id, layout, Light(english))},
            {TestLoginShard::ServerGump(TestLoginShard::WindowSender, id, layout, Light(portuguese))}};
}

QuestBodies::Bytes ShardJournalPacket(bool portuguese) {
    // Picks the text for the packet's language; the 0 means that the text itself is sent and no
    // text number.
    const auto say = [portuguese](std::u16string_view english, std::u16string_view other) {
        return QuestBodies::Text{0, std::u16string(portuguese ? other : english)};
    };
    QuestBodies::Window window;
    window.serial = TestLoginShard::JournalSerial;
    window.id = TestLoginShard::JournalId;
    window.mode = 6;
    // Has to be the number of a quest in the window, here the wolves.
    window.tracked = 3;
    QuestBodies::Quest wolves;
    wolves.number = 3;
    wolves.category = say(u"Hunt", u"Caça");
    wolves.name = say(u"Wolves", u"Lobos");
    wolves.story = say(u"Wolves came down from the hills and took two sheep.",
                       u"Lobos desceram das colinas e levaram duas ovelhas.");
    wolves.turnIn = {0, u"Brann"};
    wolves.seconds = 1800;
    wolves.objectives = {{1, 2, 5, say(u"Slay wolves", u"Mate lobos"), say(u"the hills", u"as colinas")}};
    wolves.rewards = {{0x0EED, 0, 150, say(u"Gold", u"Ouro")}};
    wolves.marks = {{1500, 1600, 0}};
    QuestBodies::Quest smith;
    smith.number = 4;
    smith.flags = 1;
    smith.category = say(u"Errand", u"Tarefa");
    smith.name = say(u"A candle for the smith", u"Uma vela para o ferreiro");
    smith.story = say(u"The smith works late and has run out of light.",
                      u"O ferreiro trabalha até tarde e ficou sem luz.");
    smith.turnIn = {0, u"Bera"};
    smith.objectives = {{3, 1, 1, say(u"Bring a candle", u"Leve uma vela"), {0, u"Bera"}}};
    smith.rewards = {{0, 0, 1, say(u"The smith's thanks", u"A gratidão do ferreiro")}};
    // The quests are copied in here, so their fields must be filled in before this line.
    window.quests = {wolves, smith};
    return QuestBodies::Packet(QuestBodies::WindowBody(window));
}

} // namespace

TestLoginShard::Bilingual TestLoginShard::SampleMenu() {
    return ShardWindow(
        MenuGumpId, ShardMenuLayout,
        {u"<b>Vesmar Menu</b>",
         u"Welcome to Vesmar. Walk with the right mouse button, talk by typing and pressing Enter. "
         u"Choose a card below to learn more.",
         u"Quest journal", u"Guild", u"Shard commands"},
        {u"<b>Menu Vesmar</b>",
         u"Bem-vindo a Vesmar. Ande com o botão direito do mouse, fale digitando e apertando Enter. "
         u"Escolha um cartão abaixo para saber mais.",
         u"Diário de missões", u"Guilda", u"Comandos do shard"});
}

TestLoginShard::Bilingual TestLoginShard::SampleJournal() {
    // Two packets, one per language, built by the same code, so that the numbers and places cannot
    // differ between them.
    return {{ShardJournalPacket(false)}, {ShardJournalPacket(true)}};
}

TestLoginShard::Bilingual TestLoginShard::SampleGuild() {
    return ShardWindow(
        GuildGumpId, ShardTextLayout,
        {u"<b>Wardens of the Tide [WoT]</b>",
         u"Leader: Bera<br>Founded in 2026, 4 members, 2 online.<br><br>Members:<br>Bera (leader)"
         u"<br>Cai<br>Ana<br>Brann",
         u"Close"},
        {u"<b>Guardiões da Maré [GdM]</b>",
         u"Líder: Bera<br>Fundada em 2026, 4 membros, 2 online.<br><br>Membros:<br>Bera (líder)"
         u"<br>Cai<br>Ana<br>Brann",
         u"Fechar"});
}

TestLoginShard::Bilingual TestLoginShard::SampleCommands() {
    return ShardWindow(
        CommandsGumpId, ShardTextLayout,
        {u"<b>Shard commands</b>",
         u"Say them in the chat line:<br>[quest: Brann's quest<br>[craft: the smith's craft book"
         u"<br>[wares, [sell, [trade: the vendor Bera<br>[boss: a boss bar<br>[tutorial: the tutorial"
         u"<br>[board: the town board",
         u"Close"},
        {u"<b>Comandos do shard</b>",
         u"Diga-os na linha de chat:<br>[quest: a missão de Brann<br>[craft: o livro do ferreiro"
         u"<br>[wares, [sell, [trade: a vendedora Bera<br>[boss: uma barra de chefe"
         u"<br>[tutorial: o tutorial<br>[board: o quadro da cidade",
         u"Fechar"});
}

TestLoginShard::Bilingual TestLoginShard::SampleVirtues() {
    return ShardWindow(
        VirtuesGumpId, ShardTextLayout,
        {u"<b>Virtues</b>",
         u"Humility: seeker<br>Sacrifice: follower<br>Compassion: seeker<br>Spirituality: none"
         u"<br>Valor: follower<br>Honor: seeker<br>Justice: none<br>Honesty: seeker",
         u"Close"},
        {u"<b>Virtudes</b>",
         u"Humildade: buscador<br>Sacrifício: seguidor<br>Compaixão: buscador<br>Espiritualidade: nenhuma"
         u"<br>Valor: seguidor<br>Honra: buscador<br>Justiça: nenhuma<br>Honestidade: buscador",
         u"Fechar"});
}

std::vector<std::uint8_t> TestLoginShard::SampleInbox() {
    // The first letter carries the sample mobile's serial and name, so a test can tie the sender
    // to the figure in the world.
    return MailBodies::Inbox(
        {{21, 0x00000B01, 1798700000, false, u"Brann", u"Os lobos voltaram. Me encontre nas colinas!"},
         {22, 0x00000B02, 1798600000, true, u"Bera", u"Welcome to Vesmar! The forge is open late."}});
}

std::vector<std::uint8_t> TestLoginShard::SampleOnline() {
    return MailBodies::Online({{0x00000B01, 1, 3, u"Brann", u"GdM", u""},
                               {0x00000B02, 1, 3, u"Bera", u"GdM", u"Maré"},
                               {0x00000B03, 3, 1, u"Cai", u"", u""}});
}

void TestLoginShard::AddSampleAnswers(Options& options) {
    // Built once and used for three ways in: the quest menu, the menu's journal card and the
    // journal button of the offer.
    const Bilingual journal = SampleJournal();
    options.helpAnswer = SampleMenu();
    options.questMenuAnswer = journal;
    options.guildMenuAnswer = SampleGuild();
    // The pair is the window's id and the button pressed, as GumpReply looks it up. Assigning
    // through the brackets replaces an answer the caller set for the same pair and leaves other
    // entries alone.
    options.gumpAnswers[{MenuGumpId, MenuQuests}] = journal;
    options.gumpAnswers[{MenuGumpId, MenuGuild}] = SampleGuild();
    options.gumpAnswers[{MenuGumpId, MenuCommands}] = SampleCommands();
    options.gumpAnswers[{VirtuesGumpId, 1}] = SampleVirtues();
    // The journal button of Brann's offer.
    options.gumpAnswers[{QuestBodies::SampleOffer().id, 1}] = journal;
    options.mailInbox = SampleInbox();
    options.mailOnline = SampleOnline();
    options.profileFooter = {u"A traveller of Vesmar", u"Viajante de Vesmar"};
    options.profileBody = {u"Arrived in Vesmar with the tide.", u"Chegou a Vesmar com a maré."};
}

} // namespace TestSupport
