/*
 * Cuts a score's text into tokens in one pass from left to right, each carrying its line number
 * for error messages.
 */
#include "tools/generators/music/score_lexer.h"

namespace compose {

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool is_punct(char c) {
    return std::string_view("()[]{}|").find(c) != std::string_view::npos;
}

} // namespace

std::vector<Token> tokenize(std::string_view source) {
    std::vector<Token> tokens;
    int line = 1;
    std::size_t i = 0;
    while (i < source.size()) {
        const char c = source[i];
        if (c == '\n') ++line;
        if (is_space(c)) {
            ++i;
        } else if (c == '#') {
            // The newline is left for the main loop, which counts it.
            while (i < source.size() && source[i] != '\n')
                ++i;
        } else if (is_punct(c)) {
            tokens.push_back({std::string(1, c), line});
            ++i;
        } else {
            const std::size_t start = i;
            // A # inside a word does not end it, so c#4 stays one token.
            while (i < source.size() && !is_space(source[i]) && !is_punct(source[i]))
                ++i;
            tokens.push_back({std::string(source.substr(start, i - start)), line});
        }
    }
    return tokens;
}

} // namespace compose
