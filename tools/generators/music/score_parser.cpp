/*
 * Reads a score's tokens and builds tracks of timed MIDI messages. Each handler takes the index of
 * a token and returns the index after what it used. Statements set up the score; whatever else
 * stands inside a track is played as an item, and groups and phrases play their contents by
 * running items over the same tokens again. The current voice carries time, channel, length and
 * loudness from item to item, so order in the text matters. The first error throws and ends the
 * parse.
 */
#include "tools/generators/music/score_parser.h"

#include "tools/generators/music/score_lexer.h"
#include "tools/generators/music/score_notation.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <utility>

namespace compose {

namespace {

// A phrase that plays itself would recurse without end; this limit turns that into an error.
constexpr int kMaxPhraseDepth = 16;

std::optional<int> to_int(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The running state of the current track, replaced by a fresh one at each track statement. The
// channel starts at -1, so a track must set it before it can play; time is the tick at which the
// next note starts.
struct Voice {
    int channel = -1;
    long time = 0;
    long duration = kTicksPerQuarter;
    int velocity = 80;
    int gate = 90;
};

// Good for one run, as the score is moved out at the end. Token references and phrase ranges point
// into the token list, so that list must not change while parsing.
class Parser {
  public:
    explicit Parser(std::string_view source) : tokens_(tokenize(source)) {}

    Score run() {
        std::size_t i = 0;
        while (i < tokens_.size())
            i = statement(i);
        finish_track();
        if (score_.tracks.empty()) fail(last_line(), "a score needs at least one track");
        if (score_.file_name.empty()) fail(last_line(), "a score needs a file name");
        // This looks at the first tempo as written, before sorting, so the opening tempo must come
        // first in the text too.
        if (score_.tempos.empty() || score_.tempos.front().tick != 0)
            fail(last_line(), "a score needs a tempo at its start");
        // Stable, so of two tempos at one tick the later written stays last and takes effect.
        std::stable_sort(
            score_.tempos.begin(), score_.tempos.end(),
            [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
        return std::move(score_);
    }

  private:
    [[noreturn]] static void fail(int line, const std::string& message) {
        throw ScoreError(line, message);
    }

    int last_line() const { return tokens_.empty() ? 1 : tokens_.back().line; }

    const Token& at(std::size_t i) const {
        if (i >= tokens_.size()) fail(last_line(), "unexpected end of score");
        return tokens_[i];
    }

    int number(std::size_t i, int low, int high) const {
        const Token& token = at(i);
        const auto value = to_int(token.text);
        if (!value || *value < low || *value > high)
            fail(token.line, "expected a number from " + std::to_string(low) + " to " +
                                 std::to_string(high) + ", got '" + token.text + "'");
        return *value;
    }

    // Index just past the bracket that closes the one at i.
    std::size_t matching(std::size_t i) const {
        const std::string open = at(i).text;
        const std::string close = open == "(" ? ")" : open == "[" ? "]" : "}";
        int depth = 0;
        for (std::size_t j = i; j < tokens_.size(); ++j) {
            if (tokens_[j].text == open) ++depth;
            if (tokens_[j].text == close && --depth == 0) return j + 1;
        }
        fail(at(i).line, "'" + open + "' is never closed");
    }

    std::size_t statement(std::size_t i) {
        const Token& token = at(i);
        if (token.text == "title") {
            std::size_t j = i + 1;
            for (; j < tokens_.size() && tokens_[j].line == token.line; ++j)
                score_.title += (score_.title.empty() ? "" : " ") + tokens_[j].text;
            return j;
        }
        if (token.text == "file") {
            score_.file_name = at(i + 1).text;
            return i + 2;
        }
        if (token.text == "tempo") {
            TempoChange change{0, number(i + 1, 20, 300)};
            if (i + 2 < tokens_.size() && tokens_[i + 2].text == "bar") {
                // Bars count from 1: bar 9 in 4/4 is 8 * 1920 = 15360 ticks. The time signature
                // read so far is used, so it has to come earlier in the text.
                change.tick = (number(i + 3, 1, 10000) - 1) * score_.bar_ticks();
                score_.tempos.push_back(change);
                return i + 4;
            }
            score_.tempos.push_back(change);
            return i + 2;
        }
        if (token.text == "time") return time_signature(i);
        if (token.text == "define") {
            const std::string& name = at(i + 1).text;
            if (at(i + 2).text != "{") fail(at(i + 2).line, "expected '{' after define " + name);
            const std::size_t end = matching(i + 2);
            // Keeps the range of tokens between the braces, not their meaning, so mistakes in a
            // phrase show only when it is played. A second definition of a name replaces the
            // first.
            phrases_[name] = {i + 3, end - 1};
            return end;
        }
        if (token.text == "track") {
            // The old track must be closed while it is still the last one and voice_ still holds
            // its time.
            finish_track();
            score_.tracks.push_back({at(i + 1).text, {}});
            voice_ = Voice{};
            return i + 2;
        }
        if (score_.tracks.empty()) fail(token.line, "'" + token.text + "' outside a track");
        return item(i, 0, 0);
    }

    std::size_t time_signature(std::size_t i) {
        const Token& token = at(i + 1);
        const std::size_t slash = token.text.find('/');
        if (!score_.tracks.empty()) fail(token.line, "the time signature comes before any track");
        if (slash == std::string::npos) fail(token.line, "expected a time signature like 3/4");
        const std::string_view text = token.text;
        const int num = to_int(text.substr(0, slash)).value_or(0);
        const int den = to_int(text.substr(slash + 1)).value_or(0);
        if (num < 1 || num > 16 || (den != 2 && den != 4 && den != 8))
            fail(token.line, "unsupported time signature " + token.text);
        score_.beats_per_bar = num;
        score_.beat_unit = den;
        return i + 2;
    }

    // Called before each new track and at the end; does nothing before the first. Whole bars are
    // demanded, and the longest track sets the score's length, to which the writer extends the
    // others.
    void finish_track() {
        if (score_.tracks.empty()) return;
        if (voice_.time % score_.bar_ticks() != 0)
            fail(last_line(), "track " + score_.tracks.back().name + " ends inside a bar");
        score_.length = std::max(score_.length, voice_.time);
    }

    void emit(long tick, int order, std::vector<std::uint8_t> bytes) {
        score_.tracks.back().events.push_back({tick, order, std::move(bytes)});
    }

    // Merges the message kind in the high four bits with the channel in the low four: 0x90 on
    // channel index 9 gives 0x99.
    std::uint8_t status(int kind, int line) const {
        if (voice_.channel < 0) fail(line, "set the channel before anything that plays");
        return static_cast<std::uint8_t>(kind | voice_.channel);
    }

    void controller(int number, int value, int line) {
        emit(voice_.time, 1,
             {status(0xB0, line), static_cast<std::uint8_t>(number),
              static_cast<std::uint8_t>(value)});
    }

    // Starts all notes together, then moves time on once by the full duration. The gate shortens
    // only the sound, so the rhythm stays the same.
    void play(const std::vector<int>& notes, long duration, bool accent, int line) {
        const auto velocity =
            static_cast<std::uint8_t>(std::min(127, voice_.velocity + (accent ? 20 : 0)));
        // A quarter at gate 90 sounds for 480 * 90 / 100 = 432 ticks. The minimum of 1 matters for
        // short notes: 40 * 1 / 100 rounds down to 0.
        const long end = voice_.time + std::max(1L, duration * voice_.gate / 100);
        for (int note : notes) {
            if (note < 0 || note > 127) fail(line, "note out of range after transposing");
            const auto key = static_cast<std::uint8_t>(note);
            emit(voice_.time, 2, {status(0x90, line), key, velocity});
            emit(end, 0, {status(0x80, line), key, 0});
        }
        voice_.time += duration;
    }

    // Reads ":duration" and "!" after a note, rest or chord.
    std::pair<long, bool> length_suffix(std::string_view suffix, int line) {
        bool accent = false;
        if (!suffix.empty() && suffix.back() == '!') {
            accent = true;
            suffix.remove_suffix(1);
        }
        if (!suffix.empty()) {
            if (suffix[0] != ':') fail(line, "expected ':' before a duration");
            const auto duration = parse_duration(suffix.substr(1));
            if (!duration) fail(line, "bad duration '" + std::string(suffix) + "'");
            // The duration is kept for later notes, rests and chords that name none; the accent is
            // not.
            voice_.duration = *duration;
        }
        return {voice_.duration, accent};
    }

    int key(std::string_view text, int transpose, int line) const {
        // Drum names are tried first and are not transposed, since their numbers pick instruments,
        // not pitches.
        if (const auto drum = parse_drum(text)) return *drum;
        if (const auto pitch = parse_pitch(text)) return *pitch + transpose;
        fail(line, "unknown note '" + std::string(text) + "'");
    }

    // Returns 0 when the token is no setting; that cannot be mistaken for a position, since a
    // setting ends at index 2 or later.
    std::size_t setting(std::size_t i) {
        const Token& token = at(i);
        const std::string& name = token.text;
        if (name == "channel")
            voice_.channel = number(i + 1, 1, 16) - 1;
        else if (name == "program")
            emit(voice_.time, 1,
                 {status(0xC0, token.line), static_cast<std::uint8_t>(number(i + 1, 0, 127))});
        else if (name == "volume")
            controller(7, number(i + 1, 0, 127), token.line);
        else if (name == "pan")
            controller(10, number(i + 1, 0, 127), token.line);
        else if (name == "reverb")
            controller(91, number(i + 1, 0, 127), token.line);
        else if (name == "chorus")
            controller(93, number(i + 1, 0, 127), token.line);
        else if (name == "gate")
            voice_.gate = number(i + 1, 1, 100);
        else
            return 0;
        return i + 2;
    }

    // Plays the item at i and returns the index after it.
    std::size_t item(std::size_t i, int transpose, int depth) {
        const Token& token = at(i);
        const std::string& text = token.text;
        if (const std::size_t next = setting(i)) return next;
        if (text == "|") {
            if (voice_.time % score_.bar_ticks() != 0)
                fail(token.line, "bar line in the middle of a bar (" +
                                     std::to_string(voice_.time % score_.bar_ticks()) +
                                     " ticks in)");
            return i + 1;
        }
        // Tried before notes, so a bare f is a dynamic; a note needs its octave, as in f4.
        if (const auto velocity = parse_velocity(text)) {
            voice_.velocity = *velocity;
            return i + 1;
        }
        if (text == "(") return group(i, transpose, depth);
        if (text == "[") return chord(i, transpose);
        if (text[0] == '@') return phrase(i, transpose, depth);
        // npos is the largest value, so min picks the first mark found, or npos when there is
        // neither.
        const std::size_t colon = std::min(text.find(':'), text.find('!'));
        const std::string_view head = std::string_view(text).substr(0, colon);
        const std::string_view suffix =
            colon == std::string::npos ? "" : std::string_view(text).substr(colon);
        const auto [duration, accent] = length_suffix(suffix, token.line);
        if (head == "r")
            voice_.time += duration;
        else
            play({key(head, transpose, token.line)}, duration, accent, token.line);
        return i + 1;
    }

    std::size_t group(std::size_t i, int transpose, int depth) {
        const std::size_t end = matching(i);
        int times = 1;
        std::size_t next = end;
        if (end < tokens_.size() && tokens_[end].text.starts_with("*")) {
            const Token& count = tokens_[end];
            times = to_int(std::string_view(count.text).substr(1)).value_or(0);
            if (times < 1 || times > 64) fail(count.line, "bad repeat count " + count.text);
            ++next;
        }
        // The body is read again for each pass, so changes of velocity or duration carry over from
        // one pass into the next. Depth stays the same, as brackets cannot nest without end.
        for (int n = 0; n < times; ++n)
            for (std::size_t j = i + 1; j < end - 1;)
                j = item(j, transpose, depth);
        return next;
    }

    std::size_t chord(std::size_t i, int transpose) {
        const std::size_t end = matching(i);
        std::vector<int> notes;
        for (std::size_t j = i + 1; j < end - 1; ++j)
            notes.push_back(key(tokens_[j].text, transpose, tokens_[j].line));
        if (notes.empty()) fail(at(i).line, "empty chord");
        std::string_view suffix;
        std::size_t next = end;
        // The lexer splits off the bracket, so a chord's length arrives as a token of its own, as
        // in [c4 e4]:2.
        if (end < tokens_.size() && (tokens_[end].text[0] == ':' || tokens_[end].text[0] == '!')) {
            suffix = tokens_[end].text;
            ++next;
        }
        const auto [duration, accent] = length_suffix(suffix, at(i).line);
        play(notes, duration, accent, at(i).line);
        return next;
    }

    // "@name" plays a defined phrase; "@name+5" or "@name-12" transposes it.
    std::size_t phrase(std::size_t i, int transpose, int depth) {
        const Token& token = at(i);
        const std::size_t sign = token.text.find_first_of("+-");
        // For @riff+5 the sign is at 5, so 4 characters from 1 give riff. A phrase whose name
        // holds + or - cannot be reached.
        const std::string name = token.text.substr(1, sign == std::string::npos ? sign : sign - 1);
        int shift = 0;
        if (sign != std::string::npos) {
            const auto amount = to_int(std::string_view(token.text).substr(sign + 1));
            if (!amount) fail(token.line, "bad transposition in " + token.text);
            shift = token.text[sign] == '-' ? -*amount : *amount;
        }
        const auto found = phrases_.find(name);
        if (found == phrases_.end()) fail(token.line, "no phrase named '" + name + "'");
        if (depth >= kMaxPhraseDepth) fail(token.line, "phrases nest too deeply");
        // Shifts add up through nested phrases: one played at +5 inside another at -12 sounds 7
        // semitones lower.
        for (std::size_t j = found->second.first; j < found->second.second;)
            j = item(j, transpose + shift, depth + 1);
        return i + 1;
    }

    std::vector<Token> tokens_;
    Score score_;
    Voice voice_;
    std::map<std::string, std::pair<std::size_t, std::size_t>> phrases_;
};

} // namespace

// Gives a complete score or throws; a partly read one is not returned.
Score parse_score(std::string_view source) {
    return Parser(source).run();
}

} // namespace compose
