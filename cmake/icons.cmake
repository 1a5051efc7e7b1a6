# The application icon's PNG files in desktop/icons/, one per side in pixels.
set(TOVREL_ICON_SIDES 16 24 32 48 64 128 256 512)

# tovrel_icon_file(<out-var> <side>): the path of the icon's PNG of that side.
# The configuration names the 256-pixel file 128x128@2x.png, so it keeps that name.
function(tovrel_icon_file out side)
  if(side EQUAL 256)
    set(name "128x128@2x.png")
  else()
    set(name "${side}x${side}.png")
  endif()
  set(${out} "${PROJECT_SOURCE_DIR}/desktop/icons/${name}" PARENT_SCOPE)
endfunction()
