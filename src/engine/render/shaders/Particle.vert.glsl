#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec2 iSpin;  // cosine and sine of the sprite's turn
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUV;
out vec4 vColor;
void main() {
    vec2 c = vec2(aCorner.x * iSpin.x - aCorner.y * iSpin.y, aCorner.x * iSpin.y + aCorner.y * iSpin.x);
    vec3 world = iPosSize.xyz + (uRight * c.x + uUp * c.y) * iPosSize.w;
    vUV = aCorner + 0.5;
    vColor = iColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
