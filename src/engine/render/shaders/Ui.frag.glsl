#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uPremultiplied;
out vec4 fragColor;
void main() {
    // A premultiplied picture takes its tint premultiplied too.
    vec4 tint = uPremultiplied ? vec4(vColor.rgb * vColor.a, vColor.a) : vColor;
    fragColor = texture(uTexture, vUv) * tint;
}
