/*
 * Keeps a picture's ABGR8888 pixels in CPU memory and mirrors them into an SDL texture on demand.
 * The factories and SetPixels touch only the CPU side; Get creates the SDL texture for the
 * Graphics it is given and uploads when dirty_ is set. The texture belongs to one Graphics at a
 * time, remembered by id, so asking with another one drops it and builds it anew.
 */
#include "platform/render/Texture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/io/Debug.hpp"
#include "platform/render/Graphics.hpp"

namespace {
// The caller owns the returned surface and must free it or store it in pixels_. A conversion that
// fails also gives nullptr.
SDL_Surface* CopyAsAbgr(const SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return nullptr;
    return SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(surface), SDL_PIXELFORMAT_ABGR8888, 0);
}
}  // namespace

std::shared_ptr<Texture> Texture::FromSurface(const SDL_Surface* surface) {
    SDL_Surface* copy = CopyAsAbgr(surface);
    if (!copy) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->pixels_ = copy;
    t->width_ = copy->w;
    t->height_ = copy->h;
    return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& file) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) {
        Debug::LogError("Texture: cannot read image {}: {}", file, IMG_GetError());
        return nullptr;
    }
    auto t = FromSurface(s);
    // FromSurface made its own copy, so the decoded surface is freed here whether or not that copy
    // succeeded.
    SDL_FreeSurface(s);
    return t;
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("Texture: a render target of {} x {} pixels cannot be made", width, height);
        return nullptr;
    }
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = width;
    t->height_ = height;
    t->target_ = true;
    return t;
}

Texture::~Texture() {
    Release();
    if (pixels_) SDL_FreeSurface(pixels_);
}

void Texture::Release() {
    // Textures of a renderer that is gone were freed with it.
    if (texture_) {
        // Looking the owner up by id avoids keeping a Graphics pointer that could dangle.
        if (Graphics* g = Graphics::Find(graphicsId_)) g->ReleaseTexture(texture_);
    }
    texture_ = nullptr;
    graphicsId_ = 0;
}

void Texture::SetPixels(const SDL_Surface* surface) {
    SDL_Surface* copy = CopyAsAbgr(surface);
    if (!copy) {
        Debug::LogError("Texture: SetPixels was given an empty surface");
        return;
    }
    // The old pixels go only once the new copy exists, so a failed call leaves the texture as it
    // was.
    if (pixels_) SDL_FreeSurface(pixels_);
    pixels_ = copy;
    target_ = false;
    // An SDL texture cannot change size. With equal sizes it is kept and Get just uploads over it;
    // otherwise it is dropped and Get makes one of the new size.
    if (copy->w != width_ || copy->h != height_) Release();
    width_ = copy->w;
    height_ = copy->h;
    dirty_ = true;
}

SDL_Texture* Texture::Get(Graphics& graphics) {
    // Release nulls texture_, so control falls into the creation branch below.
    if (texture_ && graphicsId_ != graphics.id()) {
        Release();
        dirty_ = true;
    }
    if (!texture_) {
        const int access = target_ ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
        texture_ = SDL_CreateTexture(graphics.sdlRenderer(), SDL_PIXELFORMAT_ABGR8888, access, width_, height_);
        if (!texture_) {
            Debug::LogError("Texture: cannot create a {} x {} texture: {}", width_, height_, SDL_GetError());
            return nullptr;
        }
        graphicsId_ = graphics.id();
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        if (target_) {
            // A fresh target shows black until something is copied into it.
            graphics.ClearTexture(texture_);
        }
        dirty_ = true;
    }
    SDL_SetTextureScaleMode(texture_, linearFilter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // Render targets have no pixels_, so nothing overwrites the frames copied into them.
    if (dirty_ && pixels_) {
        SDL_UpdateTexture(texture_, nullptr, pixels_->pixels, pixels_->pitch);
    }
    dirty_ = false;
    return texture_;
}
