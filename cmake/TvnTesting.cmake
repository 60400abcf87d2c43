# tvn_add_gtest(<name> SOURCES <files...> [LIBS <targets...>] [QT])
#
# One GoogleTest executable registered as one CTest test. QT links the shared main that
# creates a QApplication on the offscreen platform; without it the plain GoogleTest main is used,
# so Qt-free modules (engine, console client) stay Qt-free in their tests as well.
# Every test runs through run_isolated.sh, which gives it its own HOME, XDG folders, TMPDIR and
# TVNHOME: no test can read or damage a real user's settings or state files.
function(tvn_add_gtest name)
  cmake_parse_arguments(T "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_QT)
    target_link_libraries(${name} PRIVATE tvn_gtest_qt_main)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock ${T_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name}
           COMMAND ${CMAKE_SOURCE_DIR}/tests/support/run_isolated.sh $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "TVN_BIN_DIR=${CMAKE_BINARY_DIR}/bin;TVN_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TIMEOUT 600)
endfunction()

# tvn_add_qt_free_check(<test target>)
#
# A CTest test that fails when the test program of a Qt-free module loads any Qt library.
function(tvn_add_qt_free_check target)
  add_test(NAME ${target}_qt_free
           COMMAND ${CMAKE_SOURCE_DIR}/tests/support/check_qt_free.sh $<TARGET_FILE:${target}>)
endfunction()
