# Our own code builds without a single warning; dependencies are included as system headers.
# Warnings stop development builds and the test command (tools/test turns this on); a release or
# package build only prints them, so one compiler's false alarm cannot stop a player's build.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
  set(glacis_werror_default OFF)
else()
  set(glacis_werror_default ON)
endif()
option(GLACIS_WERROR "Treat compiler warnings as errors" ${glacis_werror_default})

function(glacis_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(GLACIS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # GCC 12 at -O3 sees overlapping copies inside std::string's operator+ that cannot happen.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-error=restrict)
    endif()
  endif()
endfunction()
