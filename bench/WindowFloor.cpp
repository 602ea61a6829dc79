// The floor of bench_window: the least a plain SDL2 program does for the same jobs, linked with
// SDL2 alone.
//   window_floor startup        opens an 800 x 480 window and its renderer, presents one frame
//   window_floor replay FILE    replays the frames of a capture (WindowCapture.h) through
//                               SDL_RenderGeometry, and prints "wall_ms W cpu_ms C frames N":
//                               the median frame's wall time and the CPU time of all threads a frame
//   window_floor probe          prints the OpenGL driver's name, as the game's automatic choice reads it
//   --software                  SDL's software renderer on the window surface, as the game's option
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "WindowCapture.h"

namespace {

constexpr int kReplayPasses = 2;
constexpr double kFrameMs = 1000.0 / 60.0;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

SDL_Renderer* openRenderer(SDL_Window* window, bool software)
{
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (software) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
}

void upload(SDL_Renderer* renderer, std::vector<window_capture::Picture>& pictures, std::vector<SDL_Texture*>& textures)
{
    for (std::size_t i = textures.size(); i < pictures.size(); ++i) {
        window_capture::Picture& picture = pictures[i];
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.data(), picture.width, picture.height, 32,
                                                                  picture.width * 4, SDL_PIXELFORMAT_RGBA32);
        textures.push_back(surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr);
        SDL_FreeSurface(surface);
        std::vector<std::uint8_t>().swap(picture.rgba);
    }
}

// One frame at a time from the file, so the floor holds no more than a player's program would;
// paced at 60 frames a second as the game's window is, and timed without the reading.
int replay(SDL_Renderer* renderer, const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        std::fprintf(stderr, "window_floor: cannot read the capture %s\n", path);
        return 1;
    }
    std::vector<window_capture::Picture> pictures;
    std::vector<SDL_Texture*> textures;
    std::vector<window_capture::Draw> frame;
    std::vector<int> indices;
    std::vector<double> walls;
    double cpu = 0;
    bool broken = false;
    for (int pass = 0; pass < kReplayPasses && !broken; ++pass) {
        std::rewind(file);
        while (window_capture::readFrame(file, pictures, frame, broken)) {
            upload(renderer, pictures, textures);
            auto start = std::chrono::steady_clock::now();
            double cpuStart = cpuSeconds();
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            for (const window_capture::Draw& draw : frame) {
                std::size_t needed = draw.vertices.size() / 4 * 6;
                while (indices.size() < needed) {
                    int base = static_cast<int>(indices.size() / 6 * 4);
                    indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
                }
                SDL_BlendMode blend = draw.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
                SDL_Texture* texture = draw.texture == window_capture::kNoTexture ? nullptr : textures[draw.texture];
                if (texture) {
                    SDL_SetTextureBlendMode(texture, blend);
                } else {
                    SDL_SetRenderDrawBlendMode(renderer, blend);
                }
                SDL_RenderGeometry(renderer, texture, draw.vertices.data(), static_cast<int>(draw.vertices.size()),
                                   indices.data(), static_cast<int>(needed));
            }
            SDL_RenderPresent(renderer);
            SDL_PumpEvents();
            double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            walls.push_back(wall);
            if (wall < kFrameMs) SDL_Delay(static_cast<Uint32>(kFrameMs - wall));
            // Past the wait, as the game's figure is: drivers may finish a frame on their threads.
            cpu += cpuSeconds() - cpuStart;
        }
    }
    std::fclose(file);
    for (SDL_Texture* texture : textures) {
        if (texture) SDL_DestroyTexture(texture);
    }
    if (broken || walls.empty()) {
        std::fprintf(stderr, "window_floor: the capture %s is broken\n", path);
        return 1;
    }
    std::sort(walls.begin(), walls.end());
    std::printf("wall_ms %.4f cpu_ms %.4f frames %zu\n", walls[walls.size() / 2],
                cpu * 1000.0 / static_cast<double>(walls.size()), walls.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> words(argv + 1, argv + argc);
    bool software = std::find(words.begin(), words.end(), "--software") != words.end();
    words.erase(std::remove(words.begin(), words.end(), "--software"), words.end());
    if (words.empty() || (words[0] == "replay" && words.size() != 2) ||
        (words[0] != "replay" && words[0] != "startup" && words[0] != "probe")) {
        std::fprintf(stderr, "usage: window_floor [--software] startup | replay FILE | probe\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "window_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 480, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? openRenderer(window, software) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "window_floor: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    if (words[0] == "probe") {
        using GetString = const unsigned char* (*)(unsigned);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
        std::printf("%s\n", name ? reinterpret_cast<const char*>(name) : "");
    } else if (words[0] == "startup") {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    } else {
        status = replay(renderer, words[1].c_str());
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
