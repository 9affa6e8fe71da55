// The scene filter: a 5 x 5 binomial blur of the scene picture. The taps lie blurRadius / 2
// texels apart, a texel being 1 / resolution of the picture, so the blur reaches
// blurRadius texels each way (the battle scene moves it between 1 and 5).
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

float Weight(int i) {
    if (i == 0) return 6.0;
    if (i == 1 || i == -1) return 4.0;
    return 1.0;
}

void main() {
    vec2 texel = vec2(0.5 * blurRadius) / max(resolution, vec2(1.0));
    vec4 sum = vec4(0.0);
    for (int y = -2; y <= 2; ++y) {
        for (int x = -2; x <= 2; ++x) {
            vec2 at = v_texCoord + vec2(float(x), float(y)) * texel;
            sum += Weight(x) * Weight(y) * texture2D(u_texture, at);
        }
    }
    gl_FragColor = v_color * (sum / 256.0);
}
