#version 330 core
// A unit disc in the xz plane placed under an object's footprint.
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iExtra;
uniform mat4 uViewProj;
out vec2 vLocal;
out float vStrength;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vLocal = aPosition.xz * 2.0;
    vStrength = iExtra.x;
    gl_Position = uViewProj * (model * vec4(aPosition, 1.0));
}
