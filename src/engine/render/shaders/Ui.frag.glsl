#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uPremultiplied;
uniform bool uCoverage;  // a glyph page: coverage in red, white ink
out vec4 fragColor;
void main() {
    // A premultiplied picture takes its tint premultiplied too.
    vec4 tint = uPremultiplied ? vec4(vColor.rgb * vColor.a, vColor.a) : vColor;
    vec4 texel = texture(uTexture, vUv);
    if (uCoverage) texel = vec4(1.0, 1.0, 1.0, texel.r);
    fragColor = texel * tint;
}
