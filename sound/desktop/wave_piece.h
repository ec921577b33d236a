#pragma once

#include <SDL_mixer.h>

#include <memory>

#include "seam/media_device.h"

namespace sound {

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

// A wave file on the alias, played on its own mixer channel; freeing the chunk silences it.
class WavePiece : public MediaPiece {
  public:
    explicit WavePiece(ChunkPtr chunk) : chunk_(std::move(chunk)) {}

    bool start(bool loop) override;
    void pause() override;
    void resume(bool loop) override;
    void rewind() override;
    bool sounding() const override;
    double length_seconds() const override;

  private:
    ChunkPtr chunk_;
};

} // namespace sound
