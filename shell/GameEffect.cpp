#include "shell/GameEffect.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/EventDispatcher.h"
#include "platform/Host.h"
#include "platform/RenderTarget.h"
#include "platform/ShaderProgram.h"
#include "shell/GameCustomImage.h"
#include "shell/GameGraphic.h"
#include "shell/GameLoader.h"

namespace {

// The n of a line "#define SOURCE_WIDTH n" in the shader; 0 without one.
int SourceWidthOf(const std::string& source) {
    const char* const key = "#define SOURCE_WIDTH";
    const std::size_t at = source.find(key);
    if (at == std::string::npos) return 0;
    const long n = std::strtol(source.c_str() + at + std::char_traits<char>::length(key), nullptr, 10);
    return n > 0 && n < 1 << 14 ? static_cast<int>(n) : 0;
}

}  // namespace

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
    sourceWidth = SourceWidthOf(fragmentSource);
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

bool GameEffect::MakeCopies(int width, int height) {
    int w = width, h = height;
    std::size_t n = 0;
    for (; w > sourceWidth && w > 1 && h > 1; ++n) {
        w = (w + 1) / 2;
        h = (h + 1) / 2;
        const bool fits = n < copies.size() && copies[n]->IsUsable() && copies[n]->renderTexture &&
                          copies[n]->renderTexture->Width() == w && copies[n]->renderTexture->Height() == h;
        if (fits) continue;
        if (n < copies.size())
            copies[n] = std::make_unique<GameCustomImage>(w, h);
        else
            copies.push_back(std::make_unique<GameCustomImage>(w, h));
        if (!copies[n]->IsUsable()) {
            copies.clear();
            return false;
        }
    }
    copies.resize(n);
    return n > 0;
}

void GameEffect::DrawThrough(GameGraphic* graphic, GameCustomImage* picture, b2Vec2 at, float width, float height) {
    if (!graphic || !picture) return;
    const bool shrunk = sourceWidth > 0 && GetProgram() && picture->renderTexture &&
                        MakeCopies(picture->renderTexture->Width(), picture->renderTexture->Height());
    if (!shrunk) {
        graphic->SetDrawEffect(this);
        graphic->Draw(picture, at, width, height);
        graphic->SetDrawEffect(nullptr);
        return;
    }
    graphic->SetDrawEffect(nullptr);
    graphic->BackupColor();
    graphic->SetColor(1, 1, 1, 1);
    // An image drawn into target filling it: in the target's corner of a box the picture's
    // size, at the target's share of it.
    const float pw = static_cast<float>(picture->renderTexture->Width());
    const float ph = static_cast<float>(picture->renderTexture->Height());
    auto into = [&](GameCustomImage* target, GameCustomImage* image) {
        const float kx = static_cast<float>(target->renderTexture->Width()) / pw;
        const float ky = static_cast<float>(target->renderTexture->Height()) / ph;
        graphic->PushTargetDraw(target);
        graphic->Draw(image, b2Vec2(at.x - width * (1 - kx) / 2, at.y - height * (1 - ky) / 2), width * kx,
                      height * ky);
        graphic->PopTargetDraw();
    };
    // Sampled half way between pixels, every pixel of a copy is the mean of four of the
    // one before.
    GameCustomImage* from = picture;
    for (const auto& copy : copies) {
        into(copy.get(), from);
        from = copy.get();
    }
    // The effect runs on few pixels: from the smallest copy into the one before it (twice
    // its size, no longer needed), which is then stretched over the sharp picture.
    GameCustomImage* out = copies.size() > 1 ? copies[copies.size() - 2].get() : nullptr;
    if (out) {
        graphic->SetDrawEffect(this);
        into(out, from);
        graphic->SetDrawEffect(nullptr);
    }
    graphic->Draw(picture, at, width, height);
    if (!out) graphic->SetDrawEffect(this);
    graphic->Draw(out ? out : from, at, width, height);
    graphic->SetDrawEffect(nullptr);
    graphic->RestoreColor();
}
