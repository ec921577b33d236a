#pragma once

#include "app/command_line.h"
#include "app/settings.h"

namespace lanzette {

// What a run starts with: each option given on the command line over the file's value.
Settings starting_settings(const Options& options, const Settings& in_file);

// What a run saves: the values that the settings file held when the run began, with each
// setting that the player changed during the run as the player left it. An option on the
// command line is for its run alone: it never reaches the file.
class SettingsToSave {
  public:
    explicit SettingsToSave(const Settings& in_file) : saved(in_file) {}

    // The player took the game from one state to another: each setting that differs is the
    // player's from now on.
    void player_changed(const Settings& before, const Settings& after);

    const Settings& settings() const { return saved; }

  private:
    Settings saved;
};

} // namespace lanzette
