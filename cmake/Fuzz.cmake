# Fuzz targets of the native cores.

# lumi_add_fuzzer(<name> SOURCES <src...> [LIBS <lib...>] [SEEDS <dir...>]
#                 [DEPENDS <target...>] [DICT <file>])
# SOURCES define LLVMFuzzerTestOneInput over the cores in LIBS. The corpus
# starts from the SEEDS folders, written at build time by the DEPENDS
# targets, and from the inputs of earlier findings kept as hex text in
# regressions/<name>/ beside the sources (one input per .hex file).
# - Fuzz build (LUMI_FUZZ, clang): the libFuzzer program fuzz_<name>, its
#   short run as CTest entry fuzz_<name> (tools/fuzz-target), and
#   fuzz/<name>/target.conf, which tools/fuzz reads for long runs.
# - Other native builds: the same sources with a main that runs every seed
#   and regression input once, as CTest entry <name>Replay.
# Native builds only.
set(LUMI_FUZZ_SHORT_SECONDS 3 CACHE STRING "Seconds of each fuzz target's short run")

# lumi_add_fuzz_seeds(<folder> <target> <comment> COMMAND <command...>
#                     [DEPENDS <file or target...>])
# Writes seeds into <folder> at build time with COMMAND; <target> stands
# for the written seeds (a DEPENDS of lumi_add_fuzzer).
function(lumi_add_fuzz_seeds folder target comment)
  cmake_parse_arguments(A "" "" "COMMAND;DEPENDS" ${ARGN})
  add_custom_command(
    OUTPUT ${folder}/stamp
    COMMAND ${A_COMMAND}
    COMMAND ${CMAKE_COMMAND} -E touch ${folder}/stamp
    DEPENDS ${A_DEPENDS}
    COMMENT "${comment}")
  add_custom_target(${target} DEPENDS ${folder}/stamp)
endfunction()

function(lumi_add_fuzzer name)
  cmake_parse_arguments(A "" "DICT" "SOURCES;LIBS;SEEDS;DEPENDS" ${ARGN})
  set(work ${CMAKE_BINARY_DIR}/fuzz/${name})

  # Regression inputs, from hex text to bytes.
  set(regressions ${work}/regressions)
  file(GLOB hex CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/regressions/${name}/*.hex)
  add_custom_command(
    OUTPUT ${work}/regressions.stamp
    COMMAND python3 ${PROJECT_SOURCE_DIR}/cmake/hex_inputs.py ${regressions} ${hex}
    COMMAND ${CMAKE_COMMAND} -E touch ${work}/regressions.stamp
    DEPENDS ${hex} ${PROJECT_SOURCE_DIR}/cmake/hex_inputs.py
    COMMENT "Regression inputs of ${name}")
  add_custom_target(${name}_inputs ALL DEPENDS ${work}/regressions.stamp)
  if(A_DEPENDS)
    add_dependencies(${name}_inputs ${A_DEPENDS})
  endif()

  if(LUMI_FUZZ)
    set(program fuzz_${name})
    add_executable(${program} ${A_SOURCES})
    target_link_options(${program} PRIVATE -fsanitize=fuzzer)
  else()
    set(program ${name}Replay)
    add_executable(${program} ${A_SOURCES} ${PROJECT_SOURCE_DIR}/testsupport/fuzz/ReplayMain.cpp)
  endif()
  target_include_directories(${program} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
                                                ${PROJECT_SOURCE_DIR}/testsupport/fuzz)
  target_link_libraries(${program} PRIVATE ${A_LIBS})
  add_dependencies(${program} ${name}_inputs)

  if(LUMI_FUZZ)
    set(dict "")
    if(A_DICT)
      set(dict ${CMAKE_CURRENT_SOURCE_DIR}/${A_DICT})
    endif()
    list(JOIN A_SEEDS " " seeds)
    file(GENERATE OUTPUT ${work}/target.conf CONTENT
      "name=${name}\nbinary=$<TARGET_FILE:${program}>\ndict=${dict}\nseeds=\"${seeds}\"\nregressions=${regressions}\n")
    add_test(NAME fuzz_${name}
             COMMAND ${PROJECT_SOURCE_DIR}/tools/fuzz-target ${work}/target.conf
                     ${LUMI_FUZZ_SHORT_SECONDS} ${work}/short)
    set_tests_properties(fuzz_${name} PROPERTIES TIMEOUT 300 LABELS fuzz)
  else()
    add_test(NAME ${program} COMMAND ${program} ${A_SEEDS} ${regressions})
    set_tests_properties(${program} PROPERTIES TIMEOUT 300)
  endif()
endfunction()
