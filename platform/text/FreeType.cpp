/*
 * Starts FreeType on the first call; a failed start stays null and is not retried.
 */
#include "platform/text/FreeType.h"

namespace platform {

FT_Library FreeTypeLibrary() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

}  // namespace platform
