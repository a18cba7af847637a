// The one table of the profile's properties: name, JSON key, type and default.
//
// Every row is either KEYED(type, Name, "key", default), a property written to
// profile.json, or LIVE(type, Name, default), a property that never reaches a
// file. Rows stand in declaration order, which is also the order of the keys in
// a written file. The record, its reader and its writer are all expanded from
// this list; a test checks every key against the naming rule.
//
// Types: Flag bool, Byte 8-bit, Hue 16-bit, Int signed 32-bit, UInt unsigned
// 32-bit, Float 32-bit, Text UTF-8 string, Point Point2, NameOverhead the
// NameOverheadTypeAllowed bits.
#pragma once

#include <cstdint>
#include <string>

#include "config/NameOverheadTypeAllowed.h"
#include "config/Point2.h"

// Names each property of the character profile once and lets other code expand the list into
// whatever it needs. The list macro takes the names of two macros and calls the first with four
// arguments for a row that has a JSON key, the second with three for a row that has none.
// get_Profile, for example, passes one macro that emits a Bind call and one that emits nothing.
// The first word of a row is its kind, and the macros from here on turn that word into a C++ type.
// The list generates no code until something expands it.
#define VESMAR_PROFILE_TYPE_Flag bool
// Holds 0 to 255, which fits small values such as ChatFont, LightLevel and ContainersScale with
// its default of 100. A wider number converted to this type keeps only its low eight bits: 256
// becomes 0 and 300 becomes 44, so check the range before assigning from an int. On the usual
// platforms this type is an alias of unsigned char, and a C++ stream then prints it as a
// character. Convert it to int before logging it, or a font value of 65 shows up as the letter A.
#define VESMAR_PROFILE_TYPE_Byte std::uint8_t
// Holds 0 to 65535, and TooltipTextHue already starts at the top of that range. Adding 1 to it and
// storing the result back gives 0, so arithmetic on a hue needs a wider type and a check before it
// is stored. Go by the kind word of a row and not by the name of the property: EnabledSpellHue and
// HueContainerGumps are Flag rows that switch something on or off, while SpeechHue and PoisonHue
// hold numbers.
#define VESMAR_PROFILE_TYPE_Hue std::uint16_t
// A row carries a default but no range, so limits on a number have to be kept by the code that
// uses it or by a check such as ValidateFields. VesmarDefaults works as a stamp: it starts at 0 so
// that a record built from the defaults passes through every step of ApplyVesmarDefaults and comes
// out as 3. Starting it at 3 would make such a record skip them all. CloseHealthBarType starts at
// 2, the same value that ApplyVesmarDefaults puts in place of a 0, so change the two together.
#define VESMAR_PROFILE_TYPE_Int std::int32_t
// GrabBagSerial is the row of this kind. The unsigned type keeps the upper half of the 32-bit
// range positive: 2147483648 fits here, but as a signed 32-bit number it would turn into
// -2147483648 and compare as less than zero. Keep variables that receive this value unsigned too,
// because comparing a negative int with it converts the int to a large positive number first, so
// -1 would compare as 4294967295.
#define VESMAR_PROFILE_TYPE_UInt std::uint32_t
#define VESMAR_PROFILE_TYPE_Float float
// The length of such a string is counted in bytes, not characters: an accented letter like é takes
// two bytes in UTF-8, so cutting the text at an arbitrary index can split a character. Username,
// ServerName and CharacterName are LIVE rows of this kind. Load fills them from its own arguments
// after the record has been read and before ValidateFields tests them, so they have to be set by
// hand on a record built any other way. The braces in the default of SpellDisplayFormat are plain
// text inside a string literal and mean nothing to the preprocessor.
#define VESMAR_PROFILE_TYPE_Text std::string
// Defaults of this kind stand in an extra pair of parentheses because the preprocessor splits
// macro arguments at commas, and braces do not protect them. Without the parentheses, Point2{24,
// 24} would be cut into "Point2{24" and "24}", the row would hand over five arguments instead of
// four, and the expansion would not compile. The default of WindowClientBounds, 600 by 480, equals
// the minimum that ValidateFields enforces, so lowering it here alone has no effect on a loaded
// profile. GameWindowSize starts with the same numbers but is a separate property.
#define VESMAR_PROFILE_TYPE_Point Point2
// Qualified: the property of the same name would otherwise hide the type.
#define VESMAR_PROFILE_TYPE_NameOverhead ::NameOverheadTypeAllowed
// Pastes the kind onto the prefix: Hue becomes VESMAR_PROFILE_TYPE_Hue, which is then replaced by
// std::uint16_t. A misspelt kind leaves an undeclared name, so the compiler stops instead of
// choosing a type. In the list below, each row but the last must end in a backslash with nothing
// after it. Lines are joined before comments are removed, so a // comment inside the list would
// swallow all the rows after it. In keys, each capital starts a new word, which gives
// mobile_h_p_type for MobileHPType but name_overhead_show_hp_bar for NameOverheadShowHpBar.
// Renaming a key makes values saved under the old one unreachable through the new binding.
#define VESMAR_PROFILE_TYPE(kind) VESMAR_PROFILE_TYPE_##kind

