// VesmarQuestArt: the icon rows.
#include "features/quests/VesmarQuestArt.h"

// Holds the icons as rows of text and maps an objective's kind to one of them through For. Every
// row has 11 characters, but an icon may have fewer than 11 rows; VesmarQuestGlyph centres those
// when it draws. The vectors are filled during static initialisation, so another file's static
// initialiser can't rely on them.
const VesmarQuestArt::Glyph VesmarQuestArt::Check{"..........#", ".........##", "........##.", "#......##..",
                                                  "##....##...", ".##..##....", "..####.....", "...##......"};
// Nine rows, so one empty pixel above and below at scale 1. Besides kind 11, the quest window
// draws it for a reward without a graphic and for the tracked quest.
const VesmarQuestArt::Glyph VesmarQuestArt::Star{".....#.....", ".....#.....", "....###....",
                                                 "###########", ".#########.", "..#######..",
                                                 "..###.###..", ".###...###.", ".#.......#."};
// The full 11 rows, so it is drawn without a vertical offset.
const VesmarQuestArt::Glyph VesmarQuestArt::Cross{"#.........#", ".#.......#.", "..#.....#..", "...#...#...",
                                                  "....#.#....", ".....#.....", "....#.#....", "...#...#...",
                                                  "..#.....#..", ".#.......#.", "#.........#"};
// Five rows, drawn 3 pixels down at scale 1: (11 - 5) / 2.
const VesmarQuestArt::Glyph VesmarQuestArt::Diamond{".....#.....", "....###....", "...#####...", "....###....",
                                                    ".....#....."};
const VesmarQuestArt::Glyph VesmarQuestArt::Sack{"....###....", "...#...#...", "....###....",
                                                 "..#######..", ".#########.", ".#########.",
                                                 ".#########.", ".#########.", "..#######.."};
const VesmarQuestArt::Glyph VesmarQuestArt::Arrow{".......#...", "........#..", "###########", "........#..",
                                                  ".......#..."};
// Six rows leave an odd remainder of 5: at scale 1 the offset is cut to 2, at scale 2 it is
// exactly 5.
const VesmarQuestArt::Glyph VesmarQuestArt::Pair{"..##...##..", "..##...##..", "...........",
                                                 ".####.####.", ".####.####.", ".#..#.#..#."};
// Each row is a single unbroken run from the left edge, so it is drawn with one fill per row.
const VesmarQuestArt::Glyph VesmarQuestArt::Flag{"#####......", "#######....", "#########..",
                                                 "#######....", "#####......", "#..........",
                                                 "#..........", "#..........", "#.........."};
// The gaps inside a row split it into runs: the middle row "#...###...#" takes three fills.
const VesmarQuestArt::Glyph VesmarQuestArt::Ring{"...#####...", "..#.....#..", ".#.......#.",
                                                 "#....#....#", "#...###...#", "#....#....#",
                                                 ".#.......#.", "..#.....#..", "...#####..."};
const VesmarQuestArt::Glyph VesmarQuestArt::Shield{"###########", "#.........#", "#.........#",
                                                   "#.........#", ".#.......#.", "..#.....#..",
                                                   "...#...#...", "....#.#....", ".....#....."};
const VesmarQuestArt::Glyph VesmarQuestArt::Bubble{".#########.", "#.........#", "#.........#", "#.........#",
                                                   ".#########.", "..##.......", ".#........."};
const VesmarQuestArt::Glyph VesmarQuestArt::Coin{"...#####...", "..#######..", ".#########.",
                                                 ".#########.", ".#########.", ".#########.",
                                                 ".#########.", "..#######..", "...#####..."};
// Eight rows, as in Check: the offset is cut from 1.5 to 1 at scale 1.
const VesmarQuestArt::Glyph VesmarQuestArt::Hammer{".#######...", ".#######...", ".#######...", "....#......",
                                                   "....#......", "....#......", "....#......", "....#......"};

// Returns a reference to a static icon, so a caller may keep its address, as VesmarQuestGlyph
// does. Check can't be reached from here; the quest window picks it itself for a finished
// objective.
const VesmarQuestArt::Glyph& VesmarQuestArt::For(std::int32_t kind) {
    switch (kind) {
    case 1: return Cross;
    case 2: return Sack;
    case 3: return Arrow;
    case 4: return Pair;
    case 5: return Flag;
    case 6: return Ring;
    case 7: return Shield;
    case 8: return Bubble;
    case 9: return Coin;
    case 10: return Hammer;
    case 11: return Star;
    // Also covers 0 and negative kinds, so an unknown objective still gets an icon.
    default: return Diamond;
    }
}
