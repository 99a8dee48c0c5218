# Test entries that run under X servers of their own, one ctest entry per case.

find_program(XVFB_RUN xvfb-run REQUIRED)
find_program(DBUS_RUN_SESSION dbus-run-session REQUIRED)

# Each entry's X server is searched from a display number of its own (xvfb-run -a counts up
# from it), so that entries started side by side never race for the same one; the numbers
# lie apart, so that a lock file left by a killed server moves an entry to a free number
# rather than to its neighbour's.
set_property(GLOBAL PROPERTY OVANTIS_NEXT_DISPLAY 200)
set(OVANTIS_DISPLAY_STEP 5)

# Sets `out` to the command that runs a program under a new Xvfb with a screen of SCREEN
# (WxHxD, and any further server options), with openbox managing its windows when
# WINDOW_MANAGER is given (DPI: the resources' Xft.dpi), on a private session bus with
# SESSION_BUS, and the toolkit on xcb with ENV added to the environment.
function(ovantis_x_launcher out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOW_MANAGER;SESSION_BUS" "SCREEN;DPI" "ENV")
  get_property(display GLOBAL PROPERTY OVANTIS_NEXT_DISPLAY)
  math(EXPR next "${display} + ${OVANTIS_DISPLAY_STEP}")
  set_property(GLOBAL PROPERTY OVANTIS_NEXT_DISPLAY ${next})
  set(command)
  if(arg_SESSION_BUS)
    list(APPEND command ${DBUS_RUN_SESSION} -- env OVANTIS_TEST_PRIVATE_BUS=1)
  endif()
  list(APPEND command ${XVFB_RUN} -a -n ${display} -s "-screen 0 ${arg_SCREEN}")
  if(arg_WINDOW_MANAGER)
    list(APPEND command ${PROJECT_SOURCE_DIR}/tests/support/with-window-manager.sh)
    if(arg_DPI)
      list(APPEND command --dpi ${arg_DPI})
    endif()
  endif()
  list(APPEND command env QT_QPA_PLATFORM=xcb ${arg_ENV})
  set(${out} ${command} PARENT_SCOPE)
endfunction()

# One ctest entry per case of the GoogleTest program `target`, named `target.Case`, each on
# an X server of its own as ovantis_x_launcher makes it (same options), so that the two
# cores run cases side by side and a retry repeats one case. The cases are read from the
# TEST and TEST_F lines of SOURCES, which configure again when they change.
function(ovantis_add_x_test_cases target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOW_MANAGER;SESSION_BUS" "SCREEN;TIMEOUT" "SOURCES;ENV")
  set(options)
  foreach(flag WINDOW_MANAGER SESSION_BUS)
    if(arg_${flag})
      list(APPEND options ${flag})
    endif()
  endforeach()
  set(count 0)
  foreach(source IN LISTS arg_SOURCES)
    get_filename_component(source ${source} ABSOLUTE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(STRINGS ${source} unsupported REGEX "^[ \t]*(TEST_P|TYPED_TEST|TYPED_TEST_P)\\(|^[ \t]+TEST(_F)?\\(")
    if(unsupported)
      message(FATAL_ERROR "${source}: a kind of test case that gets no entry of its own: ${unsupported}")
    endif()
    file(STRINGS ${source} lines REGEX "^TEST(_F)?\\(")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "^TEST(_F)?\\(([A-Za-z0-9_]+), *([A-Za-z0-9_]+)\\)" case "${line}")
      if(NOT case)
        message(FATAL_ERROR "${source}: a test case whose name is not on its first line: ${line}")
      endif()
      set(suite ${CMAKE_MATCH_2})
      set(name ${CMAKE_MATCH_3})
      ovantis_x_launcher(launcher ${options} SCREEN "${arg_SCREEN}" ENV ${arg_ENV})
      add_test(NAME ${target}.${name} COMMAND ${launcher} $<TARGET_FILE:${target}> --gtest_filter=${suite}.${name})
      # An entry whose filter runs no case (a disabled or renamed one) fails rather than passes.
      set_tests_properties(${target}.${name} PROPERTIES FAIL_REGULAR_EXPRESSION "\\[==========\\] 0 tests")
      if(arg_TIMEOUT)
        set_tests_properties(${target}.${name} PROPERTIES TIMEOUT ${arg_TIMEOUT})
      endif()
      math(EXPR count "${count} + 1")
    endforeach()
  endforeach()
  if(count EQUAL 0)
    message(FATAL_ERROR "no test cases found for ${target} in ${arg_SOURCES}")
  endif()
endfunction()
