// PluginHost: the loaded plug-ins in load order, the packet chains and the fan-outs of every client
// event to their hooks, and the client functions their table hands them.
#include "assistant/plugins/PluginHost.h"

#include <algorithm>
#include <fmt/format.h>
#include <system_error>

#include "assistant/plugins/PluginDrawCommands.h"
#include "assistant/plugins/PluginFunctions.h"
#include "config/CRVEnviroment.h"
#include "core/Log.h"
#include "core/Native.h"
#include "game/World.h"

namespace {

// The static sits inside the function, so it is constructed on first use whatever the
// initialisation order. It is atomic because plug-in threads may read it while the host is made or
// destroyed.
std::atomic<PluginHost*>& CurrentHost() {
    static std::atomic<PluginHost*> host{nullptr};
    return host;
}

// Step is declared in the header, where this enum is unknown, so the values travel as int and the
// two chains compare them through int(...).
enum class StepResult { Keep, Refused, Broken };

// Whether `path` lies inside `folder` (both canonical).
bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // Walks both paths component by component. With the folder /a/b, the path /a/b/c.dll matches,
    // while /a/bc/x fails at "bc", which a plain text prefix test would have let through.
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty())
            continue; // a trailing separator
        if (p == path.end() || *p != *f)
            return false;
    }
    // Something must remain after the folder's components: the folder itself does not count as
    // lying inside it.
    return p != path.end();
}

} // namespace

// Must run on the main thread, since the constructing thread is the one OnMainThread accepts from
// then on.
PluginHost::PluginHost(Client client) : client_(std::move(client)), mainThread_(std::this_thread::get_id()) {
    // Space for the longest packet is taken up front, so the copy each hook step makes need not
    // allocate for packets within MaxPacket.
    copy_.reserve(MaxPacket + 1);
    CurrentHost().store(this);
}

PluginHost::~PluginHost() {
    PluginHost* self = this;
    // Clears the pointer only while it still names this host. If a newer host has registered
    // itself meanwhile, the exchange fails and that one stays reachable.
    CurrentHost().compare_exchange_strong(self, nullptr);
}

PluginHost* PluginHost::Current() {
    return CurrentHost().load();
}

bool PluginHost::OnMainThread(const char* function) {
    if (std::this_thread::get_id() == mainThread_)
        return true;
    // The lock is needed because refused calls come from other threads, possibly several at once.
    // Calls on the main thread have returned before it and never wait here. The set is keyed by
    // the function's text, so the second refusal of the same function is silent.
    std::lock_guard guard(warnedLock_);
    if (warned_.insert(function).second)
        Log::Warn(
            fmt::format("Plugin: {} called from a thread other than the main thread: refused", function));
    return false;
}

void PluginHost::InitializeHost(UnmanagedAssistantHost& /*host*/) {
    // The managed host of other systems has no counterpart here: native plug-ins only.
}

PluginTable PluginHost::FillTable() const {
    // Value initialisation zeroes every slot, so an out slot the plug-in leaves alone during its
    // install stays null, and a null slot later means that the hook is absent.
    PluginTable table{};
    table.clientVersion = client_.clientVersion ? client_.clientVersion() : 0u;
    table.windowHandle = nullptr;
    PluginFunctions::Fill(table);
    table.sdlWindow = client_.sdlWindow ? client_.sdlWindow() : nullptr;
    return table;
}

// A refused, missing or invalid library is logged and skipped without an exception of its own, and
// the plug-ins loaded before it are untouched.
void PluginHost::Create(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path folder = CRVEnviroment::ProgramFolder() / "Data" / "Plugins";
    const fs::path joined = fs::absolute(folder / Native::MapLibraryName(name));
    std::error_code error;
    // Only libraries inside Data/Plugins: ".." or an absolute entry would load code from anywhere.
    const fs::path canonicalFolder = fs::weakly_canonical(fs::absolute(folder), error);
    // Resolves ".." and symbolic links before the folder test, so the test sees where the file
    // really is: "../x" becomes a path in Data and is refused. The weak form accepts a path that
    // does not exist, which is why a missing file is caught only by the check further down.
    const fs::path full = fs::weakly_canonical(joined, error);
    if (error || !Inside(full, canonicalFolder)) {
        Log::Error("Plugin '" + joined.string() + "' lies outside Data/Plugins: refused.");
        return;
    }
    if (!fs::is_regular_file(full, error)) {
        Log::Error("Plugin '" + full.string() + "' not found.");
        return;
    }
    Log::Trace("Loading plugin: " + full.string());
    auto plugin = std::make_unique<Plugin>(full);
    plugin->Load(FillTable());
    if (!plugin->get_Valid()) {
        Log::Warn("Invalid plugin: " + full.string());
        return;
    }
    Log::Trace("Plugin: " + full.string() + " loaded.");
    // Only valid plug-ins get here, and the position in this vector is the order in which the
    // chains and fan-outs call them.
    plugins_.push_back(std::move(plugin));
}

