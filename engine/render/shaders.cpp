/*
 * Puts together the GLSL ES 3.00 source text of the surface programs and of the depth-only shadow
 * pass; nothing here calls GL. A SurfaceVariant turns into #define lines in front of two shared
 * bodies, whose #ifdef blocks then keep the parts that variant needs. Colours are squared into
 * linear light on the way in, lit there, and turned back with a square root at the end of the
 * fragment shader. Both stages of a program must be built from the same variant, because the
 * values passed between them depend on it.
 */
#include "engine/render/shaders.h"

namespace tumble::shaders {

namespace {

// Starts with #version, which GLSL ES wants on the first line, so the bodies carry none of their
// own. The shadow and vertex-light defines need v.lit as well: the shadow code uses the normal `n`
// and u_toLight, which exist only under LIT. Lit and shadowed with 2 taps gives LIT, SHADOWED and
// SHADOW_TAPS 2; unlit but marked shadowed gives none of the three.
std::string header(const SurfaceVariant& v) {
    return std::string("#version 300 es\n") + (v.lit ? "#define LIT 1\n" : "") +
           (v.lit && v.shadowed ? "#define SHADOWED 1\n" : "") +
           (v.lit && v.shadowed ? "#define SHADOW_TAPS " + std::to_string(v.shadowTaps) + "\n" : "") +
           (v.lit && v.vertexLighting ? "#define VERTEX_LIGHT 1\n" : "") + (v.dither ? "#define DITHER 1\n" : "") +
           (v.textured ? "#define TEXTURED 1\n" : "");
}

// Ambient runs from ground to sky with the normal's height: n.y of 1 is all sky, -1 all ground, 0
// half of each; v_back does the same for the flipped normal. The shadow offset is 0.25 of
// u_normalOffset where the surface faces the light and 1.25 where it is edge-on. The shadow
// position maps -1..1 to 0..1 without dividing by w, so u_lightViewProj has to be an orthographic
// projection that keeps w at 1.
constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform vec4 u_texST;
out vec2 v_uv;
out vec4 v_color;
#ifdef LIT
uniform mat3 u_normalMatrix;
uniform vec3 u_toLight;
#ifdef VERTEX_LIGHT
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
// The ambient light (rgb) and the direct light's cosine (a) at the vertex, as its front
// sees them and as its back does (a double-sided surface seen from behind).
out vec4 v_front;
out vec4 v_back;
#else
out vec3 v_normal;
#endif
#endif
#ifdef SHADOWED
uniform mat4 u_lightViewProj;
uniform float u_normalOffset;
out vec3 v_shadowPos;
#endif
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_uv = a_uv * u_texST.xy + u_texST.zw;
    // Vertex colours are picked on screen; lighting works in linear light (gamma 2, which
    // squares and roots cheaply where pow would cost the software rasteriser dearly).
    v_color = vec4(a_color.rgb * a_color.rgb, a_color.a);
#ifdef LIT
    vec3 n = normalize(u_normalMatrix * a_normal);
#ifdef VERTEX_LIGHT
    v_front = vec4(mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5), max(dot(n, u_toLight), 0.0));
    v_back = vec4(mix(u_ambientGround, u_ambientSky, 0.5 - n.y * 0.5), max(-dot(n, u_toLight), 0.0));
#else
    v_normal = n;
#endif
#endif
#ifdef SHADOWED
    // Normal offset: the shadow is looked up a little off the surface, more where the light
    // grazes it, which keeps self-shadowing stripes (acne) off without detaching shadows.
    float grazing = 1.0 - abs(dot(n, u_toLight));
    vec4 s = u_lightViewProj * vec4(world.xyz + n * u_normalOffset * (0.25 + grazing), 1.0);
    v_shadowPos = s.xyz * 0.5 + 0.5;
#endif
    gl_Position = u_viewProj * world;
}
)";

