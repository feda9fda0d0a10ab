# Installs the build tree into a fresh prefix, then configures, builds and runs each consumer
# project against it: the consumer here and the getting-started guide's program (its own CTest
# test runs it headless). -D: BUILD_DIR, SOURCE_DIRS (|-separated), WORK_DIR, GENERATOR,
# CXX_COMPILER, CXX_FLAGS, CTEST_COMMAND.
file(REMOVE_RECURSE ${WORK_DIR})
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}")
  endif()
endfunction()
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix)
string(REPLACE "|" ";" source_dirs "${SOURCE_DIRS}")
foreach(source_dir IN LISTS source_dirs)
  get_filename_component(name ${source_dir} NAME)
  set(build ${WORK_DIR}/build-${name})
  run(${CMAKE_COMMAND} -S ${source_dir} -B ${build} -G ${GENERATOR}
      -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
      "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" -DCMAKE_BUILD_TYPE=Debug)
  run(${CMAKE_COMMAND} --build ${build})
  if(EXISTS ${build}/CTestTestfile.cmake)
    run(${CTEST_COMMAND} --test-dir ${build} --output-on-failure)
  else()
    run(${build}/consumer)
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
