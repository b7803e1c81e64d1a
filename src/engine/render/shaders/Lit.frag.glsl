#version 330 core
// Built in variants (see RenderSystem): TEXTURED samples the main texture, LIT applies the light,
// HIGHLIGHTS adds specular and rim, GRADED applies brightness, saturation and haze. A software renderer
// runs both sides of a branch on a uniform, so each variant holds only the work its materials need.
in vec4 vNormalU;          // normal, texture u
#ifdef HIGHLIGHTS
in vec4 vToCameraV;        // from the surface to the camera, texture v
in vec2 vInverseLengths;   // at the corners: of the way to the camera, of light + view
#else
in float vTexV;
#endif
in vec4 vColor;            // linear
uniform vec4 uTint;        // linear
uniform sampler2D uTexture;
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

// Back to unit length for a vector within a few percent of it: 1/sqrt(x) near 1 is (15 - 10x + 3x^2) / 8,
// within 4e-5 for |x - 1| < 0.05 and exact at 1. (Not for normals: across a rounded edge of few
// segments the interpolated normal can be half as long.)
vec3 renormalize(vec3 u) {
    float x = dot(u, u);
    return u * (1.875 + x * (0.375 * x - 1.25));
}

vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
// c^(1/2.2) on [0, 1] from two square roots and products, within 0.06/255 of the power (which costs a
// logarithm and an exponential per channel on a software renderer, and a square root costs as much as
// a dozen multiplies there).
vec3 toDisplay(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    vec3 s1 = sqrt(c), s2 = sqrt(s1);
    return s1 * (1.332461517 - 0.680713929 * s2 + s1 * (0.391334758 - 0.067902375 * s1)) + 0.024604295 * s2;
}

// Gentle shoulder so bright highlights roll off instead of clipping: c / (1 + 0.6 max(c - 0.8, 0)).
// Shown straight away, anything from 1.3 up displays as white, so a cubic in the excess above 0.8 does
// without the divisions (within 4e-5); graded colours are scaled afterwards and keep the exact curve.
vec3 shoulder(vec3 c) {
#ifdef GRADED
    return c / (1.0 + max(c - 0.8, vec3(0.0)) * 0.6);
#else
    vec3 t = clamp(c - 0.8, 0.0, 0.5);
    return c - t + t * (0.5185636149 + t * (-0.2930985142 + t * 0.1122099894));
#endif
}

void main() {
    // (a b)^2.2 = a^2.2 b^2.2: colour and tint come linear, only a texture is converted here.
    vec4 base = vColor * uTint;
#ifdef TEXTURED
#ifdef HIGHLIGHTS
    vec4 t = texture(uTexture, vec2(vNormalU.w, 1.0 - vToCameraV.w));
#else
    vec4 t = texture(uTexture, vec2(vNormalU.w, 1.0 - vTexV));
#endif
    base *= vec4(toLinear(t.rgb), t.a);
#endif
    vec3 albedo = base.rgb;
    vec3 color = albedo;
#ifdef LIT
    vec3 n = normalize(vNormalU.xyz);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uLightDir;
    float ndl = dot(n, l);
    // Wrapped diffuse keeps the shadow side soft, as casual art wants.
    float diffuse = clamp((ndl + 0.35) * (1.0 / 1.35), 0.0, 1.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    color = albedo * (ambient + uLightColor * diffuse);
#ifdef HIGHLIGHTS
    vec3 v = renormalize(vToCameraV.xyz * vInverseLengths.x);
    vec3 h = renormalize((l + v) * vInverseLengths.y);
    float spec = pow(max(dot(n, h), 0.0), uShininess) * uSpecular * smoothstep(0.0, 0.15, ndl);
    float r = 1.0 - clamp(dot(n, v), 0.0, 1.0);
    float rim = r * r * r * uRim;
    color += uLightColor * spec;
    color += ambient * rim;
#endif
    color = shoulder(color);
#endif
#ifdef GRADED
    float luma = dot(color, vec3(0.2126, 0.7152, 0.0722));
    color = mix(vec3(luma), color, uSaturation) * uBrightness;
    color = mix(color, uHaze.rgb, uHaze.a);
#endif
    fragColor = vec4(toDisplay(color), base.a);
}
