// The Windows media device's pieces, apart from the system's media control: they keep their
// time on the game's clock and tell a voice where to sound, which here writes down what it
// was told.
#include "sound/windows/clocked_piece.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "sound/media_control.h"
#include "sound/mute.h"

namespace {

using sound::ClockedPiece;

class RecordingVoice : public sound::PieceVoice {
  public:
    // A start may take the device a while, as a MIDI port opened does.
    RecordingVoice(std::vector<std::string>& calls, double start_ms = 0)
        : calls_(calls), start_ms_(start_ms) {}

    void play_from(double place_ms) override {
        calls_.push_back("play from " + std::to_string(static_cast<long long>(place_ms)));
        platform::advance_simulated_time(platform::now_ms() + start_ms_);
    }
    void pause() override { calls_.push_back("pause"); }
    void seek_to_start() override { calls_.push_back("seek to start"); }
    void stop() override { calls_.push_back("stop"); }

  private:
    std::vector<std::string>& calls_;
    double start_ms_;
};

class ClockedPieceTest : public ::testing::Test {
  protected:
    std::vector<std::string> calls;

    void SetUp() override {
        platform::set_simulated_time(true);
        restart();
    }
    void TearDown() override {
        sound::set_muted(false);
        platform::set_simulated_time(false);
    }

    std::unique_ptr<ClockedPiece> piece(double length_ms) {
        return std::make_unique<ClockedPiece>(std::make_unique<RecordingVoice>(calls), length_ms);
    }
    // A case of its own: heard, and its clock at 0.
    void restart() {
        sound::set_muted(false);
        calls.clear();
        base_ = platform::now_ms();
    }
    // Milliseconds since the case began.
    void at(double ms) { platform::advance_simulated_time(base_ + ms); }

    // What the sound channel does with a piece of 1 s: played, paused at 0.6 s for a while,
    // resumed, polled across its end, rewound and played again; what the polls answered.
    std::vector<bool> play_through(ClockedPiece& piece) {
        std::vector<bool> answers;
        at(0);
        piece.start(false);
        at(500);
        answers.push_back(piece.sounding());
        at(600);
        piece.pause();
        at(5000);
        piece.resume(false);
        at(5399);
        answers.push_back(piece.sounding());
        at(5400);
        answers.push_back(piece.sounding());
        piece.rewind();
        at(6000);
        piece.start(true);
        at(6999);
        answers.push_back(piece.sounding());
        at(7000);
        answers.push_back(piece.sounding());
        return answers;
    }

