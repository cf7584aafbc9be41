# PNG pictures drawn from our SVGs at build time with rsvg-convert (Debian's librsvg2-bin, which
# scripts/setup.sh installs): the desktop icons in the hicolor sizes and the page's icons.
#   pairlink_png_from_svg(SVG SIZE PNG): adds the rule that draws SVG as a SIZE x SIZE PNG file.
find_program(PAIRLINK_RSVG_CONVERT rsvg-convert REQUIRED)

function(pairlink_png_from_svg svg size png)
  get_filename_component(png_dir ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${PAIRLINK_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${svg}
    DEPENDS ${svg} VERBATIM)
endfunction()
