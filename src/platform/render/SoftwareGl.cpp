/*
 * Sets LP_NUM_THREADS before a GL context exists and settles afterwards whether it stays, so
 * PrepareThreads has to run first and Report once the renderer is there. setByUs_ carries between
 * them whether the value is the game's own, which keeps Report from removing one the player chose.
 */
#include "platform/render/SoftwareGl.hpp"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/io/Debug.hpp"

namespace {
constexpr unsigned kGlRenderer = 0x1F01;
using GetString = const unsigned char* (*)(unsigned);
}  // namespace

void SoftwareGl::PrepareThreads() {
    if (std::getenv("LP_NUM_THREADS") != nullptr) return;  // the player's choice
    const std::string n = std::to_string(kThreads);
    setenv("LP_NUM_THREADS", n.c_str(), 0);
    setByUs_ = true;
}

const char* SoftwareGl::RendererText(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Only the first six letters are compared, so "opengl" and "opengles2" both pass.
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return "";
    // The GL renderers keep their context current on the thread that draws.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

void SoftwareGl::Report(SDL_Renderer* renderer) {
    // RendererText gives "" rather than null, so strstr can search it directly; an empty text
    // counts as not llvmpipe.
    const char* text = RendererText(renderer);
    const bool llvmpipe = std::strstr(text, "llvmpipe") != nullptr;
    if (!llvmpipe) {
        if (setByUs_) unsetenv("LP_NUM_THREADS");
        setByUs_ = false;
        return;
    }
    static bool logged = false;  // once per process, not for every renderer a test makes
    if (logged) return;
    logged = true;
    const char* threads = std::getenv("LP_NUM_THREADS");
    Debug::Log("Software OpenGL ({}): {} render threads{}", text, threads ? threads : "default",
               setByUs_ ? " (set LP_NUM_THREADS to choose)" : ", as LP_NUM_THREADS asks");
}