  private:
    double base_ = 0;
};

TEST_F(ClockedPieceTest, EndsOnItsOwnTimeWhetherHeardOrNotAndIsVoicedOnlyWhenHeard) {
    struct Case {
        bool muted;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {false, {"play from 0", "pause", "play from 600", "seek to start", "play from 0"}},
        {true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.muted ? "muted" : "heard");
        restart();
        sound::set_muted(c.muted);
        std::unique_ptr<ClockedPiece> p = piece(1000);
        EXPECT_DOUBLE_EQ(p->length_seconds(), 1.0);
        EXPECT_EQ(play_through(*p), (std::vector<bool>{true, true, false, true, false}));
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(ClockedPieceTest, CountsItsTimeFromWhereTheVoiceBegan) {
    // A device that takes 100 ms to start, at the start or at the unmute: the piece of 1 s
    // sounds to its end, which comes 100 ms later than by the clock alone.
    struct Case {
        const char* name;
        double unmute_ms; // muted until then; 0: heard from the start
        double end_ms;
    };
    const Case cases[] = {{"heard", 0, 1100}, {"unmuted at 0.5 s", 500, 1100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        sound::set_muted(c.unmute_ms > 0);
        ClockedPiece p(std::make_unique<RecordingVoice>(calls, 100), 1000);
        at(0);
        p.start(false);
        if (c.unmute_ms > 0) {
            at(c.unmute_ms);
            sound::set_muted(false);
            EXPECT_TRUE(p.sounding());
        }
        at(c.end_ms - 1);
        EXPECT_TRUE(p.sounding());
        at(c.end_ms);
        EXPECT_FALSE(p.sounding());
    }
}

// A mute pressed or lifted between the sound channel's calls, each step at its time.
struct Step {
    double at_ms;
    enum { start, pause, resume, rewind, poll, mute, unmute } what;
    bool sounding = false; // what a poll answers
};

struct MuteCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> calls;
};

TEST_F(ClockedPieceTest, FollowsTheMuteAtTheNextCallAndSoundsOnFromWhereThePieceStands) {
    const MuteCase cases[] = {
        {"muted while sounding, unmuted before its end",
         {{0, Step::start},
          {1000, Step::mute},
          {1000, Step::poll, true},
          {2500, Step::unmute},
          {2500, Step::poll, true},
          {3999, Step::poll, true},
          {4000, Step::poll, false}},
         {"play from 0", "stop", "play from 2500"}},
        {"started muted, unmuted after its end: nothing left to sound",
         {{0, Step::mute}, {0, Step::start}, {4100, Step::unmute}, {4100, Step::poll, false}},
         {}},
        {"paused muted, resumed once unmuted: sounds from where it was paused",
         {{0, Step::mute},
          {0, Step::start},
          {300, Step::pause},
          {1000, Step::unmute},
          {2000, Step::resume},
          {2000, Step::poll, true},
          {5699, Step::poll, true},
          {5700, Step::poll, false}},
         {"play from 300"}},
        {"paused heard, muted, resumed muted, unmuted",
         {{0, Step::start},
          {300, Step::pause},
          {400, Step::mute},
          {2000, Step::resume},
          {2200, Step::unmute},
          {2200, Step::poll, true}},
         {"play from 0", "pause", "stop", "play from 500"}},
        {"rewound and started again while muted: silent, and heard from the new round's place",
         {{0, Step::start},
          {4000, Step::mute},
          {4000, Step::poll, false},
          {4000, Step::rewind},
          {4100, Step::start},
          {4200, Step::unmute},
          {4200, Step::poll, true}},
         {"play from 0", "stop", "play from 100"}},
    };
    for (const MuteCase& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        std::unique_ptr<ClockedPiece> p = piece(4000);
        for (const Step& step : c.steps) {
            at(step.at_ms);
            switch (step.what) {
            case Step::start:
                EXPECT_TRUE(p->start(false));
                break;
            case Step::pause:
                p->pause();
                break;
            case Step::resume:
                p->resume(false);
                break;
            case Step::rewind:
                p->rewind();
                break;
            case Step::poll:
                EXPECT_EQ(p->sounding(), step.sounding) << "at " << step.at_ms;
                break;
            case Step::mute:
            case Step::unmute:
                sound::set_muted(step.what == Step::mute);
                break;
            }
        }
        EXPECT_EQ(calls, c.calls);
    }
}

// The media control over a device of clocked pieces, as the sound channel drives it: a looping
// piece of 1 s polled every 50 ms and started over when found stopped. Its rounds begin at
// the same times heard, muted or muted for a while.
class ClockedDevice : public sound::MediaDevice {
  public:
    explicit ClockedDevice(std::vector<std::string>& calls) : calls_(calls) {}
    sound::OpenedPiece open(const std::string&) override {
        return {std::make_unique<ClockedPiece>(std::make_unique<RecordingVoice>(calls_), 1000)};
    }
    void play_wave(const std::string&, unsigned) override {}

  private:
    std::vector<std::string>& calls_;
};

TEST_F(ClockedPieceTest, LoopsOnTheSameTicksMutedOrHeard) {
    struct Case {
        const char* name;
        double mute_from_ms, mute_until_ms;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"heard",
         -1,
         -1,
         {"play from 0", "seek to start", "play from 0", "seek to start", "play from 0"}},
        {"muted", 0, 1e9, {}},
        {"muted from 1.2 s to 1.7 s",
         1200,
         1700,
         {"play from 0", "seek to start", "play from 0", "stop", "play from 700", "seek to start",
          "play from 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        ClockedDevice device(calls);
        sound::MediaControl control(device);
        ASSERT_EQ(control.send_string("open /g/a.mid alias bgm", nullptr, 0, true), 0);
        std::vector<double> rounds;
        for (int ms = 0; ms <= 2500; ms += 50) {
            at(ms);
            sound::set_muted(ms >= c.mute_from_ms && ms < c.mute_until_ms);
            if (ms == 0) {
                control.send_string("play bgm notify", nullptr, 0, true);
                rounds.push_back(ms);
                continue;
            }
            std::string reply(80, ' ');
            control.send_string("status bgm mode", &reply, 80, true);
            if (reply.compare(0, 7, "playing") != 0) {
                control.send_string("seek bgm to start", nullptr, 0, true);
                control.send_string("play bgm notify", nullptr, 0, true);
                rounds.push_back(ms);
            }
        }
        EXPECT_EQ(rounds, (std::vector<double>{0, 1000, 2000}));
        EXPECT_EQ(calls, c.calls);
    }
}

} // namespace
