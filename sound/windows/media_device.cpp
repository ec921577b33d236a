#include "sound/windows/media_device.h"

#include "platform/windows/wide_text.h"
#include "sound/media_error.h"
#include "sound/mute.h"

#include <windows.h>

#include <mmsystem.h>

#include <string>

namespace sound {

namespace {

int send(const std::wstring& command, std::wstring* reply = nullptr) {
    wchar_t answer[128] = L"";
    const MCIERROR error = mciSendStringW(command.c_str(), answer, 128, nullptr);
    if (reply) *reply = answer;
    return static_cast<int>(error);
}

// A path as the system writes it, in quotes, so that spaces and the game's "/" pass.
std::wstring quoted(const std::string& path) {
    std::wstring name = platform::wide(path);
    for (wchar_t& c : name)
        if (c == L'/') c = L'\\';
    return L"\"" + name + L"\"";
}

// A piece open on an alias of its own: the media control opens the next piece before it
// closes the one before.
class MciPiece : public MediaPiece {
  public:
    explicit MciPiece(std::wstring alias) : alias_(std::move(alias)) {
        send(L"set " + alias_ + L" time format milliseconds");
    }
    ~MciPiece() override { send(L"close " + alias_); }

    bool start(bool) override { return send(L"play " + alias_ + L" from 0") == 0; }
    void pause() override { send(L"pause " + alias_); }
    void resume(bool) override { send(L"resume " + alias_); }
    void rewind() override { send(L"seek " + alias_ + L" to start"); }
    bool sounding() const override {
        std::wstring mode;
        return send(L"status " + alias_ + L" mode", &mode) == 0 && mode == L"playing";
    }
    double length_seconds() const override {
        std::wstring length;
        if (send(L"status " + alias_ + L" length", &length) != 0) return 0;
        return std::wcstod(length.c_str(), nullptr) / 1000.0;
    }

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
    if (!system_has_sound()) return {nullptr, MEDIA_NO_AUDIO};
    static unsigned opened = 0;
    std::wstring alias = L"lanzette" + std::to_wstring(++opened);
    if (send(L"open " + quoted(path) + L" alias " + alias) != 0)
        return {nullptr, MEDIA_UNREADABLE_FILE};
    return {std::make_unique<MciPiece>(std::move(alias))};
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

MediaDevice& system_media_device() {
    static MciDevice device;
    return device;
}

} // namespace sound
