# The page's PNG icons, drawn from our SVGs at build time with rsvg-convert (scripts/setup.sh --web
# installs it): the manifest's 192 and 512 px icons, plain and maskable (the maskable SVG fills its
# corners and keeps the picture inside the circle every launcher's mask leaves), and the 180 px
# apple-touch-icon, drawn from the maskable one because iOS rounds the corners itself.
#   pairlink_web_icons(OUT_DIR OUTPUTS_VAR): adds the rules; OUTPUTS_VAR gets the PNG files.
find_program(PAIRLINK_RSVG_CONVERT rsvg-convert REQUIRED)

function(pairlink_web_icons out_dir outputs_var)
  set(page_dir ${CMAKE_SOURCE_DIR}/backends/web/page)
  set(outputs "")
  foreach(icon "icon.svg|192|icon-192.png" "icon.svg|512|icon-512.png"
               "icon-maskable.svg|192|icon-maskable-192.png" "icon-maskable.svg|512|icon-maskable-512.png"
               "icon-maskable.svg|180|apple-touch-icon.png")
    string(REPLACE "|" ";" icon "${icon}")
    list(GET icon 0 svg)
    list(GET icon 1 size)
    list(GET icon 2 png)
    add_custom_command(OUTPUT ${out_dir}/${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${PAIRLINK_RSVG_CONVERT} --width ${size} --height ${size} --output ${out_dir}/${png}
              ${page_dir}/${svg}
      DEPENDS ${page_dir}/${svg} VERBATIM)
    list(APPEND outputs ${out_dir}/${png})
  endforeach()
  set(${outputs_var} ${outputs} PARENT_SCOPE)
endfunction()
