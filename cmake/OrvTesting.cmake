# orv_add_test(<name> SOURCES <files...> LIBS <libs...>)
# One QtTest executable per test case, registered with ctest. Every test runs
# with its own empty settings folder and the offscreen platform.
function(orv_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config/${name};SDL_AUDIODRIVER=disk;SDL_DISKAUDIOFILE=${CMAKE_BINARY_DIR}/test-config/${name}-sdlaudio.raw;QT_LOGGING_RULES=qt.qpa.*=false"
    TIMEOUT 300)
endfunction()

# orv_add_program(<name> SOURCES <files...> LIBS <libs...>)
function(orv_add_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORV_BIN_DIR})
endfunction()

# orv_add_comma_locale_run(<test>): runs <test> once more under a locale whose
# decimal separator is a comma (QApplication takes the C library's locale
# from the environment), as ORV_COMMA_LOCALE=1 tells it.
function(orv_add_comma_locale_run name)
  get_test_property(${name} ENVIRONMENT env)
  add_test(NAME ${name}_comma COMMAND ${name})
  set_tests_properties(${name}_comma PROPERTIES
    ENVIRONMENT "${env};LC_ALL=de_DE.UTF-8;ORV_COMMA_LOCALE=1;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config/${name}_comma;SDL_DISKAUDIOFILE=${CMAKE_BINARY_DIR}/test-config/${name}_comma-sdlaudio.raw"
    TIMEOUT 300)
endfunction()
