// The scene filter: a 3 x 3 binomial blur (weights 1 2 1 each way) whose taps lie
// blurRadius / resolution apart; the battle scene moves blurRadius between 1 and 5.
// It reads a copy of the scene shrunk to at most SOURCE_WIDTH pixels across (each pixel
// the mean of a block of 8 x 8 screen pixels on a 1280 x 720 screen), filtered between its
// pixels, and is drawn over the sharp scene. Taps at most one copy pixel apart (radius 5
// at a resolution of 800) overlap, so a bright dot spreads into one soft spot, never a
// grid of copies; nine taps on a small picture keep the pass cheap on software GL. From
// radius 1 to 2.5 the blur fades in over the sharp scene, so radius 1 is the scene itself.
#define SOURCE_WIDTH 160
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif

varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec2 resolution;
uniform float blurRadius;

void main() {
    vec2 d = vec2(blurRadius) / max(resolution, vec2(1.0));
    vec2 e = vec2(d.x, -d.y);
    vec4 sum = 4.0 * texture2D(u_texture, v_texCoord);
    sum += 2.0 * (texture2D(u_texture, v_texCoord + vec2(d.x, 0.0)) + texture2D(u_texture, v_texCoord - vec2(d.x, 0.0)));
    sum += 2.0 * (texture2D(u_texture, v_texCoord + vec2(0.0, d.y)) + texture2D(u_texture, v_texCoord - vec2(0.0, d.y)));
    sum += texture2D(u_texture, v_texCoord + d) + texture2D(u_texture, v_texCoord - d);
    sum += texture2D(u_texture, v_texCoord + e) + texture2D(u_texture, v_texCoord - e);
    float fade = clamp((blurRadius - 1.0) / 1.5, 0.0, 1.0);
    gl_FragColor = v_color * (sum * (fade / 16.0));
}
