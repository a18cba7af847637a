// The JSON description of the settings record (settings.json).
#include "config/SettingsJsonContext.h"

const JsonTypeInfo<Settings>& SettingsJsonContext::get_Settings() {
    using Info = JsonTypeInfo<Settings>;
    // The file names the account, so only its owner may read it.
    static const Info description(
        {
            Info::Bind<&Settings::Username>("username"),
            Info::Bind<&Settings::Password>("password"),
            Info::Bind<&Settings::IP>("ip"),
            Info::Bind<&Settings::Port>("port"),
            Info::Bind<&Settings::IgnoreRelayIp>("ignore_relay_ip"),
            Info::Bind<&Settings::EldmoorOnlineDirectory>("eldmooronlinedirectory"),
            Info::Bind<&Settings::ProfilesPath>("profilespath"),
            Info::Bind<&Settings::ClientVersion>("clientversion"),
            Info::Bind<&Settings::Language>("lang"),
            Info::Bind<&Settings::VoiceInputDevice>("voice_input_device"),
            Info::Bind<&Settings::VoiceOutputDevice>("voice_output_device"),
            Info::Bind<&Settings::LastServerNum>("lastservernum"),
            Info::Bind<&Settings::LastServerName>("last_server_name"),
            Info::Bind<&Settings::FPS>("fps"),
            Info::Bind<&Settings::ScreenScale>("screen_scale"),
            Info::Bind<&Settings::WindowPosition>("window_position"),
            Info::Bind<&Settings::WindowSize>("window_size"),
            Info::Bind<&Settings::IsWindowMaximized>("is_win_maximized"),
            Info::Bind<&Settings::SaveAccount>("saveaccount"),
            Info::Bind<&Settings::AutoLogin>("autologin"),
            Info::Bind<&Settings::Reconnect>("reconnect"),
            Info::Bind<&Settings::ReconnectTime>("reconnect_time"),
            Info::Bind<&Settings::LoginMusic>("login_music"),
            Info::Bind<&Settings::LoginMusicVolume>("login_music_volume"),
            Info::Bind<&Settings::FixedTimeStep>("fixed_time_step"),
            Info::Bind<&Settings::RunMouseInASeparateThread>("run_mouse_in_separate_thread"),
            Info::Bind<&Settings::ForceDriver>("force_driver"),
            Info::Bind<&Settings::UseVerdata>("use_verdata"),
            Info::Bind<&Settings::MapsLayouts>("maps_layouts"),
            Info::Bind<&Settings::Encryption>("encryption"),
            Info::Bind<&Settings::Plugins>("plugins"),
            Info::Bind<&Settings::OverrideFile>("files_override"),
            Info::Bind<&Settings::CipherTablesPath>("cipher_tables"),
            Info::Bind<&Settings::ConnectTimeoutMs>("connect_timeout_ms"),
        },
        Info::FileAccess::OwnerOnly);
    return description;
}