Plugin& PluginHost::AddForTests(const Plugin::Hooks& hooks, std::string name) {
    auto plugin = std::make_unique<Plugin>(std::move(name));
    plugin->SetHooksForTests(hooks);
    plugins_.push_back(std::move(plugin));
    return *plugins_.back();
}

// Runs one hook on a private copy and writes the result back only after its length and buffer pass
// the checks, so a broken answer leaves `packet` and `length` as they were. The new form wins when
// a plug-in has both; at least one of the two must be non-null, and `length` must not exceed the
// packet's size. Both callers ensure this.
template <typename Bytes>
int PluginHost::Step(Plugin& plugin, OnPacketSendRecv_new fresh, OnPacketSendRecv old, Bytes& packet,
                     std::int32_t& length, bool canGrow, const char* chain) {
    const std::int32_t given = length;
    copy_.assign(packet.begin(), packet.begin() + given);
    std::int32_t left = given;
    std::uint8_t* bytes = copy_.data();
    const bool answer = fresh ? fresh(bytes, &left) != 0 : old(&bytes, &left) != 0;
    const auto broken = [&](const std::string& what) {
        if (plugin.FirstWarning(chain))
            Log::Warn(fmt::format("Plugin '{}': its {} hook {} ({} bytes given); packet dropped",
                                  plugin.get_PluginPath().string(), chain, what, given));
        return int(StepResult::Broken);
    };
    const std::uint8_t* from = copy_.data();
    // The hook kept our buffer, so it may shorten the packet but not lengthen it, even in the send
    // chain. Given 10 bytes, a length of 7 is taken and 12 breaks the step.
    if (bytes == copy_.data()) {
        if (left < 0 || left > given)
            return broken(fmt::format("left a length of {}", left));
    } else {
        // The old form may name a buffer of its own: at most 65,535 bytes of it are taken.
        if (!bytes || left < 0)
            return broken("left no buffer");
        left = std::min(left, MaxPacket);
        if (left > given && !canGrow)
            return broken(fmt::format("left a longer packet of {} bytes", left));
        // Copied at once into a buffer of our own, since the plug-in's memory is its own to reuse.
        // A second vector is used because the returned pointer may also point into copy_, for
        // example when a hook skips leading bytes.
        replaced_.assign(bytes, bytes + left);
        from = replaced_.data();
    }
    // A vector takes the new size here. A span has no resize and keeps its extent, so on the
    // receive side the new size is carried by `length` alone.
    if constexpr (requires { packet.resize(0); })
        packet.resize(static_cast<std::size_t>(left));
    std::copy(from, from + left, packet.begin());
    length = left;
    return int(answer ? StepResult::Keep : StepResult::Refused);
}

bool PluginHost::ProcessRecvPacket(std::span<std::uint8_t> packet, std::int32_t& length) {
    bool answer = true;
    // The span is the hard limit: a negative length becomes 0 and one beyond the buffer is cut to
    // its size, which keeps first() below within bounds.
    length = std::clamp<std::int32_t>(length, 0, static_cast<std::int32_t>(packet.size()));
    for (const std::unique_ptr<Plugin>& plugin : plugins_) {
        const Plugin::Hooks& hooks = plugin->get_Hooks();
        if (!hooks.recvNew && !hooks.recv)
            continue;
        // Each plug-in sees what the one before it left. If the first cuts 20 bytes to 12, the
        // second is given 12 and cannot restore the rest.
        std::span<std::uint8_t> current = packet.first(static_cast<std::size_t>(length));
        const int step = Step(*plugin, hooks.recvNew, hooks.recv, current, length, false, "receive");
        if (step == int(StepResult::Broken))
            return false;
        // A refusal is remembered but does not end the loop: later plug-ins still see the packet,
        // and none of them can turn the answer back to true.
        if (step == int(StepResult::Refused))
            answer = false;
        if (length == 0)
            return false; // nothing left to handle
    }
    return answer;
}

