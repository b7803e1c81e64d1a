#version 330 core
in vec2 vLocal;
in float vStrength;
uniform vec3 uShadowColor;
out vec4 fragColor;
void main() {
    float d = length(vLocal);
    float a = 1.0 - smoothstep(0.15, 1.0, d);
    fragColor = vec4(uShadowColor, a * a * vStrength);
}
