# The programs configure without the test and benchmark libraries (what `make demo` installs):
# the tests and benchmarks are left out, the demo is still there to build.
# cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -P configure_without_test_packages.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${WORK_DIR}" -G "${GENERATOR}"
          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring without GoogleTest and Google Benchmark failed:\n${out}\n${err}")
endif()
foreach(expected "Tests left out" "Benchmarks left out")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no '${expected}' in:\n${out}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK_DIR}" --target help
                OUTPUT_VARIABLE targets RESULT_VARIABLE result)
string(FIND "${targets}" "kelo-demo" at)
if(NOT result EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "no kelo-demo target:\n${targets}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