constexpr const char* kSurfaceFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_mainTex;
uniform vec4 u_color;  // linear rgb, alpha
out vec4 o_color;
#ifdef LIT
#ifdef VERTEX_LIGHT
in vec4 v_front;
in vec4 v_back;
#else
in vec3 v_normal;
#endif
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
#endif
#ifdef SHADOWED
in vec3 v_shadowPos;
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowStrength;
uniform float u_shadowRadius;  // one texel, in shadow-map uv

// Four taps on a rotated grid, each a hardware 2x2 compare with bilinear weights: a soft
// edge about four texels wide, and turned off the texel grid so that slanted edges do not
// show its steps.
float lightReaching() {
    vec3 p = v_shadowPos;
    float r = u_shadowRadius;
#if SHADOW_TAPS == 1
    // One 2x2 compare in the middle of the two below: an edge about a texel wide.
    return texture(u_shadowMap, p);
#elif SHADOW_TAPS == 2
    // Two of the four taps, on the grid's diagonal: half the cost, a softer edge than one.
    return (texture(u_shadowMap, vec3(p.xy + vec2(-1.0, -0.5) * r, p.z)) +
            texture(u_shadowMap, vec3(p.xy + vec2(1.0, 0.5) * r, p.z))) * 0.5;
#else
    float sum = texture(u_shadowMap, vec3(p.xy + vec2(-1.5, -0.5) * r, p.z)) +
                texture(u_shadowMap, vec3(p.xy + vec2(0.5, -1.5) * r, p.z)) +
                texture(u_shadowMap, vec3(p.xy + vec2(1.5, 0.5) * r, p.z)) +
                texture(u_shadowMap, vec3(p.xy + vec2(-0.5, 1.5) * r, p.z));
    // No bounds test: the map's margin and clamped edges leave every receiver's lookups
    // inside it or on empty edge texels, and its depth range takes in every receiver.
    return sum * 0.25;
#endif
}
#endif

void main() {
    vec4 albedo = u_color * v_color;
#ifdef TEXTURED
    vec4 tex = texture(u_mainTex, v_uv);
    tex.rgb *= tex.rgb;  // textures hold display values, as the screen and render textures do
    albedo *= tex;
#endif
#ifdef LIT
#ifdef VERTEX_LIGHT
    // Lit at the vertices and blended across: the same on flat faces, a little flatter on
    // round ones, and no normal to renormalise at every pixel.
    vec4 light = gl_FrontFacing ? v_front : v_back;
    float ndl = light.a;
    vec3 ambient = light.rgb;
#else
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, u_toLight), 0.0);
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
#endif
#ifdef SHADOWED
    float direct = ndl * mix(1.0, lightReaching(), u_shadowStrength);
#else
    float direct = ndl;
#endif
    vec3 rgb = albedo.rgb * (ambient + u_lightColor * direct);
#else
    vec3 rgb = albedo.rgb;
#endif
    // Back to display values; a half-step of noise hides banding in smooth gradients.
    vec3 display = sqrt(clamp(rgb, 0.0, 1.0));
#ifdef DITHER
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    display += (noise - 0.5) / 255.0;
#endif
    o_color = vec4(display, albedo.a);
}
)";

}  // namespace

// Pair it with surfaceFragment() of an equal variant: under VERTEX_LIGHT the stages share v_front
// and v_back, otherwise v_normal, and a mismatch fails to link.
std::string surfaceVertex(const SurfaceVariant& v) { return header(v) + kSurfaceVertex; }
std::string surfaceFragment(const SurfaceVariant& v) { return header(v) + kSurfaceFragment; }

// Reads only the position, at the same location 0 as the surface shader, so vertex data laid out
// for one fits the other. u_lightMVP must already include the model matrix, as no other transform
// is applied.
std::string shadowVertex() {
    return R"(#version 300 es
layout(location = 0) in vec3 a_position;
uniform mat4 u_lightMVP;
void main() { gl_Position = u_lightMVP * vec4(a_position, 1.0); }
)";
}

// Has no outputs because the rasteriser writes the depth by itself, yet GL ES will not link a
// program without a fragment shader.
std::string shadowFragment() {
    return R"(#version 300 es
precision mediump float;
void main() {}
)";
}

}  // namespace tumble::shaders
