// The system's XInput as the test windows.pads puts it in Wine's system folder, where no pad
// is plugged in: the pads in its slots are those that the file named by LANZETTE_PADS lists,
// a line each, "SLOT held" or "SLOT up" for its south button. Each reading of a slot goes to
// the debugger's output, so that the test counts how often the game reads which slot.
#include <windows.h>
#include <xinput.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" __declspec(dllexport) DWORD WINAPI XInputGetState(DWORD slot, XINPUT_STATE* state) {
    char line[64];
    std::snprintf(line, sizeof line, "scripted pad: read %lu\n", slot);
    OutputDebugStringA(line);
    const char* name = std::getenv("LANZETTE_PADS");
    std::FILE* file = name ? std::fopen(name, "r") : nullptr;
    if (!file) return ERROR_DEVICE_NOT_CONNECTED;
    DWORD result = ERROR_DEVICE_NOT_CONNECTED;
    unsigned long listed = 0;
    char button[8];
    while (std::fscanf(file, "%lu %7s", &listed, button) == 2) {
        if (listed != slot) continue;
        *state = XINPUT_STATE{};
        if (std::strcmp(button, "held") == 0) state->Gamepad.wButtons = XINPUT_GAMEPAD_A;
        result = ERROR_SUCCESS;
    }
    std::fclose(file);
    return result;
}
