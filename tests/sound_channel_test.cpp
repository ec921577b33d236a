/*
 * Drives the background-music channel through sound_ctl and checks what reaches a recording
 * device. The tests set shared globals such as bgm_loop and app_path, send commands in order, and
 * mostly compare device.log or device.calls with an exact sequence. A piece's end shows up at a
 * SND_POLL, which asks for the status and then either clears bgm_playing or starts the piece
 * again. Two tests call wait_for_piece_end instead and measure the elapsed time with
 * platform::now_ms.
 */
#include "game_fixture.h"

#include "sound/sound_channel.h"

using namespace lanzette;

using SoundChannel = GameTest;

TEST_F(SoundChannel, OpenPlayStopAndPollSendTheirCommandsInOrder) {
    sound_ctl(SND_STOP, "");
    EXPECT_TRUE(device.log.empty()); // nothing open: only the poll timer stops
    EXPECT_FALSE(music_timer.enabled());
    sound_ctl(SND_POLL, "");
    EXPECT_TRUE(device.log.empty());
    EXPECT_FALSE(bgm_playing);

    // Without looping, the second poll finds the end and clears bgm_playing. bgm_open stays set
    // until the stop, so "stop" and "close" still go out for a piece that has already ended.
    bgm_loop = false;
    sound_ctl(SND_OPEN_PLAY, "zannen.mid");
    EXPECT_TRUE(bgm_open);
    EXPECT_TRUE(bgm_playing);
    EXPECT_TRUE(music_timer.enabled());
    sound_ctl(SND_POLL, "");
    EXPECT_TRUE(bgm_playing);
    sound_ctl(SND_POLL, "");
    EXPECT_FALSE(bgm_playing);
    sound_ctl(SND_POLL, ""); // it keeps finding the piece ended
    sound_ctl(SND_STOP, "");
    EXPECT_FALSE(bgm_open);
    std::vector<std::string> expected = {
        "open /game/sound/zannen.mid alias bgm",
        "play bgm notify",
        "status bgm mode",
        "status bgm mode",
        "status bgm mode",
        "stop bgm",
        "close bgm",
    };
    EXPECT_EQ(device.log, expected);
}

TEST_F(SoundChannel, ALoopingPieceStartsAgainWithinOnePoll) {
    bgm_loop = true;
    sound_ctl(SND_OPEN_PLAY, "junbi.mid");
    sound_ctl(SND_POLL, "");
    sound_ctl(SND_POLL, "");
    EXPECT_TRUE(bgm_playing);
    // By now the log holds six commands (open, play, status, status, seek, play), so stepping back
    // three stays in range. The restart belongs to the same poll that found the end.
    std::vector<std::string> tail(device.log.end() - 3, device.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"status bgm mode", "seek bgm to start",
                                              "play bgm notify"}));
}

TEST_F(SoundChannel, AFailedOpenOrPlayLeavesTheAliasClosedAndTheWaitEndsAtOnce) {
    device.missing = {"nothing.mid"};
    sound_ctl(SND_OPEN_PLAY, "nothing.mid");
    EXPECT_FALSE(bgm_open);
    EXPECT_FALSE(bgm_playing);
    EXPECT_TRUE(music_timer.enabled());
    double before = platform::now_ms();
    wait_for_piece_end();
    // Exact equality: with no piece playing, the wait must return before any time passes.
    EXPECT_EQ(platform::now_ms(), before);
}

TEST_F(SoundChannel, AWaitOnAStatusThatNeverEndsGivesUpAfterTenSeconds) {
    // Far more polls than the wait can make, so only the time limit ends it, between 9940 and
    // 10060 ms.
    device.polls_per_piece = 1000000;
    bgm_loop = false;
    sound_ctl(SND_OPEN_PLAY, "WAVE24.wav");
    double before = platform::now_ms();
    wait_for_piece_end();
    EXPECT_GE(platform::now_ms() - before, 10000 - 60);
    EXPECT_LE(platform::now_ms() - before, 10000 + 60);
}

TEST_F(SoundChannel, APathWithSpacesIsSentUnquotedAndTheWavePlayerModesUseTheirOwnPaths) {
    app_path = "/home/a player/games/";
    sound_ctl(SND_OPEN_PLAY, "osouji.mid");
    sound_ctl(SND_WAV_ASYNC, "WAVE21.wav");
    sound_ctl(SND_WAV_SYNC, "x.wav");
    // An unknown command sends nothing: of the four expected entries, two come from SND_OPEN_PLAY
    // and one from each wave command.
    sound_ctl(9, "x.wav");
    std::vector<std::string> expected = {
        "open /home/a player/games/sound/osouji.mid alias bgm",
        "play bgm notify",
        "wave /home/a player/games/sound/WAVE21.wav 3",
        "wave /home/a player/games/x.wav 2",
    };
    EXPECT_EQ(device.log, expected);
}

TEST_F(SoundChannel, EachPlayCarriesTheChannelsLoopFlagToThePiece) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        // Both passes share one device, so the first pass's calls must go before the second is
        // compared.
        device.calls.clear();
        bgm_loop = loop;
        sound_ctl(SND_OPEN_PLAY, "junbi.mid");
        sound_ctl(SND_POLL, "");
        sound_ctl(SND_POLL, ""); // finds the end: a looping piece starts over
        sound_ctl(SND_STOP, "");
        const std::vector<std::string> looping = {"open /game/sound/junbi.mid",
                                                  "start looping",
                                                  "rewind",
                                                  "start looping",
                                                  "pause",
                                                  "close"};
        const std::vector<std::string> once = {"open /game/sound/junbi.mid", "start once", "pause",
                                               "close"};
        EXPECT_EQ(device.calls, loop ? looping : once);
    }
}
