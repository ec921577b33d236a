/*
 * Tests the control that turns text commands for a piece of music, and requests to play a wave,
 * into calls on a sound device. A recording device stands in for real sound: it notes the calls it
 * gets and the log lines, and can be told to fail. The tests send commands and compare three
 * things: the result code, the reply text and the exact order of calls. The last test goes through
 * the global control instead, which set_media_device replaces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_device.h"
#include "sound/media_control.h"
#include "sound/media_error.h"

namespace {

using namespace sound;

struct Step {
    const char* command;
    // Is handed over with the command, since the command text itself has no word for looping.
    bool loop;
    int result;
    const char* reply; // what a status query answers; nothing for the other commands
};

// The steps share one control and one device, so a step's result depends on those before it.
struct ControlCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> calls; // what the control asked of the device, in order
    bool start_fails = false;
};

// The path has a space in it, so the control must take all that stands between "open " and the
// alias as the file name.
constexpr const char* OPEN_A = "open /g/a b.mid alias bgm";
constexpr const char* OPEN_B = "open /g/b.wav alias bgm";
constexpr const char* PLAY = "play bgm notify";
constexpr const char* STATUS = "status bgm mode";
constexpr const char* STOP = "stop bgm";
constexpr const char* CLOSE = "close bgm";
constexpr const char* SEEK = "seek bgm to start";

TEST(MediaControl, KeepsWhereThePieceStandsAndAsksTheDeviceOnlyWhatApplies) {
    // In the first case the second stop and the play during playing succeed but cause no call. A
    // play after a stop resumes, while a play after a seek starts anew, and the loop flag of that
    // play decides between "once" and "looping". Commands must match exactly: one trailing space
    // makes the status command unknown. A failed start still reaches the device, but leaves the
    // piece stopped.
    const ControlCase cases[] = {
        {"played, paused, resumed, rewound, played again and closed",
         {{OPEN_A, false, 0, ""},
          {STATUS, false, 0, "stopped"},
          {PLAY, true, 0, ""},
          {STATUS, false, 0, "playing"},
          {STOP, false, 0, ""},
          {STATUS, false, 0, "stopped"},
          {STOP, false, 0, ""},
          {PLAY, false, 0, ""},
          {PLAY, true, 0, ""},
          {SEEK, false, 0, ""},
          {PLAY, true, 0, ""},
          {CLOSE, false, 0, ""},
          {STATUS, false, MEDIA_NOT_OPEN, ""}},
         {"open /g/a b.mid", "start looping", "pause", "resume once", "rewind", "start looping",
          "close"}},
        {"a close forgets where the piece stood: the next one starts at its start",
         {{OPEN_A, false, 0, ""},
          {PLAY, false, 0, ""},
          {STOP, false, 0, ""},
          {CLOSE, false, 0, ""},
          {OPEN_B, false, 0, ""},
          {PLAY, false, 0, ""}},
         {"open /g/a b.mid", "start once", "pause", "close", "open /g/b.wav", "start once"}},
        {"a seek while paused brings the piece back to its start",
         {{OPEN_A, false, 0, ""},
          {PLAY, true, 0, ""},
          {STOP, false, 0, ""},
          {SEEK, false, 0, ""},
          {STATUS, false, 0, "stopped"},
          {PLAY, true, 0, ""}},
         {"open /g/a b.mid", "start looping", "pause", "rewind", "start looping"}},
        {"nothing open, and texts that are not commands: nothing reaches the device",
         {{PLAY, false, MEDIA_NOT_OPEN, ""},
          {STATUS, false, MEDIA_NOT_OPEN, ""},
          {STOP, false, MEDIA_NOT_OPEN, ""},
          {CLOSE, false, MEDIA_NOT_OPEN, ""},
          {SEEK, false, MEDIA_NOT_OPEN, ""},
          {"play bgm", false, MEDIA_UNKNOWN_COMMAND, ""},
          {"open /g/a.mid alias music", false, MEDIA_UNKNOWN_COMMAND, ""},
          {"status bgm mode ", false, MEDIA_UNKNOWN_COMMAND, ""}},
         {}},
        {"the device's error for a file it cannot open; a second open while one is open",
         {{"open /g/missing.mid alias bgm", false, MEDIA_UNREADABLE_FILE, ""},
          {STATUS, false, MEDIA_NOT_OPEN, ""},
          {OPEN_A, false, 0, ""},
          {OPEN_B, false, MEDIA_ALIAS_IN_USE, ""},
          {STATUS, false, 0, "stopped"},
          {"play bgm", false, MEDIA_UNKNOWN_COMMAND, ""},
          {STATUS, false, 0, "stopped"}},
         {"open /g/missing.mid", "open /g/a b.mid"}},
        {"a piece that cannot start stays at its start",
         {{OPEN_A, false, 0, ""},
          {PLAY, false, MEDIA_PLAY_FAILED, ""},
          {STATUS, false, 0, "stopped"},
          {PLAY, true, MEDIA_PLAY_FAILED, ""},
          {CLOSE, false, 0, ""}},
         {"open /g/a b.mid", "start once", "start looping", "close"},
         true},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDevice device;
        // Makes the opening of /g/missing.mid fail; the other cases name no such file.
        device.missing = {"missing"};
        device.start_fails = c.start_fails;
        MediaControl control(device);
        for (const Step& step : c.steps) {
            // The dots show what was written. "playing" and "stopped" both have seven letters, so
            // the first seven are compared, and after any step with no expected reply all ten dots
            // must still stand.
            std::string reply(10, '.');
            EXPECT_EQ(control.send_string(step.command, &reply, 80, step.loop), step.result)
                << step.command;
            if (*step.reply)
                EXPECT_EQ(reply.substr(0, 7), step.reply) << step.command;
            else
                EXPECT_EQ(reply, "..........") << step.command;
        }
        // Compares the whole list, so a superfluous call fails the test as much as a missing one.
        EXPECT_EQ(device.calls, c.calls);
    }
}

TEST(MediaControl, AStatusWritesAsMuchOfTheModeAsTheReplyTakes) {
    RecordingDevice device;
    device.polls_per_piece = 3;
    MediaControl control(device);
    // Commands other than a status need no reply buffer, so null and 0 will do.
    ASSERT_EQ(control.send_string(OPEN_A, nullptr, 0, false), 0);
    ASSERT_EQ(control.send_string(PLAY, nullptr, 0, false), 0);
    // The length limits what is written: 4 lets "play" through and 0 nothing. With 80 the seven
    // letters are written and the eighth character stays, so no terminator is added and the text
    // is not resized.
    const std::pair<int, std::string> cases[] = {
        {4, "play----"}, {0, "--------"}, {80, "playing-"}};
    for (const auto& [length, written] : cases) {
        std::string reply(8, '-');
        EXPECT_EQ(control.send_string(STATUS, &reply, length, false), 0);
        EXPECT_EQ(reply, written) << length;
    }
    // A status without a buffer still succeeds; there is just nowhere to write the mode.
    EXPECT_EQ(control.send_string(STATUS, nullptr, 80, false), 0);
}

// Writes what it is told to log into the calls, so that the two can be read in one order.
class LogInCallsDevice : public RecordingDevice {
  public:
    // Calls the base first, so that the plain log is kept as well; the arrow and the result tell a
    // log entry from a device call in the shared list.
    void log_command(std::string_view command, int result) override {
        RecordingDevice::log_command(command, result);
        calls.push_back(std::string(command) + " -> " + std::to_string(result));
    }
};

TEST(MediaControl, LogsEachCommandOnceRunAndEachWaveBeforeItSounds) {
    LogInCallsDevice device;
    MediaControl control(device);
    control.send_string(STOP, nullptr, 0, false);
    control.send_string(OPEN_A, nullptr, 0, false);
    control.play_sound("/g/sound/WAVE21.wav", SND_ASYNC | SND_NODEFAULT);
    control.send_string(PLAY, nullptr, 0, true);
    control.play_sound("/g/x.wav", SND_NODEFAULT);
    // For a command the device call comes first and the log line after it, as the result is known
    // only then. A wave is logged before its call. The stop with nothing open has no device call
    // but is logged with its error, 2. The number after a wave is its flags: 3 is SND_ASYNC with
    // SND_NODEFAULT, 2 is SND_NODEFAULT alone.
    const std::vector<std::string> expected = {
        "stop bgm -> 2",
        "open /g/a b.mid",
        "open /g/a b.mid alias bgm -> 0",
        "wave /g/sound/WAVE21.wav 3 -> 0",
        "wave /g/sound/WAVE21.wav 3",
        "start looping",
        "play bgm notify -> 0",
        "wave /g/x.wav 2 -> 0",
        "wave /g/x.wav 2",
    };
    EXPECT_EQ(device.calls, expected);
    EXPECT_EQ(device.log, (std::vector<std::string>{STOP, OPEN_A, "wave /g/sound/WAVE21.wav 3",
                                                    PLAY, "wave /g/x.wav 2"}));
}

TEST(MediaControl, ThePieceLengthIsThatOfThePieceOpen) {
    RecordingDevice device;
    device.length_seconds = 2.5;
    MediaControl control(device);
    // -1 means that no piece is open, both before the first open and after a close; the device's
    // 2.5 must not show through then.
    EXPECT_EQ(control.piece_length_seconds(), -1);
    control.send_string(OPEN_A, nullptr, 0, false);
    EXPECT_EQ(control.piece_length_seconds(), 2.5);
    control.send_string(CLOSE, nullptr, 0, false);
    EXPECT_EQ(control.piece_length_seconds(), -1);
}

TEST(MediaControl, AnInstalledDeviceGetsAControlOfItsOwnAndTheLastOneClosesItsPiece) {
    RecordingDevice first, second;
    set_media_device(&first);
    EXPECT_EQ(media_control().send_string(OPEN_A, nullptr, 0, false), 0);
    // Replacing the device closes the piece still open on the old one. The new control starts with
    // nothing open, so a status sent to it fails although the first device had a piece.
    set_media_device(&second);
    EXPECT_EQ(first.calls, (std::vector<std::string>{"open /g/a b.mid", "close"}));
    EXPECT_EQ(media_control().send_string(STATUS, nullptr, 0, false), MEDIA_NOT_OPEN);
    EXPECT_EQ(media_control().send_string(OPEN_B, nullptr, 0, false), 0);
    // The devices are local to this test, so the global control must let go of the second before
    // it is destroyed. This also closes its piece.
    set_media_device(nullptr);
    EXPECT_EQ(second.calls, (std::vector<std::string>{"open /g/b.wav", "close"}));
    // The close made by the exchange of devices reaches the device but is not logged, as nobody
    // sent it as a command.
    EXPECT_EQ(first.log, (std::vector<std::string>{OPEN_A}));
}

} // namespace
