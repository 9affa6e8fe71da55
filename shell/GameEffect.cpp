#include "shell/GameEffect.h"

#include <memory>

#include "platform/ShaderProgram.h"
#include "shell/GameLoader.h"

GameEffect::GameEffect(const std::string& shaderFile) { initGLProgramState(shaderFile); }

GameEffect::~GameEffect() = default;

bool GameEffect::initGLProgramState(const std::string& shaderFile) {
    std::unique_ptr<char[]> text(GameLoader::ReadFullContentOfFile(shaderFile));
    if (!text) return false;
    fragmentSource = text.get();
    program = platform::ShaderProgram::Create(fragmentSource);
    return program != nullptr;
}

void GameEffect::setUniformVec2(const std::string& name, float x, float y) {
    if (program) program->SetUniform(name, x, y);
}

void GameEffect::setUniformFloat(const std::string& name, float value) {
    if (program) program->SetUniform(name, value);
}

bool GameEffect::Rebuild() { return program && program->Rebuild(); }
