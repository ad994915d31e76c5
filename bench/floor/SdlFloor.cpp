// The least a window of the game's size can cost on this machine: a bare SDL
// program that opens the same 540 x 960 window with the same renderer flags
// and, 60 times a second, either only clears and presents ("clear") or also
// draws one window-sized texture over it ("textured"). The window-play CPU
// script measures it beside the game in the same run, so the game's figures
// can be read against what the renderer itself costs.
//
//   starcoop_floor clear|textured [seconds]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
constexpr int kWidth = 540, kHeight = 960;
constexpr double kFrameSeconds = 1.0 / 60.0;

// Sleeps until `deadline` (performance-counter ticks): coarse sleep, then a short spin.
void WaitUntil(Uint64 deadline, double frequency) {
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= deadline) return;
        const double left = static_cast<double>(deadline - now) / frequency;
        if (left > 0.002) {
            SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
        } else {
            SDL_Delay(0);
        }
    }
}
}  // namespace

int main(int argc, char** argv) {
    const bool textured = argc > 1 && std::strcmp(argv[1], "textured") == 0;
    if (argc < 2 || (!textured && std::strcmp(argv[1], "clear") != 0)) {
        std::fprintf(stderr, "usage: %s clear|textured [seconds]\n", argv[0]);
        return 2;
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 20;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* picture = nullptr;
    if (textured) {
        // An opaque gradient, so the pass samples real texels.
        std::vector<Uint32> pixels(static_cast<std::size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels[static_cast<std::size_t>(y) * kWidth + x] = 0xFF000000u |
                                                                   static_cast<Uint32>((x * 255 / kWidth) << 16) |
                                                                   static_cast<Uint32>(y * 255 / kHeight);
        picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
        SDL_UpdateTexture(picture, nullptr, pixels.data(), kWidth * 4);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 frameTicks = static_cast<Uint64>(kFrameSeconds * frequency);
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 deadline = start;
    long frames = 0;
    bool quit = false;
    while (!quit && static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency < seconds) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        SDL_SetRenderDrawColor(renderer, 10, 12, 30, 255);
        SDL_RenderClear(renderer);
        if (picture) SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        if (frames == 0) {
            // scripts/startup-time --floor times the platform's own start-up by this line.
            std::printf("First frame presented\n");
            std::fflush(stdout);
        }
        ++frames;
        deadline += frameTicks;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now > deadline + frameTicks) deadline = now;  // fell behind: do not catch up
        WaitUntil(deadline, frequency);
    }
    const double secs = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
    std::printf("%ld frames in %.2f s (%.1f frames per second)\n", frames, secs, frames / secs);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
