// A small login and game server of our own on loopback, playing the protocol rather than a script.
//
// Two TCP ports: the login port answers the seed and the first login with
// its shard list (or the login error), and the shard choice with the relay
// to the game port and a key. The game port wants that key raw, then the
// second login; it then compresses everything it sends, gives the account's
// characters and one starting city, lets a character into the world (or
// creates one dressed as asked, with the profession, attributes and skills it asked for), deletes characters,
// answers pings, confirms every step in sequence, lets the speaker hear their speech and answers the
// war-mode request (0x72) with the mode asked for. After entering the
// world it sends the configured world packets (framed product packets, say), and it keeps the
// product hellos the client sends.
//
// Accounts and characters live in memory. Everything the client sends is
// kept in order, deciphered, one entry per packet (the seed and the raw key
// are entries of their own); what breaks the protocol's order is a fault.
// No cipher by default; with `cipher` on it reads and writes the login and
// game ciphers with made-up tables (ShardCipher).
#pragma once

#include "support/TestShard.h"
#include "support/WallClock.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

class TestLoginShard {
public:
    struct Equipment {
        std::uint32_t serial = 0;
        std::uint16_t graphic = 0;
        std::uint8_t layer = 0;
        std::uint16_t hue = 0;
    };
    struct Character {
        std::string name;
        std::uint32_t serial = 0;
        std::uint16_t body = 400;
        std::uint16_t hue = 1002;
        bool female = false;
        std::uint16_t x = 0, y = 0;
        std::int8_t z = 0;
        std::uint8_t direction = 4;
        std::vector<Equipment> equipment;
        // What a creation packet asked for: the profession, the attributes and the skill pairs.
        std::uint8_t profession = 0;
        std::uint8_t strength = 0, dexterity = 0, intelligence = 0;
        std::vector<std::pair<std::uint8_t, std::uint8_t>> skills;
    };
    struct Account {
        std::string name;
        std::string password;
        std::vector<Character> characters;
    };
    struct City {
        std::string name;
        std::string building;
        std::uint16_t x = 0, y = 0;
        std::int8_t z = 0;
        std::uint32_t map = 0;
        std::uint32_t description = 0; // cliloc
    };
    // An item inside a container of the shard, where the container's window shows it.
    struct ContainedItem {
        std::uint32_t serial = 0;
        std::uint16_t graphic = 0;
        std::uint16_t amount = 1;
        std::uint16_t x = 0, y = 0;
        std::uint16_t hue = 0;
    };
    // A container the shard opens when the client uses it (0x06: the window 0x24, then its contents
    // 0x3C), whose items the client may lift (0x07) and that takes what is dropped into it (0x08,
    // answered with the item in its new place, 0x25).
    struct Container {
        std::uint32_t serial = 0;
        std::uint16_t gump = 0x3C;
        std::vector<ContainedItem> items;
    };
    // A vendor standing one tile east of where the character enters, its stock in a box on its buy layer.
    // Spoken commands of the shard's own (no speech keywords): BuyCommand opens the stock (0x3C contents,
    // 0x74 prices, 0x24 the vendor window), SellCommand offers to buy the sell lines (0x9E), TradeCommand
    // opens a secure trade with the vendor (0x25 both trade boxes and the vendor's offered item, 0x6F open,
    // the player's balance and the vendor's offer). The player's accept (0x6F action 2) is answered
    // with both accept marks and the trade's close; the client's buy (0x3B), sell (0x9F) and trade
    // (0x6F) packets are kept in Packets.
    struct VendorLine {
        std::uint32_t serial = 0;
        std::uint16_t graphic = 0;
        std::uint16_t amount = 1;
        std::uint32_t price = 1;
        std::string name;
    };
    struct Vendor {
        std::uint32_t serial = 0;
        std::uint16_t body = 400;
        std::string name = "Bera";
        std::uint32_t stockBox = 0;
        std::vector<VendorLine> stock;
        std::vector<VendorLine> sell;
        // The two trade boxes, the item the vendor offers in its box, the player's balance and the
        // vendor's gold offer.
        std::uint32_t ownTradeBox = 0;
        std::uint32_t otherTradeBox = 0;
        ContainedItem offered;
        std::uint32_t gold = 0;
        std::uint32_t platinum = 0;
        std::uint32_t offeredGold = 0;
        // When set, the stock is followed by the shard's gold figures for the vendor (0xBF 0x5246,
        // the bank paying too). The vendor's context menu (0xBF 0x13) offers Buy and Sell, whose
        // choice (0xBF 0x15) answers as the buy and sell commands do.
        std::optional<std::uint32_t> shopGold;
    };
    // A mobile the shard shows beside the character as it enters the world (0x78), that answers
    // name (0x98) and status (0x34) requests with its name and hits, and a single click (0x09) with
    // its name as a label (0xAE type 6) in its notoriety's hue, as the vendor and the character do.
    struct Mobile {
        std::uint32_t serial = 0;
        std::string name;
        std::uint16_t body = 400;
        std::uint16_t hue = 1002;
        std::uint16_t x = 0, y = 0;
        std::int8_t z = 0;
        std::uint8_t direction = 4;
        std::uint8_t notoriety = 1;
        std::uint16_t hits = 40, hitsMax = 50;
    };
    // A door the shard places on the ground as the character enters (0x1A); a use of it (0x06)
    // swings it between its closed and open graphics and shows it again.
    struct Door {
        std::uint32_t serial = 0;
        std::uint16_t x = 0, y = 0;
        std::int8_t z = 0;
        std::uint16_t closed = 0x0675;
        std::uint16_t open = 0x0676;
        bool isOpen = false;
    };
    // Packets in the player's language: the Portuguese ones when the client named "PTB" as its
    // language (0xBF 0x0B), the English ones otherwise.
    struct Bilingual {
        std::vector<std::vector<std::uint8_t>> english, portuguese;
    };
    struct BilingualText {
        std::u16string english, portuguese;
    };
    struct Options {
        std::vector<Account> accounts;
        std::string shardName = "Vesmar Test Shard";
        City city = SampleCity();
        // The list flags of the character list.
        std::uint32_t listFlags = 0;
        std::uint8_t slots = 5;
        // The version a 4-byte seed stands for (that seed names none).
        std::uint32_t oldSeedVersion = 0x06000300;
        bool cipher = false;
        std::uint32_t cipherVariant = 0;
        // 0 takes free ones.
        std::uint16_t loginPort = 0;
        std::uint16_t gamePort = 0;
        // Packets the game port sends, as they are, after a character has entered the world (the
        // shard's own features, say).
        std::vector<std::vector<std::uint8_t>> worldPackets;
        // The shard's rules for the built-in assistant (0xBF 0x5241, kind 1), sent as a character
        // enters the world, before the world packets; empty: none (the client keeps its own rules).
        std::vector<std::uint8_t> assistantRules;
        // The voice room the shard hands out for every voice token request (0xBF 0x5256 kind 1)
        // from a character in the world; an empty address answers nothing.
        std::string voiceUrl;
        std::string voiceToken;
        // When set, the token is made for the character in the world (by its serial) instead.
        std::function<std::string(std::uint32_t serial)> voiceTokenFor;
        std::vector<Container> containers;
        // Every cast request (0xBF 0x1C) is answered with an object target cursor (0x6C) of
        // CastCursorId, as a spell that needs a target does.
        bool targetAfterCast = false;
        std::optional<Vendor> vendor;
        std::vector<Mobile> mobiles;
        // The character's full status (Status with the default vitals) as it enters the world and
        // whenever the client asks for it (0x34 kind 4).
        bool playerStatus = false;
        // A use of the character (as the client sends at login) is answered with its paperdoll
        // (0x88), the character's items movable.
        bool paperdolls = false;
        // A skills request (0x34 kind 5) for the character is answered with all SkillCount skills
        // (0x3A kind 2, with caps), a created character's picks at their values.
        bool skillLists = false;
        // Mail bodies (0xBF 0x524D, from the kind byte on) answering the client's inbox request
        // (kind 1) and online request (kind 4); empty: no answer.
        std::vector<std::uint8_t> mailInbox;
        std::vector<std::uint8_t> mailOnline;
        // The update channel (0xBF 0x5255): PublishCommand announces this stamp; a token request
        // (kind 2) from a character in the world gets a resume token unless tokens are off; a resume
        // (kind 4) with that token and the character's serial enters the world again, unless refused
        // (kind 5, reason ResumeRefusal).
        std::string updateStamp = "2026-12-28T06:00:00Z";
        bool resumeTokens = true;
        bool refuseResume = false;
        // Store bodies (0xBF 0x5259, from the kind byte on) by the kind of the client's store request
        // they answer (1 the state, 2 skills, 3 support, 7 gold); a kind not listed gets no answer.
        std::map<std::uint8_t, std::vector<std::uint8_t>> storeReplies;
        // Chat packets (0xB2, whole) answering the client's chat opening (0xB5): its chat name,
        // the channels, the one it is in with the members, lines.
        std::vector<std::vector<std::uint8_t>> chatOnOpen;
        std::vector<Door> doors;
        // Tutorial step bodies (0xBF 0x5254, from the kind byte on, see TutorialStep): the first
        // follows the world packets as a character enters the world; a Next (kind 3) or Previous
        // (kind 4) press for the quest of the step shown sends the one after or before it.
        std::vector<std::vector<std::uint8_t>> tutorialSteps;
        // The first tutorial step follows the world packets at login; without it the tutorial starts
        // only on TutorialCommand.
        bool tutorialAtLogin = true;
        // Speech the shard answers with these packets, as they are (a feature's window on request).
        std::map<std::u16string, std::vector<std::vector<std::uint8_t>>> commandPackets;
        // The answers to the requests of the top bar and the paperdoll: the help request (0x9B, which
        // the product's menu button sends too), the quest and guild menu requests (0xD7 0x32 and 0x28),
        // and a server window's reply (0xB1) by the window's id and the button pressed; none: no answer.
        Bilingual helpAnswer, questMenuAnswer, guildMenuAnswer;
        std::map<std::pair<std::uint32_t, std::int32_t>, Bilingual> gumpAnswers;
        // A profile request (0xB8 mode 0) for the character or a mobile of the shard is answered with
        // its name over these texts; an empty body: no answer.
        BilingualText profileFooter, profileBody;
        // Every character, from the accounts or created, carries a backpack of its own (SampleBackpack's
        // items) and a spellbook (SampleSpellbook's), each a container of the shard, the serials moved on
        // by 0x100 for each character.
        bool starterPacks = false;
    };
    enum class Server { Login, Game };
    struct Packet {
        Server server;
        std::size_t connection;
        std::vector<std::uint8_t> bytes;
    };
    static constexpr std::chrono::milliseconds DefaultWait = OutsideWait;
    // Speech the shard answers itself: a system notice, and a text prompt with this id.
    static constexpr std::u16string_view NoticeCommand = u"[notice";
    static constexpr std::u16string_view NoticeText = u"The tide is turning.";
    static constexpr std::u16string_view PromptCommand = u"[prompt";
    static constexpr std::uint32_t PromptId = 77;
    // Speech the shard answers with a window of its own: an item menu (MenuId, the player's serial;
    // a backpack, an item without art, a candle and a coin), a text menu of TextMenuChoices, a dye
    // request for DyeTub, the bulletin board BoardSerial placed in the world and opened with its
    // messages, the end of the connection, and the house designer.
    static constexpr std::u16string_view MenuCommand = u"[menu";
    static constexpr std::u16string_view TextMenuCommand = u"[textmenu";
    static constexpr std::u16string_view DyeCommand = u"[dye";
    static constexpr std::u16string_view BoardCommand = u"[board";
    static constexpr std::u16string_view DropCommand = u"[drop";
    // A house foundation (HouseSerial) beside the player, and design mode for it.
    static constexpr std::u16string_view DesignCommand = u"[design";
    static constexpr std::uint32_t HouseSerial = 0x4F0000E0;
    static constexpr std::uint16_t MenuId = 7;
    static constexpr std::uint8_t TextMenuChoices = 3;
    static constexpr std::uint32_t DyeTub = 0x4F0000D0;
    static constexpr std::uint16_t DyeTubGraphic = 0x0FAB;
    // The board answers its summary (0x71 command 4) and message (command 3) requests; a removal
    // (command 6) deletes the message from the world.
    static constexpr std::uint32_t BoardSerial = 0x4F0000B0;
    static constexpr std::uint32_t FirstBoardMessage = 0x4F0000B1;
    static constexpr std::uint8_t BoardMessages = 2;
    static constexpr std::u16string_view PublishCommand = u"[publish";
    // Starts the tutorial again at its first step.
    static constexpr std::u16string_view TutorialCommand = u"[tutorial";
    // The skills of the sample folder (see Options::skillLists).
    static constexpr std::uint16_t SkillCount = 58;
    static constexpr std::uint16_t ResumeSeconds = 300;
    static constexpr std::uint8_t ResumeRefusal = 1;
    // An update channel message of the shard (0xBF 0x5255): the kind and its fields.
    static std::vector<std::uint8_t> UpdateMessage(std::uint8_t kind,
                                                   const std::vector<std::uint8_t>& fields);
    static constexpr std::u16string_view BuyCommand = u"[wares";
    static constexpr std::u16string_view SellCommand = u"[sell";
    static constexpr std::uint32_t CastCursorId = 0x00C0FFEE;
    static constexpr std::u16string_view TradeCommand = u"[trade";
    // A text entry request (0xAB) of EntrySerial for a name of at most 20 characters, and a tip
    // (0xA6) numbered TipNumber; the tip's requests (0xA7) are answered with the tip asked for.
    static constexpr std::u16string_view EntryCommand = u"[entry";
    static constexpr std::u16string_view TipCommand = u"[tip";
    static constexpr std::uint32_t EntrySerial = 0x00000A11;
    static constexpr std::uint16_t TipNumber = 0x0102;
    // The shard's own server windows: KitCommand opens KitLayout (a panel, a card with its reply
    // button KitReply and a ticked check box) as 0xB0 with KitTexts, AskCommand its text prompt
    // (AskLayout, gump id 0x5241534B, entry AskEntry of at most 20), RestartCommand shows the
    // restart notice (0xBF 0x5243 1) and RestartedCommand closes it. The client's 0xB1 answers are
    // kept in Packets.
    static constexpr std::u16string_view KitCommand = u"[kit";
    static constexpr std::u16string_view AskCommand = u"[ask";
    static constexpr std::u16string_view RestartCommand = u"[restart";
    static constexpr std::u16string_view RestartedCommand = u"[restarted";
    static constexpr std::uint32_t KitGumpId = 0x00C0A4D5;
    static constexpr std::uint32_t AskGumpId = 0x5241534B;
    static constexpr std::int32_t KitReply = 5;
    static constexpr std::uint16_t AskEntry = 3;
    static constexpr std::string_view KitLayout =
        "{ resizepic 0 0 9270 320 160 }{ resizepic 20 20 9550 280 60 }{ button 30 36 10800 10801 1 0 5 }"
        "{ htmlgump 140 36 140 24 0 0 0 }{ checkbox 20 100 10300 10301 1 12 }";
    static constexpr std::string_view AskLayout = "{ resizepic 0 0 9270 300 120 }{ htmlgump 10 10 280 20 0 0 "
                                                  "0 }{ textentrylimited 10 40 280 20 0 3 1 20 }";
    static const std::vector<std::u16string>& KitTexts();
    static const std::vector<std::u16string>& AskTexts();
    // A server window (0xB0) of the sender at (60, 80): the layout in ASCII, the texts in UTF-16.
    static std::vector<std::uint8_t> ServerGump(std::uint32_t sender, std::uint32_t gumpId,
                                                std::string_view layout,
                                                const std::vector<std::u16string>& texts = {});
    // The restart notice (0xBF 0x5243): 0 closes it.
    static std::vector<std::uint8_t> RestartNotice(std::uint8_t flag);

