# How our own programs are linked (the installed libraries leave this to the program using them).
#
# libstdc++ and libgcc go in statically: with the system's SDL2 a program maps about sixty shared
# libraries, and the dynamic loader's symbol lookups are most of a headless start-up. Linking the
# C++ runtime in saves about 2.5 M instructions and 1 MiB of peak memory per start. Not with the
# sanitizers (their runtimes hook into the C++ runtime) nor with other compilers' runtimes.
# -Wl,-O1 and --as-needed drop unused NEEDED entries and shorten the hash chains.
option(KELO_STATIC_CXX_RUNTIME "Link our programs with libstdc++ and libgcc statically" ON)

function(kelo_program_link target)
  if(KELO_STATIC_CXX_RUNTIME AND NOT KELO_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,-O1 -Wl,--as-needed)
  endif()
endfunction()
