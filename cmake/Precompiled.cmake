# The engine's and the game's libraries precompile the standard headers they share. The fuzz preset
# turns this off, so that scripts/test still compiles every one of their files without it.
option(PRISMHOLD_PRECOMPILE_STD "Precompile the standard headers for the engine and the game" ON)

function(prismhold_precompile_std target)
  if(PRISMHOLD_PRECOMPILE_STD)
    target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/PrecompiledStd.h)
  endif()
endfunction()
