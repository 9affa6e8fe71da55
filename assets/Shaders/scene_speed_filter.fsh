// The slowed world: a zoom blur streaking the scene away from its centre, and colours
// drained towards a cold blue as blurRadius grows (1 to 5 while the world slows).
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
    float strength = clamp((blurRadius - 1.0) / 4.0, 0.0, 1.0);
    // streaks grow with the distance from the centre, up to about 3 % of the picture
    vec2 toCentre = vec2(0.5) - v_texCoord;
    vec2 stepUV = toCentre * (0.004 * blurRadius);
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = 0; i < 8; ++i) {
        float w = 1.0 - float(i) / 8.0;
        sum += w * texture2D(u_texture, v_texCoord + float(i) * stepUV);
        total += w;
    }
    vec4 c = sum / total;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    vec3 cold = vec3(grey * 0.85, grey * 0.95, grey * 1.1) ;
    c.rgb = mix(c.rgb, min(cold, vec3(c.a)), 0.45 * strength);
    gl_FragColor = v_color * c;
}
