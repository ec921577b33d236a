#include "sound/windows/media_device.h"

#include "platform/windows/wide_text.h"
#include "sound/media_error.h"
#include "sound/mute.h"
#include "sound/windows/clocked_piece.h"

#include <windows.h>

#include <mmsystem.h>

#include <cmath>
#include <string>

namespace sound {

namespace {

// Each line once, not again while it repeats (the status query at every tick), in UTF-8 for a
// debugger or Wine's debugstr channel to show (Wine shows only the narrow call's text).
void debug_line(const std::wstring& line) {
    static std::wstring last;
    if (line == last) return;
    last = line;
    OutputDebugStringA(("lanzette " + platform::narrow(line) + "\n").c_str());
}

int send(const std::wstring& command, std::wstring* reply = nullptr) {
    wchar_t answer[128] = L"";
    const MCIERROR error = mciSendStringW(command.c_str(), answer, 128, nullptr);
    if (reply) *reply = answer;
    debug_line(L"mci: " + command + L" -> " + std::to_wstring(error));
    return static_cast<int>(error);
}

// A path as the system writes it, in quotes, so that spaces and the game's "/" pass.
std::wstring quoted(const std::string& path) {
    std::wstring name = platform::wide(path);
    for (wchar_t& c : name)
        if (c == L'/') c = L'\\';
    return L"\"" + name + L"\"";
}

// A piece open on an alias of its own, in milliseconds: the media control opens the next
// piece before it closes the one before.
class MciVoice : public PieceVoice {
  public:
    explicit MciVoice(std::wstring alias) : alias_(std::move(alias)) {}
    ~MciVoice() override { send(L"close " + alias_); }

    void play_from(double place_ms) override {
        send(L"play " + alias_ + L" from " +
             std::to_wstring(static_cast<long long>(std::floor(place_ms))));
    }
    void pause() override { send(L"pause " + alias_); }
    void seek_to_start() override { send(L"seek " + alias_ + L" to start"); }
    void stop() override { send(L"stop " + alias_); }

  private:
    std::wstring alias_;
};

// A wave that the game waits for takes as long when muted, as the wave device tells its length.
void wait_as_long_as(const std::string& path) {
    if (send(L"open " + quoted(path) + L" type waveaudio alias lanzette_wave") != 0) return;
    std::wstring length;
    if (send(L"set lanzette_wave time format milliseconds") == 0 &&
        send(L"status lanzette_wave length", &length) == 0)
        Sleep(static_cast<DWORD>(std::wcstoul(length.c_str(), nullptr, 10)));
    send(L"close lanzette_wave");
}

} // namespace

OpenedPiece MciDevice::open(const std::string& path) {
    static unsigned opened = 0;
    const std::wstring alias = L"lanzette" + std::to_wstring(++opened);
    if (send(L"open " + quoted(path) + L" alias " + alias) != 0)
        return {nullptr, system_has_sound() ? MEDIA_UNREADABLE_FILE : MEDIA_NO_AUDIO};
    auto voice = std::make_unique<MciVoice>(alias);
    std::wstring length;
    if (send(L"set " + alias + L" time format milliseconds") != 0 ||
        send(L"status " + alias + L" length", &length) != 0)
        return {nullptr, MEDIA_UNREADABLE_FILE};
    const double length_ms = std::wcstod(length.c_str(), nullptr);
    if (length_ms <= 0) return {nullptr, MEDIA_UNREADABLE_FILE};
    return {std::make_unique<ClockedPiece>(std::move(voice), length_ms)};
}

void MciDevice::play_wave(const std::string& path, unsigned flags) {
    if (!system_has_sound()) return;
    if (muted()) {
        if (!(flags & SND_ASYNC)) wait_as_long_as(path);
        return;
    }
    DWORD how = SND_FILENAME | SND_NODEFAULT;
    how |= (flags & SND_ASYNC) ? SND_ASYNC : SND_SYNC;
    PlaySoundW(platform::wide(path).c_str(), nullptr, how);
}

void MciDevice::log_command(std::string_view command, int result) {
    debug_line(L"media: " + platform::wide(std::string(command)) + L" -> " +
               std::to_wstring(result));
}

MediaDevice& system_media_device() {
    static MciDevice device;
    return device;
}

} // namespace sound
