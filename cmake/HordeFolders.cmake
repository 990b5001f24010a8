# Build conventions shared by every target of the tree.

# Same floating-point results on every machine: no fused multiply-add contraction.
function(horde_target_defaults target)
  target_compile_options(${target} PRIVATE -ffp-contract=off -Wall -Wextra -Wpedantic
    -Wno-unused-parameter -Wno-missing-field-initializers)
  if(HORDE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PUBLIC HORDE_SOURCE_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
endfunction()

# The include tree that game code compiles against: links to the engine's public
# headers and to the game folders, without platform/backend/ and
# platform/physics/internal/. Made at configure time; a new engine header or
# folder re-runs the configure step through the globs below.
function(horde_stage_public_headers)
  cmake_parse_arguments(arg "" "" "GAME_FOLDERS" ${ARGN})
  set(stage ${PROJECT_BINARY_DIR}/public_include)
  file(REMOVE_RECURSE ${stage})
  file(MAKE_DIRECTORY ${stage}/platform/physics)
  file(GLOB headers CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/platform/*.h ${PROJECT_SOURCE_DIR}/platform/physics/*.h)
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${header})
    file(CREATE_LINK ${header} ${stage}/${rel} SYMBOLIC)
  endforeach()
  foreach(dir IN ITEMS platform/ui platform/input platform/render platform/audio platform/services
                       ${arg_GAME_FOLDERS})
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${dir})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${stage}/${dir} SYMBOLIC)
    endif()
  endforeach()
  add_library(horde_public_headers INTERFACE)
  target_include_directories(horde_public_headers INTERFACE ${stage})
endfunction()

# Each game folder is its own object library that sees only platform/'s public
# headers (and the other game folders); no backend library is reachable from it.
# The folders call one another directly, so they are linked together as one
# static library. Folders not yet written are skipped.
function(horde_game_folders)
  set(objects)
  foreach(folder IN LISTS ARGN)
    file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    if(srcs)
      add_library(horde_${folder} OBJECT ${srcs})
      horde_target_defaults(horde_${folder})
      target_link_libraries(horde_${folder} PUBLIC horde_platform)
      list(APPEND objects $<TARGET_OBJECTS:horde_${folder}>)
    endif()
  endforeach()
  add_library(horde_game STATIC ${objects} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  horde_target_defaults(horde_game)
  target_link_libraries(horde_game PUBLIC horde_platform)
endfunction()

# Code outside the game folders (backends, app, tests, benchmarks) sees the whole tree.
function(horde_sees_whole_tree target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
