# Embeds the GLSL files beside this one into a generated header, engine/render/shaders/Shaders.h:
# each Name.stage.glsl becomes `Engine::Shaders::Name_stage`, a string that ShaderProgram compiles
# after replacing its #version line with the one the running GL needs (desktop core or GLES/WebGL).
file(GLOB shelfmatch_shader_srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.glsl")
string(REPLACE ";" "|" shelfmatch_shader_list "${shelfmatch_shader_srcs}")
set(shelfmatch_shader_header "${CMAKE_BINARY_DIR}/generated/engine/render/shaders/Shaders.h")
add_custom_command(
  OUTPUT "${shelfmatch_shader_header}"
  COMMAND "${CMAKE_COMMAND}" -DOUT=${shelfmatch_shader_header} "-DSOURCES=${shelfmatch_shader_list}"
          -P "${CMAKE_CURRENT_LIST_DIR}/EmbedShaders.cmake"
  DEPENDS ${shelfmatch_shader_srcs} "${CMAKE_CURRENT_LIST_DIR}/EmbedShaders.cmake"
  COMMENT "Embedding shaders" VERBATIM)
add_custom_target(shelfmatch_shaders DEPENDS "${shelfmatch_shader_header}")
add_dependencies(shelfmatch_engine shelfmatch_shaders)
target_include_directories(shelfmatch_engine PUBLIC "${CMAKE_BINARY_DIR}/generated")
