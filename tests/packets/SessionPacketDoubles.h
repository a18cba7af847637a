// Recording scenes and services for the session and status handler tests: one call list shared by
// the program's and the product's services, a login scene that notes what it was handed, and the
// sent packets as short labels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/io/StackDataReader.h"
#include "core/Utf.h"
#include "game/ItemHold.h"
#include "login/ILoginScene.h"
#include "packets/NullProductPacketServices.h"
#include "packets/NullSessionPacketServices.h"
#include "scenes/GameScene.h"
#include "scenes/NullGameSceneHost.h"

namespace SessionTest {

using Calls = std::vector<std::string>;

// Notes each operation with the first byte after the header, as the handler left the reader.
class RecordingLoginScene : public Scene, public ILoginScene {
public:
    // Keeps a reference to the caller's list, not a copy, so the list must outlive the scene. That
    // is what lets scene entries fall in sequence with those of the services.
    explicit RecordingLoginScene(Calls& calls) : calls_(calls) {}
    void ServerListReceived(StackDataReader& r) override { Note("ServerListReceived", r); }
    void HandleRelayServerPacket(StackDataReader& r) override { Note("HandleRelayServerPacket", r); }
    void UpdateCharacterList(StackDataReader& r) override { Note("UpdateCharacterList", r); }
    void ReceiveCharacterList(StackDataReader& r) override { Note("ReceiveCharacterList", r); }
    void HandleLoginDelayPacket(StackDataReader& r) override { Note("HandleLoginDelayPacket", r); }
    void HandleErrorCode(StackDataReader& r) override { Note("HandleErrorCode", r); }

private:
    // Reads one byte and so moves the reader on by one. The number shows where the handler left
    // the reader: a body starting with 7 gives "ServerListReceived 7", and a handler that had
    // already consumed that byte would give another label.
    void Note(const char* what, StackDataReader& reader) {
        calls_.push_back(std::string(what) + " " + std::to_string(reader.ReadUInt8()));
    }
    Calls& calls_;
};

// Owns the current scene as well as recording, so a scene switch in the handlers has a real effect
// that later packets see. Operations not overridden here keep the behaviour of the null base.
class RecordingSession : public NullSessionPacketServices {
public:
    explicit RecordingSession(Calls& calls) : calls_(calls) {}

    // Lends the scene without giving up ownership. The result is null until a scene is started or
    // assigned, which the tests use as the "no scene" case.
    Scene* CurrentScene() override { return scene.get(); }
    GameScene* StartGameScene(World& world) override {
        calls_.push_back("StartGameScene");
        auto game = std::make_unique<GameScene>(world, host_, hold_);
        // Taken before the move, because the local pointer is empty afterwards. The assignment
        // that follows destroys the previous scene, so pointers to that one must not be used after
        // this call.
        GameScene* made = game.get();
        scene = std::move(game);
        return made;
    }
    void StartLoginScene(World&) override {
        calls_.push_back("StartLoginScene");
        // The new scene writes to the same list, so its packet entries follow the
        // "StartLoginScene" entry.
        scene = std::make_unique<RecordingLoginScene>(calls_);
    }
    void SetWindowTitle(const std::u16string& title) override {
        calls_.push_back("Title " + Utf::ToUtf8(title));
    }
    void RestoreSavedWindows(World&) override { calls_.push_back("RestoreSavedWindows"); }
    void UpdateMusicVolume() override { calls_.push_back("UpdateMusicVolume"); }
    void PlayDeathMusic() override { calls_.push_back("PlayDeathMusic"); }
    void RebuildBodyConversion(std::uint32_t mask) override {
        // The mask is written in decimal: 0xE becomes "RebuildBodyConversion 14".
        calls_.push_back("RebuildBodyConversion " + std::to_string(mask));
    }
    std::uint32_t ProtocolFlags() override { return 4; }
    SkillsLoader* SkillDefinitions() override { return skills; }

    // Public so that a test can place or drop a scene directly, without the entry that the Start
    // methods add to the list.
    std::unique_ptr<Scene> scene;
    SkillsLoader* skills = nullptr;

private:
    Calls& calls_;
    NullGameSceneHost host_;
    ItemHold hold_;
};

// Given the same list as RecordingSession, it makes the order of calls across both interfaces
// checkable with one comparison.
class RecordingProduct : public NullProductPacketServices {
public:
    explicit RecordingProduct(Calls& calls) : calls_(calls) {}
    void EnsureHello(World&) override { calls_.push_back("EnsureHello"); }
    void SendHello(World&) override { calls_.push_back("SendHello"); }
    void ResetStore(World&) override { calls_.push_back("ResetStore"); }
    void RequestMailInbox(World&) override { calls_.push_back("RequestMailInbox"); }
    void ResetMailbox() override { calls_.push_back("ResetMailbox"); }
    void ResetLoginState(World&, Camera&) override { calls_.push_back("ResetLoginState"); }
    void NoteDamage(World&, Entity&) override { calls_.push_back("NoteDamage"); }
    void NoteSkillStart(std::uint32_t, std::int32_t skill, float value) override {
        // std::to_string prints a float with six decimals, so skill 5 with value 1.5 reads
        // "NoteSkillStart 5 1.500000".
        calls_.push_back("NoteSkillStart " + std::to_string(skill) + " " + std::to_string(value));
    }

private:
    Calls& calls_;
};

// "BD", "09", "34.05" (a mobile query of its kind), "BF.000B" (an extended command).
inline std::vector<std::string> Labels(const std::vector<std::vector<std::uint8_t>>& packets) {
    std::vector<std::string> labels;
    for (const auto& p : packets) {
        // The longest label, such as "BF.000B", takes seven characters and the terminator.
        char text[16];
        // Each packet must hold at least its id byte. In 0xBF the two bytes after the id and the
        // two length bytes form the subcommand, hence indexes 3 and 4; a packet too short for its
        // detail falls through to the plain id label.
        if (p[0] == 0xBF && p.size() >= 5)
            std::snprintf(text, sizeof text, "BF.%02X%02X", p[3], p[4]);
        else if (p[0] == 0x34 && p.size() >= 6)
            std::snprintf(text, sizeof text, "34.%02X", p[5]);
        else
            std::snprintf(text, sizeof text, "%02X", p[0]);
        labels.emplace_back(text);
    }
    return labels;
}

} // namespace SessionTest
