#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uAdditive;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vec2(vUV.x, 1.0 - vUV.y));  // Texture rows run top to bottom
    vec4 c = vColor * t;
    // Premultiplied output: one blend mode serves glowing (alpha 0) and ordinary sprites.
    fragColor = vec4(c.rgb * c.a, c.a * (1.0 - uAdditive));
}
