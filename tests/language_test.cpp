/*
 * Checks how the game picks its language and what its texts become in it. A test sets locale
 * variables or names a code, calls choose_language with the built catalogues, then
 * layout_game_window so that the labels take the new texts, and reads the captions back. The same
 * list of texts, gathered in a fixed order, is compared between languages entry by entry. Further
 * tests measure the labels for overlaps and run the loading of a faulty stage file in a separate
 * process to read its message.
 */
#include "game_fixture.h"
#include "stage_pictures.h"

#include "screens/screen_flow.h"
#include "seam/font.h"
#include "stage/load_stages.h"
#include "text/language.h"
#include "text/message_caption.h"
#include "ui/screen_rows.h"
#include "ui/screen_texts.h"

#include <SDL_ttf.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

using namespace lanzette;

namespace {

const std::string CATALOGUES = LANZETTE_BUILD_DIR "/locale/";
// The variables that gettext consults for messages. They are cleared together, since one left over
// from the developer's session could outrank the one under test.
const char* const LOCALE_VARIABLES[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Kana and kanji: what a player who reads no Japanese cannot read.
bool has_japanese_script(const std::string& text) {
    // Decodes UTF-8 by hand and takes the text to be well formed. For "タ", the bytes E3 82 BF: the
    // lead E3 gives length 3 and leaves 3 after the mask 0x0F; adding six bits from each following
    // byte gives 0xC2, then 0x30BF, which lies in the kana range.
    for (std::size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        // Full-width letters such as "Ｓ" (U+FF33) and corner brackets such as "「" (U+300C) lie
        // outside both ranges, so English texts may keep them.
        if ((code >= 0x3040 && code <= 0x30FF) || (code >= 0x4E00 && code <= 0x9FFF)) return true;
        i += length;
    }
    return false;
}

// The labels are the game's global ones, not copies: their captions are those of the moment they
// are read, and a later change of language shows through the same pointers.
struct Screen {
    std::string name;
    std::vector<const platform::Label*> labels;
};

// The labels of each screen as the player sees it; the clear screen after stage 6.
std::vector<Screen> screens() {
    // These calls put the texts into the labels, so they must come before the captions are read.
    // stage_no is set first because the clear text depends on it.
    show_title();
    stage_no = 6;
    stage_clear();
    game_over();
    std::vector<Screen> all{
        {"title", {}}, {"clear", {&Label2}}, {"game over", {&Label3}}, {"ending", {}}};
    // The label arrays are used from 1, so entry 0 is left out.
    for (int i = 1; i <= 12; ++i)
        all[0].labels.push_back(&Label1[i]);
    for (int i = 1; i <= 13; ++i)
        all[3].labels.push_back(&Label4[i]);
    return all;
}

// Where a label's text stands: its box across, and down as high as its lines.
platform::Rect text_area(const platform::Label& label) {
    // Measures the caption in the label's own font and size. The area returned is as high as the
    // font, not the box, because boxes may overlap where their texts do not: the title's label 11
    // starts at 420 and is 60 high, which reaches past label 12 at 450.
    const platform::Font* font = platform::font(platform::DEFAULT_FONT_FAMILY, label.font_size());
    int width = platform::text_width(*font, label.caption());
    EXPECT_LE(width, label.width()) << "cut off across: " << label.caption();
    EXPECT_LE(platform::font_height(*font), label.height()) << "cut off below: " << label.caption();
    return {label.left(), label.top(), label.width(), platform::font_height(*font)};
}

// Starts a test with no locale variable set and ends it with the environment restored and the game
// back in Japanese, so that no test depends on the language the one before it chose.
class Language : public GameTest {
  protected:
    // An empty optional means that the variable was not set, which differs from set to an empty
    // text.
    std::map<std::string, std::optional<std::string>> saved;

    void SetUp() override {
        for (const char* name : LOCALE_VARIABLES) {
            const char* value = std::getenv(name);
            saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(name);
        }
        // Comes after the clearing, so that whatever the base sets up does not see the developer's
        // locale.
        GameTest::SetUp();
    }

    void TearDown() override {
        for (const auto& [name, value] : saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        // The layout follows the choice of language, since the labels keep their old captions
        // until they are laid out again.
        choose_language("ja", CATALOGUES);
        layout_game_window();
        GameTest::TearDown();
    }

    // Every text of every screen and the message boxes' caption, which the window bears
    // too, and texts.
    static std::vector<std::string> all_texts() {
        // The order matters: other tests look up entries 0, 2 and 5 by number, and entry 5 is the
        // title's first label because five texts stand before the screens. A text added ahead of
        // them moves it.
        std::vector<std::string> texts{
            _(MESSAGE_CAPTION), _("すでに起動しています。"), stage_file_message(),
            _("画像ファイル %s を読めません。"),
            _("フォント「%s」が見つかりません。\nDebian・Ubuntu では %s パッケージにあります。")};
        for (const Screen& screen : screens())
            for (const platform::Label* label : screen.labels)
                texts.push_back(label->caption());
        // 1 and 2 fetch the singular and the plural of a language that tells them apart.
        for (unsigned long stages : {1, 2})
            texts.push_back(_n("ステージ %s にスタートの「Ｓ」がありません。",
                               "ステージ %s にスタートの「Ｓ」がありません。", stages));
        texts.push_back(_("ステージファイルは UTF-8 で保存されているようです。\n"
                          "CP932 (Shift_JIS) で保存し直してください。"));
        texts.push_back(_("ステージファイルは UTF-16 で保存されているようです。\n"
                          "CP932 (Shift_JIS) で保存し直してください。"));
        texts.push_back(_("ステージファイルを確かめるには:\nlanzette-stagecheck %s\n"
                          "(lanzette-stagecheck は lanzette-tools パッケージにあります。)"));
        // The page's advice (web/lanzette_web_main.cpp).
        texts.push_back(
            _("「ステージファイル…」ボタンで、ほかのステージファイルを選んでください。"));
        texts.push_back(_("ステージファイル %s は空です。"));
        return texts;
    }

    // Fills the five places in order: the file, the two folders searched, then the current folder
    // and the game's. The last two take a text that is itself translated, so the message is put
    // together anew in the language of the moment.
    static std::string stage_file_message() {
        return fill_in(_("ステージファイル %s を読めません。\n探したフォルダ:\n%s\n%s\n"
                         "今のフォルダ: %s\nゲームのフォルダ: %s"),
                       {"lumodat.dat", "/here/", "/game/", _("ファイルがありません。"),
                        _("ファイルがありません。")});
    }

    // Adds to the environment without clearing it; callers that need a clean start unset the
    // variables first.
    static void set(const std::map<std::string, std::string>& environment) {
        for (const auto& [name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
    }
};

} // namespace

TEST_F(Language, TheEnvironmentChoosesItAsDesktopProgramsDo) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::string code;
        std::string language;
    };
    // The cases fix the order of precedence: a code given outright beats the environment, LC_ALL
    // and LC_MESSAGES beat LANG, and LANGUAGE beats LANG unless the locale is C. A LANGUAGE list
    // is read from the left: "fr:en_GB" passes over fr, and en_GB is served by en. Where nothing
    // fits, the answer is ja.
    const Case cases[] = {
        {{}, "", "ja"},
        {{{"LANG", "en_US.UTF-8"}}, "", "en"},
        {{{"LANG", "en_GB"}}, "", "en"},
        {{{"LANG", "ja_JP.UTF-8"}}, "", "ja"},
        {{{"LANG", "C"}}, "", "ja"},
        {{{"LANG", "POSIX"}}, "", "ja"},
        {{{"LANG", "fr_FR.UTF-8"}}, "", "ja"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "C"}}, "", "ja"},
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}}, "", "en"},
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, "", "en"},
        {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "en"}}, "", "en"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ja"}}, "", "ja"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "fr:ja:en"}}, "", "ja"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:en_GB"}}, "", "en"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "fr"}}, "", "ja"},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "en"}}, "", "en"},
        {{{"LANGUAGE", "en"}}, "", "ja"}, // under the C locale gettext reads no LANGUAGE
        {{{"LANG", "ja_JP.UTF-8"}}, "en", "en"},
        {{{"LANG", "en_US.UTF-8"}}, "ja", "ja"},
        {{{"LANG", "en_US.UTF-8"}}, "xx", "ja"},
    };
    for (const Case& c : cases) {
        for (const char* name : LOCALE_VARIABLES)
            unsetenv(name);
        set(c.environment);
        std::string described = "code '" + c.code + "'";
        for (const auto& [name, value] : c.environment)
            described += " " + name + "=" + value;
        EXPECT_EQ(pick_language(c.code, CATALOGUES), c.language) << described;
    }
}

