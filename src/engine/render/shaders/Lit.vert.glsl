#version 330 core
// Built with the fragment shader's variant defines (see RenderSystem).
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
uniform vec3 uCameraPos;
uniform vec3 uLightDir;  // direction the light travels
// The texture coordinate rides in the spare fourth components: a software renderer sets up and stores
// every interpolated vec4 of every triangle it bins, so fewer slots cost less.
out vec4 vNormalU;  // normal, u
#ifdef HIGHLIGHTS
out vec4 vToCameraV;  // from the surface to the camera, v
// 1 / |to camera| and 1 / |light + view| at the corners: across a triangle they change slowly enough
// that a pixel's vector times them is within a fraction of a percent of unit length, which the
// fragment shader's renormalize() makes exact, where normalize() costs a square root and a division
// per vector on a software renderer.
out vec2 vInverseLengths;
#else
out float vTexV;
#endif
out vec4 vColor;  // linear
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vNormalU = vec4(mat3(iNormal0, iNormal1, iNormal2) * aNormal, aUV.x);
#ifdef HIGHLIGHTS
    vec3 toCamera = uCameraPos - world.xyz;
    float inverseDistance = inversesqrt(dot(toCamera, toCamera));
    vec3 halfway = toCamera * inverseDistance - uLightDir;
    vToCameraV = vec4(toCamera, aUV.y);
    vInverseLengths = vec2(inverseDistance, inversesqrt(max(dot(halfway, halfway), 1e-8)));
#else
    vTexV = aUV.y;
#endif
    // Linearised here rather than per pixel: a mesh's colours are flat across its parts.
    vColor = vec4(pow(aColor.rgb, vec3(2.2)), aColor.a);
    gl_Position = uViewProj * world;
}
