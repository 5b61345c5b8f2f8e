#pragma once

namespace m3::test {

// The start of a shell command that runs the game under a virtual display. The software
// renderer draws the same pixels on every machine; with SDL's framebuffer acceleration off no GL
// driver is loaded, whose leaks the check could not name once it is unloaded; the dummy sound
// device plays the game's sound on every machine and silently. A sanitized game checks for leaks
// when it exits and fails on one of ours; the system libraries' own are suppressed.
inline constexpr const char* kGameUnderVirtualDisplay =
    "SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy "
    "ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions='" MATCH3_LSAN_SUPPRESSIONS
    "' "
    "xvfb-run -a -s '-screen 0 1280x1024x24'";

}  // namespace m3::test
