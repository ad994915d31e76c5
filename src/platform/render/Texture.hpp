#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;
class Graphics;

// A picture the renderer can draw: pixels kept on the CPU side (so a texture
// can be made before any renderer exists, e.g. in headless runs, and survives
// a new renderer) and uploaded to the renderer on first use. A render-target
// texture has no CPU pixels: frames are copied into it on the GPU (screen capture).
class Texture {
public:
    // A copy of `surface` (any pixel format). nullptr if the surface is null or empty.
    static std::shared_ptr<Texture> FromSurface(const SDL_Surface* surface);
    // An image file (PNG, ...); nullptr with a log line naming the file if it cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& file);
    // An empty texture of this size that frames can be drawn or copied into.
    static std::shared_ptr<Texture> CreateRenderTarget(int width, int height);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int width() const { return width_; }
    int height() const { return height_; }
    bool isRenderTarget() const { return target_; }
    // Smooth (linear) sampling when drawn scaled or rotated; true by default.
    bool linearFilter = true;

    // Replaces the pixels (and size) with a copy of `surface`; uploaded again on next use.
    void SetPixels(const SDL_Surface* surface);
    // The SDL texture on `graphics`, created or uploaded when needed; nullptr if it cannot be made.
    SDL_Texture* Get(Graphics& graphics);

private:
    Texture() = default;
    void Release();

    int width_ = 0, height_ = 0;
    bool target_ = false;
    bool dirty_ = true;
    SDL_Surface* pixels_ = nullptr;  // ABGR8888 copy (null for render targets)
    SDL_Texture* texture_ = nullptr;
    std::uint64_t graphicsId_ = 0;  // the Graphics that owns texture_
};
