# Shared build rules: warnings, sanitizers, precompiled Qt headers and the
# one-library-per-subsystem helpers.

set(ZR_WARNINGS -Wall -Wextra)
if(ZR_WERROR)
  list(APPEND ZR_WARNINGS -Werror)
endif()

if(ZR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# lld links the sanitizer builds' large test executables several times
# faster than the default linker; it is used where the compiler can.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ZR_HAS_LLD)
if(ZR_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# The fuzz build gives libFuzzer coverage of every project library (the
# readers under test live there, not in the fuzz harnesses). All project code
# takes the flag, so that the shared precompiled headers still match.
if(ZR_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Every library links the same Qt modules, so that one precompiled header
# serves all of them (REUSE_FROM needs matching compile definitions); test
# executables share a second one built by the test-support library.
set(ZR_QT_LIBS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Svg Qt6::PrintSupport Qt6::Network)
set(ZR_PCH_HEADER ${PROJECT_SOURCE_DIR}/cmake/zr_pch.h)
add_library(zr_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/zr_pch.cpp)
target_link_libraries(zr_pch PUBLIC ${ZR_QT_LIBS})
target_compile_options(zr_pch PRIVATE ${ZR_WARNINGS})
target_precompile_headers(zr_pch PRIVATE ${ZR_PCH_HEADER})

# zr_apply_project_flags(target [PCH_FROM t]): warnings and the precompiled
# header, taken from zr_pch unless another target is named.
function(zr_apply_project_flags target)
  cmake_parse_arguments(ARG "" "PCH_FROM" "" ${ARGN})
  if(NOT ARG_PCH_FROM)
    set(ARG_PCH_FROM zr_pch)
  endif()
  target_compile_options(${target} PRIVATE ${ZR_WARNINGS})
  target_precompile_headers(${target} REUSE_FROM ${ARG_PCH_FROM})
endfunction()

# zr_add_library(name LIBS deps... SUBDIRS folders...): a static library of
# every source file in the current folder and its sub-folders named in
# SUBDIRS; the folder and each sub-folder are on its public include path.
function(zr_add_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;SUBDIRS" ${ARGN})
  set(patterns *.cpp *.h *.qrc *.ui)
  foreach(sub ${ARG_SUBDIRS})
    list(APPEND patterns ${sub}/*.cpp ${sub}/*.h ${sub}/*.qrc ${sub}/*.ui)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(sub ${ARG_SUBDIRS})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/${sub})
  endforeach()
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} ${ZR_QT_LIBS})
  zr_apply_project_flags(${name})
endfunction()

# zr_no_autogen(target): a target whose sources declare no Qt meta-objects
# and include no forms needs no automoc/autouic step (a cmake run and a
# compiled mocs file per target).
function(zr_no_autogen target)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
endfunction()

# zr_add_tests(LIBS deps...): one Qt Test executable and CTest test per
# tst_*.cpp in the current folder. Each test file includes its own
# "tst_x.moc", made by one moc command instead of the automoc step.
function(zr_add_tests)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS tst_*.cpp)
  file(GLOB extras CONFIGURE_DEPENDS *.qrc)
  foreach(src ${tests})
    get_filename_component(test_name ${src} NAME_WE)
    set(moc_dir ${CMAKE_CURRENT_BINARY_DIR}/${test_name}_autogen/include)
    add_executable(${test_name} ${src} ${extras} ${moc_dir}/${test_name}.moc)
    zr_no_autogen(${test_name})
    qt6_generate_moc(${src} ${moc_dir}/${test_name}.moc TARGET ${test_name})
    target_include_directories(${test_name} PRIVATE ${moc_dir})
    target_link_libraries(${test_name} PRIVATE zr_testsupport ${ARG_LIBS} Qt6::Test)
    zr_apply_project_flags(${test_name})
    add_test(NAME ${test_name} COMMAND ${test_name})
    set_tests_properties(${test_name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZR_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}/tests"
      TIMEOUT 600)
  endforeach()
endfunction()

# zr_add_benchmarks(LIBS deps... SKIP names...): one executable per
# bench_*.cpp, except those named in SKIP.
function(zr_add_benchmarks)
  cmake_parse_arguments(ARG "" "" "LIBS;SKIP" ${ARGN})
  file(GLOB benches CONFIGURE_DEPENDS bench_*.cpp)
  foreach(src ${benches})
    get_filename_component(bench_name ${src} NAME_WE)
    if(bench_name IN_LIST ARG_SKIP)
      continue()
    endif()
    add_executable(${bench_name} ${src})
    zr_no_autogen(${bench_name})
    target_link_libraries(${bench_name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    zr_apply_project_flags(${bench_name})
  endforeach()
endfunction()

# zr_add_fuzzer(name SOURCES ... LIBS ...): a libFuzzer target, built only
# with ZR_FUZZ under clang.
function(zr_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ZR_FUZZ OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  zr_no_autogen(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  # The shared precompiled header is built without -fsanitize=fuzzer, which
  # clang refuses to mix with a fuzzer translation unit.
  target_compile_options(${name} PRIVATE ${ZR_WARNINGS})
  set_target_properties(${name} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
endfunction()
