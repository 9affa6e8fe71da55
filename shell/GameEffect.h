#pragma once
#include <memory>
#include <string>
#include <vector>

#include <box2d/b2_math.h>

class GameCustomImage;
class GameGraphic;

namespace platform {
class Host;
class ShaderProgram;
}  // namespace platform

// A shader effect: the built-in position-texture-colour vertex shader with a fragment
// shader read from a packaged file, and the uniforms its users set. GameGraphic draws
// with it while SetDrawEffect selects it. The uniform values live with the program, so a
// rebuilt program keeps them: when the platform reports a rebuilt renderer (a new GL
// context), the effect builds its program again from the kept text by itself.
//
// A missing file or a shader that does not compile is reported once on stderr, naming
// the file; the effect then has no program and draws with the default one. Owned by its
// user. Main thread only.
//
// A shader may ask for a shrunk copy of the picture it filters with a line
// "#define SOURCE_WIDTH n": DrawThrough then halves the picture (each step the exact mean
// of 2 x 2 pixels) until it is at most n pixels wide, runs the effect on that copy into a
// picture twice its size, and stretches the result over the sharp picture, whose share
// the shader's alpha leaves showing.
class GameEffect {
public:
    // Builds the program and listens for rebuilt renderers of the running host.
    explicit GameEffect(const std::string& shaderFile);
    GameEffect(const GameEffect&) = delete;
    GameEffect& operator=(const GameEffect&) = delete;
    ~GameEffect();  // stops listening

    // Reads the shader file and builds the program; false when the file is missing or the
    // shader does not compile (the effect then draws with the default program).
    bool initGLProgramState(const std::string& shaderFile);
    void setUniformVec2(const std::string& name, float x, float y);
    void setUniformFloat(const std::string& name, float value);
    // The program, or null when none could be built.
    platform::ShaderProgram* GetProgram() const { return built ? program.get() : nullptr; }
    // Builds the program again from the kept text (after the GL context was recreated);
    // the uniforms stay. False, with the message, when it does not build.
    bool Rebuild();
    // Draws picture centred at at, width x height world units (the whole target it is
    // drawn into), through the effect, from a shrunk copy when the shader asks for one.
    // Leaves no effect selected.
    void DrawThrough(GameGraphic* graphic, GameCustomImage* picture, b2Vec2 at, float width, float height);
    // The widest copy the shader reads, in pixels; 0: it reads the picture itself.
    int SourceWidth() const { return sourceWidth; }
    // Why the last build failed; empty after a success.
    const std::string& LastError() const { return error; }

    std::shared_ptr<platform::ShaderProgram> program;
    std::string fragmentSource;
    std::string shaderFile;
    std::string error;
    bool built = false;

private:
    void Report(const std::string& why);
    // The halved copies of a picture of that size (made again for another size or context).
    bool MakeCopies(int width, int height);

    int sourceWidth = 0;
    std::vector<std::unique_ptr<GameCustomImage>> copies;  // each half the one before

    platform::Host* listeningHost = nullptr;
};
