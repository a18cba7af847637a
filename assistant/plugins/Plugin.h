// Plugin: one loaded plug-in library, its hooks as "Install" left them, and its draw resources.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "assistant/plugins/PluginTable.h"

class PluginResources;

class Plugin {
public:
    struct Hooks {
        OnPacketSendRecv recv = nullptr;
        OnPacketSendRecv send = nullptr;
        OnPacketSendRecv_new recvNew = nullptr;
        OnPacketSendRecv_new sendNew = nullptr;
        OnHotkey hotkey = nullptr;
        OnMouse mouse = nullptr;
        OnUpdatePlayerPosition playerPosition = nullptr;
        OnVoid closing = nullptr;
        OnVoid initialize = nullptr;
        OnVoid connected = nullptr;
        OnVoid disconnected = nullptr;
        OnVoid focusGained = nullptr;
        OnVoid focusLost = nullptr;
        OnVoid tick = nullptr;
        OnDrawCmdList drawCmdList = nullptr;
        OnWndProc wndProc = nullptr;
    };

    explicit Plugin(std::filesystem::path path);
    ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    const std::filesystem::path& get_PluginPath() const { return path_; }
    bool get_Valid() const { return valid_; }

    // Opens the library, calls "Install" with the filled table and takes the hooks it left. The
    // record stays not valid when any step fails; a library without the export is closed again.
    void Load(PluginTable table);

    const Hooks& get_Hooks() const { return hooks_; }
    PluginResources& Resources() { return *resources_; }

    // True the first time a warning of this key is asked for: one line per plug-in and cause.
    bool FirstWarning(const std::string& key);

    // Hooks a test sets without a library.
    void SetHooksForTests(const Hooks& hooks) {
        hooks_ = hooks;
        valid_ = true;
    }

private:
    std::filesystem::path path_;
    bool valid_ = false;
    Hooks hooks_;
    std::unique_ptr<PluginResources> resources_;
    std::mutex warningsLock_;
    std::set<std::string> warnings_;
};
