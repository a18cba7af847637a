// The local test shard on loopback: test-shard --accounts <file> [options]; runs until SIGINT or SIGTERM.
#include "support/CompanionBodies.h"
#include "support/CraftBodies.h"
#include "support/QuestBodies.h"
#include "support/ShardCipher.h"
#include "support/StoreBodies.h"
#include "support/TestLoginShard.h"
#include "support/room/RoomServer.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <pthread.h>

namespace {

constexpr const char* Usage =
    "usage: test-shard --accounts <file> [--login-port <n>] [--game-port <n>] [--ports-file <file>]\n"
    "                  [--cipher-tables <file>] [--voice-url <url> --voice-secret-file <file>]\n"
    "  --accounts       \"account <name> <password>\" lines, each followed by \"character <name> [female]\"\n"
    "  --login-port, --game-port  the loopback ports (0 or none: free ones)\n"
    "  --ports-file     where the chosen ports are written (\"<login> <game>\") once both listen\n"
    "  --cipher-tables  turns the login and game ciphers on with made-up tables and writes them there\n"
    "                   for the client\n"
    "  --voice-url      the room server that every voice token request is answered with\n"
    "  --voice-secret-file  the room server's token key, the file's first line: each character gets a\n"
    "                   token of an hour for its own serial\n";

std::optional<std::uint16_t> Port(std::string_view text) {
    char* end = nullptr;
    const std::string copy(text);
    const unsigned long value = std::strtoul(copy.c_str(), &end, 10);
    if (copy.empty() || *end != 0 || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

} // namespace

int main(int argc, char** argv) {
    using TestSupport::TestLoginShard;
    TestLoginShard::Options options;
    std::string accounts, portsFile, tables, voiceSecretFile;
    for (int i = 1; i < argc; ++i) {
        const std::string_view key = argv[i];
        if (i + 1 >= argc) {
            std::cerr << Usage;
            return 2;
        }
        const std::string_view value = argv[++i];
        if (key == "--accounts") {
            accounts = value;
        } else if (key == "--ports-file") {
            portsFile = value;
        } else if (key == "--cipher-tables") {
            tables = value;
        } else if (key == "--voice-url") {
            options.voiceUrl = value;
        } else if (key == "--voice-secret-file") {
            voiceSecretFile = value;
        } else if (key == "--login-port" || key == "--game-port") {
            const auto port = Port(value);
            if (!port) {
                std::cerr << "test-shard: not a port: " << value << "\n";
                return 2;
            }
            (key == "--login-port" ? options.loginPort : options.gamePort) = *port;
        } else {
            std::cerr << Usage;
            return 2;
        }
    }
    if (accounts.empty() || options.voiceUrl.empty() != voiceSecretFile.empty()) {
        std::cerr << Usage;
        return 2;
    }
    if (!voiceSecretFile.empty()) {
        std::string secret;
        std::ifstream file(voiceSecretFile);
        std::getline(file, secret);
        if (secret.empty()) {
            std::cerr << "test-shard: no voice secret in " << voiceSecretFile << "\n";
            return 2;
        }
        // The room server takes the character's serial, as eight hexadecimal digits, for its identity.
        options.voiceTokenFor = [secret](std::uint32_t serial) {
            char identity[9];
            std::snprintf(identity, sizeof identity, "%08X", static_cast<unsigned>(serial));
            return TestSupport::RoomServer::token_with_key(TestSupport::RoomServerOptions{}.apiKey, secret,
                                                           identity, "vesmar", std::chrono::hours(1));
        };
    }

    // SIGINT and SIGTERM are waited for below, so every thread the servers start blocks them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    std::mutex printing;
    try {
        options.accounts = TestLoginShard::ReadAccounts(accounts);
        // The shard's own rules for the built-in assistant, as a live shard sends them at login.
        options.assistantRules = TestLoginShard::AssistantRules();
        // A second mobile beside the character, for the health bars and the name plates.
        options.mobiles.push_back(TestLoginShard::SampleMobile());
        // That mobile gives a quest: its mark over the head at login, its offer when "[quest" is said
        // (the replies, 0xB1, are kept with every other packet). Entering the world opens no window of
        // its own: the other features' windows come on the player's word too.
        using TestSupport::QuestBodies;
        options.worldPackets.push_back(
            QuestBodies::Packet(QuestBodies::MarksBody({{TestLoginShard::SampleMobile().serial, 2}})));
        options.commandPackets[u"[quest"] = {
            QuestBodies::Packet(QuestBodies::WindowBody(QuestBodies::SampleOffer()))};
        // A smith's craft book on "[craft": the crafting window opens (its replies, 0xB1, are kept).
        options.commandPackets[u"[craft"] = {TestSupport::CraftBodies::Packet(
            TestSupport::CraftBodies::BookBody(TestSupport::CraftBodies::SampleBook()))};
        // That mobile is also the character's pet, for the pet bar; and a boss bar shows on "[boss"
        // (it goes after 5 s, as a live shard would refresh it).
        options.worldPackets.push_back(TestSupport::CompanionBodies::Pets(
            {{TestLoginShard::SampleMobile().serial, u"Brann", 4, 30, 1, 3, 0, 90}}));
        options.commandPackets[u"[boss"] = {
            TestSupport::CompanionBodies::BossBar(0x00000C01, 70, 2, {50}, u"Ancient Drake")};
        // The store: its state for every state request, a Pix with a QR code for a skills or gold
        // purchase, and a card page for a support request.
        using TestSupport::StoreBodies;
        options.storeReplies = {
            {1, StoreBodies::StateBody(StoreBodies::SampleState())},
            {2, StoreBodies::PixBody(0x301, 2500, 0, StoreBodies::QrPng(), u"00020101-test-shard")},
            {7, StoreBodies::PixBody(0x302, 20000, 0, StoreBodies::QrPng(), u"00020101-test-shard")},
            {3, StoreBodies::CardBody(9, u"https://pay.example/card")},
        };
        // A two-quest tutorial: its panel on "[tutorial", Next and Previous walk between the steps; the
        // first frames the paperdoll, the second marks a place on the world map.
        options.tutorialSteps = {
            TestLoginShard::TutorialStep(11, 1, u"Open your paperdoll", {{0, 1, u"Look at your equipment"}},
                                         2),
            TestLoginShard::TutorialStep(
                12, 5, u"Find the smith", {{0, 1, u"Visit the smithy"}}, 2,
                {{{TestLoginShard::SampleCity().x, TestLoginShard::SampleCity().y, 0}}}),
        };
        options.tutorialAtLogin = false;
        // An answer to every request of the top bar and the paperdoll: the menu and help, the quest
        // journal, the guild, the virtues and profiles, in the client's language, and the mailbox and
        // the online list of the communication window.
        TestLoginShard::AddSampleAnswers(options);
        // The character's status as it enters the world, for the status window.
        options.playerStatus = true;
        // The character's paperdoll whenever the client asks for it, as it does when it enters.
        options.paperdolls = true;
        // The character's skills whenever the client asks for them.
        options.skillLists = true;
        // Every character, of the file or created, carries a backpack of its own that the client can
        // open and rearrange, and a spellbook with a few spells in hand, to open and cast from.
        options.starterPacks = true;
        // A vendor beside the starting point that sells, buys the first backpack's coin and trades.
        options.vendor = TestLoginShard::SampleVendor();
        // The vendor's shop gold: the bank pays 500 more.
        options.vendor->shopGold = 500;
        if (!tables.empty()) {
            options.cipher = true;
            TestSupport::ShardCipher::Constants::MadeUp(options.cipherVariant).WriteTablesFile(tables);
        }
        TestLoginShard shard(options);
        shard.SetLog([&](const std::string& line) {
            std::lock_guard guard(printing);
            std::cout << "test-shard: " << line << std::endl;
        });
        {
            std::lock_guard guard(printing);
            std::cout << "test-shard: listening on 127.0.0.1, login port " << shard.LoginPort()
                      << ", game port " << shard.GamePort()
                      << (options.cipher ? ", ciphers on" : ", no cipher") << std::endl;
        }
        if (!portsFile.empty()) {
            const std::string temporary = portsFile + ".part";
            std::ofstream(temporary) << shard.LoginPort() << " " << shard.GamePort() << "\n";
            std::rename(temporary.c_str(), portsFile.c_str());
        }
        int signal = 0;
        sigwait(&stop, &signal);
        std::lock_guard guard(printing);
        std::cout << "test-shard: stopped" << std::endl;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