    explicit TestLoginShard(Options options);
    ~TestLoginShard();
    TestLoginShard(const TestLoginShard&) = delete;
    TestLoginShard& operator=(const TestLoginShard&) = delete;

    [[nodiscard]] std::uint16_t LoginPort() const;
    [[nodiscard]] std::uint16_t GamePort() const;
    // The raw byte records of each port.
    TestShard& LoginServer();
    TestShard& GameServer();
    // An ASCII speech (0x1C) as the shard sends one: from a mobile (type 0) or the system
    // (0xFFFFFFFF, type 1), hue 0x3B2, font 3.
    static std::vector<std::uint8_t> Talk(std::uint32_t serial, std::uint8_t type, std::string_view name,
                                          std::string_view text);
    // A buff of the kind on the mobile (0xDF) lasting the seconds (0: without end), its title the
    // localized text of the number; a title of 0 takes the buff away.
    static std::vector<std::uint8_t> Buff(std::uint32_t serial, std::uint16_t kind, std::uint16_t seconds,
                                          std::uint32_t title);
    // An item the mobile puts on, on its layer (0x2E).
    static std::vector<std::uint8_t> Worn(std::uint32_t serial, std::uint16_t graphic, std::uint8_t layer,
                                          std::uint32_t wearer, std::uint16_t hue);
    // An item lying on the ground (0x1A), of amount 1.
    static std::vector<std::uint8_t> GroundItem(std::uint32_t serial, std::uint16_t graphic, std::uint16_t x,
                                                std::uint16_t y, std::int8_t z);
    // The doors now (open or closed).
    [[nodiscard]] std::vector<Door> Doors() const;
    // The player's status (0x11, the full form) with these values.
    struct Vitals {
        std::uint16_t hits = 100, hitsMax = 100;
        std::uint16_t stamina = 100, staminaMax = 100;
        std::uint16_t mana = 100, manaMax = 100;
        std::uint16_t weight = 10, weightMax = 200;
        std::uint32_t gold = 0;
    };
    static std::vector<std::uint8_t> Status(std::uint32_t serial, std::string_view name, Vitals vitals);
    // A localized message (0xC1) of that number without arguments, from the system (0xFFFFFFFF).
    static std::vector<std::uint8_t> Localized(std::uint32_t number);
    // A packet of the shard's own (a speech, a system line) to a game connection that has logged in,
    // compressed as every packet the game port sends; without the cipher only.
    void SendToGame(std::size_t connection, const std::vector<std::uint8_t>& packet);
    // Packets of one server tick in one write, each compressed on its own, so that the client
    // reads them in one frame.
    void SendToGame(std::size_t connection, const std::vector<std::vector<std::uint8_t>>& packets);

