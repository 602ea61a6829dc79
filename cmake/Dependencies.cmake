# Every dependency comes from a Debian package; nothing is downloaded or vendored.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# Pictures, read and written by the game, its generators and its tests alike.
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
# Checking and measuring sounds (both audio backends).
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile ogg)
if(NOT EMSCRIPTEN)
  # Font families by name; the browser build has none and ships its font.
  pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
  # The audio tests encode their own Ogg files.
  pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
  # Asking an X server whether a window manager runs (the window's focus policy).
  pkg_check_modules(X11 IMPORTED_TARGET x11)
endif()
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)
