#include "shell/GameEffect.h"

#include <cstdio>
#include <memory>

#include "platform/EventDispatcher.h"
#include "platform/Host.h"
#include "platform/ShaderProgram.h"
#include "shell/GameLoader.h"

GameEffect::GameEffect(const std::string& file) {
    if (platform::Host* host = platform::Host::Current()) {
        platform::CustomListener listener;
        listener.owner = this;
        listener.name = platform::kRendererRecreatedEvent;
        listener.priority = -1;
        listener.onEvent = [this]() { Rebuild(); };
        host->Dispatcher().AddCustomListener(std::move(listener));
        listeningHost = host;
    }
    initGLProgramState(file);
}

GameEffect::~GameEffect() {
    // a host that has gone took its listeners with it
    if (listeningHost && platform::Host::Current() == listeningHost)
        listeningHost->Dispatcher().RemoveListenersFor(this);
}

void GameEffect::Report(const std::string& why) {
    // one line: the compiler's log lines joined
    error.clear();
    for (char c : why) {
        if (c == '\n' || c == '\r') {
            if (!error.empty() && error.back() != ' ') error += "; ";
        } else {
            error += c;
        }
    }
    while (!error.empty() && (error.back() == ' ' || error.back() == ';')) error.pop_back();
    std::fprintf(stderr, "shader effect %s: %s; drawing with the default program\n", shaderFile.c_str(), error.c_str());
}

bool GameEffect::initGLProgramState(const std::string& file) {
    shaderFile = file;
    built = false;
    std::unique_ptr<char[]> text(GameLoader::ReadFullContentOfFile(file));
    if (!text) {
        program.reset();
        Report("the file is missing or unreadable");
        return false;
    }
    fragmentSource = text.get();
    std::string why;
    program = platform::ShaderProgram::Create(fragmentSource, &why);
    if (!program) {
        Report("the shader does not build: " + (why.empty() ? std::string("no log") : why));
        return false;
    }
    built = true;
    error.clear();
    return true;
}

void GameEffect::setUniformVec2(const std::string& name, float x, float y) {
    if (program) program->SetUniform(name, x, y);
}

void GameEffect::setUniformFloat(const std::string& name, float value) {
    if (program) program->SetUniform(name, value);
}

bool GameEffect::Rebuild() {
    if (!program) return false;  // never built: the text did not compile or was not there
    std::string why;
    built = program->Rebuild(&why);
    if (!built) {
        Report("the shader does not build again: " + (why.empty() ? std::string("no log") : why));
        return false;
    }
    error.clear();
    return true;
}
