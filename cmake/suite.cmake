# suite_test(<name> SOURCES ... LIBS ... [LABELS ...] [FIXTURE_TESTS ...]): one GoogleTest
# program registered with CTest.
#
# A test that reads the real data of SUITE_FIXTURES_DIR (and skips without it) is named in
# its program's FIXTURE_TESTS, as a --gtest_filter pattern (`Suite.Name`, `Suite.*`,
# `*/Suite.Name/case`). Those tests carry the label `fixtures`: `ctest -L fixtures` runs
# exactly them and `ctest -N -L fixtures` lists them.
function(suite_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;FIXTURE_TESTS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE SUITE_FIXTURES_DIR="${SUITE_FIXTURES_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}" TEST_LIST ${name}_TESTS)
  if(T_FIXTURE_TESTS)
    suite_fixture_labels(${name} "${T_LABELS}" ${T_FIXTURE_TESTS})
  endif()
endfunction()

# Labels the discovered tests of <name> that match the patterns `fixtures`, besides <labels>.
# The script runs in CTest after the one that adds the discovered tests.
function(suite_fixture_labels name labels)
  set(expressions "")
  foreach(pattern IN LISTS ARGN)
    string(REPLACE "." "[.]" pattern "${pattern}")
    string(REPLACE "*" ".*" pattern "${pattern}")
    string(REPLACE "?" "." pattern "${pattern}")
    # A parameterised test's name may go on with its printed parameter (" # GetParam() = ...").
    list(APPEND expressions "^${pattern}( .*)?$")
  endforeach()
  list(APPEND labels fixtures)
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}_fixture_labels.cmake")
  file(WRITE "${script}"
    "set(expressions [==[${expressions}]==])\n"
    "foreach(test IN LISTS ${name}_TESTS)\n"
    "  foreach(expression IN LISTS expressions)\n"
    "    if(test MATCHES \"\${expression}\")\n"
    "      set_tests_properties(\"\${test}\" PROPERTIES LABELS [==[${labels}]==])\n"
    "      break()\n"
    "    endif()\n"
    "  endforeach()\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# suite_bench(<name> SOURCES ... LIBS ...): one benchmark program; never part of CTest's run.
function(suite_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
