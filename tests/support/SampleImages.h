// The pictures of the sample game folder: land and static art, window gumps, texture maps and lights.
//
// Drawn from simple shapes so that each is easy to recognise on screen: textured land diamonds, a
// brick wall, a door, a tree, a candle, a backpack and a coin; a nine-piece window frame, a container
// window, a button, a radio button and a check box in two states, a colour box's frame, a slider and a
// scroll bar; ground textures for the land's texture numbers; round glows for lights; a paperdoll
// picture of every item of the wardrobe and of the worn backpack; the paperdoll's figure, and the
// armoury's paperdoll and slot pictures; every container window, the book, the dialog buttons
// and backgrounds of server windows and the pop-up menu's arrow.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace TestSupport {

class SampleImages {
public:
    // The nine pieces of the window frame, row by row: corners, edges and the centre.
    static constexpr std::uint16_t FrameFirst = 0x0A28;
    static constexpr std::uint16_t FrameCount = 9;
    static constexpr std::uint16_t FrameCorner = 16; // corner pieces are 16 × 16
    static constexpr std::uint16_t FrameSpan = 64;   // edges and centre are 64 long
    // The backpack's container window and its folded icon (containers.txt's graphic 60).
    static constexpr std::uint16_t ContainerWindow = 60;
    static constexpr std::uint16_t ContainerIcon = 80;
    static constexpr std::uint16_t ButtonNormal = 0x00F7;
    static constexpr std::uint16_t ButtonPressed = 0x00F8;
    // Empty in gumpart.mul; gump.def gives it the normal button, hued.
    static constexpr std::uint16_t ButtonHued = 0x00F9;
    static constexpr std::uint16_t ButtonHue = 33;
    // A magery spellbook: the open book, its folded icon, the page corners and the icons of the
    // first circle's spells (one a spell number from 1); the skill button's frame is the window
    // frame again.
    static constexpr std::uint16_t SpellbookOpen = 2220;
    static constexpr std::uint16_t SpellbookFolded = 2234;
    static constexpr std::uint16_t SpellbookLeftCorner = 2235;
    static constexpr std::uint16_t SpellbookRightCorner = 2236;
    static constexpr std::uint16_t SpellIconFirst = 2240;
    static constexpr std::uint16_t SpellIconCount = 64;
    static constexpr std::uint16_t SkillButtonFrame = 9400;
    // The buff bar's four backgrounds, its button in two states, the art of buff kind 1001 and that of
    // kinds 1002, 1005 and 1006 (enough icons to push a bar growing left or up).
    static constexpr std::uint16_t BuffBarFirst = 30079;
    static constexpr std::uint16_t BuffBarButton = 30085;
    static constexpr std::uint16_t BuffBarButtonPressed = 30089;
    static constexpr std::uint16_t BuffIconArt = 30028;
    static constexpr std::uint16_t MoreBuffIconArts[] = {30026, 30046, 30025};
    // The mini map's small and large frames.
    static constexpr std::uint16_t MiniMapSmall = 0x1392;
    static constexpr std::uint16_t MiniMapLarge = 0x1393;
    // Arts of the shard's restyled server windows (each with its second state at +1 but the grip).
    static constexpr std::uint16_t ServerKitFace = 10800;
    static constexpr std::uint16_t ServerKitBox = 10300;
    static constexpr std::uint16_t ServerKitTab = 22300;
    static constexpr std::uint16_t ServerKitGrip = 9023;
    // Up to the paperdoll gumps of the wardrobe, the man's 50000 and the woman's 60000 above each
    // item's animation.
    static constexpr std::uint32_t FemaleGumpOffset = 60000;
    static constexpr std::uint32_t GumpCount = 60600;
    // The paperdoll's figures of the other bodies (woman, elves, gargoyles) and the backpack beside it.
    static constexpr std::uint16_t OtherBodyGumps[] = {13, 14, 15, 665, 666};
    // The worn backpack's pictures are the figure's size, the pack at (PackLeft, PackTop) in them.
    static constexpr std::uint16_t PaperdollBackpack = 0xC4F6;
    static constexpr int PackLeft = 124;
    static constexpr int PackTop = 100;
    // Every container window of the client's container table is a framed panel (the backpack's
    // above is its own); the corpse window's eye, closed and open.
    static constexpr std::uint16_t CorpseEyeArt = 69;
    // The book: its open pages, then the corners that turn them back and forward.
    static constexpr std::uint16_t BookPages = 510;
    static constexpr int BookWidth = 380;
    static constexpr int BookHeight = 230;
    // The dialog buttons of server windows, from 4005 in threes (normal, over, pressed): on, and
    // from 4014 back, a cross (4017, 4020), a tick (4023) and plain ones.
    static constexpr std::uint16_t DialogButtonFirst = 4005;
    static constexpr std::uint16_t DialogButtonCount = 9;
    // Backgrounds of server windows in the nine pieces of the window frame.
    static constexpr std::uint16_t DialogFrames[] = {9200, 9270};
    // The pop-up menu's arrow to more entries, and pressed.
    static constexpr std::uint16_t PopupArrow = 5606;
    static constexpr std::uint16_t PopupArrowPressed = 5602;
    // The radio button's two states.
    static constexpr std::uint16_t RadioOff = 208;
    static constexpr std::uint16_t RadioOn = 209;
    // The check box's two states and the colour box's frame.
    static constexpr std::uint16_t CheckBoxOff = 210;
    static constexpr std::uint16_t CheckBoxOn = 211;
    static constexpr std::uint16_t ColorBoxFrame = 212;
    // The slider's bar (left end, middle, right end) and knobs, all as high as the knob.
    static constexpr std::uint16_t SliderLeft = 213;
    static constexpr std::uint16_t SliderMiddle = 214;
    static constexpr std::uint16_t SliderRight = 215;
    static constexpr std::uint16_t SliderMetalKnob = 216;
    static constexpr std::uint16_t SliderBlueKnob = 2117;
    static constexpr int SliderHeight = 14;
    static constexpr int SliderKnobWidth = 10;
    // The scroll bar, 14 wide: its arrows (the pressed down arrow is also the drop-down's arrow), its
    // thumb and its track's bottom, middle and top.
    static constexpr std::uint16_t ScrollUpPressed = 250;
    static constexpr std::uint16_t ScrollUp = 251;
    static constexpr std::uint16_t ScrollDownPressed = 252;
    static constexpr std::uint16_t ScrollDown = 253;
    static constexpr std::uint16_t ScrollThumbArt = 254;
    static constexpr std::uint16_t ScrollTrackBottom = 255;
    static constexpr std::uint16_t ScrollTrackMiddle = 256;
    static constexpr std::uint16_t ScrollTrackTop = 257;
    static constexpr int ScrollWidth = 14;
    static constexpr int ScrollThumbWidth = 12;
    static constexpr int ScrollThumbHeight = 16;
    // The paperdoll's figure of a man, and where it stands in that picture: the walking figure's
    // 10 x 20 boxes eight times larger, as the armoury's paperdoll pictures draw them.
    static constexpr std::uint16_t BodyGump = 12;
    static constexpr int FigureScale = 8;
    static constexpr int FigureLeft = 50;
    static constexpr int FigureTop = 62;

    // The pointer's art: the normal set, the war set, as many as the pointer has states.
    static constexpr std::uint16_t PointerNormal = 0x206A;
    static constexpr std::uint16_t PointerWar = 0x2053;
    static constexpr std::uint16_t PointerStates = 16;
    // Blood on the ground, in a few sizes.
    static constexpr std::uint16_t BloodFirst = 0x122A;
    static constexpr std::uint16_t BloodCount = 6;
    // Every item graphic below 0x4000 may have art.
    static constexpr std::uint32_t ArtCount = 0x4000 + 0x4000;
    // The items that the test shard places or sends, the snapshot harness shows and shards commonly
    // give a new character, beyond those drawn on purpose above: each gets a picture of its own (a
    // framed tile whose colour and mark follow the graphic number).
    static std::vector<std::uint16_t> ShownItems();
    static constexpr std::uint32_t TexmapCount = 0x100;
    static constexpr std::uint32_t LightCount = 4;

    static void Write(const std::filesystem::path& folder);
};

} // namespace TestSupport
