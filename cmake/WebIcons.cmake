# The page's PNG icons, drawn from our SVGs at build time with rsvg-convert (scripts/setup.sh
# installs it): the manifest's 192 and 512 px icons, plain and maskable (the maskable SVG fills its
# corners and keeps the picture inside the circle every launcher's mask leaves), and the 180 px
# apple-touch-icon, drawn from the maskable one because iOS rounds the corners itself.
#   pairlink_web_icons(OUT_DIR OUTPUTS_VAR): adds the rules; OUTPUTS_VAR gets the PNG files.
# The drawing rule is the one the desktop icons use (cmake/Icons.cmake).
include(${CMAKE_SOURCE_DIR}/cmake/Icons.cmake)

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
    pairlink_png_from_svg(${page_dir}/${svg} ${size} ${out_dir}/${png})
    list(APPEND outputs ${out_dir}/${png})
  endforeach()
  set(${outputs_var} ${outputs} PARENT_SCOPE)
endfunction()
