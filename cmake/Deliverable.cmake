# Helpers shared by every folder of the Windows build.

# lumi_throw_to_fault(<target>)
# Every Windows module gets the terminate handler that hands C++ throws
# which cannot unwind across modules to the fault guard.
function(lumi_throw_to_fault name)
  target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/FaultGuard/ThrowToFault.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/FaultGuard)
endfunction()

# lumi_add_dll(<name> DEF <file.def> SOURCES <src...> [LIBS <lib...>])
# A DLL named exactly <name>.dll (no "lib" prefix) with its import library.
function(lumi_add_dll name)
  cmake_parse_arguments(A "" "DEF" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES} ${A_DEF})
  lumi_throw_to_fault(${name})
  set_target_properties(${name} PROPERTIES PREFIX "" IMPORT_PREFIX "lib" OUTPUT_NAME ${name})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
  if(A_LIBS)
    target_link_libraries(${name} PRIVATE ${A_LIBS})
  endif()
endfunction()

# lumi_add_test(<name> SOURCES <src...> [LIBS <lib...>] [GUI] [TIMEOUT <s>])
# A GoogleTest program, one CTest entry per program; in the Windows build it
# runs under Wine in build/bin. GUI tests get the label "gui" and hold the
# display one at a time.
function(lumi_add_test name)
  cmake_parse_arguments(A "GUI" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(LUMI_FUZZ)
    # The fuzz build runs no test programs; the target stays for the
    # folders that name it, built only on request.
    add_executable(${name} EXCLUDE_FROM_ALL ${A_SOURCES})
  else()
    add_executable(${name} ${A_SOURCES})
  endif()
  if(WIN32)
    lumi_throw_to_fault(${name})
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
  target_link_libraries(${name} PRIVATE ${A_LIBS} ${LUMI_GTEST})
  if(LUMI_FUZZ)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT})
  if(A_GUI)
    set_tests_properties(${name} PROPERTIES LABELS gui RESOURCE_LOCK display)
  endif()
endfunction()

# lumi_add_stdcall_dll(<name> [OUTPUT <file name>] EXPORTS <Func@N...> SOURCES <src...>
#                      [LIBS <lib...>])
# A DLL whose __stdcall functions are exported by their plain names (no @N).
# EXPORTS lists the 32-bit decorated names; the 32-bit import library keeps
# them, since callers compiled against the headers reference those. OUTPUT
# names the file (<file name>.dll) when it differs from the target's name.
function(lumi_add_stdcall_dll name)
  cmake_parse_arguments(A "" "OUTPUT" "EXPORTS;SOURCES;LIBS" ${ARGN})
  set(output ${name})
  if(A_OUTPUT)
    set(output ${A_OUTPUT})
  endif()
  set(exports ${A_EXPORTS})
  if(NOT CMAKE_SIZEOF_VOID_P EQUAL 4)
    list(TRANSFORM exports REPLACE "@[0-9]+$" "")
  endif()
  list(JOIN exports "\n  " lines)
  set(def ${CMAKE_CURRENT_BINARY_DIR}/${name}.def)
  file(WRITE ${def} "LIBRARY ${output}.dll\nEXPORTS\n  ${lines}\n")
  lumi_add_dll(${name} DEF ${def} SOURCES ${A_SOURCES} LIBS ${A_LIBS})
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${output})
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    target_link_options(${name} PRIVATE -Wl,--kill-at)
    # The linker's own import library would carry the plain names.
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND i686-w64-mingw32-dlltool -d ${def} -D ${output}.dll -k
              -l $<TARGET_LINKER_FILE:${name}>)
  endif()
endfunction()