    [[nodiscard]] std::vector<Packet> Packets() const;
    [[nodiscard]] std::vector<std::string> Faults() const;
    [[nodiscard]] std::vector<Account> Accounts() const;
    // The game connection of every product hello (0xBF 0x5248) that came, in order.
    [[nodiscard]] std::vector<std::size_t> Hellos() const;
    // The game connection of every voice token request (0xBF 0x5256 kind 1) that came, in order.
    [[nodiscard]] std::vector<std::size_t> VoiceTokenRequests() const;
    // The kind (and the id, 0 without one) of every mail message (0xBF 0x524D) that came, in order.
    [[nodiscard]] std::vector<std::pair<std::uint8_t, std::uint32_t>> MailRequests() const;
    // Until a packet with this first byte has come to that server (counting from `after`).
    bool WaitForPacket(Server server, std::uint8_t id, std::size_t after = 0,
                       std::chrono::milliseconds timeout = DefaultWait) const;
    bool WaitUntil(const std::function<bool(const std::vector<Packet>&)>& done,
                   std::chrono::milliseconds timeout = DefaultWait) const;
    // One line per event (connections, logins, characters, faults); never a password.
    void SetLog(std::function<void(const std::string&)> log);

    // The assistant rules the local shard plays: every part and state reports, a step check of
    // 1000 ms counting walking too, and limits on all actions, using objects, pick-ups and speech.
    static std::vector<std::uint8_t> AssistantRules();
    // A notice to the assistant (0xBF 0x5241, kind 2): the rule hit, what to do, for how long, and
    // the localized message that explains it (0: the assistant's own text).
    static std::vector<std::uint8_t> AssistantNotice(std::uint8_t rule, std::uint8_t action,
                                                     std::uint16_t seconds, std::uint32_t cliloc);

