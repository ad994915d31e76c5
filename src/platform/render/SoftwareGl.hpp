#pragma once

struct SDL_Renderer;

// Software OpenGL (Mesa's llvmpipe: every machine without a GPU driver, and CI)
// rasterises on worker threads, by default one per CPU. For a 2D game of a few
// hundred quads a frame the threads cost more in waking and handing over tiles
// than they save, so unless the player has chosen a count in LP_NUM_THREADS the
// game asks for a small one. Only llvmpipe reads that variable, so GPU drivers
// are untouched; if the renderer turns out not to be llvmpipe the variable is
// taken away again so child processes do not inherit it.
class SoftwareGl {
public:
    // Render threads the game asks llvmpipe for (0: it draws on the calling thread).
    static constexpr int kThreads = 1;

    // Call before SDL video starts (llvmpipe reads the variable when the first
    // GL context is made). Leaves a value the player set alone.
    static void PrepareThreads();
    // Call once the renderer exists: reads GL_RENDERER, logs what was chosen,
    // and withdraws the variable if the renderer is not llvmpipe.
    static void Report(SDL_Renderer* renderer);
    // The GL_RENDERER text of the renderer's context ("" if it is not OpenGL).
    static const char* RendererText(SDL_Renderer* renderer);

private:
    inline static bool setByUs_ = false;
};
