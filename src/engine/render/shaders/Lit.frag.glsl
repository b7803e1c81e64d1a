#version 330 core
// Built in variants (see RenderSystem): TEXTURED samples the main texture, LIT applies the light,
// HIGHLIGHTS adds specular and rim, GRADED applies brightness, saturation and haze. A software renderer
// runs both sides of a branch on a uniform, so each variant holds only the work its materials need.
in vec4 vWorldU;           // world position, texture u
in vec4 vNormalV;          // normal, texture v
in vec4 vColor;            // linear
uniform vec4 uTint;        // linear
uniform sampler2D uTexture;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;    // direction the light travels
uniform vec3 uLightColor;  // linear, intensity applied
uniform vec3 uSky;         // linear ambient from above
uniform vec3 uGround;      // linear ambient from below
uniform float uSpecular;
uniform float uShininess;
uniform float uRim;
uniform float uBrightness;
uniform float uSaturation;
uniform vec4 uHaze;        // linear colour, amount in alpha
out vec4 fragColor;

vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
// c^(1/2.2) on [0, 1] from square roots, within 0.22/255 of the power (which costs a logarithm and an
// exponential per channel on a software renderer).
vec3 toDisplay(vec3 c) {
    vec3 s1 = sqrt(clamp(c, 0.0, 1.0)), s2 = sqrt(s1), s3 = sqrt(s2);
    return 0.943290756 * s1 + 0.130172525 * s2 - 0.020968194 * s3 - 0.053336127 * s1 * s1;
}

void main() {
    // (a b)^2.2 = a^2.2 b^2.2: colour and tint come linear, only a texture is converted here.
    vec4 base = vColor * uTint;
#ifdef TEXTURED
    vec4 t = texture(uTexture, vec2(vWorldU.w, 1.0 - vNormalV.w));
    base *= vec4(toLinear(t.rgb), t.a);
#endif
    vec3 albedo = base.rgb;
    vec3 color = albedo;
#ifdef LIT
    vec3 n = normalize(vNormalV.xyz);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uLightDir;
    float ndl = dot(n, l);
    // Wrapped diffuse keeps the shadow side soft, as casual art wants.
    float diffuse = clamp((ndl + 0.35) / 1.35, 0.0, 1.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    color = albedo * (ambient + uLightColor * diffuse);
#ifdef HIGHLIGHTS
    vec3 v = normalize(uCameraPos - vWorldU.xyz);
    vec3 h = normalize(l + v);
    float spec = pow(max(dot(n, h), 0.0), uShininess) * uSpecular * smoothstep(0.0, 0.15, ndl);
    float r = 1.0 - clamp(dot(n, v), 0.0, 1.0);
    float rim = r * r * r * uRim;
    color += uLightColor * spec;
    color += ambient * rim;
#endif
    // Gentle shoulder so bright highlights roll off instead of clipping.
    color = color / (1.0 + max(color - 0.8, vec3(0.0)) * 0.6);
#endif
#ifdef GRADED
    float luma = dot(color, vec3(0.2126, 0.7152, 0.0722));
    color = mix(vec3(luma), color, uSaturation) * uBrightness;
    color = mix(color, uHaze.rgb, uHaze.a);
#endif
    fragColor = vec4(toDisplay(color), base.a);
}
