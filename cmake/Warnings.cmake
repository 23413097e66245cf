# Project-wide warning flags, applied through an interface target every library links.
add_library(qorvane_warnings INTERFACE)
target_compile_options(qorvane_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                                                  -Wnon-virtual-dtor -Wcast-align)
if(QORVANE_WERROR)
  target_compile_options(qorvane_warnings INTERFACE -Werror)
endif()
