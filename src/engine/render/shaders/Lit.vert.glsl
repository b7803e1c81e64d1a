#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 9) in vec3 iNormal0;  // inverse transpose of the model's 3x3, per instance
layout(location = 10) in vec3 iNormal1;
layout(location = 11) in vec3 iNormal2;
uniform mat4 uViewProj;
// The texture coordinate rides in the spare fourth components: a software renderer sets up and stores
// every interpolated vec4 of every triangle it bins, so three slots cost less than four.
out vec4 vWorldU;   // world position, u
out vec4 vNormalV;  // normal, v
out vec4 vColor;  // linear
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorldU = vec4(world.xyz, aUV.x);
    vNormalV = vec4(mat3(iNormal0, iNormal1, iNormal2) * aNormal, aUV.y);
    // Linearised here rather than per pixel: a mesh's colours are flat across its parts.
    vColor = vec4(pow(aColor.rgb, vec3(2.2)), aColor.a);
    gl_Position = uViewProj * world;
}
