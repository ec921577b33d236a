#pragma once

#include "sound/media_device.h"

#include <string>
#include <vector>

// A media device that writes down every command and plays nothing. A piece opens when
// its file name is not listed as missing, and reports "playing" for a set number of polls.
class RecordingDevice : public sound::MediaDevice {
  public:
    std::vector<std::string> log;
    std::vector<std::string> missing;
    int polls_per_piece = 1;
    double length_seconds = -1;

    int send_string(std::string_view command, std::string* reply, int) override {
        log.emplace_back(command);
        std::string c(command);
        if (c.rfind("open ", 0) == 0) {
            for (const std::string& m : missing)
                if (c.find(m) != std::string::npos) return 275;
            open_ = true;
            return 0;
        }
        if (!open_) return 263;
        if (c == "play bgm notify") {
            polls_left_ = polls_per_piece;
            return 0;
        }
        if (c == "status bgm mode" && reply) {
            *reply = polls_left_ > 0 ? "playing" : "stopped";
            if (polls_left_ > 0) --polls_left_;
            return 0;
        }
        return 0;
    }
    void execute(std::string_view command) override {
        log.emplace_back(command);
        if (command == "close bgm") open_ = false;
        if (command == "play bgm notify") polls_left_ = polls_per_piece;
    }
    void play_sound(std::string_view path, unsigned flags) override {
        log.push_back("wave " + std::string(path) + " " + std::to_string(flags));
    }

    double piece_length_seconds() const override { return length_seconds; }

  private:
    bool open_ = false;
    int polls_left_ = 0;
};
