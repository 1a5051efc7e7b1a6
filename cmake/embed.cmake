# Embeds files into the program at build time. Each embedded file becomes a
# constexpr byte array in a generated source, so nothing is read at run time.
set(TOVREL_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/embed_file.cmake")

# tovrel_embed(<target> <symbol> <file> [BROTLI])
# Adds a generated source to <target> that defines
#   std::span<const std::uint8_t> tovrel::embedded::<symbol>();
function(tovrel_embed target symbol input)
  cmake_parse_arguments(EMBED "BROTLI" "" "" ${ARGN})
  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/embedded")
  set(source "${out_dir}/${symbol}.cpp")
  set(payload "${input}")
  if(EMBED_BROTLI)
    set(payload "${out_dir}/${symbol}.br")
    add_custom_command(OUTPUT "${payload}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${out_dir}"
      COMMAND ${BROTLI_TOOL} --best --force --output=${payload} ${input}
      DEPENDS "${input}" VERBATIM)
  endif()
  add_custom_command(OUTPUT "${source}"
    COMMAND ${CMAKE_COMMAND} -DINPUT=${payload} -DOUTPUT=${source} -DSYMBOL=${symbol}
            -P "${TOVREL_EMBED_SCRIPT}"
    DEPENDS "${payload}" "${TOVREL_EMBED_SCRIPT}" VERBATIM)
  target_sources(${target} PRIVATE "${source}")
  # A custom command's rule reaches only targets of its own directory; this
  # target runs it for a library defined in a parent directory too.
  add_custom_target(tovrel_embed_${symbol} DEPENDS "${source}")
  add_dependencies(${target} tovrel_embed_${symbol})
endfunction()
