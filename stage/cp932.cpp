#include "stage/cp932.h"

#include <iconv.h>

#include <stdexcept>

namespace lanzette {
namespace {

constexpr std::size_t LONGEST_CHARACTER = 2;
constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

class Cp932Converter {
  public:
    Cp932Converter() : cd_(iconv_open("UTF-8", "CP932")) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("the C library cannot convert CP932");
    }
    ~Cp932Converter() { iconv_close(cd_); }
    Cp932Converter(const Cp932Converter&) = delete;
    Cp932Converter& operator=(const Cp932Converter&) = delete;

    // True when the bytes are exactly one whole character. iconv gets exactly these bytes, so it
    // never reads past the end of the text.
    bool convert(std::string_view bytes, std::string& utf8) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(bytes.data());
        std::size_t in_left = bytes.size();
        char out[8];
        char* out_at = out;
        std::size_t out_left = sizeof out;
        if (iconv(cd_, &in, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1) ||
            in_left != 0)
            return false;
        utf8.assign(out, out_at);
        return true;
    }

  private:
    iconv_t cd_;
};

} // namespace

std::vector<std::string> decode_cp932(std::string_view bytes) {
    Cp932Converter converter;
    std::vector<std::string> characters;
    std::string utf8;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t taken = 0;
        for (std::size_t length = 1; length <= LONGEST_CHARACTER && at + length <= bytes.size();
             ++length) {
            if (converter.convert(bytes.substr(at, length), utf8)) {
                taken = length;
                break;
            }
        }
        if (taken == 0) {
            characters.emplace_back(REPLACEMENT_CHARACTER);
            taken = 1;
        } else {
            characters.push_back(utf8);
        }
        at += taken;
    }
    return characters;
}

} // namespace lanzette
