#pragma once
#include <memory>
#include <string>

namespace platform {
class ShaderProgram;
}

// A shader effect: the built-in position-texture-colour vertex shader with a fragment
// shader read from a packaged file, and the uniforms its users set. GameGraphic draws
// with it while SetDrawEffect selects it. The uniform values live with the program, so a
// rebuilt program keeps them. Owned by its user. Main thread only.
class GameEffect {
public:
    explicit GameEffect(const std::string& shaderFile);
    GameEffect(const GameEffect&) = delete;
    GameEffect& operator=(const GameEffect&) = delete;
    ~GameEffect();

    // Reads the shader file and builds the program; false when the file is missing or the
    // shader does not compile (the effect then draws with the default program).
    bool initGLProgramState(const std::string& shaderFile);
    void setUniformVec2(const std::string& name, float x, float y);
    void setUniformFloat(const std::string& name, float value);
    // The program, or null when none could be built.
    platform::ShaderProgram* GetProgram() const { return program.get(); }
    // Builds the program again from the kept text (after the GL context was recreated).
    bool Rebuild();

    std::shared_ptr<platform::ShaderProgram> program;
    std::string fragmentSource;
};
