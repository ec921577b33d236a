#pragma once

#include "seam/media_device.h"
#include "sound/media_error.h"

#include <memory>
#include <string>
#include <vector>

// A media device that plays nothing and writes down every command sent to the media
// control (log) and what the control asked of it (calls). A piece opens when its file name
// is not listed as missing, and sounds for a set number of status queries after each start.
class RecordingDevice : public sound::MediaDevice {
  public:
    std::vector<std::string> log;
    std::vector<std::string> calls;
    std::vector<std::string> missing;
    int polls_per_piece = 1;
    double length_seconds = -1;
    bool start_fails = false;

    sound::OpenedPiece open(const std::string& path) override {
        calls.push_back("open " + path);
        for (const std::string& m : missing)
            if (path.find(m) != std::string::npos) return {nullptr, sound::MEDIA_UNREADABLE_FILE};
        return {std::make_unique<Piece>(*this)};
    }
    void play_wave(const std::string& path, unsigned flags) override {
        calls.push_back("wave " + path + " " + std::to_string(flags));
    }
    void log_command(std::string_view command, int) override { log.emplace_back(command); }

  private:
    class Piece : public sound::MediaPiece {
      public:
        explicit Piece(RecordingDevice& device) : device_(device) {}
        ~Piece() override { device_.calls.push_back("close"); }

        bool start(bool loop) override {
            device_.calls.push_back(loop ? "start looping" : "start once");
            polls_left_ = device_.polls_per_piece;
            return !device_.start_fails;
        }
        void pause() override { device_.calls.push_back("pause"); }
        void resume(bool loop) override {
            device_.calls.push_back(loop ? "resume looping" : "resume once");
        }
        void rewind() override { device_.calls.push_back("rewind"); }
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
