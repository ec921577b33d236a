#pragma once

namespace sound {

// A piece open on the alias. The device keeps track of where the piece stands;
// the piece only makes it sound.
class Piece {
  public:
    virtual ~Piece() = default;
    // Sounds from the beginning; false when it cannot.
    virtual bool start() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Silences it, ready for the next start.
    virtual void rewind() = 0;
    // Whether a started piece has not yet passed its end.
    virtual bool sounding() const = 0;
    virtual double length_seconds() const = 0;
};

} // namespace sound
