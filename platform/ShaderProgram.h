#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A GL program: the built-in position-texture-colour vertex shader with a fragment shader.
// Fragment shaders see `varying vec4 v_color` (premultiplied vertex colour),
// `varying vec2 v_texCoord` and `uniform sampler2D u_texture`. Uniform values are kept
// here and set each time the program draws. Without GL (recording) the program keeps its
// source and a made-up name. Shared like Texture. Main thread only.
class ShaderProgram : public std::enable_shared_from_this<ShaderProgram> {
public:
    // The default fragment shader: vertex colour times the texture.
    static const char* DefaultFragmentSource();
    static const char* VertexSource();

    // Null with a message in error when the shader does not compile or link.
    static std::shared_ptr<ShaderProgram> Create(const std::string& fragmentSource, std::string* error = nullptr);

    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    void SetUniform(const std::string& name, float x);
    void SetUniform(const std::string& name, float x, float y);
    // The kept value (count 1 or 2); false when never set.
    bool GetUniform(const std::string& name, float& x, float& y, int& count) const;

    // Builds the GL program again from the kept source (after a new context); uniforms stay.
    bool Rebuild(std::string* error = nullptr);

    unsigned Name() const { return name_; }
    const std::string& FragmentSource() const { return fragment_; }

    // Used by the GL renderer: makes the program current and sets its uniforms.
    void Use() const;
    int ProjectionLocation() const { return projection_; }

private:
    friend class Renderer;
    ShaderProgram() = default;
    bool Build(std::string* error);
    void Release();

    struct Uniform {
        std::string name;
        float x = 0, y = 0;
        int count = 1;
        mutable int location = -2;  // -2: not looked up yet
    };

    std::string fragment_;
    std::vector<Uniform> uniforms_;
    unsigned name_ = 0;
    int projection_ = -1;
    int sampler_ = -1;
    int generation_ = 0;
    bool gl_ = false;
    std::uint64_t queueNumber_ = 0;  // the renderer's queue that last took a reference
};

}  // namespace platform
