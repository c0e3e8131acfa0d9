# The multimedia control, heard through SDL's disk driver, and the sound files the build makes.
pelno_add_test(sound_tests ${CMAKE_CURRENT_LIST_DIR}/soundfixture.cpp ${CMAKE_CURRENT_LIST_DIR}/mmcontrol_test.cpp
               ${CMAKE_CURRENT_LIST_DIR}/soundfailures_test.cpp ${CMAKE_CURRENT_LIST_DIR}/soundfiles_test.cpp)
target_link_libraries(sound_tests PRIVATE pelno_sound PkgConfig::SDL2_MIXER)
target_compile_definitions(sound_tests PRIVATE PELNO_DATA_DIR="${PELNO_DATA_DIR}")
set_target_properties(sound_tests PROPERTIES AUTOMOC OFF)
add_dependencies(sound_tests pelno_sounds)