// clang-format off
#define VESMAR_PROFILE_PROPERTIES(KEYED, LIVE) \
    LIVE(Text, Username, "") \
    LIVE(Text, ServerName, "") \
    LIVE(Text, CharacterName, "") \
    KEYED(Flag, EnableSound, "enable_sound", true) \
    KEYED(Int, SoundVolume, "sound_volume", 100) \
    KEYED(Flag, EnableMusic, "enable_music", true) \
    KEYED(Int, MusicVolume, "music_volume", 100) \
    KEYED(Flag, EnableFootstepsSound, "enable_footsteps_sound", true) \
    KEYED(Flag, EnableCombatMusic, "enable_combat_music", true) \
    KEYED(Flag, ReproduceSoundsInBackground, "reproduce_sounds_in_background", false) \
    KEYED(Byte, ChatFont, "chat_font", 1) \
    KEYED(Int, SpeechDelay, "speech_delay", 100) \
    KEYED(Flag, ScaleSpeechDelay, "scale_speech_delay", true) \
    KEYED(Flag, SaveJournalToFile, "save_journal_to_file", true) \
    KEYED(Flag, ForceUnicodeJournal, "force_unicode_journal", false) \
    KEYED(Flag, IgnoreAllianceMessages, "ignore_alliance_messages", false) \
    KEYED(Flag, IgnoreGuildMessages, "ignore_guild_messages", false) \
    KEYED(Hue, SpeechHue, "speech_hue", 690) \
    KEYED(Hue, WhisperHue, "whisper_hue", 51) \
    KEYED(Hue, EmoteHue, "emote_hue", 33) \
    KEYED(Hue, YellHue, "yell_hue", 33) \
    KEYED(Hue, PartyMessageHue, "party_message_hue", 68) \
    KEYED(Hue, GuildMessageHue, "guild_message_hue", 68) \
    KEYED(Hue, AllyMessageHue, "ally_message_hue", 87) \
    KEYED(Hue, ChatMessageHue, "chat_message_hue", 598) \
    KEYED(Hue, InnocentHue, "innocent_hue", 90) \
    KEYED(Hue, PartyAuraHue, "party_aura_hue", 68) \
    KEYED(Hue, FriendHue, "friend_hue", 68) \
    KEYED(Hue, CriminalHue, "criminal_hue", 946) \
    KEYED(Hue, CanAttackHue, "can_attack_hue", 946) \
    KEYED(Hue, EnemyHue, "enemy_hue", 49) \
    KEYED(Hue, MurdererHue, "murderer_hue", 35) \
    KEYED(Hue, BeneficHue, "benefic_hue", 89) \
    KEYED(Hue, HarmfulHue, "harmful_hue", 32) \
    KEYED(Hue, NeutralHue, "neutral_hue", 945) \
    KEYED(Flag, EnabledSpellHue, "enabled_spell_hue", false) \
    KEYED(Flag, EnabledSpellFormat, "enabled_spell_format", false) \
    KEYED(Text, SpellDisplayFormat, "spell_display_format", "{power} [{spell}]") \
    KEYED(Hue, PoisonHue, "poison_hue", 68) \
    KEYED(Hue, ParalyzedHue, "paralyzed_hue", 332) \
    KEYED(Hue, InvulnerableHue, "invulnerable_hue", 48) \
    KEYED(Flag, EnabledCriminalActionQuery, "enabled_criminal_action_query", true) \
    KEYED(Flag, EnabledBeneficialCriminalActionQuery, "enabled_beneficial_criminal_action_query", false) \
    KEYED(Flag, EnableStatReport, "enable_stat_report", true) \
    KEYED(Flag, EnableSkillReport, "enable_skill_report", true) \
    KEYED(Flag, UseOldStatusGump, "use_old_status_gump", false) \
    KEYED(Flag, StatusGumpBarMutuallyExclusive, "status_gump_bar_mutually_exclusive", true) \
    KEYED(Int, BackpackStyle, "backpack_style", 0) \
    KEYED(Flag, HighlightGameObjects, "highlight_game_objects", false) \
    KEYED(Flag, HighlightMobilesByParalize, "highlight_mobiles_by_paralize", true) \
    KEYED(Flag, HighlightMobilesByPoisoned, "highlight_mobiles_by_poisoned", true) \
    KEYED(Flag, HighlightMobilesByInvul, "highlight_mobiles_by_invul", true) \
    KEYED(Flag, ShowMobilesHP, "show_mobiles_h_p", false) \
    KEYED(Int, MobileHPType, "mobile_h_p_type", 0) \
    KEYED(Int, MobileHPShowWhen, "mobile_h_p_show_when", 0) \
    KEYED(Flag, DrawRoofs, "draw_roofs", true) \
    KEYED(Flag, TreeToStumps, "tree_to_stumps", false) \
    KEYED(Flag, EnableCaveBorder, "enable_cave_border", false) \
    KEYED(Flag, HideVegetation, "hide_vegetation", false) \
    KEYED(Int, FieldsType, "fields_type", 0) \
    KEYED(Flag, NoColorObjectsOutOfRange, "no_color_objects_out_of_range", false) \
    KEYED(Flag, UseCircleOfTransparency, "use_circle_of_transparency", false) \
    KEYED(Int, CircleOfTransparencyRadius, "circle_of_transparency_radius", 100) \
    KEYED(Int, CircleOfTransparencyType, "circle_of_transparency_type", 0) \
    KEYED(Int, VendorGumpHeight, "vendor_gump_height", 60) \
    KEYED(Flag, VesmarClassicShop, "vesmar_classic_shop", false) \
    KEYED(Flag, VesmarServerKit, "vesmar_server_kit", true) \
    KEYED(Flag, VesmarAssistantOn, "vesmar_assistant_on", true) \
    KEYED(Text, VesmarAssistantAliases, "vesmar_assistant_aliases", "") \
    KEYED(Text, VesmarAssistantRoutes, "vesmar_assistant_routes", "") \
    KEYED(Text, VesmarAssistantBuyList, "vesmar_assistant_buy_list", "") \
    KEYED(Text, VesmarAssistantSellList, "vesmar_assistant_sell_list", "") \
    KEYED(Int, VesmarAssistantTab, "vesmar_assistant_tab", 0) \
    KEYED(Text, VesmarAssistantScript, "vesmar_assistant_script", "") \
    KEYED(Text, VesmarAssistantRoutineChoices, "vesmar_assistant_routine_choices", "") \
    KEYED(Flag, VesmarAssistantResume, "vesmar_assistant_resume", true) \
    KEYED(Int, VesmarAssistantPace, "vesmar_assistant_pace", 1) \
    KEYED(Int, VesmarAssistantStopLife, "vesmar_assistant_stop_life", 0) \
    KEYED(Flag, VesmarAssistantStrip, "vesmar_assistant_strip", true) \
    KEYED(Int, VesmarCommsTab, "vesmar_comms_tab", 0) \
    KEYED(Point, VesmarQuestPosition, "vesmar_quest_position", (Point2{-1, -1})) \
    KEYED(Point, VesmarTrackerPosition, "vesmar_tracker_position", (Point2{-1, -1})) \
    KEYED(Flag, VesmarTrackerFolded, "vesmar_tracker_folded", false) \
    KEYED(Text, VesmarCraftFavorites, "vesmar_craft_favorites", "") \
    KEYED(Text, VesmarHotbarBars, "vesmar_hotbar_bars", "") \
    KEYED(Text, VesmarPetBarPlace, "vesmar_pet_bar_place", "") \
    KEYED(Flag, VesmarPetBarCompact, "vesmar_pet_bar_compact", false) \
    KEYED(Flag, VesmarPetBarFolded, "vesmar_pet_bar_folded", false) \
    KEYED(Flag, VesmarVoiceEnabled, "vesmar_voice_enabled", false) \
    KEYED(Flag, VesmarVoiceMic, "vesmar_voice_mic", false) \
    KEYED(Flag, VesmarVoiceOpenMic, "vesmar_voice_open_mic", false) \
    KEYED(Int, VesmarVoicePttKey, "vesmar_voice_ptt_key", 0) \
    KEYED(Int, VesmarVoiceInputVolume, "vesmar_voice_input_volume", 100) \
    KEYED(Int, VesmarVoiceOutputVolume, "vesmar_voice_output_volume", 100) \
    KEYED(Float, DefaultScale, "default_scale", 1.0f) \
    KEYED(Flag, EnableMousewheelScaleZoom, "enable_mousewheel_scale_zoom", false) \
    KEYED(Flag, SaveScaleAfterClose, "save_scale_after_close", false) \
    KEYED(Flag, RestoreScaleAfterUnpressCtrl, "restore_scale_after_unpress_ctrl", false) \
    KEYED(Flag, BandageSelfOld, "bandage_self_old", true) \
    KEYED(Flag, EnableDeathScreen, "enable_death_screen", true) \
    KEYED(Flag, EnableBlackWhiteEffect, "enable_black_white_effect", true) \
    KEYED(Flag, UseTooltip, "use_tooltip", true) \
    KEYED(Hue, TooltipTextHue, "tooltip_text_hue", 65535) \
    KEYED(Int, TooltipDelayBeforeDisplay, "tooltip_delay_before_display", 250) \
    KEYED(Int, TooltipDisplayZoom, "tooltip_display_zoom", 100) \
    KEYED(Int, TooltipBackgroundOpacity, "tooltip_background_opacity", 70) \
    KEYED(Byte, TooltipFont, "tooltip_font", 1) \
    KEYED(Flag, EnablePathfind, "enable_pathfind", false) \
    KEYED(Flag, UseShiftToPathfind, "use_shift_to_pathfind", false) \
    KEYED(Flag, AlwaysRun, "always_run", false) \
    KEYED(Flag, AlwaysRunUnlessHidden, "always_run_unless_hidden", false) \
    KEYED(Flag, FastRotation, "fast_rotation", false) \
    KEYED(Flag, NameOnClickWithTooltips, "name_on_click_with_tooltips", false) \
    KEYED(Flag, SmoothMovements, "smooth_movements", true) \
    KEYED(Flag, HoldDownKeyTab, "hold_down_key_tab", true) \
    KEYED(Flag, HoldShiftForContext, "hold_shift_for_context", false) \
    KEYED(Flag, HoldShiftToSplitStack, "hold_shift_to_split_stack", false) \
    KEYED(Point, WindowClientBounds, "window_client_bounds", (Point2{600, 480})) \
    KEYED(Point, ContainerDefaultPosition, "container_default_position", (Point2{24, 24})) \
    KEYED(Point, GameWindowPosition, "game_window_position", (Point2{10, 10})) \
    KEYED(Flag, GameWindowLock, "game_window_lock", false) \
    KEYED(Flag, GameWindowFullSize, "game_window_full_size", false) \
    KEYED(Flag, WindowBorderless, "window_borderless", false) \
    KEYED(Point, GameWindowSize, "game_window_size", (Point2{600, 480})) \
    KEYED(Point, TopbarGumpPosition, "topbar_gump_position", (Point2{0, 0})) \
    KEYED(Flag, TopbarGumpIsMinimized, "topbar_gump_is_minimized", false) \
    KEYED(Flag, TopbarGumpIsDisabled, "topbar_gump_is_disabled", false) \
    KEYED(Flag, UseAlternativeLights, "use_alternative_lights", false) \
    KEYED(Flag, UseCustomLightLevel, "use_custom_light_level", false) \
    KEYED(Byte, LightLevel, "light_level", 0) \
    KEYED(Int, LightLevelType, "light_level_type", 0) \
    KEYED(Flag, UseColoredLights, "use_colored_lights", true) \
    KEYED(Flag, UseDarkNights, "use_dark_nights", true) \
    KEYED(Int, VesmarDefaults, "vesmar_defaults", 0) \
    KEYED(Int, CloseHealthBarType, "close_health_bar_type", 2) \
    KEYED(Flag, ActivateChatAfterEnter, "activate_chat_after_enter", false) \
    KEYED(Flag, ActivateChatAdditionalButtons, "activate_chat_additional_buttons", true) \
    KEYED(Flag, ActivateChatShiftEnterSupport, "activate_chat_shift_enter_support", true) \
    KEYED(Flag, UseObjectsFading, "use_objects_fading", true) \
    KEYED(Flag, HoldAltToMoveGumps, "hold_alt_to_move_gumps", false) \
    KEYED(Flag, HideScreenshotStoredInMessage, "hide_screenshot_stored_in_message", false) \
    KEYED(Flag, CastSpellsByOneClick, "cast_spells_by_one_click", false) \
    KEYED(Flag, BuffBarTime, "buff_bar_time", false) \
    KEYED(Flag, FastSpellsAssign, "fast_spells_assign", false) \
    KEYED(Flag, AutoOpenDoors, "auto_open_doors", false) \
    KEYED(Flag, SmoothDoors, "smooth_doors", false) \
    KEYED(Flag, AutoOpenCorpses, "auto_open_corpses", false) \
    KEYED(Int, AutoOpenCorpseRange, "auto_open_corpse_range", 2) \
    KEYED(Int, CorpseOpenOptions, "corpse_open_options", 3) \
    KEYED(Flag, SkipEmptyCorpse, "skip_empty_corpse", false) \
    KEYED(Flag, DisableDefaultHotkeys, "disable_default_hotkeys", false) \
    KEYED(Flag, DisableArrowBtn, "disable_arrow_btn", false) \
    KEYED(Flag, DisableTabBtn, "disable_tab_btn", false) \
    KEYED(Flag, DisableCtrlQWBtn, "disable_ctrl_q_w_btn", false) \
    KEYED(Flag, DisableAutoMove, "disable_auto_move", false) \
    KEYED(Flag, EnableDragSelect, "enable_drag_select", false) \
    KEYED(Int, DragSelectModifierKey, "drag_select_modifier_key", 0) \
    KEYED(Flag, OverrideContainerLocation, "override_container_location", false) \
    KEYED(Int, OverrideContainerLocationSetting, "override_container_location_setting", 0) \
    KEYED(Point, OverrideContainerLocationPosition, "override_container_location_position", (Point2{200, 200})) \
    KEYED(Flag, HueContainerGumps, "hue_container_gumps", true) \
    KEYED(Flag, DragSelectHumanoidsOnly, "drag_select_humanoids_only", false) \
    KEYED(Flag, DragSelectHostileOnly, "drag_select_hostile_only", false) \
    KEYED(Int, DragSelectStartX, "drag_select_start_x", 100) \
    KEYED(Int, DragSelectStartY, "drag_select_start_y", 100) \
    KEYED(Flag, DragSelectAsAnchor, "drag_select_as_anchor", false) \
    KEYED(NameOverhead, NameOverheadTypeAllowed, "name_overhead_type_allowed", ::NameOverheadTypeAllowed::All) \
    KEYED(Flag, NameOverheadToggled, "name_overhead_toggled", false) \
    KEYED(Flag, NameOverheadShowGump, "name_overhead_show_gump", true) \
    KEYED(Flag, NameOverheadShowHpBar, "name_overhead_show_hp_bar", true) \
    KEYED(Flag, ShowTargetRangeIndicator, "show_target_range_indicator", false) \
    KEYED(Flag, PartyInviteGump, "party_invite_gump", false) \
    KEYED(Flag, ShowInfoBar, "show_info_bar", false) \
    KEYED(Int, InfoBarHighlightType, "info_bar_highlight_type", 0) \
    KEYED(Flag, CounterBarEnabled, "counter_bar_enabled", false) \
    KEYED(Flag, CounterBarHighlightOnChange, "counter_bar_highlight_on_change", true) \
    KEYED(Flag, CounterBarHighlightOnAmount, "counter_bar_highlight_on_amount", false) \
    KEYED(Flag, CounterBarDisplayAbbreviatedAmount, "counter_bar_display_abbreviated_amount", false) \
    KEYED(Int, CounterBarAbbreviatedAmount, "counter_bar_abbreviated_amount", 1000) \
    KEYED(Int, CounterBarHighlightAmount, "counter_bar_highlight_amount", 5) \
    KEYED(Int, CounterBarCellSize, "counter_bar_cell_size", 40) \
    KEYED(Flag, ShowSkillsChangedMessage, "show_skills_changed_message", true) \
    KEYED(Int, ShowSkillsChangedDeltaValue, "show_skills_changed_delta_value", 1) \
    KEYED(Flag, ShowStatsChangedMessage, "show_stats_changed_message", true) \
    KEYED(Flag, ShadowsEnabled, "shadows_enabled", true) \
    KEYED(Flag, ShadowsStatics, "shadows_statics", true) \
    KEYED(Int, TerrainShadowsLevel, "terrain_shadows_level", 15) \
    KEYED(Int, AuraUnderFeetType, "aura_under_feet_type", 0) \
    KEYED(Flag, AuraOnMouse, "aura_on_mouse", true) \
    LIVE(Flag, AnimatedWaterEffect, false) \
    KEYED(Int, VesmarLivingWater, "vesmar_living_water", 2) \
    KEYED(Int, VesmarLivingLight, "vesmar_living_light", 2) \
    KEYED(Flag, VesmarLightning, "vesmar_lightning", true) \
    KEYED(Flag, VesmarGround, "vesmar_ground", true) \
    KEYED(Flag, VesmarTreeSway, "vesmar_tree_sway", true) \
    KEYED(Flag, VesmarLightWalls, "vesmar_light_walls", true) \
    KEYED(Flag, VesmarFineZoom, "vesmar_fine_zoom", true) \
    KEYED(Flag, PartyAura, "party_aura", false) \
    KEYED(Flag, UseXBR, "use_x_b_r", true) \
    KEYED(Flag, HideChatGradient, "hide_chat_gradient", false) \
    KEYED(Flag, StandardSkillsGump, "standard_skills_gump", true) \
    KEYED(Flag, ShowNewMobileNameIncoming, "show_new_mobile_name_incoming", true) \
    KEYED(Flag, ShowNewCorpseNameIncoming, "show_new_corpse_name_incoming", true) \
    KEYED(UInt, GrabBagSerial, "grab_bag_serial", 0) \
    KEYED(Int, GridLootType, "grid_loot_type", 0) \
    KEYED(Flag, ReduceFPSWhenInactive, "reduce_f_p_s_when_inactive", true) \
    KEYED(Flag, OverrideAllFonts, "override_all_fonts", false) \
    KEYED(Flag, OverrideAllFontsIsUnicode, "override_all_fonts_is_unicode", true) \
    KEYED(Flag, DodiroEasyGrab, "dodiro_easy_grab", false) \
    KEYED(Byte, ContainersScale, "containers_scale", 100) \
    KEYED(Flag, ScaleItemsInsideContainers, "scale_items_inside_containers", false) \
    KEYED(Flag, DoubleClickToLootInsideContainers, "double_click_to_loot_inside_containers", false) \
    KEYED(Flag, UseLargeContainerGumps, "use_large_container_gumps", false) \
    KEYED(Flag, RelativeDragAndDropItems, "relative_drag_and_drop_items", false) \
    KEYED(Flag, HighlightContainerWhenSelected, "highlight_container_when_selected", false) \
    KEYED(Flag, UseNewTargetSystem, "use_new_target_system", true) \
    KEYED(Flag, UseK2EquipUnequipPacket, "use_k2_equip_unequip_packet", false) \
    KEYED(Flag, ShowHouseContent, "show_house_content", false) \
    KEYED(Flag, SaveHealthbars, "save_healthbars", false) \
    KEYED(Flag, TextFading, "text_fading", true) \
    KEYED(Flag, IgnoreStaminaCheck, "ignore_stamina_check", false) \
    KEYED(Flag, ShowJournalClient, "show_journal_client", true) \
    KEYED(Flag, ShowJournalObjects, "show_journal_objects", true) \
    KEYED(Flag, ShowJournalSystem, "show_journal_system", true) \
    KEYED(Flag, ShowJournalGuildAlly, "show_journal_guild_ally", true) \
    KEYED(Int, WorldMapWidth, "world_map_width", 400) \
    KEYED(Int, WorldMapHeight, "world_map_height", 400) \
    KEYED(Int, WorldMapFont, "world_map_font", 3) \
    KEYED(Flag, WorldMapFlipMap, "world_map_flip_map", true) \
    KEYED(Flag, WorldMapTopMost, "world_map_top_most", false) \
    KEYED(Flag, WorldMapFreeView, "world_map_free_view", false) \
    KEYED(Flag, WorldMapShowParty, "world_map_show_party", true) \
    KEYED(Int, WorldMapZoomIndex, "world_map_zoom_index", 4) \
    KEYED(Flag, WorldMapShowCoordinates, "world_map_show_coordinates", true) \
    KEYED(Flag, WorldMapShowMouseCoordinates, "world_map_show_mouse_coordinates", true) \
    KEYED(Flag, WorldMapShowSextantCoordinates, "world_map_show_sextant_coordinates", false) \
    KEYED(Flag, WorldMapShowMobiles, "world_map_show_mobiles", true) \
    KEYED(Flag, WorldMapShowPlayerName, "world_map_show_player_name", true) \
    KEYED(Flag, WorldMapShowPlayerBar, "world_map_show_player_bar", true) \
    KEYED(Flag, WorldMapShowGroupName, "world_map_show_group_name", true) \
    KEYED(Flag, WorldMapShowGroupBar, "world_map_show_group_bar", true) \
    KEYED(Flag, WorldMapShowMarkers, "world_map_show_markers", true) \
    KEYED(Flag, WorldMapShowMarkersNames, "world_map_show_markers_names", true) \
    KEYED(Flag, WorldMapShowMultis, "world_map_show_multis", true) \
    KEYED(Text, WorldMapHiddenMarkerFiles, "world_map_hidden_marker_files", "") \
    KEYED(Text, WorldMapHiddenZoneFiles, "world_map_hidden_zone_files", "") \
    KEYED(Flag, WorldMapShowGridIfZoomed, "world_map_show_grid_if_zoomed", true) \
    KEYED(Int, VesmarMapMarkerLayers, "vesmar_map_marker_layers", 15) \
    KEYED(Flag, WorldMapAllowPositionalTarget, "world_map_allow_positional_target", false) \
    KEYED(Flag, ShowDPSWithDamageNumbers, "show_d_p_s_with_damage_numbers", true) \
    KEYED(Flag, OverheadPartyMessages, "overhead_party_messages", false)
// clang-format on
