# Sound: the multimedia control over SDL2_mixer and FluidSynth. No Qt here.
add_library(pelno_sound STATIC ${CMAKE_CURRENT_LIST_DIR}/mmcontrol.cpp ${CMAKE_CURRENT_LIST_DIR}/soundengine.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/miditiming.cpp)
target_include_directories(pelno_sound PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(pelno_sound PRIVATE pelno_warnings PkgConfig::SDL2_MIXER PkgConfig::FLUIDSYNTH ${CMAKE_DL_LIBS})
set_target_properties(pelno_sound PROPERTIES AUTOMOC OFF AUTORCC OFF)
