#include "config/Profile.h"

#include <gtest/gtest.h>

#include <map>

#include "app/AppTestSupport.h"
#include "config/ConfigurationResolver.h"
#include "config/ProfileJsonContext.h"
#include "config/SnakeCaseNamingPolicy.h"

namespace {

const JsonTypeInfo<Profile>& ProfileDescription() {
    return ProfileJsonContext::get_Profile();
}

std::optional<Profile> Parse(const std::string& text) {
    return ConfigurationResolver::Parse(text, ProfileDescription(), false);
}

TEST(Profile, FreshProfileIsWrittenExactlyAsTheGoldenFile) {
    const std::string text = ConfigurationResolver::Serialize(Profile{}, ProfileDescription());
    EXPECT_EQ(text, AppTest::Golden("profile-defaults.json"));
    const JsonNode root = JsonNode::Parse(text);
    ASSERT_EQ(root.Members().size(), 247u);
    EXPECT_EQ(root.Members().front().first, "enable_sound");
    EXPECT_EQ(root.Members().back().first, "overhead_party_messages");
    for (const char* never : {"username", "server_name", "character_name", "animated_water_effect"})
        EXPECT_EQ(text.find(std::string("\"") + never + "\""), std::string::npos) << never;
}

TEST(Profile, FreshGlobalProfileIsWrittenExactlyAsTheGoldenFile) {
    EXPECT_EQ(ConfigurationResolver::Serialize(GlobalProfile{}, ProfileJsonContext::get_GlobalProfile()),
              AppTest::Golden("globalprofile-defaults.json"));
}

TEST(Profile, EveryKeyFollowsTheNamingRule) {
#define CHECK_KEY(kind, name, key, value) EXPECT_EQ(SnakeCaseNamingPolicy::ConvertName(#name), key);
#define NO_KEY(kind, name, value)
    VESMAR_PROFILE_PROPERTIES(CHECK_KEY, NO_KEY)
#undef CHECK_KEY
#undef NO_KEY
}

TEST(Profile, NamingRuleExamples) {
    const std::pair<const char*, const char*> cases[] = {
        {"X", "x"},
        {"abc", "abc"},
        {"AB", "a_b"},
        {"A1B", "a1_b"},
        {"", ""},
        {"ShowMobilesHP", "show_mobiles_h_p"},
        {"ReduceFPSWhenInactive", "reduce_f_p_s_when_inactive"},
        {"UseK2EquipUnequipPacket", "use_k2_equip_unequip_packet"},
        {"Ärger", "ärger"},
        {"aÄ", "a_ä"},
    };
    for (const auto& [name, key] : cases)
        EXPECT_EQ(SnakeCaseNamingPolicy::ConvertName(name), key) << name;
}

TEST(Profile, TableHoldsTheTypesOfTheRecord) {
    std::map<std::string, int> kinds;
#define COUNT_KEYED(kind, name, key, value) ++kinds[#kind];
#define COUNT_LIVE(kind, name, value) ++kinds[#kind];
    VESMAR_PROFILE_PROPERTIES(COUNT_KEYED, COUNT_LIVE)
#undef COUNT_KEYED
#undef COUNT_LIVE
    const std::map<std::string, int> expected = {{"Flag", 155}, {"Byte", 4},  {"Hue", 22},
                                                 {"Int", 44},   {"UInt", 1},  {"Float", 1},
                                                 {"Text", 15},  {"Point", 8}, {"NameOverhead", 1}};
    EXPECT_EQ(kinds, expected);
}

TEST(Profile, EmptyObjectReadsAsAFreshRecord) {
    const auto read = Parse("{}");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, Profile{});
    EXPECT_FALSE(Parse("null"));
}

TEST(Profile, KeysThatAreNotWrittenKeysAreSkipped) {
    const auto read = Parse(R"({"EnableSound": false, "Enable_Sound": false, "ENABLE_SOUND": false,
        "username": "intruder", "character_name": "x", "animated_water_effect": true, "no_such_key": [{}]})");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->EnableSound);
    EXPECT_EQ(read->Username, "");
    EXPECT_EQ(read->CharacterName, "");
    EXPECT_FALSE(read->AnimatedWaterEffect);
}

