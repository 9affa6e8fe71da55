#pragma once
// Frames of a fight stage drawn through its graphic (the headless GL backend) into an
// offscreen picture over a plain sky and ground, the kept ones collected in a picture
// strip: for looking at fighters, items and effects by eye, and for counting pixels of a
// colour. The film draws with the stage's camera as it stands. Main thread only; the stage
// outlives the film.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <box2d/b2_math.h>

#include "shell/GameCustomImage.h"
#include "tests/support/PictureStrip.h"

class FightStage;
class GameGraphic;
class GameImage;

class StageFilm {
public:
    // Frames of width x height pixels (the stage's host should be as large), in rows of
    // `columns`.
    StageFilm(FightStage& stage, int width, int height, int columns = 4);
    ~StageFilm();

    // Draws one frame: sky, the ground below groundY with a strip of grass on top, then what
    // draw draws; runs the renderer; keeps the frame when asked.
    void Frame(const std::function<void(GameGraphic*)>& draw, bool keep, float groundY = 0);
    // Pixels of kept frame i that pass the test (given the 4 bytes of each pixel).
    int Count(size_t frame, const std::function<bool(const std::uint8_t*)>& test) const;
    // The same within a box of half size (hw, hh) world units around a world point, mapped
    // with the stage's camera as it stands now (keep the camera still since the frame).
    int CountAround(size_t frame, b2Vec2 centre, float hw, float hh,
                    const std::function<bool(const std::uint8_t*)>& test) const;
    size_t Kept() const { return strip.Count(); }
    // Writes the kept frames to tests/frames/<name>.png under the build tree.
    bool Write(const std::string& name) const { return strip.Write(PictureStrip::FramePath(name)); }

    PictureStrip strip;

private:
    FightStage& stage_;
    int w_, h_;
    GameCustomImage shot_;
    std::unique_ptr<GameImage> plain_;
};
