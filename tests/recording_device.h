#pragma once

#include "sound/media_device.h"
#include "sound/media_error.h"

#include <memory>
#include <string>
#include <vector>

// A media device that plays nothing and writes down every command sent to the media
// control. A piece opens when its file name is not listed as missing, and sounds for a set
// number of status queries after each start.
class RecordingDevice : public sound::MediaDevice {
  public:
    std::vector<std::string> log;
    std::vector<std::string> missing;
    int polls_per_piece = 1;
    double length_seconds = -1;

    sound::OpenedPiece open(const std::string& path) override {
        for (const std::string& m : missing)
            if (path.find(m) != std::string::npos) return {nullptr, sound::MEDIA_UNREADABLE_FILE};
        return {std::make_unique<Piece>(*this)};
    }
    void play_wave(const std::string&, unsigned) override {}
    void log_command(std::string_view command, int) override { log.emplace_back(command); }

  private:
    class Piece : public sound::MediaPiece {
      public:
        explicit Piece(RecordingDevice& device) : device_(device) {}

        bool start(bool) override {
            polls_left_ = device_.polls_per_piece;
            return true;
        }
        void pause() override {}
        void resume(bool) override {}
        void rewind() override {}
        bool sounding() const override {
            if (polls_left_ == 0) return false;
            --polls_left_;
            return true;
        }
        double length_seconds() const override { return device_.length_seconds; }

      private:
        RecordingDevice& device_;
        mutable int polls_left_ = 0; // counted down by the status queries
    };
};
