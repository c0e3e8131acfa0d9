# Reel strips, the bankruptcy illustration and the program icon: drawn from the SVGs in art/ at build time
# and compiled into the program as the Qt resources :/pelno/*.png.
set(PELNO_ART_SOURCE ${CMAKE_CURRENT_LIST_DIR}/art)
set(PELNO_ART_OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/art)
file(MAKE_DIRECTORY ${PELNO_ART_OUTPUT})

# The tiles of each strip, top to bottom, named after their SVG in art/tiles. The builder repeats the first
# three at the end, so a strip shows the same view at its two ends.
set(PELNO_STRIP_A
    ace jackpot bar king grape cross cherry grape queen jackpot
    cherry light bar dollar queen cherry grape ace king king
    ace queen bar king light cherry grape dollar king queen
    cherry dollar bar dollar queen light grape)
# Reel 4's strip: Wild and Double take the places of a Bar and a Dollar, and the last two tiles swap, with the
# bolt drawn doubled.
set(PELNO_STRIP_B
    ace jackpot bar king grape cross cherry grape queen jackpot
    cherry light wild dollar queen cherry grape ace king king
    ace queen bar king light cherry grape dollar king queen
    cherry dollar bar double queen grape light2)
set(PELNO_STRIP_TILE_HEIGHT 79.35)
set(PELNO_STRIP_WIDTH 78)
set(PELNO_STRIP_REPEAT 3)

function(pelno_add_strip output)
  list(LENGTH ARGN count)
  if(NOT count EQUAL 37)
    message(FATAL_ERROR "${output}: a reel strip has 37 tiles, not ${count}")
  endif()
  set(svgs "")
  foreach(tile IN LISTS ARGN)
    list(APPEND svgs ${PELNO_ART_SOURCE}/tiles/${tile}.svg)
  endforeach()
  set(unique ${svgs})
  list(REMOVE_DUPLICATES unique)
  add_custom_command(
    OUTPUT ${PELNO_ART_OUTPUT}/${output}
    COMMAND pelno_artbuilder strip ${PELNO_ART_OUTPUT}/${output} ${PELNO_STRIP_TILE_HEIGHT} ${PELNO_STRIP_WIDTH}
            ${PELNO_STRIP_REPEAT} ${svgs}
    DEPENDS pelno_artbuilder ${unique}
    COMMENT "Drawing reel strip ${output}"
    VERBATIM)
endfunction()

pelno_add_strip(stripa.png ${PELNO_STRIP_A})
pelno_add_strip(stripb.png ${PELNO_STRIP_B})

add_custom_command(
  OUTPUT ${PELNO_ART_OUTPUT}/illustration.png
  COMMAND pelno_artbuilder render ${PELNO_ART_SOURCE}/illustration.svg ${PELNO_ART_OUTPUT}/illustration.png
          74 116 png
  DEPENDS pelno_artbuilder ${PELNO_ART_SOURCE}/illustration.svg
  COMMENT "Drawing the bankruptcy illustration"
  VERBATIM)

# The icon in the sixteen standard colours: a PNG per size for the windows, and the same two images in one
# icon file.
foreach(size 32 16)
  add_custom_command(
    OUTPUT ${PELNO_ART_OUTPUT}/icon${size}.png
    COMMAND pelno_artbuilder iconpng ${PELNO_ART_OUTPUT}/icon${size}.png ${PELNO_ART_SOURCE}/icon/icon${size}.svg
            ${size}
    DEPENDS pelno_artbuilder ${PELNO_ART_SOURCE}/icon/icon${size}.svg
    COMMENT "Drawing the ${size} x ${size} icon"
    VERBATIM)
endforeach()
set(PELNO_ICON_FILE ${PELNO_ART_OUTPUT}/pelno.ico)
add_custom_command(
  OUTPUT ${PELNO_ICON_FILE}
  COMMAND pelno_artbuilder icon ${PELNO_ICON_FILE} ${PELNO_ART_SOURCE}/icon/icon32.svg 32
          16=${PELNO_ART_SOURCE}/icon/icon16.svg
  DEPENDS pelno_artbuilder ${PELNO_ART_SOURCE}/icon/icon32.svg ${PELNO_ART_SOURCE}/icon/icon16.svg
  COMMENT "Writing the icon file"
  VERBATIM)
add_custom_target(pelno_icon_file ALL DEPENDS ${PELNO_ICON_FILE})
set(PELNO_ICON_FILE ${PELNO_ICON_FILE} PARENT_SCOPE)

add_library(pelno_resources STATIC)
qt_add_resources(pelno_resources pelno_pictures
  PREFIX /pelno
  BASE ${PELNO_ART_OUTPUT}
  FILES
    ${PELNO_ART_OUTPUT}/stripa.png
    ${PELNO_ART_OUTPUT}/stripb.png
    ${PELNO_ART_OUTPUT}/illustration.png
    ${PELNO_ART_OUTPUT}/icon32.png
    ${PELNO_ART_OUTPUT}/icon16.png)
