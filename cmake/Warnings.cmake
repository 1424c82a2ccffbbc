# Our own code builds warning-free; third-party code (GoogleTest) is left alone.
function(stw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Werror)
endfunction()
