#pragma once
// The one FreeType library of the process, shared by the glyph renderer and
// the reading of bitmap font headers.

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform {

// Null when FreeType could not start. Never closed: faces cached in static
// storage are closed at exit and need it until then.
FT_Library FreeTypeLibrary();

}  // namespace platform