bool PluginHost::ProcessSendPacket(std::vector<std::uint8_t>& packet) {
    bool answer = true;
    for (const std::unique_ptr<Plugin>& plugin : plugins_) {
        const Plugin::Hooks& hooks = plugin->get_Hooks();
        if (!hooks.sendNew && !hooks.send)
            continue;
        // Read anew for each plug-in, because Step resizes the vector when a hook shortens or
        // replaces the packet.
        std::int32_t length = static_cast<std::int32_t>(packet.size());
        const int step = Step(*plugin, hooks.sendNew, hooks.send, packet, length, true, "send");
        if (step == int(StepResult::Broken))
            return false;
        if (step == int(StepResult::Refused))
            answer = false;
        if (packet.empty())
            return false; // a length of 0 drops the packet
    }
    return answer;
}

void PluginHost::Tick() {
    CallEach(&Plugin::Hooks::tick);
}

// The pointer to member picks the slot, so one loop serves all events without arguments. Plug-ins
// that left the slot null are skipped.
void PluginHost::CallEach(OnVoid Plugin::Hooks::*hook) {
    for (const std::unique_ptr<Plugin>& plugin : plugins_)
        if (OnVoid call = plugin->get_Hooks().*hook)
            call();
}

void PluginHost::OnClosing() {
    // The closing hooks must run before the list is cleared. Afterwards the loops find nothing to
    // call, and both packet chains answer true.
    CallEach(&Plugin::Hooks::closing);
    // The libraries stay open: a plug-in's threads may still run in them.
    plugins_.clear();
}

void PluginHost::OnFocusGained() {
    CallEach(&Plugin::Hooks::focusGained);
}

void PluginHost::OnFocusLost() {
    CallEach(&Plugin::Hooks::focusLost);
}

void PluginHost::OnConnected() {
    CallEach(&Plugin::Hooks::connected);
}

void PluginHost::OnDisconnected() {
    CallEach(&Plugin::Hooks::disconnected);
}

void PluginHost::UpdatePlayerPosition(std::int32_t x, std::int32_t y, std::int32_t z) {
    for (const std::unique_ptr<Plugin>& plugin : plugins_) {
        if (!plugin->get_Hooks().playerPosition)
            continue;
        // The catch sits inside the loop, so an exception from one plug-in does not keep the
        // position from the next ones.
        try {
            plugin->get_Hooks().playerPosition(x, y, z);
        } catch (...) {
            Log::Error("Plugin initialization failed, please re login");
        }
    }
}

void PluginHost::ProcessDrawCmdList(Platform::GraphicsDevice& device) {
    for (const std::unique_ptr<Plugin>& plugin : plugins_) {
        if (!plugin->get_Hooks().drawCmdList)
            continue;
        // Both start empty, so a hook that sets neither of them draws nothing.
        void* list = nullptr;
        std::int32_t count = 0;
        plugin->get_Hooks().drawCmdList(&list, &count);
        if (count != 0 && list)
            PluginDrawCommands::HandleCmdList(device, list, count, *plugin);
    }
}

bool PluginHost::ProcessWndProc(const Platform::Event& event) {
    if (plugins_.empty() || !client_.nativeEvent)
        return false;
    // One zeroed buffer holds the converted event for all hooks. They receive the same address, so
    // a change made by one is seen by the next.
    alignas(8) unsigned char native[64]{};
    if (!client_.nativeEvent(event, native))
        return false;
    // Answers are combined with OR and every hook is called, even after one has claimed the event.
    std::int32_t answer = 0;
    for (const std::unique_ptr<Plugin>& plugin : plugins_)
        if (plugin->get_Hooks().wndProc)
            answer |= plugin->get_Hooks().wndProc(native);
    return answer != 0;
}

// True lets the client handle the key. That is also the answer outside the game, without plug-ins,
// or while keysForPlugins says no; the hooks are not asked in those cases.
bool PluginHost::ProcessHotkeys(int32_t key, uint16_t mod, bool pressed) {
    if (plugins_.empty())
        return true;
    World* world = client_.world ? client_.world() : nullptr;
    if (!world || !world->get_InGame())
        return true;
    if (client_.keysForPlugins && !client_.keysForPlugins())
        return true;
    // A single 0 from a hook withholds the key, yet the remaining plug-ins are still told of it. A
    // plug-in without the hook has no say.
    bool answer = true;
    for (const std::unique_ptr<Plugin>& plugin : plugins_)
        if (plugin->get_Hooks().hotkey && plugin->get_Hooks().hotkey(key, mod, pressed ? 1 : 0) == 0)
            answer = false;
    return answer;
}

void PluginHost::ProcessMouse(int button, int wheel) {
    for (const std::unique_ptr<Plugin>& plugin : plugins_)
        if (plugin->get_Hooks().mouse)
            plugin->get_Hooks().mouse(button, wheel);
}
