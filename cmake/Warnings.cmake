# Our own code builds without a single warning; dependencies are included as system headers.
function(glacis_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
endfunction()
