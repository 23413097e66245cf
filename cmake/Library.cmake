# qorvane_add_library(<name> DIR <folder> [DEPS <targets...>] [QT])
# One static library per subsystem folder; its sources are the .cpp files of that folder.
# QT: a windows library (a ui/ folder), built with moc and linked to Qt Widgets.
function(qorvane_add_library name)
  cmake_parse_arguments(ARG "QT" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE qorvane_warnings)
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
    target_compile_definitions(${name} PUBLIC QT_NO_CONTEXTLESS_CONNECT)
  endif()
endfunction()

# qorvane_add_test(<name> DIRS <folders...> DEPS <targets...> [LABELS <labels...>])
function(qorvane_add_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;LABELS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB dir_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} qorvane_test_support GTest::gtest_main
                                        GTest::gmock qorvane_warnings)
  # The system's power actions refuse to run under every test (see app/PowerActions.h).
  # One value a property: the properties reach the tests as a flat list, where an empty label
  # list would vanish and a list of variables would split.
  set(properties ENVIRONMENT QORVANE_NO_POWER_ACTIONS=1)
  if(ARG_LABELS)
    list(APPEND properties LABELS ${ARG_LABELS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
