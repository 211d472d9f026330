# ccache cannot share objects built with a precompiled header between two
# trees: the header embeds its tree's paths, so it differs byte for byte in
# every clone, worktree or build folder, and so does every object's hash.
# With pch_external_checksum ccache hashes a .sum file beside the header
# instead; ours holds what the header is made of (its source, the compiler,
# the flags, Qt's version), none of which names a path.
function(zendaro_pch_sum target)
  file(SHA256 ${PROJECT_SOURCE_DIR}/cmake/pch.h _pch)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" _bt)
  get_directory_property(_opts COMPILE_OPTIONS)
  get_directory_property(_defs COMPILE_DEFINITIONS)
  string(SHA256 _sum "${_pch}|${ARGN}|${CMAKE_CXX_COMPILER_ID}|${CMAKE_CXX_COMPILER_VERSION}|\
${CMAKE_CXX_FLAGS}|${CMAKE_CXX_FLAGS_${_bt}}|${_opts}|${_defs}|${CMAKE_CXX_STANDARD}|${Qt6_VERSION}")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/cmake_pch.hxx.gch.sum "${_sum}\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/pch.h)
endfunction()

# One static library per source folder; every .cpp under the folder belongs to it,
# but for the subfolders named after EXCLUDE, which are libraries of their own:
#   zendaro_library(target folder deps... [EXCLUDE subfolder...]).
# The first library (zplatform) compiles the precompiled header; the others,
# built with the same flags, use that one instead of each compiling its own.
function(zendaro_library target folder)
  cmake_parse_arguments(PARSE_ARGV 2 _zl "" "" "EXCLUDE")
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
  foreach(_sub ${_zl_EXCLUDE})
    list(FILTER _sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/${folder}/${_sub}/")
  endforeach()
  add_library(${target} STATIC ${_sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${_zl_UNPARSED_ARGUMENTS})
  if(NOT ZENDARO_PCH)
  elseif(target STREQUAL "zplatform")
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
    zendaro_pch_sum(${target})
  else()
    target_precompile_headers(${target} REUSE_FROM zplatform)
  endif()
endfunction()

# The tests' own sources are compiled without optimisation and without the
# sanitizers' instrumentation: GoogleTest's macros are most of them, and
# instrumenting them doubled their compilation for checks of the tests' own
# lines. The program code they call keeps -O1 and both sanitizers, and the
# test programs link the sanitizers' runtime, so every allocation, access and
# undefined operation of the program's code is still checked.
function(zendaro_test_flags target)
  if(ZENDARO_SANITIZE)
    target_compile_options(${target} PRIVATE -O0 -fno-sanitize=address,undefined)
  endif()
endfunction()

# One test program per tests/ folder, linked with the support library and the
# given libraries:  zendaro_tests(test_x folder zlib... [SHARDS n] [EXCLUDE subfolder...]);
# an excluded subfolder is a test program of its own.
# CTest runs each program whole, one process for all its cases (a process per
# case cost more in start-up than the cases themselves); SHARDS n splits a long
# program into n processes that run side by side (GoogleTest's own sharding).
# A failing program prints the name of each failed case (with
# --output-on-failure, as ./test does). Every test carries its area as a
# label: `ctest -L customers` runs one area.
function(zendaro_tests target folder)
  cmake_parse_arguments(PARSE_ARGV 2 _zt "" "SHARDS" "EXCLUDE")
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  foreach(_sub ${_zt_EXCLUDE})
    list(FILTER _sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${_sub}/")
  endforeach()
  if(NOT _sources)
    return()
  endif()
  add_executable(${target} ${_sources})
  target_link_libraries(${target} PRIVATE ztestsupport ${_zt_UNPARSED_ARGUMENTS})
  # moc runs only for the programs whose tests declare Qt objects. The
  # sources are read when CMake runs: a test file that gains a Q_OBJECT
  # needs `cmake` run again (otherwise: "undefined reference to vtable").
  set(_objects "")
  foreach(_source ${_sources})
    file(STRINGS ${_source} _found REGEX "Q_OBJECT" LIMIT_COUNT 1)
    list(APPEND _objects ${_found})
  endforeach()
  if(NOT _objects)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  endif()
  zendaro_test_flags(${target})
  if(ZENDARO_PCH)
    target_precompile_headers(${target} REUSE_FROM ztestsupport)
  endif()
  get_filename_component(_area ${folder} NAME)
  # AddressSanitizer keeps 64 MB of freed memory out of reuse (not 256):
  # a use after free is still caught long after the free, and the screens'
  # tests spend a quarter less time faulting in fresh pages. Freed memory is
  # kept by the process rather than given back to the system and faulted in
  # again (a tenth of the screens' tests' time).
  set(_env "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=64:allocator_release_to_os_interval_ms=-1;ZENDARO_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(NOT _zt_SHARDS OR _zt_SHARDS LESS 2)
    add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "${_env}" LABELS "${_area}")
  else()
    # The long walks record two frames of each allocation's stack instead of
    # thirty: a quarter of their time went to unwinding and storing stacks
    # that only a report would print, and they leave fresh allocations
    # unfilled (the fill pattern is a debugging aid; the checks do not use
    # it). A report still shows the whole stack of the faulty access; rerun
    # the case with ASAN_OPTIONS unset for the whole allocation stack.
    string(REPLACE "ASAN_OPTIONS=detect_leaks=0:" "ASAN_OPTIONS=detect_leaks=0:malloc_context_size=2:max_malloc_fill_size=0:" _env "${_env}")
    math(EXPR _last "${_zt_SHARDS} - 1")
    foreach(_i RANGE ${_last})
      add_test(NAME ${target}.${_i} COMMAND ${target} --gtest_brief=1)
      set_tests_properties(${target}.${_i} PROPERTIES
        ENVIRONMENT "${_env};GTEST_TOTAL_SHARDS=${_zt_SHARDS};GTEST_SHARD_INDEX=${_i}"
        LABELS "${_area}" COST 1000)   # the long ones start first
    endforeach()
  endif()
endfunction()