TEST(Profile, RefusedValuesFailTheWholeRead) {
    const char* cases[] = {
        R"({"enable_sound": 0})",
        R"({"chat_font": 256})",
        R"({"sound_volume": 1.5})",
        R"({"sound_volume": "100"})",
        R"({"speech_hue": -1})",
        R"({"grab_bag_serial": 4294967296})",
        R"({"default_scale": "1"})",
        R"({"default_scale": 1e39})",
        R"({"name_overhead_type_allowed": "511"})",
        R"({"name_overhead_type_allowed": 2147483648})",
        R"({"spell_display_format": 5})",
        R"({"enable_sound": true, "enable_sound": 0})",
        R"({"enable_sound": true,})",
        "{\"enable_sound\": true /* c */}",
        "[]",
        "\"text\"",
        "{\"enable_sound\": tru}",
    };
    for (const char* text : cases)
        EXPECT_THROW(Parse(text), JsonException) << text;
}

TEST(Profile, ValuesReadAsTheTypesSay) {
    const auto read = Parse(R"({"default_scale": 2, "name_overhead_type_allowed": 1024, "enable_sound": false,
        "enable_sound": true, "spell_display_format": null, "window_client_bounds": [1, 2]})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->DefaultScale, 2.0f);
    EXPECT_EQ(static_cast<int>(read->NameOverheadTypeAllowed), 1024);
    EXPECT_TRUE(read->EnableSound);
    EXPECT_EQ(read->SpellDisplayFormat, "");
    EXPECT_EQ(read->WindowClientBounds, (Point2{0, 0}));
    const std::string text = ConfigurationResolver::Serialize(*read, ProfileDescription());
    EXPECT_NE(text.find("\"default_scale\": 2,"), std::string::npos);
    EXPECT_NE(text.find("\"name_overhead_type_allowed\": 1024,"), std::string::npos);
    EXPECT_NE(text.find("\"spell_display_format\": \"\","), std::string::npos);
}

// Every property changed from its default, by type.
template <typename V>
V Changed(V value) {
    if constexpr (std::is_same_v<V, bool>)
        return !value;
    else if constexpr (std::is_same_v<V, float>)
        return value + 0.5f;
    else if constexpr (std::is_same_v<V, std::string>)
        return value + "é \"q\" \\ \n\U0001F600";
    else if constexpr (std::is_same_v<V, Point2>)
        return Point2{value.X + 7, value.Y - 9};
    else if constexpr (std::is_same_v<V, NameOverheadTypeAllowed>)
        return static_cast<NameOverheadTypeAllowed>(-5);
    else
        return static_cast<V>(value + 1);
}

TEST(Profile, RecordWithEveryValueChangedRoundTrips) {
    Profile changed;
#define CHANGE(kind, name, key, value) changed.name = Changed(changed.name);
#define KEEP(kind, name, value)
    VESMAR_PROFILE_PROPERTIES(CHANGE, KEEP)
#undef CHANGE
#undef KEEP
    const std::string text = ConfigurationResolver::Serialize(changed, ProfileDescription());
    const auto read = Parse(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, changed);
#define EXPECT_DIFFERS(kind, name, key, value) EXPECT_FALSE(read->name == Profile{}.name) << #name;
#define SKIP(kind, name, value)
    VESMAR_PROFILE_PROPERTIES(EXPECT_DIFFERS, SKIP)
#undef EXPECT_DIFFERS
#undef SKIP
    EXPECT_EQ(ConfigurationResolver::Serialize(*read, ProfileDescription()), text);
}

TEST(Profile, LiveValuesNeverReachTheFile) {
    Profile profile;
    profile.Username = "acc";
    profile.ServerName = "srv";
    profile.CharacterName = "chr";
    profile.AnimatedWaterEffect = true;
    EXPECT_EQ(ConfigurationResolver::Serialize(profile, ProfileDescription()),
              AppTest::Golden("profile-defaults.json"));
}

TEST(Profile, ContextKnowsBothRecords) {
    EXPECT_EQ(ProfileJsonContext::GetTypeInfo<Profile>(), &ProfileJsonContext::get_Profile());
    EXPECT_EQ(ProfileJsonContext::GetTypeInfo<GlobalProfile>(), &ProfileJsonContext::get_GlobalProfile());
    EXPECT_EQ(ProfileJsonContext::GetTypeInfo<int>(), nullptr);
}

} // namespace
