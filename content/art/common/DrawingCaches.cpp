/*
 * Empties cairo before fontconfig, because cairo's cached fonts hold fontconfig patterns.
 */
#include "common/DrawingCaches.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

namespace art {

void releaseDrawingCaches()
{
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace art
