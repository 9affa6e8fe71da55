// The scene filter: a 3 x 3 binomial blur of the scene picture (weights 1 2 1 each way).
// The taps lie blurRadius texels apart, a texel being 1 / resolution of the picture, so the
// blur reaches blurRadius texels each way (the battle scene moves it between 1 and 5).
// Nine taps keep the full-screen pass cheap enough for software GL at 60 frames a second.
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
    gl_FragColor = v_color * (sum / 16.0);
}