    // The starting city: a road crossing in the middle of the sample folder's walkable land.
    static City SampleCity();
    // Accounts from a text file: "account <name> <password>" lines, each followed by its
    // "character <name> [female]" lines; '#' starts a comment. Throws std::runtime_error with
    // the line number on a bad line.
    static std::vector<Account> ReadAccounts(const std::filesystem::path& file);
    // A character as the shard dresses one that it did not create: shirt, pants, shoes, hair.
    static Character Dressed(std::string name, bool female);
    // A backpack of the sample folder's art holding a gold coin and a candle; its wearer wears
    // it on the backpack layer (BackpackOf).
    static Container SampleBackpack();
    static Equipment BackpackOf(const Container& backpack);
    // A magery spellbook (a container the shard opens as a book, 0x24 with gump 0xFFFF) holding
    // spells 1, 4 and 6, one item each whose amount is the spell number; worn in the hand (SpellbookOf).
    static Container SampleSpellbook();
    static Equipment SpellbookOf(const Container& book);
    // A vendor with two stock lines, one sell line and a trade offer of one candle.
    static Vendor SampleVendor();
    // A mobile two tiles east of the sample city's crossing.
    static Mobile SampleMobile();
    // A tutorial step body: the quest, the highlight, the title, (done, needed, name) lines, no
    // marks unless given, the category and the count of quests.
    struct TutorialLine {
        std::uint16_t done = 0, needed = 1;
        std::u16string name;
    };
    static std::vector<std::uint8_t>
    TutorialStep(std::uint32_t quest, std::uint8_t highlight, std::u16string_view title,
                 const std::vector<TutorialLine>& lines, std::uint8_t count,
                 const std::vector<std::array<std::uint16_t, 3>>& marks = {});
    // The local shard's answers to the top bar and the paperdoll, in both languages: its menu
    // (MenuGumpId: a help text and cards for the quest journal, the guild and the spoken commands),
    // the quest journal (JournalSerial), the guild window (GuildGumpId), the commands window
    // (CommandsGumpId) and the virtues (VirtuesGumpId, the answer to the paperdoll's virtues button).
    static constexpr std::uint32_t WindowSender = 0x00005248;
    static constexpr std::uint32_t MenuGumpId = 0x564D454E;
    static constexpr std::uint32_t GuildGumpId = 0x56475544;
    static constexpr std::uint32_t CommandsGumpId = 0x56434D44;
    static constexpr std::uint32_t VirtuesGumpId = 461;
    static constexpr std::int32_t MenuQuests = 1, MenuGuild = 2, MenuCommands = 3;
    static constexpr std::uint32_t JournalSerial = 0x00005001;
    static constexpr std::uint32_t JournalId = 0x00005251;
    static Bilingual SampleMenu();
    static Bilingual SampleJournal();
    static Bilingual SampleGuild();
    static Bilingual SampleCommands();
    static Bilingual SampleVirtues();
    // The sample mailbox and online list (for mailInbox and mailOnline).
    static std::vector<std::uint8_t> SampleInbox();
    static std::vector<std::uint8_t> SampleOnline();
    // Fills the options with every answer above, the mail and a profile text, as the local shard plays them.
    static void AddSampleAnswers(Options& options);
    // The items of the shard's container now; none for a serial it does not keep.
    [[nodiscard]] std::vector<ContainedItem> ContainerItems(std::uint32_t serial) const;

    struct State;

private:
    std::shared_ptr<State> state_;
    std::unique_ptr<TestShard> login_;
    std::unique_ptr<TestShard> game_;
};

} // namespace TestSupport
