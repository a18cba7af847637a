// VesmarCraftArt: the glyphs' pixels.
#include "features/craft/VesmarCraftArt.h"

// Stores each glyph as rows of text from top to bottom, 11 characters to a row: nine rows for the
// padlock and six for the triangle.
const VesmarQuestArt::Glyph VesmarCraftArt::Lock{"...#####...", "..#.....#..", "..#.....#..",
                                                 ".#########.", ".#########.", ".####.####.",
                                                 ".####.####.", ".#########.", ".#########."};
const VesmarQuestArt::Glyph VesmarCraftArt::Arrow{"###########", ".#########.", "..#######..",
                                                  "...#####...", "....###....", ".....#....."};
