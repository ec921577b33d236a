#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace compose {

struct Token {
    std::string text;
    int line = 0;
};

// Splits a score into words; ( ) [ ] { } | stand alone and # starts a comment.
std::vector<Token> tokenize(std::string_view source);

} // namespace compose
