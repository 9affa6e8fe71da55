/*
 * Compiles and links a fragment shader with the one fixed vertex shader, and keeps uniform values
 * on the CPU side. SetUniform only stores a value; Use looks up its location when needed and sends
 * it to GL. Since the values live in the object and not in the GL program, they survive Rebuild,
 * which is how a program is made again in a new context. Without GL, Build only checks that the
 * source is not empty and takes a substitute name.
 */
#include "platform/ShaderProgram.h"

#include <GLES2/gl2.h>

#include "platform/GraphicsContext.h"

namespace platform {

namespace {

// Only the projection is applied here, so positions must arrive with any node transform already
// worked in.
const char* kVertex =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec4 a_color;\n"
    "uniform mat4 u_projection;\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_texCoord;\n"
    "void main() {\n"
    "    gl_Position = u_projection * a_position;\n"
    "    v_color = a_color;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";

// The vertex colour multiplies the texel: all ones leave the picture as it is, 0.5 in each channel
// halves it.
const char* kFragment =
    "precision mediump float;\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D u_texture;\n"
    "void main() {\n"
    "    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);\n"
    "}\n";

// Answers 0 on failure; error is written only when the compiler itself rejects the source.
GLuint Compile(GLenum kind, const char* source, std::string* error) {
    GLuint s = glCreateShader(kind);
    if (!s) return 0;
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        if (error) {
            // Zero-filled and read one byte short, so the text is always terminated.
            char log[1024] = {0};
            glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
            *error = log;
        }
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

const char* ShaderProgram::DefaultFragmentSource() { return kFragment; }
const char* ShaderProgram::VertexSource() { return kVertex; }

std::shared_ptr<ShaderProgram> ShaderProgram::Create(const std::string& fragmentSource, std::string* error) {
    std::shared_ptr<ShaderProgram> p(new ShaderProgram());
    p->fragment_ = fragmentSource;
    if (!p->Build(error)) return nullptr;
    return p;
}

ShaderProgram::~ShaderProgram() { Release(); }

void ShaderProgram::Release() {
    // A program from an earlier context is only forgotten: its number may belong to another
    // program now.
    if (gl_ && name_ && GraphicsContext::HasGL() && generation_ == GraphicsContext::Generation()) {
        glDeleteProgram(name_);
    }
    name_ = 0;
}

bool ShaderProgram::Build(std::string* error) {
    gl_ = GraphicsContext::HasGL();
    // -2 marks a location not looked up yet, apart from GL's -1 for a name the program lacks. A
    // new link can move locations, so all are reset.
    for (Uniform& u : uniforms_) u.location = -2;
    if (!gl_) {
        if (fragment_.empty()) {
            if (error) *error = "empty fragment shader";
            return false;
        }
        name_ = GraphicsContext::NextFakeName();
        return true;
    }
    generation_ = GraphicsContext::Generation();
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment_.c_str(), error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    // Attribute indices take effect at link time, so they must be bound before glLinkProgram.
    glBindAttribLocation(prog, 0, "a_position");
    glBindAttribLocation(prog, 1, "a_texCoord");
    glBindAttribLocation(prog, 2, "a_color");
    glLinkProgram(prog);
    // Attached shaders are only marked for deletion here and go with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (error) {
            char log[1024] = {0};
            glGetProgramInfoLog(prog, sizeof log - 1, nullptr, log);
            *error = log;
        }
        glDeleteProgram(prog);
        return false;
    }
    name_ = prog;
    projection_ = glGetUniformLocation(prog, "u_projection");
    sampler_ = glGetUniformLocation(prog, "u_texture");
    return true;
}

bool ShaderProgram::Rebuild(std::string* error) {
    // If the build then fails, the name stays 0 and Use does nothing.
    Release();
    return Build(error);
}

void ShaderProgram::SetUniform(const std::string& name, float x) {
    for (Uniform& u : uniforms_) {
        if (u.name == name) {
            u.x = x;
            // Use sends one float from now on; a y set earlier stays stored but unsent.
            u.count = 1;
            return;
        }
    }
    Uniform u;
    u.name = name;
    u.x = x;
    uniforms_.push_back(u);
}

void ShaderProgram::SetUniform(const std::string& name, float x, float y) {
    for (Uniform& u : uniforms_) {
        if (u.name == name) {
            u.x = x;
            u.y = y;
            u.count = 2;
            return;
        }
    }
    Uniform u;
    u.name = name;
    u.x = x;
    u.y = y;
    u.count = 2;
    uniforms_.push_back(u);
}

// When the name was never set, the outputs are left untouched.
bool ShaderProgram::GetUniform(const std::string& name, float& x, float& y, int& count) const {
    for (const Uniform& u : uniforms_) {
        if (u.name == name) {
            x = u.x;
            y = u.y;
            count = u.count;
            return true;
        }
    }
    return false;
}

void ShaderProgram::Use() const {
    if (!gl_ || !name_) return;
    // Must come first, as glUniform calls write to the program in use.
    glUseProgram(name_);
    // The sampler reads texture unit 0.
    if (sampler_ >= 0) glUniform1i(sampler_, 0);
    for (const Uniform& u : uniforms_) {
        if (u.location == -2) u.location = glGetUniformLocation(name_, u.name.c_str());
        // A name the shader does not use keeps -1 and is skipped without another lookup.
        if (u.location < 0) continue;
        if (u.count == 1)
            glUniform1f(u.location, u.x);
        else
            glUniform2f(u.location, u.x, u.y);
    }
}

}  // namespace platform
