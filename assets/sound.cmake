# The program's sounds, built beside the executable: two wave recipes and six music scores.
set(PELNO_SOUND_SOURCES ${CMAKE_CURRENT_LIST_DIR}/sound)
set(PELNO_SOUND_FILES)

function(pelno_build_sound kind source output)
  add_custom_command(
    OUTPUT ${PELNO_DATA_DIR}/${output}
    COMMAND pelno_soundbuilder ${kind} ${PELNO_SOUND_SOURCES}/${source} ${PELNO_DATA_DIR}/${output}
    DEPENDS pelno_soundbuilder ${PELNO_SOUND_SOURCES}/${source}
    COMMENT "Building sound ${output}"
    VERBATIM)
  set(PELNO_SOUND_FILES ${PELNO_SOUND_FILES} ${PELNO_DATA_DIR}/${output} PARENT_SCOPE)
endfunction()

pelno_build_sound(wave reel.recipe reel.wav)
pelno_build_sound(wave drop.recipe drop.wav)
pelno_build_sound(midi sndone.score sndone.dat)
pelno_build_sound(midi sndtwo.score sndtwo.dat)
pelno_build_sound(midi sndthree.score sndthree.dat)
pelno_build_sound(midi sndfour.score sndfour.dat)
pelno_build_sound(midi sndfive.score sndfive.dat)
pelno_build_sound(midi sndsix.score sndsix.dat)

add_custom_target(pelno_sounds ALL DEPENDS ${PELNO_SOUND_FILES})
