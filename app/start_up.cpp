/*
 * Brings the game from nothing to its title screen in a fixed order, with hooks where one kind of
 * start differs from another. start_game sets the shared state, runs prepare, lays out the window,
 * runs stages, then prepares the tiles and shows the title. Main supplies the hooks of the real
 * program: instance check, parts check, sound, speed measurement and the choice of stage file.
 */
#include "app/start_up.h"

#include "app/data_folder.h"
#include "app/game_parts.h"
#include "screens/input_routing.h"
#include "screens/screen_flow.h"
#include "seam/game_controllers.h"
#include "seam/program.h"
#include "seam/sound_output.h"
#include "sound/sound_channel.h"
#include "stage/board.h"
#include "stage/load_stages.h"
#include "state/game_state.h"
#include "text/message_caption.h"
#include "ui/game_layout.h"
#include "ui/wait_window.h"

namespace lanzette {

void fill_sound_names() {
    // The index is the stage number, 1 to 6; entry 0 is not written.
    stage_bgm[1] = "osouji.mid";
    stage_bgm[2] = "sagittarius.mid";
    stage_bgm[3] = "Ss1___03.mid";
    stage_bgm[4] = "Sn3___13.mid";
    stage_bgm[5] = "Sb_bg_04.mid";
    stage_bgm[6] = "wish-a.mid";
    bgm_title = "junbi.mid";
    bgm_ending = "クリスマスなんて嫌いだ.mid";
    bgm_gameover = "zannen.mid";
    se_crash = "WAVE24.wav";
    se_slide = "WAVE21.wav";
    bgm_clear = "fanfare1.mid";
}

void start_game(const GameStart& start) {
    fill_sound_names();
    // These are reset on each call, so a second start in one process does not inherit the sound or
    // stage state of the first.
    bgm_open = false;
    bgm_loop = false;
    bgm_playing = false;
    stage_live = false;
    app_path = start.folder;
    // The folder may come with or without its final slash; app_path ends in one either way. It is
    // set before prepare runs, so that hook can already rely on it.
    if (app_path.empty() || app_path.back() != '/') app_path += '/';
    if (start.prepare) start.prepare();

    direction = DIR_UP;
    route_game_window_events();
    layout_game_window();
    // Stages are filled before the tiles and the title, so a hook's stages are in place when those
    // steps run.
    if (start.stages) start.stages();
    prep_tile(1, 0);
    prep_tile(3, 1);
    prep_tile(4, 2);
    if (start.title) show_title();
}

void Main(const StageFileAdvice& advice, const std::string& stage_file,
          const std::string& data_from_program) {
    // start_game calls both hooks before it returns, so the references that the stages hook
    // captures still hold. Title is left at its default of true.
    start_game({.folder = data_folder(data_from_program),
                .prepare =
                    [] {
                        // The check comes first, so a second copy gets its message before the
                        // audio device or the wait window is opened. It ends with status 0,
                        // whereas refuse_missing_parts ends with 1.
                        if (platform::another_instance_running()) {
                            platform::show_message_box(_(MESSAGE_CAPTION),
                                                       _("すでに起動しています。"));
                            platform::end_program(0);
                        }
                        refuse_missing_parts();
                        // The audio device opens once, before anything can play.
                        if (sound::open_audio()) prepare_sound_channel();
                        platform::at_program_end(sound::close_audio);

                        layout_wait_window();
                        Form0.show();
                        // The measurement runs alone: a soundfont loading beside it would
                        // slow the pumps and so make the arrow too fast.
                        finish_preparing_sound_channel();
                        // The wait window must be laid out and shown before this and unloaded
                        // after it, as the measurement runs while it is up.
                        calibrate_wait();
                        Form0.unload();
                        platform::start_game_controllers();
                    },
                .stages =
                    [&] {
                        // An empty name means that none was given on the command line, which
                        // selects the standard stage file.
                        if (stage_file.empty())
                            load_stages(advice);
                        else
                            load_named_stage_file(stage_file, advice);
                    }});
}

} // namespace lanzette