TEST_F(Language, JapaneseCAndUnknownLanguagesShowTheGamesOwnTextsByteForByte) {
    // Taken while no locale variable is set, this is the list that the later ones must equal.
    std::vector<std::string> own = all_texts();
    ASSERT_EQ(own[0], "ランツェット");
    ASSERT_EQ(own[2],
              "ステージファイル lumodat.dat を読めません。\n探したフォルダ:\n/here/\n/game/\n"
              "今のフォルダ: ファイルがありません。\nゲームのフォルダ: ファイルがありません。");
    ASSERT_EQ(own[5], "[ランツェット］");
    // The last case has English available and even listed, yet ja comes first in LANGUAGE and must
    // win.
    const std::map<std::string, std::string> environments[] = {
        {{"LANG", "ja_JP.UTF-8"}},
        {{"LANG", "C"}},
        {{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}},
        {{"LANG", "xx_XX.UTF-8"}},
        {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ja:en"}},
    };
    for (const auto& environment : environments) {
        choose_language("en", CATALOGUES);
        layout_game_window();
        ASSERT_NE(all_texts(), own) << "English first, so that a switch back shows";
        for (const char* name : LOCALE_VARIABLES)
            unsetenv(name);
        set(environment);
        choose_language("", CATALOGUES);
        layout_game_window();
        EXPECT_EQ(all_texts(), own)
            << environment.begin()->first << "=" << environment.begin()->second;
    }
    // Rows without a stored caption have nothing to compare with and are passed by.
    for (int i = 1; i <= 12; ++i)
        if (TITLE_ROWS[i].caption) {
            EXPECT_EQ(Label1[i].caption(), TITLE_ROWS[i].caption);
        }
}

TEST_F(Language, EnglishShowsNoJapaneseScriptAndKeepsTheTextsThatAreAlreadyEnglish) {
    std::vector<std::string> japanese = all_texts();
    setenv("LANG", "en_US.UTF-8", 1);
    choose_language("", CATALOGUES);
    layout_game_window();
    std::vector<std::string> english = all_texts();
    // The loop pairs the two lists by index, so they must be equally long.
    ASSERT_EQ(english.size(), japanese.size());
    for (std::size_t i = 0; i < english.size(); ++i) {
        SCOPED_TRACE(japanese[i]);
        EXPECT_FALSE(has_japanese_script(english[i])) << english[i];
        if (!has_japanese_script(japanese[i])) {
            // A text without Japanese script needs no translation, so a catalogue must not alter
            // it.
            EXPECT_EQ(english[i], japanese[i]);
        }
    }
    EXPECT_EQ(Label2.caption(), clear_caption(6));
    EXPECT_EQ(Label3.caption(), "ＧＡＭＥ　ＯＶＥＲ．");
    EXPECT_EQ(Label4[7].caption(), "～special thanks～");
    // rfind from position 0 finds the text only at the very start, which leaves the number after
    // it open.
    EXPECT_EQ(Label1[12].caption().rfind("wait =", 0), 0u);
    // The stage file's message keeps the file's name and both folders it looked in.
    for (const char* part : {"lumodat.dat", "\n/here/\n/game/"})
        EXPECT_NE(stage_file_message().find(part), std::string::npos) << part;
}

TEST_F(Language, EveryScreenInEveryLanguageLaysOutInsideThePictureWithNoTwoTextsOverlapping) {
    std::vector<std::string> languages{"ja"};
    // The name of each entry in the catalogue folder serves as a language code, so a new catalogue
    // is tested without a change here.
    for (const auto& entry : std::filesystem::directory_iterator(CATALOGUES))
        languages.push_back(entry.path().filename());
    // Guards against a missing translation: with Japanese alone the loop would pass without
    // testing a catalogue.
    ASSERT_GE(languages.size(), 2u);
    for (const std::string& language : languages) {
        choose_language(language, CATALOGUES);
        layout_game_window();
        for (const Screen& screen : screens()) {
            SCOPED_TRACE(language + ", " + screen.name);
            std::vector<platform::Rect> areas;
            // The title picture counts as an occupied area, so that no text may run into it.
            if (screen.name == "title")
                areas.push_back({title.left(), title.top(), title.width(), title.height()});
            for (const platform::Label* label : screen.labels) {
                // An empty label draws no text, so its box may lie over others.
                if (label->caption().empty()) continue;
                SCOPED_TRACE(label->caption());
                EXPECT_TRUE(label->visible());
                EXPECT_GE(label->left(), 0);
                EXPECT_GE(label->top(), 0);
                EXPECT_LE(label->left() + label->width(), 640);
                EXPECT_LE(label->top() + label->height(), 512);
                platform::Rect area = text_area(*label);
                // Comparing with the areas gathered so far tests each pair once.
                for (const platform::Rect& other : areas)
                    EXPECT_TRUE(empty(platform::intersection(area, other)))
                        << "overlaps the text at " << other.x << "," << other.y;
                areas.push_back(area);
            }
        }
    }
}

// The game's own pair is "[" with the full-width "］"; English has a pair of its own.
TEST_F(Language, EnglishHeadingsCloseTheirBracketsInKind) {
    choose_language("en", CATALOGUES);
    layout_game_window();
    screens();
    EXPECT_EQ(Label1[1].caption(), "[Lanzette]");
    EXPECT_EQ(Label4[1].caption(), "[Lanzette ending]");
}

// One stage without a start is "Stage", more are "Stages"; the Japanese has one form for both.
TEST_F(Language, TheMessageOfStagesWithoutAStartCountsThemInEnglish) {
    const std::filesystem::path folder =
        std::filesystem::path(LANZETTE_BUILD_DIR) / "tests" / "fixtures" / "language";
    std::filesystem::create_directories(folder);
    struct Case {
        std::vector<int> stages; // the stages whose Ｓ is taken away
        std::string language;
        std::string first_line;
    };
    // The mark between the numbers depends on the language too: "2, 5" in English but "2、5" in
    // Japanese.
    const Case cases[] = {
        {{4}, "en", "Stage 4 has no start \"Ｓ\"."},
        {{2, 5}, "en", "Stages 2, 5 have no start \"Ｓ\"."},
        {{1, 2, 3, 4, 5, 6}, "en", "Stages 1, 2, 3, 4, 5, 6 have no start \"Ｓ\"."},
        {{4}, "ja", "ステージ 4 にスタートの「Ｓ」がありません。"},
        {{2, 5}, "ja", "ステージ 2、5 にスタートの「Ｓ」がありません。"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = walled_block();
        // Replaces the second row of the stage's block of BOARD_ROWS lines with walls and empty
        // floor. For stage 4 that is index 3 * BOARD_ROWS + 1.
        for (int stage : c.stages)
            lines[(stage - 1) * BOARD_ROWS + 1] = "#........#";
        const std::string path = (folder / "no_starts.dat").string();
        std::ofstream(path, std::ios::binary) << cp932_file(lines);
        // Runs in the death test's process. Without a display no window can open for the message,
        // which is then looked for on the standard error output. start_pos is global and is
        // emptied, so that no start from before stands in for a missing one. _Exit(0) is reached
        // if loading returns, and then fails the expected exit code 1.
        const auto load = [&] {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            choose_language(c.language, CATALOGUES);
            start_pos = {};
            load_named_stage_file(path, CHECKER_ADVICE);
            std::_Exit(0);
        };
        EXPECT_EXIT(load(), ::testing::ExitedWithCode(1), ": " + c.first_line + "\n")
            << c.first_line;
    }
}
