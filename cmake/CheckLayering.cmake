# Fails when code reaches across the engine's layers:
# - the engine layer (platform/) includes a game folder;
# - code outside the backends and the physics internals includes SDL, GL, epoxy
#   or Box2D (game folders and the engine's public parts stay library-free).
# Game folders cannot reach the backends or the physics internals at all: those
# are not on their include path (cmake/HordeFolders.cmake).
# Called with -DROOT=<source dir> -DGAME_FOLDERS=<a;b;c>.
set(bad "")
set(libraries "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|box2d/|epoxy/|GL/|GLES)")

set(game_folders "")
foreach(folder IN LISTS GAME_FOLDERS)
  if(IS_DIRECTORY ${ROOT}/${folder})
    list(APPEND game_folders ${folder})
  endif()
endforeach()
list(JOIN game_folders "|" game_alternatives)

function(check_files files pattern why)
  foreach(f IN LISTS files)
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(line MATCHES "${pattern}")
        list(APPEND bad "${f}: ${line} (${why})")
      endif()
    endforeach()
  endforeach()
  set(bad "${bad}" PARENT_SCOPE)
endfunction()

foreach(folder IN LISTS game_folders)
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.inc)
  check_files("${files}" "${libraries}" "game code sees libraries only through platform/")
endforeach()

file(GLOB_RECURSE engine_files ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp)
set(engine_public "")
foreach(f IN LISTS engine_files)
  if(NOT f MATCHES "/platform/backend/" AND NOT f MATCHES "/platform/physics/internal/")
    list(APPEND engine_public ${f})
  endif()
endforeach()
check_files("${engine_public}" "${libraries}" "only the backends and the physics internals touch libraries")
if(game_alternatives)
  check_files("${engine_files}" "^[ \t]*#[ \t]*include[ \t]*\"(${game_alternatives})/"
    "the engine layer does not know the game")
endif()

if(bad)
  list(JOIN bad "\n" msg)
  message(FATAL_ERROR "layering broken:\n${msg}")
endif()
list(JOIN game_folders ", " listed)
message(STATUS "layering ok (game folders: ${listed})")
