# tk_embed_resources(<target> <NAME> <file> [<NAME> <file> ...])
#
# Compiles the files into <target> as resources under the given names (looked up without regard
# to case at run time, tk/Resources.h). tk-embed generates one source with the bytes; .bmp files
# are stored without their 14-byte file header, as bitmap resources are. Relative file paths are
# taken from the calling directory. For a static library the generated object goes to every
# program that links the library, so that its table is never dropped by the linker.
function(tk_embed_resources target)
  set(args ${ARGN})
  list(LENGTH args count)
  math(EXPR odd "${count} % 2")
  if(count EQUAL 0 OR odd)
    message(FATAL_ERROR "tk_embed_resources(${target}): expected NAME file pairs")
  endif()
  set(pairs)
  set(files)
  while(args)
    list(POP_FRONT args name file)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND pairs "${name}=${file}")
    list(APPEND files ${file})
  endwhile()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND tk-embed ${output} ${pairs}
    DEPENDS tk-embed ${files}
    COMMENT "Embedding resources into ${target}"
    VERBATIM)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    add_library(${target}_resources OBJECT ${output})
    target_link_libraries(${target}_resources PRIVATE tk::toolkit)
    target_sources(${target} INTERFACE $<TARGET_OBJECTS:${target}_resources>)
  else()
    target_sources(${target} PRIVATE ${output})
  endif()
endfunction()
